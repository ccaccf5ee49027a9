// The real game on X screens of every colour depth: where the library draws
// the right colours (16, 24 and 30 bits) the first picture shows them, to
// the precision of the screen; where it cannot (8 and 15 bits) the game
// refuses the display with a message and status 1.

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <set>

#include "CoresDaMesa.h"
#include "Figuras.h"
#include "LeituraDaMesa.h"
#include "ServidorX.h"

namespace {

struct Profundidade {
    int bits;
    bool aceita;
    // How far a channel read back may be from what was drawn: one step of
    // the screen's narrowest channel.
    int tolerancia;
    // The table colour (0, 185, 100) as the screen keeps it, each channel
    // read back to the nearest 8-bit value: at 16 bits green keeps 46 of 63
    // steps and blue 12 of 31, which are 186 and 99 (not 98, as cutting
    // the fraction off would give).
    uint32_t mesa;
};

class Profundidades : public testing::TestWithParam<Profundidade> {};

TEST_P(Profundidades, PrimeiraImagemOuRecusa) {
    const Profundidade p = GetParam();
    ServidorX servidor(p.bits);
    ASSERT_TRUE(servidor.pronto()) << "Xvfb did not start at depth " << p.bits;
    ASSERT_EQ(DefaultDepth(servidor.x(), DefaultScreen(servidor.x())), p.bits);

    if (!p.aceita) {
        std::string erros;
        int st = rodaAteOFim(PACIENCIA_EXECUTAVEL, PACIENCIA_DIR_JOGO, servidor.nome().c_str(), erros);
        EXPECT_EQ(st, 1) << erros;
        EXPECT_NE(erros.find("has " + std::to_string(p.bits) + " bits per pixel"), std::string::npos) << erros;
        EXPECT_NE(erros.find("at least 16"), std::string::npos) << erros;
        return;
    }

    iniciaAllegroSemJanela();
    Reconhecedor reconhecedor;
    std::string erro;
    ASSERT_TRUE(reconhecedor.carrega(PACIENCIA_DIR_JOGO "/Cartas", erro)) << erro;
    Jogo jogo(servidor, PACIENCIA_EXECUTAVEL, PACIENCIA_DIR_JOGO);
    ASSERT_TRUE(jogo.esperaPrimeiraImagem()) << "no first picture; stderr: " << jogo.erros();
    Tela t = jogo.fotografa();
    auto parece = [&](int x, int y, uint32_t cor) { return pareceCor(t.em(x, y), cor, p.tolerancia); };

    for (auto [x, y] : PONTOS_DA_MESA_VAZIA) {
        EXPECT_TRUE(parece(x, y, rgb(0, 185, 100))) << "table at " << x << "," << y << ": " << std::hex << t.em(x, y);
        EXPECT_EQ(t.em(x, y), p.mesa) << "table at " << x << "," << y << ": " << std::hex << t.em(x, y);
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(parece(25 + 81 * i, 10, rgb(100, 100, 100))) << "cell " << i;
        EXPECT_TRUE(parece(349 + 81 * i + 70, 105, rgb(255, 255, 255))) << "foundation " << i;
    }
    EXPECT_TRUE(parece(X_DAS_LAMPADAS, Y_DO_OCUPADO, rgb(0, 255, 0)));
    EXPECT_TRUE(parece(X_DAS_LAMPADAS, Y_DA_SELECAO, rgb(0, 0, 255)));
    // Every column's top card shows the face of exactly one card, all different.
    const int tamanhos[8] = {7, 7, 7, 7, 7, 7, 6, 6};
    std::set<Valor> topos;
    for (int i = 0; i < 8; ++i) {
        std::vector<Valor> achadas = reconhecedor.parecidas(t, 25 + 81 * i, 116 + 20 * (tamanhos[i] - 1), p.tolerancia);
        ASSERT_EQ(achadas.size(), 1u) << "column " << i;
        topos.insert(achadas[0]);
    }
    EXPECT_EQ(topos.size(), 8u);
    jogo.tecla(XK_Escape);
    EXPECT_EQ(jogo.esperaFim(), 0) << jogo.erros();
}

INSTANTIATE_TEST_SUITE_P(Janela, Profundidades,
                         testing::Values(Profundidade{16, true, 9, rgb(0, 186, 99)},
                                         Profundidade{24, true, 0, rgb(0, 185, 100)},
                                         Profundidade{30, true, 1, rgb(0, 185, 100)}, Profundidade{8, false, 0, 0},
                                         Profundidade{15, false, 0, 0}),
                         [](const testing::TestParamInfo<Profundidade>& i) {
                             return std::to_string(i.param.bits) + (i.param.aceita ? "Bits" : "BitsRecusada");
                         });

}  // namespace
