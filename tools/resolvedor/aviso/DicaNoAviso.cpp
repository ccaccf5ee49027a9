// paciencia-dica: the hint for the game open on the desktop, shown beside
// it for a player with no terminal (the desktop entry's Hint action on
// Linux, the Start-menu entry on Windows). The words also go to standard
// output, for a terminal that started it.

#include <iostream>
#include <new>

#include "Aviso.h"
#include "DicaDaJanela.h"

int main() {
    std::string palavras;
    bool dada = false;
    try {
        dada = dicaDaJanela(palavras);
    } catch (const std::bad_alloc&) {
        palavras = "No hint: out of memory.";
    }
    std::cout << palavras << "\n" << std::flush;
    mostraAviso(PACIENCIA_NOME " \u2014 hint", palavras, dada);
    return dada ? 0 : 1;
}
