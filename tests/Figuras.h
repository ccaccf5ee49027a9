#ifndef FIGURAS_H
#define FIGURAS_H

// Small fixture images for the headless tests: Allegro without a window, a
// temporary working directory and a Cartas directory of plain-coloured BMPs,
// one colour per card, so a drawn pixel tells which card it came from.

#include <string>

#include "Carta.h"
#include "Temporarios.h"

// Starts Allegro with no system driver (memory bitmaps only) at 32 bits per
// pixel, once per test program.
void iniciaAllegroSemJanela();

// A fresh temporary directory that becomes the working directory for the
// object's lifetime.
class DiretorioTemporario {
public:
    DiretorioTemporario();
    ~DiretorioTemporario();
    const std::string& caminho() const { return pasta.caminho(); }

private:
    PastaTemporaria pasta;
    std::string anterior;
};

// The (r, g, b) colour of a card's fixture image, distinct for all 54.
int corDaCarta(int numero, int naipe);

// Writes the 54 card images (largura x altura, each filled with its card's
// colour) and winner.bmp into <diretorio>/Cartas.
void gravaCartas(const std::string& diretorio, int largura = 71, int altura = 96);

#endif
