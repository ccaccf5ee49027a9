#ifndef LEITURADAIMAGEM_H
#define LEITURADAIMAGEM_H

// The position a picture file of the game's window shows, for hints from a
// screenshot of any build.

#include <string>

#include "Escolha.h"
#include "Resolvedor.h"

// Reads the PNG file `arquivo` (the window's 700 x 700 picture) and
// recognises the table and the cards chosen on it exactly as for the window
// (against the images of a Cartas directory: `cartas`, or when empty the
// places --janela tries). False, with a message, when the file cannot be
// read as such a picture, when it shows the game busy, when a slot shows no
// known card, or when the game is already won.
bool posicaoDaImagem(const std::string& arquivo, const std::string& cartas, Posicao& posicao, Escolha& escolha,
                     std::string& erro);

#endif
