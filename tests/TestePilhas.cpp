// The card value type and the push rules of the three kinds of pile.

#include <gtest/gtest.h>

#include "Apoio.h"

namespace {

// The copy b changes its suit, yet a keeps COPAS, so each Carta holds its own number and suit;
// getImagem still returns one pointer for both, so the image is shared rather than duplicated.
TEST(Carta, CopiaIndependenteCompartilhaImagem) {
    BITMAP* imagem = reinterpret_cast<BITMAP*>(0x1234);
    Carta a(7, COPAS, imagem);
    Carta b = a;
    b.setNaipe(OUROS);
    EXPECT_EQ(a.getNaipe(), COPAS);
    EXPECT_EQ(b.getNaipe(), OUROS);
    EXPECT_EQ(b.getNumero(), 7);
    EXPECT_EQ(a.getImagem(), b.getImagem());
}

// The black group is spades, clubs and the black joker's suit; the red suits and the red joker are
// outside it.
TEST(Carta, GruposDeCor) {
    for (int n : {ESPADAS, PAUS, NAIPE_CURINGA_PRETO}) EXPECT_TRUE(grupoPreto(n)) << n;
    for (int n : {COPAS, OUROS, NAIPE_CURINGA_VERMELHO}) EXPECT_FALSE(grupoPreto(n)) << n;
}

// Free cells: capacity is 1 to 29 as asked, anything else 4. Every card
// pushed is held, in order, and reading the pile leaves it as it was.
TEST(Pilha, Capacidade) {
    // pedida is the capacity passed to the constructor and usada the number of pushes it must then
    // accept, e.g. {0, 4} or {1000, 4}.
    struct Caso {
        int pedida, usada;
    };
    for (Caso c : {Caso{1, 1}, {2, 2}, {29, 29}, {0, 4}, {-3, 4}, {30, 4}, {1000, 4}}) {
        Pilha p(c.pedida);
        // aceitas counts successful pushes and also picks the next rank, aceitas % 13, so a
        // capacity of 29 gets ranks 0 to 12 twice, then 0, 1, 2; the loop stops at the first
        // refused push.
        int aceitas = 0;
        std::vector<Valor> empilhadas;
        while (p.empilha(carta({aceitas % 13, ESPADAS}))) empilhadas.push_back({aceitas++ % 13, ESPADAS});
        EXPECT_EQ(aceitas, c.usada) << "pedida " << c.pedida;
        EXPECT_TRUE(p.cheio());
        EXPECT_EQ(conteudo(p), empilhadas) << "pedida " << c.pedida;
        EXPECT_EQ(conteudo(p), empilhadas) << "pedida " << c.pedida << ", read again";
    }
}

// Once full, a cell refuses a second card of any rank or suit, and its top and contents still show
// the first card.
TEST(Pilha, CelulaDeUmaCarta) {
    Pilha p(1);
    EXPECT_TRUE(p.vazio());
    EXPECT_TRUE(p.empilha(carta({3, COPAS})));
    EXPECT_TRUE(p.cheio());
    EXPECT_FALSE(p.empilha(carta({4, ESPADAS})));
    EXPECT_EQ(valor(p.getETopo()), (Valor{3, COPAS}));
    EXPECT_EQ(conteudo(p), (std::vector<Valor>{{3, COPAS}}));
}

// Popping an empty pile of any kind fails and leaves the out-parameter as it was.
TEST(Pilhas, DesempilharVazioNaoTocaNaSaida) {
    Pilha celula(1);
    PilhaInter coluna;
    PilhaDef fundacao;
    // The out-parameter starts as a known card, 9 of OUROS with no image, so the final check
    // proves no failed pop wrote to it.
    Carta saida(9, OUROS, nullptr);
    EXPECT_FALSE(celula.desempilha(saida));
    EXPECT_FALSE(coluna.desempilha(saida));
    EXPECT_FALSE(fundacao.desempilha(saida));
    EXPECT_EQ(valor(saida), (Valor{9, OUROS}));
}

// The tableau rule: (top card, or none, card pushed, accepted?).
struct CasoColuna {
    const char* nome;
    // Cards placed bottom first before the push; empty means an empty column.
    std::vector<Valor> coluna;
    Valor carta;
    // The result expected from empilha, which applies the rule.
    bool aceita;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const CasoColuna& c, std::ostream* os) { *os << c.nome; }

class RegraColuna : public testing::TestWithParam<CasoColuna> {};

TEST_P(RegraColuna, Empilha) {
    const CasoColuna& c = GetParam();
    PilhaInter p;
    enche(p, c.coluna);
    EXPECT_EQ(p.empilha(carta(c.carta)), c.aceita);
    // A refused push must leave the column exactly as it was; an accepted one adds the card on top
    // and nothing else.
    std::vector<Valor> esperado = c.coluna;
    if (c.aceita) esperado.push_back(c.carta);
    EXPECT_EQ(conteudo(p), esperado);
}

// A column takes the next lower rank of the other colour group, and a joker counts as any rank of
// its group: it goes on any card of the other colour and takes any card of the other colour. A
// black 0 refuses a red 12, so ranks do not wrap. In so_o_topo_conta only the top 9 of ESPADAS is
// compared; the 3 of COPAS beneath it is ignored.
INSTANTIATE_TEST_SUITE_P(
    Casos, RegraColuna,
    testing::Values(CasoColuna{"vazia_aceita_comum", {}, {12, PAUS}, true},
                    CasoColuna{"vazia_aceita_curinga_vermelho", {}, CURINGA_V, true},
                    CasoColuna{"vazia_aceita_curinga_preto", {}, CURINGA_P, true},
                    CasoColuna{"preta7_vermelha6", {{7, ESPADAS}}, {6, COPAS}, true},
                    CasoColuna{"preta7_ouros6", {{7, PAUS}}, {6, OUROS}, true},
                    CasoColuna{"preta7_vermelha5", {{7, ESPADAS}}, {5, COPAS}, false},
                    CasoColuna{"preta7_vermelha7", {{7, ESPADAS}}, {7, OUROS}, false},
                    CasoColuna{"preta7_preta6", {{7, ESPADAS}}, {6, PAUS}, false},
                    CasoColuna{"vermelha7_preta6", {{7, COPAS}}, {6, ESPADAS}, true},
                    CasoColuna{"vermelha7_vermelha6", {{7, COPAS}}, {6, OUROS}, false},
                    CasoColuna{"vermelha7_preta8", {{7, COPAS}}, {8, PAUS}, false},
                    CasoColuna{"curinga_preto_vermelha_qualquer", {CURINGA_P}, {11, COPAS}, true},
                    CasoColuna{"curinga_preto_vermelha_zero", {CURINGA_P}, {0, OUROS}, true},
                    CasoColuna{"curinga_preto_curinga_vermelho", {CURINGA_P}, CURINGA_V, true},
                    CasoColuna{"curinga_preto_recusa_preta", {CURINGA_P}, {3, ESPADAS}, false},
                    CasoColuna{"curinga_vermelho_preta_qualquer", {CURINGA_V}, {12, PAUS}, true},
                    CasoColuna{"curinga_vermelho_curinga_preto", {CURINGA_V}, CURINGA_P, true},
                    CasoColuna{"curinga_vermelho_recusa_vermelha", {CURINGA_V}, {5, COPAS}, false},
                    CasoColuna{"curinga_vermelho_sobre_preta_qualquer", {{2, PAUS}}, CURINGA_V, true},
                    CasoColuna{"curinga_preto_sobre_vermelha_qualquer", {{12, OUROS}}, CURINGA_P, true},
                    CasoColuna{"curinga_vermelho_recusado_sobre_vermelha", {{5, OUROS}}, CURINGA_V, false},
                    CasoColuna{"curinga_preto_recusado_sobre_preta", {{5, ESPADAS}}, CURINGA_P, false},
                    CasoColuna{"preta0_recusa_vermelhas", {{0, ESPADAS}}, {12, COPAS}, false},
                    CasoColuna{"preta0_aceita_curinga_vermelho", {{0, ESPADAS}}, CURINGA_V, true},
                    CasoColuna{"so_o_topo_conta", {{3, COPAS}, {9, ESPADAS}}, {8, OUROS}, true}),
    [](const testing::TestParamInfo<CasoColuna>& i) { return std::string(i.param.nome); });

// A column holds 30 cards: the 30th push succeeds, the 31st fails even
// unchecked, and a rule push onto a full column fails too.
TEST(PilhaInter, CheiaComTrinta) {
    PilhaInter p;
    // empilhaSempre skips the rule, so 29 ESPADAS cards can sit in a row; the 29th has rank 28 %
    // 13 = 2.
    for (int i = 0; i < 29; ++i) ASSERT_TRUE(p.empilhaSempre(carta({i % 13, ESPADAS})));
    EXPECT_FALSE(p.cheio());
    EXPECT_EQ(p.getTamanho(), 29);
    // the 30th card follows the rule onto (2, ESPADAS)
    ASSERT_TRUE(p.empilha(carta({1, COPAS})));
    EXPECT_TRUE(p.cheio());
    EXPECT_EQ(p.getTamanho(), 30);
    // At 30 cards even the push without the rule fails, and the size and the top card stay as they
    // were.
    EXPECT_FALSE(p.empilhaSempre(carta({0, PAUS})));
    EXPECT_FALSE(p.empilha(carta({0, PAUS})));
    EXPECT_EQ(p.getTamanho(), 30);
    EXPECT_EQ(valor(p.getETopo()), (Valor{1, COPAS}));
}

TEST(PilhaInter, TamanhoPreservaOrdem) {
    PilhaInter p;
    EXPECT_EQ(p.getTamanho(), 0);
    // This order breaks the rule (0 of ESPADAS over 12 of OUROS), yet all five are expected back,
    // so enche must place cards without checking them.
    std::vector<Valor> cartas{{4, COPAS}, CURINGA_P, {12, OUROS}, {0, ESPADAS}, {7, PAUS}};
    enche(p, cartas);
    EXPECT_EQ(p.getTamanho(), 5);
    EXPECT_EQ(valor(p.getETopo()), (Valor{7, PAUS}));
    EXPECT_EQ(conteudo(p), cartas);
}

// The foundation rule: (ranks already on a foundation of `naipe`, card, accepted?).
struct CasoFundacao {
    const char* nome;
    // The suit of the cards already on the foundation.
    int naipe;
    // How many ranks, 0 upward, are already on it: 12 leaves only the king's rank free, and 13
    // means full.
    int quantas;
    Valor carta;
    bool aceita;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const CasoFundacao& c, std::ostream* os) { *os << c.nome; }

class RegraFundacao : public testing::TestWithParam<CasoFundacao> {};

TEST_P(RegraFundacao, Empilha) {
    const CasoFundacao& c = GetParam();
    PilhaDef p;
    enche(p, c.naipe, c.quantas);
    EXPECT_EQ(p.empilha(carta(c.carta)), c.aceita);
    // Only the count is checked: it grows by exactly one when the card is accepted and stays the
    // same when it is refused.
    EXPECT_EQ(static_cast<int>(conteudo(p).size()), c.quantas + (c.aceita ? 1 : 0));
}

// An empty foundation takes a 0 of any suit, even one other than naipe, and no joker. After that
// it takes only the next rank of the same suit, and a full one takes nothing.
INSTANTIATE_TEST_SUITE_P(Casos, RegraFundacao,
                         testing::Values(CasoFundacao{"vazia_aceita_zero_espadas", ESPADAS, 0, {0, ESPADAS}, true},
                                         CasoFundacao{"vazia_aceita_zero_ouros", ESPADAS, 0, {0, OUROS}, true},
                                         CasoFundacao{"vazia_recusa_um", ESPADAS, 0, {1, ESPADAS}, false},
                                         CasoFundacao{"vazia_recusa_curinga_vermelho", ESPADAS, 0, CURINGA_V, false},
                                         CasoFundacao{"vazia_recusa_curinga_preto", ESPADAS, 0, CURINGA_P, false},
                                         CasoFundacao{"proxima_do_mesmo_naipe", COPAS, 1, {1, COPAS}, true},
                                         CasoFundacao{"outro_naipe", COPAS, 1, {1, OUROS}, false},
                                         CasoFundacao{"pula_posto", COPAS, 1, {2, COPAS}, false},
                                         CasoFundacao{"mesmo_posto", COPAS, 1, {0, COPAS}, false},
                                         CasoFundacao{"rei_completa", PAUS, 12, {12, PAUS}, true},
                                         CasoFundacao{"curinga_apos_rei", PAUS, 12, CURINGA_P, false},
                                         CasoFundacao{"cheia_recusa", PAUS, 13, {0, PAUS}, false},
                                         CasoFundacao{"cheia_recusa_curinga", OUROS, 13, CURINGA_V, false}),
                         [](const testing::TestParamInfo<CasoFundacao>& i) { return std::string(i.param.nome); });

TEST(PilhaDef, TrezeEnchemETopoNaoMuda) {
    PilhaDef p;
    EXPECT_TRUE(p.vazio());
    for (int i = 0; i < 13; ++i) {
        EXPECT_FALSE(p.cheio());
        ASSERT_TRUE(p.empilha(carta({i, OUROS})));
        // After each push the top is the card just pushed, 0 up to 12 of OUROS.
        EXPECT_EQ(valor(p.getETopo()), (Valor{i, OUROS}));
    }
    EXPECT_TRUE(p.cheio());
    // Reading the top does not remove it: all 13 cards are still there below.
    EXPECT_EQ(valor(p.getETopo()), (Valor{12, OUROS}));
    std::vector<Valor> esperado;
    for (int i = 0; i < 13; ++i) esperado.push_back({i, OUROS});
    EXPECT_EQ(conteudo(p), esperado);
}

}  // namespace
