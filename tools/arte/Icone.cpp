// The application icon: a fan of plain cards, drawn at any size.

#include <cmath>

#include "Carta.h"
#include "Desenho.h"

namespace {

// A plain card for the icon: white, rounded, one big pip and, when the icon
// is large enough to show it, a corner mark. Drawn in the icon's 256-unit
// grid, centred on (x, y) and turned by `angulo`.
void cartaDoIcone(cairo_t* cr, int naipe, double x, double y, double angulo, bool detalhes) {
    const double w = 112, h = 152;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angulo);
    retanguloArredondado(cr, -w / 2 + 4, -h / 2 + 6, w, h, 14);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.30);
    cairo_fill(cr);
    retanguloArredondado(cr, -w / 2, -h / 2, w, h, 14);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.25, 0.25, 0.28);
    cairo_set_line_width(cr, detalhes ? 3 : 6);
    cairo_stroke(cr);
    pintaNaipe(cr, naipe, 0, detalhes ? 4 : 0, detalhes ? 70 : 84);
    if (detalhes) {
        pintaNaipe(cr, naipe, -w / 2 + 19, -h / 2 + 22, 24);
        pintaNaipe(cr, naipe, w / 2 - 19, h / 2 - 22, 24, true);
    }
    cairo_restore(cr);
}

}  // namespace

void desenhaIcone(cairo_t* cr, int lado) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_scale(cr, lado / 256.0, lado / 256.0);
    const bool pequeno = lado <= 32;

    // The green table, a rounded square.
    const double margem = pequeno ? 10 : 14;
    retanguloArredondado(cr, margem, margem, 256 - 2 * margem, 256 - 2 * margem, pequeno ? 40 : 44);
    preencheComDegrade(cr, cairo_pattern_create_linear(0, 0, 0, 256),
                       {{0, {0.10, 0.80, 0.47}}, {1, {0.00, 0.52, 0.28}}});
    cairo_set_source_rgb(cr, 0.0, 0.33, 0.18);
    cairo_set_line_width(cr, pequeno ? 10 : 6);
    cairo_stroke(cr);

    // Two cards fanned: the ace of hearts behind the ace of spades.
    if (pequeno) {
        cartaDoIcone(cr, COPAS, 98, 130, -0.26, false);
        cartaDoIcone(cr, ESPADAS, 158, 126, 0.20, false);
    } else {
        cartaDoIcone(cr, COPAS, 100, 132, -0.26, true);
        cartaDoIcone(cr, ESPADAS, 156, 126, 0.20, true);
    }
    cairo_restore(cr);
}
