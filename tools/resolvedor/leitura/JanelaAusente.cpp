// The tool built without X11: --janela says so.

#include "Janela.h"

bool posicaoDaJanela(const std::string&, Posicao&, Escolha&, std::string& erro) {
    erro = "--janela is not available: paciencia-resolve was built without X11";
    return false;
}
