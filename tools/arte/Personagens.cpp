// The court figures and the jokers, drawn with cairo.

#include "Personagens.h"

#include <cmath>

#include "Carta.h"
#include "Desenho.h"

namespace {

// The colours of one court figure.
struct Paleta {
    Cor manto;   // the robe
    Cor forro;   // the second colour: bands, sleeves, hat
    Cor cabelo;  // hair and beard
};

constexpr Cor PELE{0.99, 0.86, 0.72};
constexpr Cor FUNDO_DA_MOLDURA{1.0, 0.985, 0.93};
constexpr Cor AZUL{0.13, 0.27, 0.62};
constexpr Cor VERMELHO_MANTO{0.80, 0.10, 0.12};
constexpr Cor BRANCO{1, 1, 1};

// The red suits wear red with blue, the black suits blue with red, so that
// the two colour groups read differently even in the pictures.
Paleta paletaDe(int numero, int naipe) {
    bool vermelho = corDoNaipe(naipe).r > 0.5;
    Cor manto = vermelho ? VERMELHO_MANTO : AZUL;
    Cor forro = vermelho ? AZUL : VERMELHO_MANTO;
    Cor cabelo = numero == 12   ? Cor{0.86, 0.86, 0.84}   // the king's grey beard
                 : numero == 11 ? Cor{0.93, 0.70, 0.18}   // the queen's golden hair
                                : Cor{0.50, 0.29, 0.12};  // the jack's brown curls
    return {manto, forro, cabelo};
}

// Fills the current path and strokes it with a thin dark line.
void pintaComTraco(cairo_t* cr, Cor cor, double espessura = 0.6) {
    usaCor(cr, cor);
    cairo_fill_preserve(cr);
    usaCor(cr, COR_TRACO);
    cairo_set_line_width(cr, espessura);
    cairo_stroke(cr);
}

void elipse(cairo_t* cr, double x, double y, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

void ponto(cairo_t* cr, double x, double y, double r, Cor cor) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    usaCor(cr, cor);
    cairo_fill(cr);
}

// A face centred on (x, y): eyes, brows, nose, mouth and a little colour
// in the cheeks.
void desenhaRosto(cairo_t* cr, double x, double y, double rx, double ry, bool batom) {
    cairo_new_path(cr);
    elipse(cr, x, y, rx, ry);
    pintaComTraco(cr, PELE, 0.5);
    ponto(cr, x - 1.9, y - 0.6, 0.65, COR_TRACO);
    ponto(cr, x + 1.9, y - 0.6, 0.65, COR_TRACO);
    usaCor(cr, COR_TRACO);
    cairo_set_line_width(cr, 0.45);
    cairo_move_to(cr, x - 3, y - 2.2);
    cairo_line_to(cr, x - 1, y - 2.4);
    cairo_move_to(cr, x + 3, y - 2.2);
    cairo_line_to(cr, x + 1, y - 2.4);
    cairo_move_to(cr, x + 0.1, y - 0.4);
    cairo_line_to(cr, x - 0.5, y + 1.6);
    cairo_line_to(cr, x + 0.4, y + 1.8);
    cairo_stroke(cr);
    ponto(cr, x - 2.8, y + 1.5, 1.0, Cor{0.97, 0.55, 0.55});
    ponto(cr, x + 2.8, y + 1.5, 1.0, Cor{0.97, 0.55, 0.55});
    usaCor(cr, batom ? COR_VERMELHA : Cor{0.65, 0.25, 0.2});
    cairo_set_line_width(cr, batom ? 0.9 : 0.6);
    cairo_move_to(cr, x - 1.2, y + 3.2);
    cairo_curve_to(cr, x - 0.4, y + 3.8, x + 0.4, y + 3.8, x + 1.2, y + 3.2);
    cairo_stroke(cr);
}

// The robe over the shoulders, from the neck line `pescoco` down to the
// frame's middle, with a decorated band down the front.
void desenhaManto(cairo_t* cr, const Paleta& p, double pescoco, double baixo) {
    cairo_new_path(cr);
    cairo_move_to(cr, 7, baixo);
    cairo_curve_to(cr, 5, pescoco + 10, 3, pescoco + 8, 3, pescoco + 6);
    cairo_curve_to(cr, 3, pescoco + 2, 8, pescoco + 0.5, 14, pescoco);
    cairo_line_to(cr, 26, pescoco);
    cairo_curve_to(cr, 32, pescoco + 0.5, 37, pescoco + 2, 37, pescoco + 6);
    cairo_curve_to(cr, 37, pescoco + 8, 35, pescoco + 10, 33, baixo);
    cairo_close_path(cr);
    pintaComTraco(cr, p.manto);
    // The front band, trimmed in gold, with a row of jewels.
    cairo_rectangle(cr, 16, pescoco + 1, 8, baixo - pescoco);
    pintaComTraco(cr, p.forro, 0.5);
    usaCor(cr, COR_OURO);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, 16.5, pescoco + 1);
    cairo_line_to(cr, 16.5, baixo);
    cairo_move_to(cr, 23.5, pescoco + 1);
    cairo_line_to(cr, 23.5, baixo);
    cairo_stroke(cr);
    for (double y = pescoco + 5; y < baixo; y += 4) {
        cairo_new_path(cr);
        cairo_move_to(cr, 20, y - 1.6);
        cairo_line_to(cr, 21.4, y);
        cairo_line_to(cr, 20, y + 1.6);
        cairo_line_to(cr, 18.6, y);
        cairo_close_path(cr);
        usaCor(cr, COR_OURO);
        cairo_fill(cr);
    }
    // Gold folds on the sleeves.
    usaCor(cr, COR_OURO);
    cairo_set_line_width(cr, 0.7);
    for (double dx : {7.0, 11.5}) {
        cairo_move_to(cr, dx, pescoco + 3);
        cairo_line_to(cr, dx + 1.5, baixo);
        cairo_move_to(cr, 40 - dx, pescoco + 3);
        cairo_line_to(cr, 38.5 - dx, baixo);
    }
    cairo_stroke(cr);
}

