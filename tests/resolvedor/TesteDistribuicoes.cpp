// Whole seeded deals: the solution is replayed on piles dealt by the game's
// own functions, and every move must be one the two clicks can make.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Arranjo.h"
#include "Encurta.h"
#include "Relogio.h"
#include "Replay.h"

namespace {

struct CasoSemente {
    const char* nome;
    unsigned semente;
};

void PrintTo(const CasoSemente& c, std::ostream* os) { *os << c.nome; }

// The last three are deals a search that always broke its ties the same way
// could not settle at the default limits (24153 and 38831 filled the 48 MB
// of memory) or took seconds on (27150): the restarts must win them too.
const CasoSemente SEMENTES[] = {{"Semente1", 1},         {"Semente2", 2},         {"Semente7", 7},
                                {"Semente42", 42},       {"Semente500", 500},     {"Semente999", 999},
                                {"Semente24153", 24153}, {"Semente38831", 38831}, {"Semente27150", 27150}};

void distribuiDaSemente(Mesa& m, unsigned semente) {
    Carta baralho[NUM_CARTAS];
    criaBaralho(baralho);
    embaralha(baralho, NUM_CARTAS, semente);
    distribui(baralho, m.colunas);
}

// A source the first click can choose: 1 to 5 cards of a column forming a
// run by the column's own rule, or a free cell's single card.
bool origemSelecionavel(Mesa& m, const Lance& l) {
    if (l.tipoOrigem == AREA_CELULA) return l.quantidade == 1 && !m.celulas[l.indiceOrigem].vazio();
    if (l.tipoOrigem != AREA_COLUNA || l.quantidade < 1 || l.quantidade > 5) return false;
    std::vector<Valor> coluna = conteudo(m.colunas[l.indiceOrigem]);
    if (static_cast<int>(coluna.size()) < l.quantidade) return false;
    for (std::size_t k = coluna.size() - l.quantidade + 1; k < coluna.size(); ++k) {
        PilhaInter dois;
        dois.empilhaSempre(carta(coluna[k - 1]));
        if (!dois.empilha(carta(coluna[k]))) return false;
    }
    return true;
}

class DistribuicaoSorteada : public ::testing::TestWithParam<CasoSemente> {};

TEST_P(DistribuicaoSorteada, SolucaoSeRepeteNasPilhasNovas) {
    Mesa m;
    distribuiDaSemente(m, GetParam().semente);
    Posicao p = distribuicaoDaSemente(GetParam().semente);
    Mesa lida;
    ASSERT_TRUE(montaMesa(p, lida));
    ASSERT_EQ(descreve(lida), descreve(m)) << "the seeded deal is not the game's deal";

    Resultado r = resolve(p);
    ASSERT_EQ(r.desfecho, Desfecho::RESOLVIDO) << r.motivo;
    EXPECT_GE(r.lances.size(), 52u) << "every ordinary card needs its own foundation move";
    EXPECT_LE(r.lances.size(), r.lancesSemEncurtar);
    EXPECT_GT(r.nos, 0);
    EXPECT_GT(r.memoriaPico, 0u);

    Mesa clicada;
    distribuiDaSemente(clicada, GetParam().semente);
    for (std::size_t k = 0; k < r.lances.size(); ++k) {
        const Lance& l = r.lances[k];
        ASSERT_FALSE(venceuJogo(clicada.fundacoes)) << "won before move " << k + 1;
        ASSERT_TRUE(origemSelecionavel(clicada, l)) << "move " << k + 1 << ": " << descreveLance(l);
        ASSERT_TRUE(moveCartas(clicada.colunas, clicada.celulas, clicada.fundacoes, l.tipoOrigem, l.indiceOrigem,
                               l.quantidade, l.tipoDestino, l.indiceDestino))
            << "move " << k + 1 << ": " << descreveLance(l) << " on " << descreve(clicada);
    }
    EXPECT_TRUE(venceuJogo(clicada.fundacoes)) << descreve(clicada);
}

// The same sequence without the shortening pass is also a win, and never
// shorter than the shortened one.
TEST_P(DistribuicaoSorteada, SemEncurtarTambemGanha) {
    Limites limites;
    limites.encurta = false;
    Resultado r = resolve(distribuicaoDaSemente(GetParam().semente), limites);
    ASSERT_EQ(r.desfecho, Desfecho::RESOLVIDO) << r.motivo;
    EXPECT_EQ(r.lances.size(), r.lancesSemEncurtar);
    Mesa m;
    distribuiDaSemente(m, GetParam().semente);
    EXPECT_EQ(falhaDaReproducao(m, r.lances), "");
}

INSTANTIATE_TEST_SUITE_P(Resolvedor, DistribuicaoSorteada, ::testing::ValuesIn(SEMENTES),
                         [](const ::testing::TestParamInfo<CasoSemente>& i) { return std::string(i.param.nome); });

// The answer is never longer than the first solution shortened on its own:
// the second search's answer, shortened in turn, is kept only when shorter.
// On the first four deals that answer ends longer (86 moves against 85,
// 85 against 83, 100 against 97, 83 against 80); on the others shorter.
const CasoSemente SEGUNDA_BUSCA[] = {{"Semente4", 4},   {"Semente17", 17}, {"Semente23", 23},
                                     {"Semente30", 30}, {"Semente1", 1},   {"Semente2", 2}};

class SegundaBusca : public ::testing::TestWithParam<CasoSemente> {};

TEST_P(SegundaBusca, NuncaDeixaASolucaoMaisLongaQueAPrimeiraEncurtada) {
    const Posicao p = distribuicaoDaSemente(GetParam().semente);
    Limites semEncurtar;
    semEncurtar.encurta = false;
    Resultado primeira = resolve(p, semEncurtar);
    ASSERT_EQ(primeira.desfecho, Desfecho::RESOLVIDO) << primeira.motivo;
    Arranjo arranjo;
    std::string erro;
    ASSERT_TRUE(arranjoDaPosicao(p, arranjo, erro)) << erro;
    const std::size_t encurtada = encurta(arranjo, primeira.lances, agora() + 10).size();

    Resultado r = resolve(p);
    ASSERT_EQ(r.desfecho, Desfecho::RESOLVIDO) << r.motivo;
    EXPECT_EQ(r.lancesSemEncurtar, primeira.lances.size()) << "the first search found another solution";
    EXPECT_LE(r.lances.size(), encurtada);
}

INSTANTIATE_TEST_SUITE_P(Resolvedor, SegundaBusca, ::testing::ValuesIn(SEGUNDA_BUSCA),
                         [](const ::testing::TestParamInfo<CasoSemente>& i) { return std::string(i.param.nome); });

// Workers dealing at the same time (the batch mode, the benchmark) each get
// their own seed's deal, as one dealing alone does.
TEST(DistribuicaoDaSemente, IgualComVariosTrabalhadores) {
    const unsigned SEMENTES_POR_TRABALHADOR = 400, TRABALHADORES = 4;
    std::vector<std::string> sozinho;
    for (unsigned s = 0; s < SEMENTES_POR_TRABALHADOR * TRABALHADORES; ++s)
        sozinho.push_back(escreveDistribuicao(distribuicaoDaSemente(s)));
    std::vector<std::string> juntos(sozinho.size());
    std::vector<std::thread> trabalhadores;
    for (unsigned t = 0; t < TRABALHADORES; ++t)
        trabalhadores.emplace_back([&juntos, t, TRABALHADORES] {
            for (unsigned s = t; s < juntos.size(); s += TRABALHADORES)
                juntos[s] = escreveDistribuicao(distribuicaoDaSemente(s));
        });
    for (std::thread& t : trabalhadores) t.join();
    for (unsigned s = 0; s < sozinho.size(); ++s) ASSERT_EQ(juntos[s], sozinho[s]) << "seed " << s;
}

// The first cards of column 0, bottom first, as the deal's text writes them.
std::string comecoDaColuna0(const Posicao& p, int cartas) {
    std::string s;
    for (int k = 0; k < cartas; ++k) s += (k ? " " : "") + nomeDaCarta(p.colunas[0][k]);
    return s;
}

// Each C library deals its own way: seed 7 on Windows (msvcrt, seen in the
// Windows game) and on Linux (glibc, the README's example).
TEST(DistribuicaoDaSemente, CadaBibliotecaDaSuaManeira) {
    EXPECT_EQ(comecoDaColuna0(distribuicaoDaSemente(7, Baralho::MSVCRT), 3), "J C 8 O 2 E");
    EXPECT_EQ(comecoDaColuna0(distribuicaoDaSemente(7, Baralho::GLIBC), 3), "4 E 9 C 5 C");
#ifdef __GLIBC__
    // Here this system's rand() is glibc's: the same deals, over the whole
    // range of seeds (0 is taken as 1, and seeds past 2^31 are negative words).
    for (std::uint32_t s : {0u, 1u, 2u, 7u, 12345u, 2147483647u, 2147483648u, 3000000000u, 4294967295u}) {
        EXPECT_EQ(escreveDistribuicao(distribuicaoDaSemente(s, Baralho::GLIBC)),
                  escreveDistribuicao(distribuicaoDaSemente(s)))
            << "seed " << s;
    }
#endif
    Baralho b;
    EXPECT_TRUE(leBaralho("msvcrt", b) && b == Baralho::MSVCRT);
    EXPECT_TRUE(leBaralho("glibc", b) && b == Baralho::GLIBC);
    EXPECT_FALSE(leBaralho("musl", b));
}

}  // namespace
