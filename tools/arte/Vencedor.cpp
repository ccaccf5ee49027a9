// The victory banner: a fan of aces under its words of congratulation.

#include <cmath>
#include <string>

#include "Carta.h"
#include "Desenho.h"

namespace {

constexpr double LARGURA = 448;
constexpr double ALTURA = 230;

// One of the game's own card faces, shrunk and turned, for the fan of aces.
void desenhaCartaPequena(cairo_t* cr, const Fontes& fontes, int naipe, double x, double y, double escala,
                         double angulo) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angulo);
    cairo_scale(cr, escala, escala);
    cairo_translate(cr, -35.5, -96);  // turns about the bottom middle
    // A soft shadow under the card.
    retanguloArredondado(cr, 2.5, 2.5, 70, 95, 4.5);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    retanguloArredondado(cr, 0, 0, 71, 96, 5);
    cairo_clip(cr);
    desenhaCarta(cr, fontes, 0, naipe);
    cairo_restore(cr);
}

// A little gold star with a dark rim, for the sprinkle round the title.
void estrelinha(cairo_t* cr, double x, double y, double raio, double rotacao) {
    cairo_new_path(cr);
    caminhoDaEstrela(cr, x, y, raio, rotacao);
    usaCor(cr, COR_OURO);
    cairo_fill(cr);
}

}  // namespace

void desenhaVencedor(cairo_t* cr, const Fontes& fontes) {
    cairo_save(cr);
    usaCor(cr, COR_MESA);
    cairo_paint(cr);

    // The panel: deep green felt with a double gold rim.
    retanguloArredondado(cr, 3, 3, LARGURA - 6, ALTURA - 6, 22);
    preencheComDegrade(cr, cairo_pattern_create_radial(LARGURA / 2, ALTURA * 0.35, 20, LARGURA / 2, ALTURA / 2, 260),
                       {{0, {0.05, 0.42, 0.22}}, {1, {0.00, 0.16, 0.08}}});
    cairo_set_source_rgb(cr, 0.45, 0.30, 0.02);
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    usaCor(cr, COR_OURO);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    retanguloArredondado(cr, 11, 11, LARGURA - 22, ALTURA - 22, 15);
    usaCor(cr, COR_OURO, 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // A suit in each corner, on a white token with a gold ring.
    const double cantos[][2] = {{32, 32}, {LARGURA - 32, 32}, {32, ALTURA - 32}, {LARGURA - 32, ALTURA - 32}};
    const int naipesDosCantos[] = {ESPADAS, COPAS, OUROS, PAUS};
    for (int i = 0; i < 4; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, cantos[i][0], cantos[i][1], 13, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill_preserve(cr);
        usaCor(cr, COR_OURO);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        pintaNaipe(cr, naipesDosCantos[i], cantos[i][0], cantos[i][1], 14, i >= 2);
    }

    // The title, in gold with a dark outline and a drop shadow.
    const std::string titulo = "Parabéns!";
    const Letreiro lugarDoTitulo{LARGURA / 2, 26, 56, 310};
    cairo_save(cr);
    cairo_translate(cr, 3, 4);
    contornaTexto(cr, fontes.getSerifNegrito(), titulo, lugarDoTitulo);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_fill(cr);
    cairo_restore(cr);
    contornaTexto(cr, fontes.getSerifNegrito(), titulo, lugarDoTitulo);
    preencheComDegrade(cr, cairo_pattern_create_linear(0, 24, 0, 80),
                       {{0, {1.00, 0.93, 0.55}}, {0.55, {0.96, 0.74, 0.12}}, {1, {0.78, 0.50, 0.05}}});
    cairo_set_source_rgb(cr, 0.35, 0.20, 0.0);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);

    // The line under it.
    cairo_set_source_rgb(cr, 1, 1, 1);
    escreve(cr, fontes.getSansNegrito(), "Você venceu!", Letreiro{LARGURA / 2, 100, 26, 0});

    // A sprinkle of stars round the title.
    const double estrelas[][4] = {{96, 112, 5, 0.2},    {352, 112, 5, 0.6},   {72, 138, 3.5, 0.5}, {376, 138, 3.5, 0.1},
                                  {118, 146, 2.5, 0.9}, {330, 146, 2.5, 0.4}, {52, 84, 3, 0.3},    {396, 84, 3, 0.7}};
    for (const auto& e : estrelas) estrelinha(cr, e[0], e[1], e[2], e[3]);

    // The four aces fanned at the bottom, as if just played to the foundations.
    const int naipes[] = {ESPADAS, COPAS, PAUS, OUROS};
    for (int i = 0; i < 4; ++i)
        desenhaCartaPequena(cr, fontes, naipes[i], LARGURA / 2 + (i - 1.5) * 30, ALTURA - 24, 0.6, (i - 1.5) * 0.30);
    cairo_restore(cr);
}