// A crown: a gold band with `pontas` points, a pearl on each and gems on
// the band.
void desenhaCoroa(cairo_t* cr, double x0, double x1, double base, double altura, int pontas) {
    double largura = x1 - x0;
    cairo_new_path(cr);
    cairo_move_to(cr, x0, base);
    for (int i = 0; i <= 2 * pontas - 2; ++i) {
        double x = x0 + largura * i / (2 * pontas - 2);
        double y = (i % 2 == 0) ? base - altura : base - altura * 0.45;
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, x1, base);
    cairo_close_path(cr);
    pintaComTraco(cr, COR_OURO, 0.5);
    cairo_rectangle(cr, x0 - 0.5, base - 0.5, largura + 1, 2.5);
    pintaComTraco(cr, COR_OURO, 0.5);
    for (int i = 0; i < pontas; ++i) ponto(cr, x0 + largura * i / (pontas - 1), base - altura - 0.4, 0.85, BRANCO);
    ponto(cr, (x0 + x1) / 2, base + 0.75, 0.9, COR_VERMELHA);
    ponto(cr, x0 + 2.2, base + 0.75, 0.7, AZUL);
    ponto(cr, x1 - 2.2, base + 0.75, 0.7, AZUL);
}

// The king: crown, grey beard, ermine collar and a sword.
void desenhaRei(cairo_t* cr, const Paleta& p) {
    desenhaManto(cr, p, 27, 41);
    // Ermine collar: white fur with black tails.
    cairo_new_path(cr);
    cairo_move_to(cr, 7, 28.5);
    cairo_curve_to(cr, 12, 33.5, 28, 33.5, 33, 28.5);
    cairo_line_to(cr, 31, 26.5);
    cairo_curve_to(cr, 26, 29.5, 14, 29.5, 9, 26.5);
    cairo_close_path(cr);
    pintaComTraco(cr, BRANCO, 0.5);
    for (double x : {11.0, 15.5, 20.0, 24.5, 29.0}) ponto(cr, x, 29.6 + (x == 20.0 ? 1 : 0.4), 0.55, COR_TRACO);
    // Sword held upright beside the head.
    usaCor(cr, COR_TRACO);
    cairo_set_line_width(cr, 2.6);
    cairo_move_to(cr, 33.5, 2.5);
    cairo_line_to(cr, 33.5, 27);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.82, 0.85, 0.90);
    cairo_set_line_width(cr, 1.6);
    cairo_move_to(cr, 33.5, 3);
    cairo_line_to(cr, 33.5, 27);
    cairo_stroke(cr);
    cairo_rectangle(cr, 30, 26.5, 7, 1.8);
    pintaComTraco(cr, COR_OURO, 0.4);
    ponto(cr, 33.5, 31.5, 2.0, PELE);
    // Head: beard first, then the face over its top, then the crown.
    cairo_new_path(cr);
    cairo_move_to(cr, 14.2, 17);
    cairo_curve_to(cr, 14, 25, 16.5, 30, 20, 30.5);
    cairo_curve_to(cr, 23.5, 30, 26, 25, 25.8, 17);
    cairo_close_path(cr);
    pintaComTraco(cr, p.cabelo, 0.5);
    desenhaRosto(cr, 20, 18.5, 4.8, 5.6, false);
    // Moustache and the beard's lower part over the chin.
    cairo_new_path(cr);
    cairo_move_to(cr, 15.8, 21.5);
    cairo_curve_to(cr, 16.5, 27, 23.5, 27, 24.2, 21.5);
    cairo_curve_to(cr, 22.5, 22.2, 21, 21.5, 20, 20.9);
    cairo_curve_to(cr, 19, 21.5, 17.5, 22.2, 15.8, 21.5);
    cairo_close_path(cr);
    pintaComTraco(cr, p.cabelo, 0.4);
    usaCor(cr, Cor{0.55, 0.15, 0.12});
    cairo_set_line_width(cr, 0.6);
    cairo_move_to(cr, 19, 23.6);
    cairo_line_to(cr, 21, 23.6);
    cairo_stroke(cr);
    desenhaCoroa(cr, 14.5, 25.5, 12, 7.5, 5);
}

