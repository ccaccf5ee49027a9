// What drawing the table puts where, what erasing after a move clears, the
// lamps, and the redraw with the victory banner.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Figuras.h"
#include "InterfaceGrafica.h"
#include "Quadros.h"

namespace {

// The text of a seeded deal of the whole deck.
std::string mesaDistribuida(unsigned semente) {
    Carta baralho[NUM_CARTAS];
    criaBaralho(baralho);
    embaralha(baralho, NUM_CARTAS, semente);
    Mesa m;
    distribui(baralho, m.colunas);
    return descreve(m);
}

// n cards one after another, any order: for columns too long to write out.
std::string cartasSeguidas(int n) {
    std::string texto;
    for (int k = 0; k < n; ++k) texto += std::to_string(k % 13) + "EPCO"[k / 13 % 4] + " ";
    return texto;
}

struct CasoVisual {
    const char* nome;
    std::string mesa;
};

void PrintTo(const CasoVisual& c, std::ostream* os) { *os << c.nome; }

class Visual : public testing::TestWithParam<CasoVisual> {};

// Every card and outline in its place over an untouched background, the same
// picture the second time, and every pile as it was.
TEST_P(Visual, DesenhaCadaPilhaNoSeuLugar) {
    Mesa m;
    montaComImagens(m, GetParam().mesa);
    const std::string antes = descreve(m);
    Quadro esperado;
    pintaEsperado(esperado, m);

    // All three drawings before the piles are read again, so a card that
    // lost or swapped its image on the way shows in the later pictures.
    Quadro quadro, outro;
    visual(quadro, m.colunas, m.celulas, m.fundacoes);
    EXPECT_TRUE(mesmaImagem(quadro, esperado));
    visual(quadro, m.colunas, m.celulas, m.fundacoes);
    EXPECT_TRUE(mesmaImagem(quadro, esperado)) << "second drawing over the first";
    visual(outro, m.colunas, m.celulas, m.fundacoes);
    EXPECT_TRUE(mesmaImagem(outro, esperado)) << "third drawing on a fresh bitmap";
    EXPECT_EQ(descreve(m), antes);
}

INSTANTIATE_TEST_SUITE_P(
    Mesas, Visual,
    testing::Values(CasoVisual{"mesa_vazia", ""}, CasoVisual{"distribuicao", mesaDistribuida(2024)},
                    CasoVisual{"celulas_e_fundacoes", "c1=4C; k0=5O; k2=JP; f0=E1; f3=O7"},
                    CasoVisual{"fundacoes_cheias", "c3=JV; c6=JP; f0=E13; f1=P13; f2=C13; f3=O13"},
                    CasoVisual{"colunas_de_um_a_oito",
                               "c0=1E; c1=1E 2P; c2=1E 2P 3C; c3=1E 2P 3C 4O; c4=1E 2P 3C 4O 5E;"
                               " c5=1E 2P 3C 4O 5E 6P; c6=1E 2P 3C 4O 5E 6P 7C; c7=1E 2P 3C 4O 5E 6P 7C 8O"}),
    NomeDoCaso());

// The layout figures themselves, at a few pixels, so the whole-picture
// comparisons above rest on numbers checked here.
TEST(VisualMedidas, LimitesDasCartasEContornos) {
    Mesa m;
    montaComImagens(m, "c0=0E 1E 2E 3E 4E 5E 6E; k1=9C; f2=P1");
    Quadro quadro;
    visual(quadro, m.colunas, m.celulas, m.fundacoes);
    const Cores& k = cores();
    struct Sonda {
        const char* onde;
        int x, y, cor;
    };
    const Sonda sondas[] = {
        {"bottom card's top-left corner", 25, 116, corDaCarta(0, ESPADAS)},
        {"bottom card's last band row", 95, 135, corDaCarta(0, ESPADAS)},
        {"second card's first row", 25, 136, corDaCarta(1, ESPADAS)},
        {"sixth card's last band row", 25, 235, corDaCarta(5, ESPADAS)},
        {"top card's first row", 25, 236, corDaCarta(6, ESPADAS)},
        {"top card's bottom-right corner", 95, 331, corDaCarta(6, ESPADAS)},
        {"below the column", 25, 332, k.intocado},
        {"right of the column", 96, 200, k.intocado},
        {"left of the column", 24, 200, k.intocado},
        {"free cell 1's corner", 106, 10, corDaCarta(9, COPAS)},
        {"free cell 1's far corner", 176, 105, corDaCarta(9, COPAS)},
        {"below free cell 1", 106, 106, k.intocado},
        {"empty cell 0's outline", 25, 10, k.cinza},
        {"empty cell 0's far corner", 95, 105, k.cinza},
        {"inside empty cell 0", 60, 50, k.intocado},
        {"foundation 2's card", 511, 10, corDaCarta(0, PAUS)},
        {"empty foundation 0's outline", 349, 10, k.branco},
        {"empty foundation 3's far corner", 662, 105, k.branco},
        {"empty column 1's outline", 106, 116, k.ciano},
        {"empty column 1's far corner", 176, 211, k.ciano},
        {"inside empty column 1", 140, 150, k.intocado},
        {"below empty column 1", 106, 212, k.intocado},
        {"right edge of the window", 699, 699, k.intocado},
    };
    for (const Sonda& s : sondas)
        EXPECT_EQ(getpixel(quadro, s.x, s.y), s.cor) << s.onde << " at (" << s.x << "," << s.y << ")";
}

// A source selection and the rectangle its erase must fill (none: nothing).
struct CasoApaga {
    const char* nome;
    const char* mesa;  // the table after the move
    int tipo, indice, quantidade;
    bool apaga;
    Retangulo apagado;
};

void PrintTo(const CasoApaga& c, std::ostream* os) { *os << c.nome; }

class MoveuCarta : public testing::TestWithParam<CasoApaga> {};

// The erase fills exactly its rectangle with the table colour.
TEST_P(MoveuCarta, ApagaSoOLugarDeixado) {
    const CasoApaga& c = GetParam();
    Mesa m;
    montaComImagens(m, c.mesa);
    const std::string antes = descreve(m);
    Quadro quadro, esperado;
    if (c.apaga) {
        const Retangulo& r = c.apagado;
        rectfill(esperado, r.x0, r.y0, r.x1, r.y1, cores().mesa);
    }
    moveuCarta(m.colunas, quadro, c.tipo, c.indice, c.quantidade);
    EXPECT_TRUE(mesmaImagem(quadro, esperado));
    EXPECT_EQ(descreve(m), antes);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, MoveuCarta,
    testing::Values(CasoApaga{"duas_deixam_tres", "c2=9P 8C 7E", 1, 2, 2, true, {187, 176, 257, 291}},
                    CasoApaga{"ultima_saiu", "", 1, 4, 3, true, {349, 116, 419, 251}},
                    CasoApaga{"nada_saiu", "c0=9P 8C 7E 6O", 1, 0, 2, true, {25, 196, 95, 311}},
                    CasoApaga{"slot7", "c7=3E", 1, 7, 5, true, {592, 136, 662, 311}},
                    CasoApaga{"celula", "k3=JV", 2, 3, 1, true, {268, 10, 338, 105}},
                    CasoApaga{"fundacao_nao_apaga", "f2=C3", 3, 2, 1, false, {}},
                    CasoApaga{"tipo_desconhecido", "c1=5E", 0, 1, 1, false, {}}),
    NomeDoCaso());

// Drawing and erasing long columns on a 700 x 700 bitmap lying inside a
// larger one: only the window's pixels may change.
TEST(ColunaLonga, NadaForaDoBitmap) {
    const int X = 100, Y = 100;
    Quadro grande(900, 1000), esperadoGrande(900, 1000);
    BITMAP* janela = create_sub_bitmap(grande, X, Y, 700, 700);
    BITMAP* esperado = create_sub_bitmap(esperadoGrande, X, Y, 700, 700);

    // Column 0 is full (30 cards), column 7 holds 28.
    Mesa m;
    montaComImagens(m, "c0=" + cartasSeguidas(30) + "; c7=" + cartasSeguidas(28) + "; c3=4O");
    visual(janela, m.colunas, m.celulas, m.fundacoes);
    pintaEsperado(esperado, m);
    EXPECT_TRUE(mesmaImagem(grande, esperadoGrande)) << "after drawing";

    // Five cards leave column 7 (erase down to row 751); a refused move of
    // five from the full column erases rows 716 to 891, all off the bitmap.
    Carta c;
    for (int i = 0; i < 5; ++i) m.colunas[7].desempilha(c);
    moveuCarta(m.colunas, janela, AREA_COLUNA, 7, 5);
    moveuCarta(m.colunas, janela, AREA_COLUNA, 0, 5);
    rectfill(esperado, 592, 576, 662, 751, cores().mesa);
    EXPECT_TRUE(mesmaImagem(grande, esperadoGrande)) << "after erasing";

    visual(janela, m.colunas, m.celulas, m.fundacoes);
    pintaEsperado(esperado, m);
    EXPECT_TRUE(mesmaImagem(grande, esperadoGrande)) << "after drawing again";

    int foraEscritos = 0;
    for (int y = 0; y < 1000; ++y)
        for (int x = 0; x < 900; ++x) {
            bool dentro = x >= X && x < X + 700 && y >= Y && y < Y + 700;
            if (!dentro && getpixel(grande, x, y) != cores().intocado) ++foraEscritos;
        }
    EXPECT_EQ(foraEscritos, 0) << "pixels written outside the 700 x 700 bitmap";
    destroy_bitmap(esperado);
    destroy_bitmap(janela);
}

// Each lamp is a filled 11 x 11 square at its place, in its state's colour.
TEST(Lampadas, QuadradoECor) {
    const Cores& k = cores();
    struct Caso {
        const char* nome;
        void (*lampada)(BITMAP*, bool);
        bool aceso;
        Retangulo quadrado;
        int cor;
    };
    const Caso casos[] = {
        {"busy", lampadaOcupado, true, {10, 680, 20, 690}, k.vermelho},
        {"idle", lampadaOcupado, false, {10, 680, 20, 690}, k.verde},
        {"selected", lampadaSelecao, true, {10, 660, 20, 670}, k.branco},
        {"not selected", lampadaSelecao, false, {10, 660, 20, 670}, k.azul},
    };
    for (const Caso& c : casos) {
        Quadro quadro, esperado;
        rectfill(esperado, c.quadrado.x0, c.quadrado.y0, c.quadrado.x1, c.quadrado.y1, c.cor);
        c.lampada(quadro, c.aceso);
        EXPECT_TRUE(mesmaImagem(quadro, esperado)) << c.nome;
    }
}

// The redraw paints the table into the buffer, the banner over it only once
// the game is won, and shows the buffer whole.
TEST(Redesenha, FaixaDoVencedorSoAoVencer) {
    // Larger than its drawn area, so copying too much would show.
    Quadro vencedor(460, 240, cores().foraDaCarta);
    const int corDaFaixa = makecol(250, 200, 0);
    rectfill(vencedor, 0, 0, 447, 229, corDaFaixa);

    for (bool venceu : {false, true}) {
        SCOPED_TRACE(venceu ? "won" : "not won");
        Mesa m;
        montaComImagens(m, mesaDistribuida(99));
        Quadro buffer(700, 700, cores().mesa), tela;
        Quadro esperado(buffer);
        pintaEsperado(esperado, m);
        if (venceu) rectfill(esperado, 126, 235, 573, 464, corDaFaixa);

        redesenha(buffer, tela, m.colunas, m.celulas, m.fundacoes, vencedor, venceu);
        EXPECT_TRUE(mesmaImagem(buffer, esperado));
        EXPECT_TRUE(mesmaImagem(tela, esperado));
    }
}

}  // namespace
