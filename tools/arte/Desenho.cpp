// Drawing the suit symbols and the card faces with cairo.

#include "Desenho.h"

#include <cmath>
#include <string>
#include <vector>

#include "Carta.h"
#include "Personagens.h"

namespace {

constexpr double LARGURA = 71;
constexpr double ALTURA = 96;
constexpr double CENTRO_X = LARGURA / 2;
constexpr double CENTRO_Y = ALTURA / 2;

// The pip grid: three columns and the top and bottom rows of pip centres.
constexpr double ENTRE_COLUNAS = 13;
constexpr double Y_TOPO_PIPS = 18;
constexpr double Y_BASE_PIPS = 78;
constexpr double ALTURA_PIP = 12;

// One pip of a layout: column (-1 left, 0 centre, 1 right) and height as a
// fraction from the top row (0) to the bottom row (1).
struct Pip {
    int coluna;
    double altura;
};

// The standard arrangements from two to ten.
const std::vector<Pip>& pipsDe(int quantos) {
    static const std::vector<Pip> arranjos[11] = {
        {},
        {},
        {{0, 0}, {0, 1}},
        {{0, 0}, {0, 0.5}, {0, 1}},
        {{-1, 0}, {1, 0}, {-1, 1}, {1, 1}},
        {{-1, 0}, {1, 0}, {0, 0.5}, {-1, 1}, {1, 1}},
        {{-1, 0}, {1, 0}, {-1, 0.5}, {1, 0.5}, {-1, 1}, {1, 1}},
        {{-1, 0}, {1, 0}, {0, 0.25}, {-1, 0.5}, {1, 0.5}, {-1, 1}, {1, 1}},
        {{-1, 0}, {1, 0}, {0, 0.25}, {-1, 0.5}, {1, 0.5}, {0, 0.75}, {-1, 1}, {1, 1}},
        {{-1, 0}, {1, 0}, {-1, 1 / 3.0}, {1, 1 / 3.0}, {0, 0.5}, {-1, 2 / 3.0}, {1, 2 / 3.0}, {-1, 1}, {1, 1}},
        {{-1, 0},
         {1, 0},
         {0, 1 / 6.0},
         {-1, 1 / 3.0},
         {1, 1 / 3.0},
         {-1, 2 / 3.0},
         {1, 2 / 3.0},
         {0, 5 / 6.0},
         {-1, 1},
         {1, 1}},
    };
    return arranjos[quantos];
}

std::string textoDoNumero(int numero) {
    static const char* const textos[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    return textos[numero];
}

// The corner index: rank above, suit below, all inside the top 20 rows so
// that a covered card still shows it. Drawn for the top-left corner; the
// caller turns the card round for the other one.
void desenhaIndice(cairo_t* cr, const Fontes& fontes, int numero, int naipe) {
    usaCor(cr, corDoNaipe(naipe));
    escreve(cr, fontes.getSerifCondensadaNegrito(), textoDoNumero(numero), Letreiro{8, 2, 15, 12.5});
    pintaNaipe(cr, naipe, 8, 16.4, 7);
}

// The pips of the two to the ten; the lower half faces the other way, as
// on a printed card.
void desenhaPips(cairo_t* cr, int quantos, int naipe) {
    for (const Pip& p : pipsDe(quantos)) {
        double x = CENTRO_X + p.coluna * ENTRE_COLUNAS;
        double y = Y_TOPO_PIPS + p.altura * (Y_BASE_PIPS - Y_TOPO_PIPS);
        pintaNaipe(cr, naipe, x, y, ALTURA_PIP, y > CENTRO_Y + 0.5);
    }
}

// The ace: one large pip; the ace of spades gets the traditional flourish.
void desenhaAs(cairo_t* cr, int naipe) {
    if (naipe != ESPADAS) {
        pintaNaipe(cr, naipe, CENTRO_X, CENTRO_Y, 30);
        return;
    }
    cairo_save(cr);
    usaCor(cr, COR_PRETA);
    cairo_set_line_width(cr, 0.9);
    cairo_arc(cr, CENTRO_X, CENTRO_Y, 23, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 0.6);
    cairo_arc(cr, CENTRO_X, CENTRO_Y, 20.5, 0, 2 * M_PI);
    cairo_stroke(cr);
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4 + M_PI / 8;
        cairo_arc(cr, CENTRO_X + 21.75 * std::cos(a), CENTRO_Y + 21.75 * std::sin(a), 0.9, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    pintaNaipe(cr, ESPADAS, CENTRO_X, CENTRO_Y, 32);
    // A light vein down the middle of the blade.
    cairo_save(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 0.8);
    cairo_move_to(cr, CENTRO_X, CENTRO_Y - 11);
    cairo_curve_to(cr, CENTRO_X - 3, CENTRO_Y - 4, CENTRO_X - 3, CENTRO_Y + 2, CENTRO_X, CENTRO_Y + 5);
    cairo_curve_to(cr, CENTRO_X + 3, CENTRO_Y + 2, CENTRO_X + 3, CENTRO_Y - 4, CENTRO_X, CENTRO_Y - 11);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace

void usaCor(cairo_t* cr, Cor cor, double alfa) { cairo_set_source_rgba(cr, cor.r, cor.g, cor.b, alfa); }

Cor corDoNaipe(int naipe) {
    return (naipe == COPAS || naipe == OUROS || naipe == NAIPE_CURINGA_VERMELHO) ? COR_VERMELHA : COR_PRETA;
}

void caminhoDoNaipe(cairo_t* cr, int naipe, double x, double y, double altura) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, altura, altura);
    // Shapes drawn in a unit box from -0.5 to 0.5 on both axes.
    switch (naipe) {
        case COPAS:
            cairo_move_to(cr, 0, 0.5);
            cairo_curve_to(cr, -0.16, 0.30, -0.5, 0.10, -0.5, -0.20);
            cairo_curve_to(cr, -0.5, -0.40, -0.36, -0.5, -0.25, -0.5);
            cairo_curve_to(cr, -0.12, -0.5, -0.03, -0.42, 0, -0.30);
            cairo_curve_to(cr, 0.03, -0.42, 0.12, -0.5, 0.25, -0.5);
            cairo_curve_to(cr, 0.36, -0.5, 0.5, -0.40, 0.5, -0.20);
            cairo_curve_to(cr, 0.5, 0.10, 0.16, 0.30, 0, 0.5);
            cairo_close_path(cr);
            break;
        case OUROS:
            cairo_move_to(cr, 0, -0.5);
            cairo_curve_to(cr, 0.10, -0.32, 0.24, -0.14, 0.40, 0);
            cairo_curve_to(cr, 0.24, 0.14, 0.10, 0.32, 0, 0.5);
            cairo_curve_to(cr, -0.10, 0.32, -0.24, 0.14, -0.40, 0);
            cairo_curve_to(cr, -0.24, -0.14, -0.10, -0.32, 0, -0.5);
            cairo_close_path(cr);
            break;
        case ESPADAS:
            cairo_move_to(cr, 0, -0.5);
            cairo_curve_to(cr, -0.14, -0.30, -0.5, -0.12, -0.5, 0.12);
            cairo_curve_to(cr, -0.5, 0.30, -0.36, 0.38, -0.24, 0.38);
            cairo_curve_to(cr, -0.13, 0.38, -0.06, 0.33, -0.03, 0.27);
            cairo_curve_to(cr, -0.04, 0.38, -0.10, 0.46, -0.20, 0.5);
            cairo_line_to(cr, 0.20, 0.5);
            cairo_curve_to(cr, 0.10, 0.46, 0.04, 0.38, 0.03, 0.27);
            cairo_curve_to(cr, 0.06, 0.33, 0.13, 0.38, 0.24, 0.38);
            cairo_curve_to(cr, 0.36, 0.38, 0.5, 0.30, 0.5, 0.12);
            cairo_curve_to(cr, 0.5, -0.12, 0.14, -0.30, 0, -0.5);
            cairo_close_path(cr);
            break;
        case PAUS:
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, -0.26, 0.235, 0, 2 * M_PI);
            cairo_new_sub_path(cr);
            cairo_arc(cr, -0.265, 0.11, 0.235, 0, 2 * M_PI);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0.265, 0.11, 0.235, 0, 2 * M_PI);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0.02, 0.14, 0, 2 * M_PI);
            // The stem runs the same way round as the arcs, so that the
            // winding fill joins the parts instead of cutting a hole.
            cairo_move_to(cr, 0.045, 0.05);
            cairo_curve_to(cr, 0.045, 0.30, 0.10, 0.44, 0.20, 0.5);
            cairo_line_to(cr, -0.20, 0.5);
            cairo_curve_to(cr, -0.10, 0.44, -0.045, 0.30, -0.045, 0.05);
            cairo_close_path(cr);
            break;
        default:
            break;
    }
    cairo_restore(cr);
}