// The queen: golden hair, a small crown, a pearl necklace and a rose.
void desenhaDama(cairo_t* cr, const Paleta& p) {
    // Hair falling behind the shoulders.
    cairo_new_path(cr);
    cairo_move_to(cr, 13.5, 15);
    cairo_curve_to(cr, 11.5, 22, 12.5, 28, 10.5, 32);
    cairo_line_to(cr, 29.5, 32);
    cairo_curve_to(cr, 27.5, 28, 28.5, 22, 26.5, 15);
    cairo_curve_to(cr, 25, 9.5, 15, 9.5, 13.5, 15);
    cairo_close_path(cr);
    pintaComTraco(cr, p.cabelo, 0.5);
    desenhaManto(cr, p, 28, 41);
    // Square neckline edged with lace, and the necklace.
    cairo_new_path(cr);
    cairo_move_to(cr, 15, 28);
    cairo_line_to(cr, 20, 33.5);
    cairo_line_to(cr, 25, 28);
    cairo_close_path(cr);
    pintaComTraco(cr, PELE, 0.5);
    for (int i = 0; i <= 6; ++i) {
        double t = i / 6.0;
        ponto(cr, 16.2 + 7.6 * t, 28.6 + 2.6 * std::sin(t * M_PI), 0.6, BRANCO);
    }
    desenhaRosto(cr, 20, 19.5, 4.5, 5.6, true);
    // A fringe over the brow.
    cairo_new_path(cr);
    cairo_move_to(cr, 15.4, 17.5);
    cairo_curve_to(cr, 16, 13.5, 24, 13.5, 24.6, 17.5);
    cairo_curve_to(cr, 22, 15.8, 18, 15.8, 15.4, 17.5);
    cairo_close_path(cr);
    pintaComTraco(cr, p.cabelo, 0.4);
    desenhaCoroa(cr, 15.5, 24.5, 13.5, 4.5, 3);
    // A rose held up in the right hand.
    usaCor(cr, Cor{0.15, 0.50, 0.18});
    cairo_set_line_width(cr, 0.9);
    cairo_move_to(cr, 31.5, 25);
    cairo_curve_to(cr, 31, 30, 30, 34, 28.5, 38);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * M_PI / 5;
        ponto(cr, 31.5 + 1.6 * std::cos(a), 23.5 + 1.6 * std::sin(a), 1.5, Cor{0.88, 0.20, 0.35});
    }
    ponto(cr, 31.5, 23.5, 1.0, COR_OURO);
    ponto(cr, 30.2, 32.5, 1.9, PELE);
}

