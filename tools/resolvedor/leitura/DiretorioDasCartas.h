#ifndef DIRETORIO_DAS_CARTAS_H
#define DIRETORIO_DAS_CARTAS_H

// Where --janela finds the game's card images: the directory given, else
// ./Cartas, else the installed data directory found from the tool's own
// place on disk, else Debian's.

#include <string>
#include <vector>

// The installed data directory for an executable at `executavel` (an
// absolute path with its links resolved): its directory joined to the
// install layout's path from the executables to the data, e.g.
// /usr/games/paciencia-resolve gives /usr/share/games/paciencia.
std::string dadosDoExecutavel(const std::string& executavel);

// The places tried when no directory is given, in order: Cartas under the
// working directory, Cartas in the data directory of this very executable
// (when /proc/self/exe tells where it is), then
// /usr/share/games/paciencia/Cartas.
std::vector<std::string> lugaresDasCartas();

// The Cartas directory to use: `pedido` when given (it must be a
// directory), else the first of lugaresDasCartas that is one. False with a
// message naming what was given, or every place tried.
bool escolheCartas(const std::string& pedido, std::string& diretorio, std::string& erro);

#endif
