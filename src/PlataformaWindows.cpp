// Plataforma on Windows: its path separator and a message box for a
// player who has no terminal. What it lacks (quit signals, an X display) is
// PlataformaSemX.cpp's.

#include <allegro.h>
// Windows' own declarations, with its BITMAP kept apart from Allegro's.
#include <winalleg.h>

#include <cstdlib>

#include "Plataforma.h"
#include "PlataformaComum.h"

const char* const DIRETORIO_CARTAS = "Cartas\\";

namespace {

// A Windows player starts the game from a menu and has no terminal to read
// standard error in: the message is also shown in a message box, which
// waits for the player. The environment variable lets the tests, which have
// no one to close the box, go without it; no player sets it.
const char* const SEM_CAIXA_DE_MENSAGEM = "PACIENCIA_SEM_CAIXA_DE_MENSAGEM";

}  // namespace

// Over the game's window when there is one and it answers, else on its own.
void mostraAoJogador(const std::string& mensagem, bool sobreAJanela) {
    const char* semCaixa = std::getenv(SEM_CAIXA_DE_MENSAGEM);
    if (semCaixa != nullptr && semCaixa[0] != '\0') return;
    if (sobreAJanela && system_driver != nullptr) {
        // Allegro's box, over the game's window.
        allegro_message("%s\n", mensagem.c_str());
    } else {
        // Before the library has started there is no window to put it on.
        MessageBoxA(nullptr, mensagem.c_str(), "paciencia", MB_OK | MB_ICONERROR);
    }
}

// Wine on a loaded machine may never bring the window up.
void vigiaAJanela(int segundos, const std::string& mensagem) { vigiaNumaThread(segundos, mensagem); }

// The library takes the window's input on its own thread as it comes: there
// is nothing to fetch before a wait.
void recolheEntradaPendente() {}

void descansaNaEspera(unsigned int ms) { rest(ms); }