// The jack: brown curls, a plumed cap and a halberd.
void desenhaValete(cairo_t* cr, const Paleta& p) {
    // Halberd behind the shoulder.
    cairo_set_source_rgb(cr, 0.45, 0.28, 0.10);
    cairo_set_line_width(cr, 1.4);
    cairo_move_to(cr, 6.5, 4);
    cairo_line_to(cr, 6.5, 41);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 6.5, 1);
    cairo_line_to(cr, 8, 5);
    cairo_curve_to(cr, 11.5, 5.5, 12, 9, 11.5, 11.5);
    cairo_line_to(cr, 6.5, 9.5);
    cairo_line_to(cr, 2.5, 10);
    cairo_line_to(cr, 4.5, 7);
    cairo_line_to(cr, 5, 5);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.80, 0.83, 0.88);
    cairo_fill_preserve(cr);
    usaCor(cr, COR_TRACO);
    cairo_set_line_width(cr, 0.5);
    cairo_stroke(cr);
    desenhaManto(cr, p, 28, 41);
    // Small white ruff at the neck.
    cairo_new_path(cr);
    elipse(cr, 20, 28.3, 6.5, 1.8);
    pintaComTraco(cr, BRANCO, 0.5);
    // Curls, then the face in front of them.
    cairo_new_path(cr);
    elipse(cr, 20, 19.5, 6.3, 6.8);
    pintaComTraco(cr, p.cabelo, 0.5);
    desenhaRosto(cr, 20, 20.6, 4.5, 5.5, false);
    ponto(cr, 6.5, 31.5, 1.9, PELE);
    // Cap with a plume.
    cairo_new_path(cr);
    cairo_move_to(cr, 24, 12);
    cairo_curve_to(cr, 28, 8, 31, 5, 35, 2.5);
    cairo_curve_to(cr, 33, 7, 29.5, 10.5, 25.5, 13.5);
    cairo_close_path(cr);
    pintaComTraco(cr, BRANCO, 0.45);
    cairo_new_path(cr);
    elipse(cr, 20, 14.5, 9.5, 2.6);
    pintaComTraco(cr, p.forro, 0.5);
    cairo_new_path(cr);
    cairo_move_to(cr, 13.5, 14);
    cairo_curve_to(cr, 13.5, 8.5, 26.5, 8.5, 26.5, 14);
    cairo_close_path(cr);
    pintaComTraco(cr, p.forro, 0.5);
    usaCor(cr, COR_OURO);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, 13.8, 13.3);
    cairo_curve_to(cr, 17, 14.6, 23, 14.6, 26.2, 13.3);
    cairo_stroke(cr);
    ponto(cr, 24.5, 12.8, 1.0, COR_OURO);
}

