#ifndef LEIAUTE_H
#define LEIAUTE_H

// Where everything lies on the 700 x 700 table, and its colours, as plain
// numbers: the drawing, the hit tests, the art generator and the tests all
// take them from here. Colours are (red, green, blue), 0 to 255.

enum {
    LARGURA_JANELA = 700,
    ALTURA_JANELA = 700,
    LARGURA_CARTA = 71,
    ALTURA_CARTA = 96,
    PASSO_SLOT = 81,
    X_PRIMEIRO_SLOT = 25,
    X_PRIMEIRA_FUNDACAO = 349,
    Y_LINHA_DE_CIMA = 10,
    Y_COLUNAS = 116,
    FAIXA_CARTA = 20,
    LARGURA_VENCEDOR = 448,
    ALTURA_VENCEDOR = 230,
    X_VENCEDOR = 126,
    Y_VENCEDOR = 235
};

// The two lamps at the lower left: filled squares, corners inclusive.
enum { X_LAMPADAS = 10, LADO_LAMPADA = 11, Y_LAMPADA_OCUPADO = 680, Y_LAMPADA_SELECAO = 660 };

struct Rgb {
    int r, g, b;
};

constexpr Rgb RGB_MESA{0, 185, 100};
constexpr Rgb RGB_CONTORNO_COLUNA{0, 255, 255};
constexpr Rgb RGB_CONTORNO_CELULA{100, 100, 100};
constexpr Rgb RGB_CONTORNO_FUNDACAO{255, 255, 255};
constexpr Rgb RGB_DESTAQUE{255, 255, 0};
constexpr Rgb RGB_OCUPADO{255, 0, 0};
constexpr Rgb RGB_PRONTO{0, 255, 0};
constexpr Rgb RGB_SELECIONADO{255, 255, 255};
constexpr Rgb RGB_SEM_SELECAO{0, 0, 255};

#endif
