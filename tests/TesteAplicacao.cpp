// Shuffling, dealing and carrying out moves.

#include <gtest/gtest.h>

#include <algorithm>

#include "MesaEmTexto.h"

namespace {

// Rank and suit of the first n cards in array order, so whole decks compare with == and can be
// sorted.
std::vector<Valor> valores(const Carta* cartas, int n) {
    std::vector<Valor> v;
    for (int i = 0; i < n; ++i) v.push_back(valor(cartas[i]));
    return v;
}

TEST(Baralho, CinquentaEQuatroCartasDistintas) {
    Carta baralho[NUM_CARTAS];
    criaBaralho(baralho);
    std::vector<Valor> v = valores(baralho, NUM_CARTAS);
    // criaBaralho lays the ordinary cards suit by suit, ranks 0 to 12, then the red joker and then
    // the black one; sorting and finding no equal neighbours proves all 54 are distinct.
    EXPECT_EQ((Valor{0, ESPADAS}), v[0]);
    EXPECT_EQ((Valor{12, OUROS}), v[51]);
    EXPECT_EQ(CURINGA_V, v[52]);
    EXPECT_EQ(CURINGA_P, v[53]);
    std::sort(v.begin(), v.end());
    EXPECT_EQ(std::adjacent_find(v.begin(), v.end()), v.end());
}

TEST(Embaralha, PermutacaoReproduzivelPelaSemente) {
    Carta original[NUM_CARTAS], a[NUM_CARTAS], b[NUM_CARTAS], c[NUM_CARTAS];
    criaBaralho(original);
    criaBaralho(a);
    criaBaralho(b);
    criaBaralho(c);
    // The same seed must give the same order, and seed 43 another. The sorted copies match the
    // fresh deck, so the shuffle only permutes.
    embaralha(a, NUM_CARTAS, 42);
    embaralha(b, NUM_CARTAS, 42);
    embaralha(c, NUM_CARTAS, 43);
    EXPECT_EQ(valores(a, NUM_CARTAS), valores(b, NUM_CARTAS));
    EXPECT_NE(valores(a, NUM_CARTAS), valores(c, NUM_CARTAS));
    EXPECT_NE(valores(a, NUM_CARTAS), valores(original, NUM_CARTAS));
    std::vector<Valor> ordenado = valores(a, NUM_CARTAS), esperado = valores(original, NUM_CARTAS);
    std::sort(ordenado.begin(), ordenado.end());
    std::sort(esperado.begin(), esperado.end());
    EXPECT_EQ(ordenado, esperado);
}

// Every position is reachable: over many seeds each card lands everywhere.
TEST(Embaralha, TodaPosicaoAlcancavel) {
    // visto[c][k] marks that card c, counted by its place in the fresh deck, ended at position k
    // under some seed; 2000 seeds should fill all 54 by 54 marks.
    std::vector<std::vector<bool>> visto(NUM_CARTAS, std::vector<bool>(NUM_CARTAS, false));
    for (unsigned s = 0; s < 2000; ++s) {
        Carta b[NUM_CARTAS];
        criaBaralho(b);
        embaralha(b, NUM_CARTAS, s);
        for (int k = 0; k < NUM_CARTAS; ++k) {
            // Undoes criaBaralho's order: rank 4 of suit 2 was at 2*13+4 = 30, and a joker at 52
            // plus its suit less 4.
            int origem = b[k].getNaipe() < 4 ? b[k].getNaipe() * 13 + b[k].getNumero() : 52 + (b[k].getNaipe() - 4);
            visto[origem][k] = true;
        }
    }
    // A full row means that card reached every position.
    for (int i = 0; i < NUM_CARTAS; ++i)
        EXPECT_EQ(std::count(visto[i].begin(), visto[i].end(), true), NUM_CARTAS) << "card " << i;
}

// With one card there is nothing to swap; the call leaves the seed to its default.
TEST(Embaralha, UmaCartaNaoMuda) {
    Carta c(5, PAUS, nullptr);
    embaralha(&c, 1);
    EXPECT_EQ(valor(c), (Valor{5, PAUS}));
}

TEST(Distribui, SeteSeteSeteSeteSeteSeteSeisSeis) {
    Carta baralho[NUM_CARTAS];
    criaBaralho(baralho);
    embaralha(baralho, NUM_CARTAS, 7);
    PilhaInter colunas[NUM_COLUNAS];
    distribui(baralho, colunas);
    // Dealing goes round the eight columns: card p*8+i is the p-th from the bottom of column i, so
    // six full rows take 48 cards and cards 48 to 53 land on columns 0 to 5.
    const int tamanhos[NUM_COLUNAS] = {7, 7, 7, 7, 7, 7, 6, 6};
    for (int i = 0; i < NUM_COLUNAS; ++i) {
        std::vector<Valor> coluna = conteudo(colunas[i]);
        ASSERT_EQ(static_cast<int>(coluna.size()), tamanhos[i]) << "column " << i;
        // The ASSERT above stops at a wrong size before this indexes past the column's vector.
        for (int p = 0; p < tamanhos[i]; ++p) EXPECT_EQ(coluna[p], valor(baralho[p * 8 + i]));
    }
}

// One row per move: the table before, the move, the result, the table after.
// A refused move must leave the table exactly as it was.
struct CasoMove {
    const char* nome;
    const char* antes;
    // Area codes as the cases use them: 1 is a column, 2 a free cell, 3 a foundation; code 4, and
    // a foundation as source, are refused.
    int tipoOrigem, indiceOrigem, quantidade, tipoDestino, indiceDestino;
    bool resultado;
    const char* depois;  // nullptr: unchanged
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const CasoMove& c, std::ostream* os) { *os << c.nome; }

class MoveCartas : public testing::TestWithParam<CasoMove> {};

TEST_P(MoveCartas, Tabela) {
    // monta pushes column cards unchecked, so antes may hold layouts that no legal play reaches.
    const CasoMove& c = GetParam();
    Mesa m;
    monta(m, c.antes);
    EXPECT_EQ(moveCartas(m.colunas, m.celulas, m.fundacoes, c.tipoOrigem, c.indiceOrigem, c.quantidade, c.tipoDestino,
                         c.indiceDestino),
              c.resultado);
    Mesa esperada;
    // With depois null, the expected table is rebuilt from antes.
    monta(esperada, c.depois ? c.depois : c.antes);
    // Both tables are written canonically by descreve and compared as text, so a failing case
    // prints both layouts.
    EXPECT_EQ(descreve(m), descreve(esperada));
}

// The last argument names each instance after its nome, which gtest requires to be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Casos, MoveCartas,
                         testing::Values(
                             // column -> column
                             CasoMove{"uma_carta_sobre_topo", "c0=3C 7E; c1=8C", 1, 0, 1, 1, 1, true,
                                      "c0=3C; c1=8C 7E"},
                             CasoMove{"corrida_de_tres_para_vazia", "c0=9P 8C 7E", 1, 0, 3, 1, 2, true, "c2=9P 8C 7E"},
                             CasoMove{"corrida_de_cinco", "c0=2O 9P 8C 7E 6O 5P; c4=10O", 1, 0, 5, 1, 4, true,
                                      "c0=2O; c4=10O 9P 8C 7E 6O 5P"},
                             CasoMove{"curinga_no_fundo_para_vazia", "c0=JP 5C", 1, 0, 2, 1, 7, true, "c7=JP 5C"},
                             CasoMove{"curinga_vermelho_sobre_preta", "c0=JV; c1=0E", 1, 0, 1, 1, 1, true, "c1=0E JV"},
                             CasoMove{"fundo_nao_encaixa", "c0=9P 8C 7E; c1=9C", 1, 0, 3, 1, 1, false, nullptr},
                             CasoMove{"mesma_coluna", "c0=9P 8C", 1, 0, 2, 1, 0, false, nullptr},
                             CasoMove{"seis_cartas", "c0=11C 10P 9C 8P 7C 6P; c1=12P", 1, 0, 6, 1, 1, false, nullptr},
                             CasoMove{"zero_cartas", "c0=8P; c1=9C", 1, 0, 0, 1, 1, false, nullptr},
                             CasoMove{"mais_que_a_coluna", "c0=8C 7E; c1=9P", 1, 0, 3, 1, 1, false, nullptr},
                             // column -> cell
                             CasoMove{"coluna_para_celula_vazia", "c3=4E 5O", 1, 3, 1, 2, 2, true, "c3=4E; k2=5O"},
                             CasoMove{"coluna_para_celula_cheia", "c3=5O; k2=1E", 1, 3, 1, 2, 2, false, nullptr},
                             CasoMove{"corrida_para_celula", "c3=5O 4E; k1=", 1, 3, 2, 2, 1, false, nullptr},
                             CasoMove{"coluna_vazia_para_celula", "k0=1E", 1, 3, 1, 2, 1, false, nullptr},
                             // column -> foundation
                             CasoMove{"as_para_fundacao_vazia", "c5=7C 0P", 1, 5, 1, 3, 1, true, "c5=7C; f1=P1"},
                             CasoMove{"proxima_na_fundacao", "c5=3C; f0=C3", 1, 5, 1, 3, 0, true, "f0=C4"},
                             CasoMove{"naipe_errado_volta", "c5=3O; f0=C3", 1, 5, 1, 3, 0, false, nullptr},
                             CasoMove{"curinga_nunca_na_fundacao", "c5=1E JV", 1, 5, 1, 3, 0, false, nullptr},
                             CasoMove{"curinga_preto_apos_rei", "c5=JP; f3=E13", 1, 5, 1, 3, 3, false, nullptr},
                             CasoMove{"corrida_para_fundacao", "c5=1C 0E; f0=C1", 1, 5, 2, 3, 0, false, nullptr},
                             // cell -> column
                             CasoMove{"celula_para_topo", "k0=6C; c2=7P", 2, 0, 1, 1, 2, true, "c2=7P 6C"},
                             CasoMove{"celula_para_vazia", "k0=JV", 2, 0, 1, 1, 6, true, "c6=JV"},
                             CasoMove{"celula_recusada_volta", "k0=6C; c2=7O", 2, 0, 1, 1, 2, false, nullptr},
                             // cell -> foundation
                             CasoMove{"celula_para_fundacao", "k3=0O", 2, 3, 1, 3, 2, true, "f2=O1"},
                             CasoMove{"celula_recusada_pela_fundacao", "k3=2O; f2=O1", 2, 3, 1, 3, 2, false, nullptr},
                             CasoMove{"curinga_da_celula", "k3=JP", 2, 3, 1, 3, 2, false, nullptr},
                             // cell -> cell
                             CasoMove{"celula_para_celula_vazia", "k0=9E", 2, 0, 1, 2, 3, true, "k3=9E"},
                             CasoMove{"celula_para_celula_cheia", "k0=9E; k3=1C", 2, 0, 1, 2, 3, false, nullptr},
                             CasoMove{"celula_para_ela_mesma", "k0=9E", 2, 0, 1, 2, 0, false, nullptr},
                             CasoMove{"celula_vazia", "k1=4P", 2, 0, 1, 2, 2, false, nullptr},
                             // pairs that are not moves
                             CasoMove{"fundacao_nao_e_origem", "f0=E2; c0=5C", 3, 0, 1, 1, 1, false, nullptr},
                             CasoMove{"destino_desconhecido", "c0=5C", 1, 0, 1, 4, 0, false, nullptr},
                             CasoMove{"indice_fora", "c0=5C", 1, 0, 1, 1, 8, false, nullptr}),
                         [](const testing::TestParamInfo<CasoMove>& i) { return std::string(i.param.nome); });