// One half of a court card, drawn in the frame's own coordinates (40 wide,
// with its middle line at y = 40.5).
void desenhaMetade(cairo_t* cr, int numero, int naipe) {
    Paleta p = paletaDe(numero, naipe);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, LARGURA_MOLDURA, ALTURA_MOLDURA / 2);
    cairo_clip(cr);
    if (numero == 12) desenhaRei(cr, p);
    else if (numero == 11) desenhaDama(cr, p);
    else desenhaValete(cr, p);
    cairo_restore(cr);
    // The suit beside the head, as on printed court cards.
    pintaNaipe(cr, naipe, numero == 10 ? 35.5 : 5, 5, 6.5);
}

// Adds the outline of the jester's hat, with its three floppy points, to the
// current path.
void caminhoDoChapeu(cairo_t* cr) {
    cairo_move_to(cr, 27, 31);
    cairo_curve_to(cr, 22, 24, 16, 20, 19, 15);
    cairo_curve_to(cr, 24, 17, 27, 20, 30, 24);
    cairo_curve_to(cr, 30, 18, 31.5, 13, 35.5, 9.5);
    cairo_curve_to(cr, 39.5, 13, 41, 18, 41, 24);
    cairo_curve_to(cr, 44, 20, 47, 17, 52, 15);
    cairo_curve_to(cr, 55, 20, 49, 24, 44, 31);
    cairo_close_path(cr);
}

}  // namespace

