// Hints with cards already chosen: the next click goes to the chosen cards'
// destination, so the hint moves them when a move of theirs keeps the game
// winnable, and otherwise says to cancel first and gives the moves from the
// table as it stands. The cancel click lands where no hit test takes it.

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <string>

#include "Dica.h"
#include "Escolhas.h"
#include "InterfaceGrafica.h"
#include "MesaEmTexto.h"

namespace {

// The first position along a seed's solution with a choice the test wants,
// and that choice; false when none comes before the end.
bool primeiraCom(unsigned semente, const std::function<bool(const Posicao&, const Escolha&)>& quer, Posicao& achada,
                 Escolha& escolha) {
    Posicao p = distribuicaoDaSemente(semente);
    const Resultado r = resolve(p);
    for (std::size_t k = 0; k <= r.lances.size(); ++k) {
        for (const Escolha& e : escolhasPossiveis(p))
            if (quer(p, e)) {
                achada = p;
                escolha = e;
                return true;
            }
        if (k < r.lances.size() && !aplicaLance(p, r.lances[k])) return false;
    }
    return false;
}

bool daEscolha(const Lance& l, const Escolha& e) {
    return l.tipoOrigem == e.tipo && l.indiceOrigem == e.indice && l.quantidade == e.quantidade;
}

struct CasoEscolha {
    const char* nome;
    unsigned semente;
    // Picks the position and the choice (and says whether it found them).
    std::function<bool(Posicao&, Escolha&)> escolhe;
    CasoDaDica esperado;
    const char* noCabecalho;  // words the lines before the moves must hold
};
void PrintTo(const CasoEscolha& c, std::ostream* os) { *os << c.nome; }

const CasoEscolha CASOS[] = {
    {"NadaEscolhido", 7,
     [](Posicao& p, Escolha& e) {
         p = distribuicaoDaSemente(7);
         e = Escolha();
         return true;
     },
     CasoDaDica::SEM_ESCOLHA, "moves to the end; the next:\n"},
    // The search's own first move is of the chosen cards.
    {"OPrimeiroLanceDaBusca", 7,
     [](Posicao& p, Escolha& e) {
         p = distribuicaoDaSemente(7);
         const Lance l = resolve(p).lances.front();
         e = {true, l.tipoOrigem, l.indiceOrigem, l.quantidade};
         return true;
     },
     CasoDaDica::DA_ESCOLHA, "; the next moves the chosen card (column "},
    // Another top card, which can go to a free cell and still win: the hint
    // moves it rather than asking for a cancel.
    {"OutraCartaDeCima", 7,
     [](Posicao& p, Escolha& e) {
         p = distribuicaoDaSemente(7);
         const Lance primeiro = resolve(p).lances.front();
         for (int i = 0; i < NUM_COLUNAS; ++i) {
             e = {true, AREA_COLUNA, i, 1};
             Posicao naCelula = p;
             if (!daEscolha(primeiro, e) && aplicaLance(naCelula, {AREA_COLUNA, i, 1, AREA_CELULA, 0}) &&
                 resolve(naCelula).desfecho == Desfecho::RESOLVIDO)
                 return true;
         }
         return false;
     },
     CasoDaDica::DA_ESCOLHA, "its first click is made, so click only the destination:\n"},
    // A cell's card, with another cell free (where it could go and the table
    // stay as winnable as it was).
    {"CartaDaCelula", 7,
     [](Posicao& p, Escolha& e) {
         return primeiraCom(
             7,
             [](const Posicao& q, const Escolha& c) {
                 int livres = 0;
                 for (const auto& celula : q.celulas) livres += celula.empty();
                 return c.tipo == AREA_CELULA && livres > 0;
             },
             p, e);
     },
     CasoDaDica::DA_ESCOLHA, "the chosen card (free cell "},
    // A run the game takes nowhere: cancel first.
    {"CorridaSemDestino", 7,
     [](Posicao& p, Escolha& e) {
         return primeiraCom(
             7, [](const Posicao& q, const Escolha& c) { return c.quantidade >= 2 && !algumLance(q, c); }, p, e);
     },
     CasoDaDica::CANCELA, " cards are chosen (column "},
    // A single card (the first along the solution is in a cell) with the
    // cells full and no column or foundation to take it.
    {"CartaSemDestino", 5,
     [](Posicao& p, Escolha& e) {
         return primeiraCom(
             5, [](const Posicao& q, const Escolha& c) { return c.quantidade == 1 && !algumLance(q, c); }, p, e);
     },
     CasoDaDica::CANCELA, "a card is chosen ("},
};

class Escolhas : public ::testing::TestWithParam<CasoEscolha> {};

TEST_P(Escolhas, DicaConformeAEscolha) {
    const CasoEscolha& c = GetParam();
    Posicao p;
    Escolha e;
    ASSERT_TRUE(c.escolhe(p, e)) << "no such choice along the solution of seed " << c.semente;
    const Resultado daBusca = resolve(p);
    ASSERT_EQ(daBusca.desfecho, Desfecho::RESOLVIDO);
    const Dica d = calculaDica(p, e);
    ASSERT_EQ(d.resultado.desfecho, Desfecho::RESOLVIDO) << d.resultado.motivo;
    EXPECT_EQ(static_cast<int>(d.caso), static_cast<int>(c.esperado));
    EXPECT_TRUE(venceCom(p, d.resultado.lances)) << "the hint's moves do not win from the table shown";
    if (c.esperado == CasoDaDica::DA_ESCOLHA) {
        EXPECT_TRUE(daEscolha(d.resultado.lances.front(), e)) << descreveLance(d.resultado.lances.front());
    } else {
        // With nothing chosen, or after the cancel, the table is the one the
        // search saw: its own moves.
        EXPECT_EQ(d.resultado.lances, daBusca.lances);
    }
    const std::string cabecalho = cabecalhoDaDica(d, e, false);
    EXPECT_NE(cabecalho.find(c.noCabecalho), std::string::npos) << cabecalho;
    EXPECT_NE(cabecalho.find("can still be won: " + std::to_string(d.resultado.lances.size()) + " moves to the end"),
              std::string::npos)
        << cabecalho;
    if (c.esperado == CasoDaDica::CANCELA) {
        EXPECT_EQ(cabecalho.rfind(std::string(e.quantidade == 1 ? "a card is chosen"
                                                                : std::to_string(e.quantidade) + " cards are chosen") +
                                      " (" + lugarDaEscolha(e) + ") and no move of",
                                  0),
                  0u)
            << cabecalho;
        EXPECT_NE(cabecalho.find("cancel the choice with a click on an empty part of the table (e.g. at 681, 350), "
                                 "then:\ncan still be won: "),
                  std::string::npos)
            << cabecalho;
    }
}

INSTANTIATE_TEST_SUITE_P(Dica, Escolhas, ::testing::ValuesIn(CASOS),
                         [](const ::testing::TestParamInfo<CasoEscolha>& i) { return std::string(i.param.nome); });

// The click the hint gives for a cancel is taken by no hit test, however
// long the columns: on the game's piles it chooses nothing and names no
// destination.
TEST(Dica, OCliqueQueCancelaNaoAcertaNada) {
    Carta baralho[NUM_CARTAS];
    criaBaralho(baralho);
    for (int n : {0, 7, 12, 20, 23, 26, 29}) {
        SCOPED_TRACE("columns of " + std::to_string(n) + " cards");
        Mesa m;
        for (int i = 0; i < NUM_COLUNAS; ++i)
            for (int k = 0; k < n; ++k) m.colunas[i].empilhaSempre(baralho[(i * 30 + k) % NUM_CARTAS]);
        for (int i = 0; i < NUM_CELULAS; ++i) m.celulas[i].empilha(baralho[i]);
        int tipo = 0, indice = 0, quantidade = 0;
        EXPECT_FALSE(
            clicouPosicao(m.colunas, m.celulas, X_CLIQUE_QUE_CANCELA, Y_CLIQUE_QUE_CANCELA, tipo, indice, quantidade));
        EXPECT_FALSE(clicouPosicaoDenovo(m.colunas, m.celulas, m.fundacoes, X_CLIQUE_QUE_CANCELA, Y_CLIQUE_QUE_CANCELA,
                                         tipo, indice));
    }
}

// With lowered limits the follow-up searches for the chosen cards often give
// up: the cancel then says none was found within the limits, and says that
// no move of them keeps the game winnable only when a full search of each
// of their moves agrees. Each column's top card chosen, seeds 1 to 60.
TEST(Dica, ONaoVenceSoQuandoProvado) {
    Limites poucos;
    poucos.maxNos = 3000;
    int provados = 0, naoAchados = 0;
    for (unsigned semente = 1; semente <= 60; ++semente) {
        const Posicao p = distribuicaoDaSemente(semente);
        for (int i = 0; i < NUM_COLUNAS; ++i) {
            const Escolha e{true, AREA_COLUNA, i, 1};
            const Dica d = calculaDica(p, e, poucos);
            if (d.resultado.desfecho != Desfecho::RESOLVIDO || d.caso != CasoDaDica::CANCELA) continue;
            const std::string cabecalho = cabecalhoDaDica(d, e, false);
            SCOPED_TRACE("seed " + std::to_string(semente) + ": " + cabecalho);
            if (d.porQue == PorQueCancela::NAO_ACHOU) {
                ++naoAchados;
                EXPECT_NE(cabecalho.find(" and no winning move of it was found within the limits: cancel the choice"),
                          std::string::npos);
                continue;
            }
            ASSERT_EQ(static_cast<int>(d.porQue), static_cast<int>(PorQueCancela::NENHUM_VENCE));
            EXPECT_NE(cabecalho.find(" and no move of it keeps the game winnable: cancel the choice"),
                      std::string::npos);
            ++provados;
            for (int tipo : {AREA_COLUNA, AREA_CELULA, AREA_FUNDACAO})
                for (int j = 0; j < (tipo == AREA_COLUNA ? NUM_COLUNAS : NUM_CELULAS); ++j) {
                    Posicao depois = p;
                    if (aplicaLance(depois, {e.tipo, e.indice, 1, tipo, j})) {
                        EXPECT_NE(resolve(depois).desfecho, Desfecho::RESOLVIDO)
                            << "the move to " << tipo << " " << j << " wins";
                    }
                }
        }
    }
    EXPECT_GT(naoAchados, 0) << "the lowered limits never stopped a follow-up search";
    std::cout << provados << " cancels proved, " << naoAchados << " within the limits\n";
}

}  // namespace