// A run of three whose deepest card fits on a column of 28: two cards are
// placed, filling it to 30; the third goes back on its source, and the
// move reports false.
TEST(MoveCartas, CorridaDivididaQuandoODestinoEnche) {
    Mesa m;
    monta(m, "c0=9P 8C 7E");
    // Filler of 27 hearts cycling ranks 0 to 12 is pushed unchecked. Only the top card, 10 of
    // diamonds, matters, since the 9 of clubs goes on it.
    for (int i = 0; i < 27; ++i) m.colunas[1].empilhaSempre(carta({i % 13, COPAS}));
    m.colunas[1].empilhaSempre(carta({10, OUROS}));
    // Guards the filler count, since the split depends on there being exactly two places left.
    ASSERT_EQ(m.colunas[1].getTamanho(), 28);
    // The call returns false although two of the three cards have moved.
    EXPECT_FALSE(moveCartas(m.colunas, m.celulas, m.fundacoes, 1, 0, 3, 1, 1));
    // The source keeps only the third card, the 7 of spades, put back once the destination filled.
    EXPECT_EQ(conteudo(m.colunas[0]), (std::vector<Valor>{{7, ESPADAS}}));
    std::vector<Valor> destino = conteudo(m.colunas[1]);
    ASSERT_EQ(destino.size(), 30u);
    // The placed pair keeps its order, deepest first, on top of the 28 cards already there.
    EXPECT_EQ(destino[28], (Valor{9, PAUS}));
    EXPECT_EQ(destino[29], (Valor{8, COPAS}));
}

}  // namespace
