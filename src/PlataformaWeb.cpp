// Plataforma in the browser: its path separator and messages shown on the
// page; no second thread to watch the window with, nor a window that can
// hang before the table: the browser shows the canvas itself. What it lacks
// (quit signals, an X display) is PlataformaSemX.cpp's.

#include <allegro.h>
#include <emscripten.h>

#include "Plataforma.h"
#include "PlataformaComum.h"

const char* const DIRETORIO_CARTAS = "Cartas/";

// The player sees the page, not the browser's console: the page shows it
// (Module.mensagemDoJogo, set by the page: web/contrato.md) where its text
// goes.
void mostraAoJogador(const std::string& mensagem, bool) {
    EM_ASM(
        {
            if (Module['mensagemDoJogo']) Module['mensagemDoJogo'](UTF8ToString($0));
        },
        mensagem.c_str());
}

void vigiaAJanela(int, const std::string&) {}

// The page's events come in only while the game sleeps; a tap given to the
// game counts as seen once its wait begins.
void recolheEntradaPendente() { al_web_entrada_vista(); }

// Sleeps until the page's next input event, however long: a waiting page
// costs nothing.
void descansaNaEspera(unsigned int) { al_web_espera_entrada(); }
