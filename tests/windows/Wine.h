#ifndef WINE_H
#define WINE_H

// The Windows build under Wine for the tests: the run's Wine prefix (made by
// the fixture PrefixoWine.sh), the quiet environment Wine runs in, and a
// launcher the window harness starts as it starts the Linux game.

#include <string>

#include "Temporarios.h"

// Points this process's environment (and so every Wine it starts) at the
// run's prefix, quietly: WINEPREFIX, WINEDEBUG=-all (unless already set),
// no Mono or Gecko. The
// prefix's path; empty, with `erro` set, when the fixture made none.
std::string usaPrefixoWine(std::string& erro);

// Waits until every Windows process of the prefix has ended (an installer
// or uninstaller under Wine hands its work to a child and returns at once).
void esperaOWine();

// A Windows path of the prefix's drive C: (C:\...) as a path of this
// system, and back; empty when it is not one.
std::string caminhoUnix(const std::string& caminhoWindows);
std::string caminhoWindows(const std::string& caminhoUnix);

// An executable shell script in a scratch directory that runs one Windows
// program under Wine, its standard error kept; the harness's Jogo starts it
// as it starts the Linux game.
class Lancador {
public:
    explicit Lancador(const std::string& exe);
    const std::string& caminho() const { return script; }

private:
    PastaTemporaria pasta{"wine-lancador"};
    std::string script;
};

// A Wine program's line ends, CRLF, as LF.
std::string semCr(const std::string& texto);

// Forgets the way the Windows tool's hints kept (in the prefix's user
// profile), so that its next hint starts afresh.
void esqueceADicaDoWindows();

// Sets an environment variable for the processes this test starts.
void defineAmbiente(const char* nome, const char* valor);

#endif