void pintaNaipe(cairo_t* cr, int naipe, double x, double y, double altura, bool invertido) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    if (invertido) cairo_rotate(cr, M_PI);
    cairo_new_path(cr);
    caminhoDoNaipe(cr, naipe, 0, 0, altura);
    usaCor(cr, corDoNaipe(naipe));
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
    cairo_restore(cr);
}

void preencheComDegrade(cairo_t* cr, cairo_pattern_t* degrade, std::initializer_list<Parada> paradas) {
    for (const Parada& p : paradas) cairo_pattern_add_color_stop_rgb(degrade, p.posicao, p.cor.r, p.cor.g, p.cor.b);
    cairo_set_source(cr, degrade);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(degrade);
}

void retanguloArredondado(cairo_t* cr, double x, double y, double largura, double altura, double raio) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + largura - raio, y + raio, raio, -M_PI / 2, 0);
    cairo_arc(cr, x + largura - raio, y + altura - raio, raio, 0, M_PI / 2);
    cairo_arc(cr, x + raio, y + altura - raio, raio, M_PI / 2, M_PI);
    cairo_arc(cr, x + raio, y + raio, raio, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void caminhoDaEstrela(cairo_t* cr, double x, double y, double raio, double rotacao) {
    for (int i = 0; i < 10; ++i) {
        double a = rotacao - M_PI / 2 + i * M_PI / 5;
        double r = (i % 2 == 0) ? raio : raio * 0.42;
        if (i == 0) cairo_move_to(cr, x + r * std::cos(a), y + r * std::sin(a));
        else cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void desenhaCarta(cairo_t* cr, const Fontes& fontes, int numero, int naipe) {
    cairo_save(cr);
    usaCor(cr, COR_MESA);
    cairo_paint(cr);
    // White face with a thin grey border; the corners stay table green.
    retanguloArredondado(cr, 0.5, 0.5, LARGURA - 1, ALTURA - 1, 4.5);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.30, 0.30, 0.32);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);

    Carta carta(numero, naipe, nullptr);
    if (curinga(carta)) {
        desenhaCuringa(cr, fontes, naipe == NAIPE_CURINGA_VERMELHO);
    } else {
        if (numero == 0) desenhaAs(cr, naipe);
        else if (numero <= 9) desenhaPips(cr, numero + 1, naipe);
        else desenhaFiguraDaCorte(cr, numero, naipe);
        desenhaIndice(cr, fontes, numero, naipe);
        // The bottom-right index is the top-left one with the card turned round.
        cairo_translate(cr, LARGURA, ALTURA);
        cairo_rotate(cr, M_PI);
        desenhaIndice(cr, fontes, numero, naipe);
    }
    cairo_restore(cr);
}
