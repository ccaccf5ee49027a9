// The table as one value: a move told apart as made in full, in part or not
// at all, and copies that own their cards.

#include <gtest/gtest.h>

#include "MesaEmTexto.h"

namespace {

// 27 cards that never take part: with one card more a column holds 28, with
// two 29, with three 30.
#define VINTE_E_SETE "0C 1C 2C 3C 4C 5C 6C 7C 8C 9C 10C 11C 12C 0C 1C 2C 3C 4C 5C 6C 7C 8C 9C 10C 11C 12C 0C"

struct CasoDoLance {
    const char* nome;
    const char* antes;
    Lance lance;
    Efeito efeito;
    const char* depois;  // nullptr: unchanged
};

void PrintTo(const CasoDoLance& c, std::ostream* os) { *os << c.nome; }

const CasoDoLance CASOS[] = {
    {"CorridaInteira", "c0=9P 8C 7E; c1=10O", {1, 0, 3, 1, 1}, Efeito::INTEIRO, "c1=10O 9P 8C 7E"},
    // Two cards fill a column of 28 to the last place: the whole run went.
    {"CorridaEncheODestinoAoFim",
     "c0=9P 8C; c1=" VINTE_E_SETE " 10O",
     {1, 0, 2, 1, 1},
     Efeito::INTEIRO,
     "c1=" VINTE_E_SETE " 10O 9P 8C"},
    {"CorridaCabeEmParte",
     "c0=9P 8C 7E; c1=" VINTE_E_SETE " 10O",
     {1, 0, 3, 1, 1},
     Efeito::EM_PARTE,
     "c0=7E; c1=" VINTE_E_SETE " 10O 9P 8C"},
    {"UmaDeDuasNaColunaDe29",
     "c0=JV 7C 6P; c1=" VINTE_E_SETE " 9O 8P",
     {1, 0, 2, 1, 1},
     Efeito::EM_PARTE,
     "c0=JV 6P; c1=" VINTE_E_SETE " 9O 8P 7C"},
    // Cards that are not a run: the deepest goes, the next one is refused.
    {"SoAMaisFundaServe", "c0=9P 5C; c1=10O", {1, 0, 2, 1, 1}, Efeito::EM_PARTE, "c0=5C; c1=10O 9P"},
    {"DestinoRecusaAPrimeira", "c0=9P 8C; c1=5O", {1, 0, 2, 1, 1}, Efeito::RECUSADO, nullptr},
    {"ColunaDe30NaoTomaNada", "c0=9P; c1=" VINTE_E_SETE " 12O 11P 10O", {1, 0, 1, 1, 1}, Efeito::RECUSADO, nullptr},
    {"MaisCartasQueAColuna", "c0=9P; c1=10O", {1, 0, 2, 1, 1}, Efeito::RECUSADO, nullptr},
    {"ColunaParaCelula", "c0=9P", {1, 0, 1, 2, 3}, Efeito::INTEIRO, "k3=9P"},
    {"CelulaOcupada", "c0=9P; k3=5O", {1, 0, 1, 2, 3}, Efeito::RECUSADO, nullptr},
    {"CelulaParaFundacao", "k1=0O", {2, 1, 1, 3, 2}, Efeito::INTEIRO, "f2=O1"},
    {"CuringaNaoSobe", "c4=JP", {1, 4, 1, 3, 0}, Efeito::RECUSADO, nullptr},
    {"CelulaParaColunaRecusada", "k0=5O; c2=5C", {2, 0, 1, 1, 2}, Efeito::RECUSADO, nullptr},
    {"ParAreasQueNaoEhLance", "f0=E2; c0=5C", {3, 0, 1, 1, 0}, Efeito::RECUSADO, nullptr},
};

class LanceNaMesa : public testing::TestWithParam<CasoDoLance> {};

TEST_P(LanceNaMesa, Tabela) {
    const CasoDoLance& c = GetParam();
    Mesa m;
    monta(m, c.antes);
    EXPECT_EQ(m.aplica(c.lance), c.efeito);
    Mesa esperada;
    monta(esperada, c.depois ? c.depois : c.antes);
    EXPECT_EQ(descreve(m), descreve(esperada));
}

INSTANTIATE_TEST_SUITE_P(Casos, LanceNaMesa, testing::ValuesIn(CASOS),
                         [](const testing::TestParamInfo<CasoDoLance>& i) { return std::string(i.param.nome); });

// A copy holds every card of the original, the cell's too, and is its own:
// a move on one leaves the other as it was.
TEST(CopiaDaMesa, TemTudoESeguePorSi) {
    const char* texto = "c0=9P 8C 7E; c3=JV; k1=5O; k2=JP; f0=E13; f2=C3";
    Mesa original;
    monta(original, texto);
    Mesa copia(original);
    EXPECT_EQ(descreve(copia), texto);
    EXPECT_EQ(copia.aplica({2, 1, 1, 2, 0}), Efeito::INTEIRO);
    EXPECT_EQ(copia.aplica({1, 0, 1, 2, 1}), Efeito::INTEIRO);
    EXPECT_EQ(descreve(original), texto);

    Mesa atribuida;
    monta(atribuida, "k0=4O; k1=3C; c5=2P");
    atribuida = original;
    EXPECT_EQ(descreve(atribuida), texto);
}

// Reading the piles leaves them as they were; the cards come bottom first.
TEST(LeituraDaMesa, DeBaixoParaCimaSemMudar) {
    const char* texto = "c0=9P 8C 7E; k1=5O; f2=C3";
    Mesa m;
    monta(m, texto);
    Carta cartas[PilhaInter::CAPACIDADE];
    ASSERT_EQ(m.cartasDaColuna(0, cartas), 3);
    EXPECT_EQ(valor(cartas[0]), (Valor{9, PAUS}));
    EXPECT_EQ(valor(cartas[2]), (Valor{7, ESPADAS}));
    EXPECT_EQ(m.cartasDaColuna(1, cartas), 0);
    ASSERT_EQ(m.cartasDaFundacao(2, cartas), 3);
    EXPECT_EQ(valor(cartas[0]), (Valor{0, COPAS}));
    EXPECT_EQ(valor(cartas[2]), (Valor{2, COPAS}));
    Carta celula;
    ASSERT_TRUE(m.cartaDaCelula(1, celula));
    EXPECT_EQ(valor(celula), (Valor{5, OUROS}));
    EXPECT_FALSE(m.cartaDaCelula(0, celula));
    EXPECT_EQ(descreve(m), texto);
}

struct CasoDaVitoria {
    const char* mesa;
    bool venceu;
};

TEST(VitoriaDaMesa, SoComAsQuatroCheias) {
    const CasoDaVitoria casos[] = {
        {"f0=E13; f1=P13; f2=C13; f3=O13; c0=JV JP", true},
        {"f0=E13; f1=P13; f2=C13; f3=O12; c0=12O", false},
        {"", false},
    };
    for (const CasoDaVitoria& c : casos) {
        Mesa m;
        monta(m, c.mesa);
        EXPECT_EQ(m.venceu(), c.venceu) << c.mesa;
    }
}

}  // namespace
