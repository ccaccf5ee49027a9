#ifndef QUADROS_H
#define QUADROS_H

// Pictures for the headless drawing tests: memory bitmaps that free
// themselves, one plain-coloured image per card, a table whose cards carry
// those images, the picture a table should give, and a pixel-by-pixel
// comparison that says where two pictures differ.

#include <allegro.h>
#include <gtest/gtest.h>

#include <string>

#include "MesaEmTexto.h"

// The colours the game draws with, plus two it never uses: `intocado` fills
// a bitmap before a call so that every pixel the call writes shows, and
// `foraDaCarta` lies outside the area of a fixture image that may be copied.
struct Cores {
    int mesa, ciano, cinza, branco, amarelo, azul, vermelho, verde;
    int intocado, foraDaCarta;
};
const Cores& cores();

// Names each case of a parameterised test after its `nome`.
struct NomeDoCaso {
    template <class Caso>
    std::string operator()(const testing::TestParamInfo<Caso>& info) const {
        return info.param.nome;
    }
};

// Two opposite corners, both inclusive.
struct Retangulo {
    int x0, y0, x1, y1;
};

struct Ponto {
    int x, y;
};

// A memory bitmap owned by the test, filled with one colour at the start.
// Copies are deep, so a picture can be kept to compare with later.
class Quadro {
public:
    explicit Quadro(int largura = 700, int altura = 700);
    Quadro(int largura, int altura, int cor);
    Quadro(const Quadro& outro);
    Quadro& operator=(const Quadro&) = delete;
    ~Quadro();
    operator BITMAP*() const { return bitmap; }

private:
    BITMAP* bitmap;
};

// The fixture image of a card: 75 x 100, its top-left 71 x 96 in the card's
// own colour (corDaCarta), the margin in `foraDaCarta`.
BITMAP* imagemDaCarta(Valor v);

// Builds a table from its text and gives every card its fixture image.
void montaComImagens(Mesa& m, const std::string& texto);

// Paints what drawing the table should give over whatever `destino` holds:
// each card as a filled rectangle of its colour, each empty slot as its
// outline. Written from the layout figures alone.
void pintaEsperado(BITMAP* destino, Mesa& m);

// Succeeds when both bitmaps have the same size and pixels; otherwise says
// how many pixels differ, the box around them and the first few.
testing::AssertionResult mesmaImagem(BITMAP* obtido, BITMAP* esperado);

#endif
