#ifndef RECONHECIMENTO_H
#define RECONHECIMENTO_H

// The table read back off a picture of the game's window: every card is
// recognised by comparing the picture with the game's own card images, so
// any artwork serves. No X11 here: the picture comes as plain pixels.

#include <array>
#include <cstdint>
#include <string>

#include "ArquivoBmp.h"
#include "CorDoPixel.h"
#include "Escolha.h"
#include "Resolvedor.h"

// The images the game draws from, as loaded from its Cartas directory.
struct ImagensDoJogo {
    std::array<ImagemRgb, NUM_CARTAS> cartas;  // by the solver's card code
    ImagemRgb vencedor;                        // the banner shown once the game is won
};

// Loads the 54 card images and the banner from a Cartas directory. False,
// naming the file, when one cannot be read, or when two cards' top bands
// are the same (the covered cards of a column could not be told apart).
bool carregaImagensDoJogo(const std::string& diretorio, ImagensDoJogo& imagens, std::string& erro);

// Whether the picture shows the game waiting for a click (its busy lamp
// green): between a click and its redraw the table may be half drawn.
bool jogoPronto(const ImagemRgb& tela);

// Whether the picture shows the banner of a won game.
bool jogoVencido(const ImagemRgb& tela, const ImagensDoJogo& imagens);

// Reads the position a 700 x 700 picture of the window shows: the columns
// band by band down to a fully shown top card, the free cells, and each
// foundation's top card; and, when the selection lamp is white, the cards
// chosen, from where the yellow frame lies. A column's 30th card, of which
// the window's edge leaves only the top rows, is the one card shown nowhere
// else (when those rows are its top). Pixels may differ a little from
// the images (a 16-bit screen). False, with a message naming the slot, when a
// slot shows no known card, a card shows twice or not at all, the banner says
// the game is won, or the lamp and the frame do not tell one choice.
bool reconheceMesa(const ImagemRgb& tela, const ImagensDoJogo& imagens, Posicao& posicao, Escolha& escolha,
                   std::string& erro);

#endif
