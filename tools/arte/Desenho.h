#ifndef ARTE_DESENHO_H
#define ARTE_DESENHO_H

// The deck's artwork drawn with cairo: suit symbols, card faces, the
// victory banner and the application icon. Every function draws in pixels
// of the final image, with (0, 0) at its top-left corner.

#include <cairo.h>

#include <initializer_list>

#include "Fontes.h"
#include "Leiaute.h"

struct Cor {
    double r, g, b;
};

// The table's green, which fills whatever lies outside a card's rounding.
constexpr Cor COR_MESA{RGB_MESA.r / 255.0, RGB_MESA.g / 255.0, RGB_MESA.b / 255.0};
constexpr Cor COR_VERMELHA{0.80, 0.04, 0.10};
constexpr Cor COR_PRETA{0.08, 0.08, 0.10};
constexpr Cor COR_OURO{0.96, 0.76, 0.16};
constexpr Cor COR_TRACO{0.12, 0.10, 0.12};

// Sets the source colour.
void usaCor(cairo_t* cr, Cor cor, double alfa = 1);

// Red for hearts, diamonds and the red joker; black for the rest.
Cor corDoNaipe(int naipe);

// Adds the outline of a suit symbol (suit codes 0 to 3) centred on (x, y)
// and `altura` pixels tall to the current path.
void caminhoDoNaipe(cairo_t* cr, int naipe, double x, double y, double altura);

// Fills a suit symbol in its colour, upside down when asked.
void pintaNaipe(cairo_t* cr, int naipe, double x, double y, double altura, bool invertido = false);

// One colour stop of a gradient.
struct Parada {
    double posicao;
    Cor cor;
};

// Fills the current path with a gradient (taking ownership of the pattern)
// and keeps the path for a stroke.
void preencheComDegrade(cairo_t* cr, cairo_pattern_t* degrade, std::initializer_list<Parada> paradas);

// Adds a rounded rectangle to the current path.
void retanguloArredondado(cairo_t* cr, double x, double y, double largura, double altura, double raio);

// Adds a five-pointed star centred on (x, y) to the current path.
void caminhoDaEstrela(cairo_t* cr, double x, double y, double raio, double rotacao = 0);

// Draws a whole 71 x 96 card face: rank number 0 to 12 (or a joker's 14 or
// 15) and suit code as the game's cards carry them.
void desenhaCarta(cairo_t* cr, const Fontes& fontes, int numero, int naipe);

// Draws the 448 x 230 victory banner.
void desenhaVencedor(cairo_t* cr, const Fontes& fontes);

// Draws the application icon on a transparent square `lado` pixels wide.
void desenhaIcone(cairo_t* cr, int lado);

#endif
