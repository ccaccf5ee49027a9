#ifndef ARTE_PERSONAGENS_H
#define ARTE_PERSONAGENS_H

// The figures of the court cards and the jokers.

#include <cairo.h>

#include "Fontes.h"

// Area of a card's picture frame, shared by the court cards and the jokers.
constexpr double X_MOLDURA = 15.5;
constexpr double Y_MOLDURA = 7.5;
constexpr double LARGURA_MOLDURA = 40;
constexpr double ALTURA_MOLDURA = 81;

// Draws the framed, double-ended picture of a jack (10), queen (11) or king
// (12) of the given suit.
void desenhaFiguraDaCorte(cairo_t* cr, int numero, int naipe);

// Draws a joker's whole face but for its border: the jester, in red for the
// red-group joker and in black for the black-group one, with its indices.
void desenhaCuringa(cairo_t* cr, const Fontes& fontes, bool vermelho);

#endif
