#ifndef PLATAFORMACOMUM_H
#define PLATAFORMACOMUM_H

// What Plataforma.cpp, the part alike on every system, and each system's
// own file (PlataformaPosix.cpp, PlataformaWindows.cpp, PlataformaWeb.cpp)
// give each other. Not for the rest of the game, which sees Plataforma.h.

#include <string>

// Standard error, then wherever this system shows the player a message.
void relataAoJogador(const std::string& mensagem, bool sobreAJanela);

// Each system's own: where the player sees a message besides standard
// error (nowhere more on a desktop with a terminal); `sobreAJanela` says
// whether the game's window may carry it.
void mostraAoJogador(const std::string& mensagem, bool sobreAJanela);

// The watch of vigiaAJanela on a thread of its own, for the systems that
// have threads.
void vigiaNumaThread(int segundos, const std::string& mensagem);

#endif