void desenhaFiguraDaCorte(cairo_t* cr, int numero, int naipe) {
    cairo_save(cr);
    cairo_rectangle(cr, X_MOLDURA, Y_MOLDURA, LARGURA_MOLDURA, ALTURA_MOLDURA);
    usaCor(cr, FUNDO_DA_MOLDURA);
    cairo_fill(cr);
    for (int metade = 0; metade < 2; ++metade) {
        cairo_save(cr);
        if (metade == 1) {
            cairo_translate(cr, 71, 96);
            cairo_rotate(cr, M_PI);
        }
        cairo_translate(cr, X_MOLDURA, Y_MOLDURA);
        desenhaMetade(cr, numero, naipe);
        cairo_restore(cr);
    }
    // The frame, and the line between the two halves.
    usaCor(cr, corDoNaipe(naipe));
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, X_MOLDURA, Y_MOLDURA, LARGURA_MOLDURA, ALTURA_MOLDURA);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 0.6);
    cairo_move_to(cr, X_MOLDURA, 48);
    cairo_line_to(cr, X_MOLDURA + LARGURA_MOLDURA, 48);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void desenhaCuringa(cairo_t* cr, const Fontes& fontes, bool vermelho) {
    const Cor principal = vermelho ? COR_VERMELHA : COR_PRETA;
    const Cor segunda = vermelho ? COR_OURO : Cor{0.62, 0.64, 0.70};
    cairo_save(cr);
    // Tunic: a diamond chequer in the joker's two colours.
    cairo_new_path(cr);
    cairo_move_to(cr, 20, 88);
    cairo_line_to(cr, 21, 56);
    cairo_curve_to(cr, 22, 50, 28, 47, 35.5, 47);
    cairo_curve_to(cr, 43, 47, 49, 50, 50, 56);
    cairo_line_to(cr, 51, 88);
    cairo_close_path(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    usaCor(cr, segunda);
    cairo_fill(cr);
    for (int linha = 0; linha < 8; ++linha) {
        for (int coluna = 0; coluna < 5; ++coluna) {
            // Diamonds of every other row on the second colour make the
            // harlequin chequer: each one's four neighbours lie in the rows
            // left bare.
            if (linha % 2) continue;
            double x = 19.5 + coluna * 8, y = 47 + linha * 6;
            cairo_move_to(cr, x, y - 6);
            cairo_line_to(cr, x + 4, y);
            cairo_line_to(cr, x, y + 6);
            cairo_line_to(cr, x - 4, y);
            cairo_close_path(cr);
        }
    }
    usaCor(cr, principal);
    cairo_fill(cr);
    cairo_restore(cr);
    usaCor(cr, COR_TRACO);
    cairo_set_line_width(cr, 0.7);
    cairo_move_to(cr, 20, 88);
    cairo_line_to(cr, 21, 56);
    cairo_curve_to(cr, 22, 50, 28, 47, 35.5, 47);
    cairo_curve_to(cr, 43, 47, 49, 50, 50, 56);
    cairo_line_to(cr, 51, 88);
    cairo_stroke(cr);
    // Ruff collar of white points.
    cairo_new_path(cr);
    for (int i = 0; i <= 10; ++i) {
        double a = M_PI * i / 10;
        double r = (i % 2 == 0) ? 12 : 7;
        double x = 35.5 - r * std::cos(a), y = 45 + 0.45 * r * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    pintaComTraco(cr, BRANCO, 0.5);
    // Face with a broad grin.
    cairo_new_path(cr);
    elipse(cr, 35.5, 37.5, 6.3, 7.2);
    pintaComTraco(cr, PELE, 0.5);
    ponto(cr, 33.2, 36, 0.8, COR_TRACO);
    ponto(cr, 37.8, 36, 0.8, COR_TRACO);
    ponto(cr, 35.5, 38.6, 1.3, vermelho ? COR_VERMELHA : COR_PRETA);
    usaCor(cr, COR_TRACO);
    cairo_set_line_width(cr, 0.7);
    cairo_move_to(cr, 32, 40.5);
    cairo_curve_to(cr, 33.5, 43.5, 37.5, 43.5, 39, 40.5);
    cairo_stroke(cr);
    // The hat, halves in the two colours, with a bell on each point.
    cairo_new_path(cr);
    caminhoDoChapeu(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    usaCor(cr, principal);
    cairo_fill(cr);
    cairo_rectangle(cr, 35.5, 0, 20, 40);
    usaCor(cr, segunda);
    cairo_fill(cr);
    cairo_restore(cr);
    caminhoDoChapeu(cr);
    usaCor(cr, COR_TRACO);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 27.5, 31.5);
    cairo_curve_to(cr, 32, 29, 39, 29, 43.5, 31.5);
    cairo_set_line_width(cr, 2.2);
    usaCor(cr, COR_OURO);
    cairo_stroke(cr);
    for (double x : {19.0, 35.5, 52.0}) {
        double y = x == 35.5 ? 8.5 : 14.5;
        cairo_new_path(cr);
        cairo_arc(cr, x, y, 2.1, 0, 2 * M_PI);
        pintaComTraco(cr, COR_OURO, 0.5);
    }
    // A sceptre topped with a star in the right hand.
    usaCor(cr, COR_TRACO);
    cairo_set_line_width(cr, 1.3);
    cairo_move_to(cr, 47.5, 74);
    cairo_line_to(cr, 52.5, 53);
    cairo_stroke(cr);
    cairo_new_path(cr);
    caminhoDaEstrela(cr, 53, 50, 4.2);
    pintaComTraco(cr, COR_OURO, 0.5);
    ponto(cr, 47.8, 72, 2.2, PELE);

    // Indices: a star over the word, in the joker's colour, both corners.
    for (int canto = 0; canto < 2; ++canto) {
        cairo_save(cr);
        if (canto == 1) {
            cairo_translate(cr, 71, 96);
            cairo_rotate(cr, M_PI);
        }
        cairo_new_path(cr);
        caminhoDaEstrela(cr, 8, 8.6, 6.4);
        usaCor(cr, principal);
        cairo_fill(cr);
        const char* letras[] = {"J", "O", "K", "E", "R"};
        for (int i = 0; i < 5; ++i)
            escreve(cr, fontes.getCondensadaNegrito(), letras[i], Letreiro{8, 17.5 + 7.2 * i, 7.8, 7});
        cairo_restore(cr);
    }
    cairo_restore(cr);
}
