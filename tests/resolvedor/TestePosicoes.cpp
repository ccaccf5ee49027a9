// Hand-built positions: the solver must find the win where there is one,
// through the rule it needs, and prove the loss where there is none.

#include <gtest/gtest.h>

#include "MesaDaCorridaDividida.h"
#include "Replay.h"

namespace {

// What a winning sequence for the position cannot do without.
enum class Exige { NADA, CORRIDA_DE_CINCO, PONTE_DE_CURINGA, CORRIDA_DIVIDIDA };

struct CasoPosicao {
    const char* nome;
    const char* mesa;  // tests/MesaEmTexto.h notation, ranks 0..12
    Desfecho esperado;
    int lances;  // exact length of the solution, or -1
    Exige exige;
};

void PrintTo(const CasoPosicao& c, std::ostream* os) { *os << c.nome; }

// The three lower foundations of a near-won table: suits E, P, C complete.
#define TRES_CHEIAS "f0=E13; f1=P13; f2=C13"

// A table where every top card is an odd rank (9 or 11), every King is in a
// cell and every 8 lies buried: no two tops fit together and nothing can go up.
#define TRAVA_BAIXO "c0=8E 10P 9E; c1=8P 10E 9P; c2=8C 10O 9C; c3=8O 10C 9O"
#define TRAVA_CELULAS "k0=12E; k1=12P; k2=12C; k3=12O; f0=E8; f1=P8; f2=C8; f3=O8"

const CasoPosicao CASOS[] = {
    {"ReiNaColunaUmLanceDaVitoria", TRES_CHEIAS "; f3=O12; c3=12O", Desfecho::RESOLVIDO, 1, Exige::NADA},
    {"ReiNaCelulaUmLanceDaVitoria", TRES_CHEIAS "; f3=O12; k2=12O", Desfecho::RESOLVIDO, 1, Exige::NADA},
    {"CuringasFicamNaMesa", TRES_CHEIAS "; f3=O11; c0=12O JV; k1=JP; c5=11O", Desfecho::RESOLVIDO, 3, Exige::NADA},
    // The locked table, but each joker lies under a black 11 it can carry
    // away: the pair moves onto any black top only because a joker waives
    // the rank, and that frees the columns.
    {"CuringaFazPonteDePostos", TRAVA_BAIXO "; c4=JV 11E; c5=JP 11P; c6=11C; c7=11O; " TRAVA_CELULAS,
     Desfecho::RESOLVIDO, -1, Exige::PONTE_DE_CURINGA},
    // Column 0 holds the needed 6 of E under the run JV 12P 11C 10E 9C; no
    // shorter part of it fits anywhere, and every other card is stuck.
    {"CorridaDeCincoLibertaACarta",
     "c0=6E JV 12P 11C 10E 9C; c1=6P 8P 7P; c2=6C 8C 7C; c3=6O 8O 7O; c4=8E 10P 9E; c5=10C 10O 9O; "
     "c6=JP 11P 11E; c7=11O 9P; k0=12E; k1=12C; k2=12O; k3=7E; f0=E6; f1=P6; f2=C6; f3=O6",
     Desfecho::RESOLVIDO, -1, Exige::CORRIDA_DE_CINCO},
    {"CorridaDivididaLibertaAColuna", MESA_DA_CORRIDA_DIVIDIDA, Desfecho::RESOLVIDO, -1, Exige::CORRIDA_DIVIDIDA},
    // The locked table itself, jokers buried under cards of their own colour.
    {"TravadaSemNenhumLance", TRAVA_BAIXO "; c4=11E; c5=JP 11P; c6=JV 11C; c7=11O; " TRAVA_CELULAS,
     Desfecho::SEM_SOLUCAO, 0, Exige::NADA},
    // Ranks 10 and 11 of O are nowhere: the cards left can wander between
    // columns and cells but the foundation can never be finished.
    {"FaltamCartasDoNaipe", TRES_CHEIAS "; f3=O9; c0=12O; c1=JV; c2=JP; k0=9O", Desfecho::SEM_SOLUCAO, 0, Exige::NADA},
    {"CartaRepetidaEhInvalida", TRES_CHEIAS "; f3=O12; c0=12O; c1=12O", Desfecho::POSICAO_INVALIDA, 0, Exige::NADA},
    {"CartaNaFundacaoENaMesaEhInvalida", TRES_CHEIAS "; f3=O12; c0=12O 5E", Desfecho::POSICAO_INVALIDA, 0, Exige::NADA},
};

// Replays the moves and says whether one of them put a card on a joker, or a
// joker on a card, in a non-empty column: a placement only the joker allows.
bool usaPonteDeCuringa(Mesa& m, const std::vector<Lance>& lances) {
    bool usou = false;
    for (const Lance& l : lances) {
        if (l.tipoDestino == AREA_COLUNA && !m.colunas[l.indiceDestino].vazio()) {
            Valor movida =
                l.tipoOrigem == AREA_COLUNA
                    ? conteudo(m.colunas[l.indiceOrigem])[conteudo(m.colunas[l.indiceOrigem]).size() - l.quantidade]
                    : conteudo(m.celulas[l.indiceOrigem])[0];
            Valor topo = valor(m.colunas[l.indiceDestino].getETopo());
            auto ehCuringa = [](Valor v) { return v == CURINGA_V || v == CURINGA_P; };
            if (ehCuringa(movida) || ehCuringa(topo)) usou = true;
        }
        moveCartas(m.colunas, m.celulas, m.fundacoes, l.tipoOrigem, l.indiceOrigem, l.quantidade, l.tipoDestino,
                   l.indiceDestino);
    }
    return usou;
}

// Replays the moves and says whether one of them laid a run in part.
bool usaCorridaDividida(Mesa& m, const std::vector<Lance>& lances) {
    bool usou = false;
    for (const Lance& l : lances) usou = m.aplica(l) == Efeito::EM_PARTE || usou;
    return usou;
}

class PosicaoFeitaAMao : public ::testing::TestWithParam<CasoPosicao> {};

TEST_P(PosicaoFeitaAMao, DesfechoELancesConferemNasPilhas) {
    const CasoPosicao& caso = GetParam();
    Mesa m;
    monta(m, caso.mesa);
    Resultado r = resolve(posicaoDaMesa(m));
    ASSERT_EQ(r.desfecho, caso.esperado) << r.motivo;
    if (caso.lances >= 0) {
        EXPECT_EQ(static_cast<int>(r.lances.size()), caso.lances);
    }
    if (caso.esperado != Desfecho::RESOLVIDO) {
        EXPECT_TRUE(r.lances.empty());
        return;
    }
    Mesa replay;
    monta(replay, caso.mesa);
    EXPECT_EQ(falhaDaReproducao(replay, r.lances), "");
    if (caso.exige == Exige::CORRIDA_DE_CINCO) {
        bool cinco = false;
        for (const Lance& l : r.lances) cinco = cinco || l.quantidade == 5;
        EXPECT_TRUE(cinco) << "no five-card move in a position that needs one";
    }
    if (caso.exige == Exige::PONTE_DE_CURINGA) {
        Mesa outra;
        monta(outra, caso.mesa);
        EXPECT_TRUE(usaPonteDeCuringa(outra, r.lances)) << "no joker placement in a position that needs one";
    }
    if (caso.exige == Exige::CORRIDA_DIVIDIDA) {
        Mesa outra;
        monta(outra, caso.mesa);
        EXPECT_TRUE(usaCorridaDividida(outra, r.lances)) << "no split run in a position that needs one";
    }
}

INSTANTIATE_TEST_SUITE_P(Resolvedor, PosicaoFeitaAMao, ::testing::ValuesIn(CASOS),
                         [](const ::testing::TestParamInfo<CasoPosicao>& i) { return std::string(i.param.nome); });

// A lost position searched under too small a limit is not called lost.
TEST(LimitesDoResolvedor, LimiteDeNosDesisteSemProvar) {
    Mesa m;
    monta(m, TRES_CHEIAS "; f3=O9; c0=12O; c1=JV; c2=JP; k0=9O");
    Limites limites;
    limites.maxNos = 5;
    Resultado r = resolve(posicaoDaMesa(m), limites);
    EXPECT_EQ(r.desfecho, Desfecho::DESISTIU);
    EXPECT_NE(r.motivo.find("node limit"), std::string::npos) << r.motivo;
    EXPECT_LE(r.nos, 5);
}

// Seed 2 needs thousands of positions: a memory limit far below that stops
// every restart, and the search then says so rather than calling the deal
// lost. (The node limit only ends the restarts sooner.)
TEST(LimitesDoResolvedor, LimiteDeMemoriaDesisteSemProvar) {
    Limites limites;
    limites.maxMemoria = 1;
    limites.maxNos = 200000;
    Resultado r = resolve(distribuicaoDaSemente(2), limites);
    EXPECT_EQ(r.desfecho, Desfecho::DESISTIU);
    EXPECT_NE(r.motivo.find("memory limit"), std::string::npos) << r.motivo;
    EXPECT_TRUE(r.lances.empty());
}

// A limit below what a search holds when it starts gives up at once, on the
// first position, instead of restarting until the node limit is used up.
TEST(LimitesDoResolvedor, MemoriaQueNaoDaParaComecarDesisteDeUmaVez) {
    Limites limites;
    limites.maxMemoria = 1;
    Resultado r = resolve(distribuicaoDaSemente(2), limites);
    EXPECT_EQ(r.desfecho, Desfecho::DESISTIU);
    EXPECT_EQ(r.nos, 1);
    EXPECT_NE(r.motivo.find("memory limit of 0 MB reached (a search needs "), std::string::npos) << r.motivo;
}

TEST(LimitesDoResolvedor, PrazoEsgotadoDesisteSemProvar) {
    Limites limites;
    limites.maxSegundos = 1e-9;
    // Seed 2 takes thousands of expansions, so the clock is looked at.
    Resultado r = resolve(distribuicaoDaSemente(2), limites);
    EXPECT_EQ(r.desfecho, Desfecho::DESISTIU);
    EXPECT_NE(r.motivo.find("time limit"), std::string::npos) << r.motivo;
}

// Reading the game's piles leaves them as they were.
TEST(PosicaoDasPilhas, LeSemMudarEVoltaIgual) {
    const char* texto = "c0=9P 8C 7E; c3=JV; k1=5O; k2=JP; f2=C3; f0=E13";
    Mesa m;
    monta(m, texto);
    std::string antes = descreve(m);
    Posicao p = posicaoDaMesa(m);
    EXPECT_EQ(descreve(m), antes);
    Mesa copia;
    ASSERT_TRUE(montaMesa(p, copia));
    EXPECT_EQ(descreve(copia), antes);
}

}  // namespace
