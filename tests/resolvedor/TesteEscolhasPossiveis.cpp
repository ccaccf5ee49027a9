// Hints with cards chosen, over every choice a first click can make at
// every fifth position along two solved games: the hint's moves win from the
// table shown; a hint that moves the chosen cards moves exactly them, as
// many as were chosen; a cancel is never asked for the cards the game's
// own solution moves next (that move keeps it winnable). The games are
// picked so that the sweep meets a chosen run whose search moves a
// different count from the same column, and hints that move chosen cards
// to each of the columns 4 to 7 in place of the search's first move; the
// test counts both and fails without them.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Dica.h"
#include "Escolhas.h"

namespace {

bool daEscolha(const Lance& l, const Escolha& e) {
    return l.tipoOrigem == e.tipo && l.indiceOrigem == e.indice && l.quantidade == e.quantidade;
}

std::string nomeDa(const Escolha& e) { return std::to_string(e.quantidade) + " from " + lugarDaEscolha(e); }

TEST(EscolhasPossiveis, DicaCertaParaCadaEscolha) {
    const unsigned SEMENTES[] = {7, 1};
    // Every fifth position along each solution keeps the sweep to seconds.
    const std::size_t PASSO = 5;
    int contagemDiferente = 0;
    std::set<int> colunasAltas;
    for (unsigned semente : SEMENTES) {
        Posicao p = distribuicaoDaSemente(semente);
        const Resultado solucao = resolve(p);
        ASSERT_EQ(solucao.desfecho, Desfecho::RESOLVIDO) << "seed " << semente;
        for (std::size_t k = 0; k < solucao.lances.size(); ++k) {
            const Lance& proximo = solucao.lances[k];
            if (k % PASSO != 0) {
                ASSERT_TRUE(aplicaLance(p, proximo)) << descreveLance(proximo);
                continue;
            }
            const Resultado daBusca = resolve(p);
            ASSERT_EQ(daBusca.desfecho, Desfecho::RESOLVIDO) << "seed " << semente << ", move " << k;
            const Lance& primeiro = daBusca.lances.front();
            for (const Escolha& e : escolhasPossiveis(p)) {
                SCOPED_TRACE("seed " + std::to_string(semente) + ", move " + std::to_string(k) + ", chosen " +
                             nomeDa(e));
                const Dica d = calculaDica(p, e);
                ASSERT_EQ(d.resultado.desfecho, Desfecho::RESOLVIDO) << d.resultado.motivo;
                EXPECT_TRUE(venceCom(p, d.resultado.lances)) << "the hint's moves do not win from the table shown";
                // Its words and its kept way are read off the tables it carries.
                std::vector<Arranjo> tabelas;
                std::string erro;
                EXPECT_TRUE(reproduz(p, d.resultado.lances, tabelas, erro)) << erro;
                EXPECT_TRUE(tabelas == d.tabelas) << "the hint's tables are not those its moves go through";
                const bool mesmaPilha = primeiro.tipoOrigem == e.tipo && primeiro.indiceOrigem == e.indice;
                if (mesmaPilha && primeiro.quantidade != e.quantidade) ++contagemDiferente;
                if (d.caso == CasoDaDica::DA_ESCOLHA) {
                    const Lance& l = d.resultado.lances.front();
                    EXPECT_TRUE(daEscolha(l, e)) << "the hint's first move is " << descreveLance(l);
                    if (!daEscolha(primeiro, e) && l.tipoDestino == AREA_COLUNA && l.indiceDestino >= 4)
                        colunasAltas.insert(l.indiceDestino);
                } else {
                    EXPECT_EQ(static_cast<int>(d.caso), static_cast<int>(CasoDaDica::CANCELA));
                    EXPECT_FALSE(daEscolha(proximo, e)) << "a cancel asked for, yet the solution's next move "
                                                        << descreveLance(proximo) << " keeps the game winnable";
                    EXPECT_EQ(d.resultado.lances, daBusca.lances);
                }
            }
            ASSERT_TRUE(aplicaLance(p, proximo)) << descreveLance(proximo);
        }
    }
    EXPECT_GT(contagemDiferente, 0) << "no chosen run whose search moves another count from its column";
    EXPECT_EQ(colunasAltas, (std::set<int>{4, 5, 6, 7})) << "hints that move chosen cards to columns 4 to 7";
}

}  // namespace
