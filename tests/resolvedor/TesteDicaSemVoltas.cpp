// Hint after hint, the way to the win only gets shorter and never comes
// back to a table: each hint is the first move of a fresh call, the way
// kept between calls only as text, as the tool keeps it in its file. A kept
// way that is not sound is never trusted. With cards chosen, a cancel says
// no move of them wins only when that was proved.

#include <gtest/gtest.h>

#include <iostream>
#include <regex>
#include <set>
#include <string>
#include <thread>

#include "Dica.h"
#include "Escolhas.h"
#include "MesaDaCorridaDividida.h"
#include "MesaEmTexto.h"
#include "MesaQueVoltava.h"
#include "Reproducao.h"
#include "TrilhaDaDica.h"

namespace {

Posicao lida(const char* texto) {
    Posicao p;
    std::string erro;
    EXPECT_TRUE(leDistribuicao(texto, p, erro)) << erro;
    return p;
}

// Plays a game hint by hint to the win: each hint a fresh call with the
// same memory, its first move played. Fails the test on a hint that does
// not shorten the way or leads back to a table; returns how many hints,
// and counts in `mantidas` those that kept the last one's way.
int joga(Posicao p, const Limites& limites, MemoriaDaDica& memoria, const std::string& nome, int& mantidas) {
    std::set<std::string> vistas{escreveDistribuicao(p)};
    std::size_t antes = 0;
    int dicas = 0;
    for (;;) {
        const Dica d = calculaDica(p, Escolha(), limites, &memoria);
        if (d.resultado.desfecho != Desfecho::RESOLVIDO) {
            ADD_FAILURE() << nome << ", hint " << dicas + 1 << ": " << d.resultado.motivo;
            return dicas;
        }
        const std::size_t restantes = d.resultado.lances.size();
        if (dicas > 0 && restantes >= antes) {
            ADD_FAILURE() << nome << ", hint " << dicas + 1 << ": " << restantes << " moves to the end, after "
                          << antes;
            return dicas;
        }
        antes = restantes;
        ++dicas;
        mantidas += d.mantida;
        if (!aplicaLance(p, d.resultado.lances.front())) {
            ADD_FAILURE() << nome << ", hint " << dicas << ": the game refuses "
                          << descreveLance(d.resultado.lances.front());
            return dicas;
        }
        if (restantes == 1) return dicas;
        if (!vistas.insert(escreveDistribuicao(p)).second) {
            ADD_FAILURE() << nome << ", hint " << dicas << " comes back to\n" << escreveDistribuicao(p);
            return dicas;
        }
    }
}

TEST(DicaSemVoltas, APosicaoQueVoltavaAteVencer) {
    MemoriaNoProcesso memoria;
    int mantidas = 0;
    const int dicas = joga(lida(MESA_QUE_VOLTAVA), Limites(), memoria, "the table that looped", mantidas);
    EXPECT_GT(dicas, 0);
    EXPECT_LE(dicas, 71) << "the first answer was 71 moves";
}

// A table won only through a run laid in part: the way each hint keeps
// holds that move and is read back as the next hint's word, hint by hint to
// the win, and the move's hint names the cards that go and those that stay.
TEST(DicaSemVoltas, ACorridaDivididaAteVencer) {
    Mesa m;
    monta(m, MESA_DA_CORRIDA_DIVIDIDA);
    const Posicao inicio = posicaoDaMesa(m);
    MemoriaNoProcesso memoria;
    const Dica primeira = calculaDica(inicio, Escolha(), Limites(), &memoria);
    ASSERT_EQ(primeira.resultado.desfecho, Desfecho::RESOLVIDO) << primeira.resultado.motivo;
    std::string texto, erro;
    ASSERT_TRUE(memoria.le(texto));
    TrilhaDaDica trilha;
    std::vector<Arranjo> posicoes;
    EXPECT_TRUE(leTrilha(texto, trilha, posicoes, erro)) << erro;
    const std::string todos = textoDaDica(primeira, Escolha(), true, Naipes::LETRAS);
    EXPECT_TRUE(std::regex_search(
        todos, std::regex("  8H from column (\\d) to column 1, which then holds 30 cards; 7C stay in column \\1\n")))
        << todos;

    MemoriaNoProcesso outra;
    int mantidas = 0;
    const int dicas = joga(inicio, Limites(), outra, "the table won through a split run", mantidas);
    EXPECT_GT(dicas, 0);
    EXPECT_GT(mantidas, 0) << "no hint kept the last one's way";
}

// Two hundred deals, each hint with a small node budget and no shortening
// (a few milliseconds a search): fresh answers are often longer than the
// kept way, or give up, and sometimes shorter.
// (The sanitizer build, many times slower, plays the first 30.)
#if defined(__SANITIZE_ADDRESS__)
const unsigned DISTRIBUICOES = 30;
#else
const unsigned DISTRIBUICOES = 200;
#endif
TEST(DicaSemVoltas, DuzentasDistribuicoes) {
    const unsigned PRIMEIRA = 1, ULTIMA = DISTRIBUICOES, TAREFAS = 3;
    Limites limites;
    limites.maxNos = 20000;
    limites.encurta = false;
    std::vector<std::thread> tarefas;
    std::vector<int> ganhas(TAREFAS, 0), dicas(TAREFAS, 0), mantidas(TAREFAS, 0);
    for (unsigned t = 0; t < TAREFAS; ++t)
        tarefas.emplace_back([&, t] {
            for (unsigned s = PRIMEIRA + t; s <= ULTIMA; s += TAREFAS) {
                const Posicao p = distribuicaoDaSemente(s);
                // Only deals the first hint can answer.
                if (calculaDica(p, Escolha(), limites).resultado.desfecho != Desfecho::RESOLVIDO) continue;
                MemoriaNoProcesso memoria;
                dicas[t] += joga(p, limites, memoria, "seed " + std::to_string(s), mantidas[t]);
                ++ganhas[t];
            }
        });
    for (auto& t : tarefas) t.join();
    int total = 0, todasAsDicas = 0, todasAsMantidas = 0;
    for (unsigned t = 0; t < TAREFAS; ++t) {
        total += ganhas[t];
        todasAsDicas += dicas[t];
        todasAsMantidas += mantidas[t];
    }
    EXPECT_GE(total, static_cast<int>(DISTRIBUICOES * 3 / 4)) << "too few deals answered within the budget to tell";
    // Both ways of going on were taken: the kept way, and a shorter fresh one.
    EXPECT_GT(todasAsMantidas, 0);
    EXPECT_LT(todasAsMantidas, todasAsDicas);
    std::cout << total << " deals won in " << todasAsDicas << " hints, " << todasAsMantidas
              << " of them keeping the last hint's way\n";
}

// What a memory holds, read back as the next hint would.
TrilhaDaDica guardada(MemoriaDaDica& memoria) {
    std::string texto, erro;
    TrilhaDaDica t;
    std::vector<Arranjo> posicoes;
    EXPECT_TRUE(memoria.le(texto)) << "nothing kept";
    EXPECT_TRUE(leTrilha(texto, t, posicoes, erro)) << erro << "\n" << texto;
    return t;
}

// A kept way that is not sound, or not for this table, is never trusted:
// the hint is the fresh answer, and the way starts afresh here.
struct CasoGuardado {
    const char* nome;
    // The memory's text, from the table shown and its fresh answer.
    std::string (*texto)(const Posicao& p, const std::vector<Lance>& fresca);
};
void PrintTo(const CasoGuardado& c, std::ostream* os) { *os << c.nome; }

std::string comLances(const Posicao& p, const std::vector<Lance>& lances) { return escreveTrilha({p, lances}); }

const CasoGuardado GUARDADOS[] = {
    {"Nada", [](const Posicao&, const std::vector<Lance>&) { return std::string(); }},
    {"Lixo", [](const Posicao&, const std::vector<Lance>&) { return std::string("\x89PNG\r\n\x1a\n\0\0", 10); }},
    {"LanceRecusado",
     [](const Posicao& p, const std::vector<Lance>& f) {
         std::vector<Lance> l = f;
         l.insert(l.begin(), Lance{AREA_COLUNA, 9, 1, AREA_CELULA, 0});
         return comLances(p, l);
     }},
    {"NumerosDeMais", [](const Posicao& p, const std::vector<Lance>& f) { return comLances(p, f) + "1 0 1 2 0 7\n"; }},
    // The first move, undone, then the answer: the table shown comes twice.
    {"VoltaAUmaMesa",
     [](const Posicao& p, const std::vector<Lance>& f) {
         std::vector<Lance> l = f;
         l.insert(l.begin(), {{AREA_CELULA, 1, 1, AREA_COLUNA, 5}, {AREA_COLUNA, 5, 1, AREA_CELULA, 1}});
         return comLances(p, l);
     }},
    {"NaoVence", [](const Posicao& p,
                    const std::vector<Lance>& f) { return comLances(p, std::vector<Lance>(f.begin(), f.end() - 1)); }},
    {"LancesDeMais",
     [](const Posicao& p, const std::vector<Lance>& f) {
         std::string s = comLances(p, f);
         for (std::size_t k = 0; k < MAX_LANCES_DA_TRILHA; ++k) s += "1 0 1 2 0\n";
         return s;
     }},
    {"Cortado",
     [](const Posicao& p, const std::vector<Lance>& f) {
         const std::string s = comLances(p, f);
         return s.substr(0, s.size() / 2);
     }},
    // A sound way of another game.
    {"OutroJogo",
     [](const Posicao&, const std::vector<Lance>&) {
         const Posicao outra = distribuicaoDaSemente(7);
         return comLances(outra, resolve(outra).lances);
     }},
};

class Guardados : public ::testing::TestWithParam<CasoGuardado> {};

TEST_P(Guardados, ComecaDeNovo) {
    const Posicao p = lida(MESA_QUE_VOLTAVA);
    const std::vector<Lance> fresca = calculaDica(p, Escolha()).resultado.lances;
    ASSERT_FALSE(fresca.empty());
    MemoriaNoProcesso memoria;
    std::string erro;
    const std::string texto = GetParam().texto(p, fresca);
    if (!texto.empty()) memoria.grava(texto, erro);
    // A search that gives up at once has nothing to give but the kept way.
    Limites quaseNada;
    quaseNada.maxNos = 1;
    EXPECT_EQ(calculaDica(p, Escolha(), quaseNada, &memoria).resultado.desfecho, Desfecho::DESISTIU);
    const Dica d = calculaDica(p, Escolha(), Limites(), &memoria);
    ASSERT_EQ(d.resultado.desfecho, Desfecho::RESOLVIDO) << d.resultado.motivo;
    // A fresh answer (its length may vary with the clock the shortening runs on).
    EXPECT_FALSE(d.mantida);
    EXPECT_TRUE(venceCom(p, d.resultado.lances));
    const TrilhaDaDica t = guardada(memoria);
    EXPECT_EQ(escreveDistribuicao(t.inicio), escreveDistribuicao(p));
    EXPECT_EQ(t.lances, d.resultado.lances);
}

INSTANTIATE_TEST_SUITE_P(DicaSemVoltas, Guardados, ::testing::ValuesIn(GUARDADOS),
                         [](const ::testing::TestParamInfo<CasoGuardado>& i) { return std::string(i.param.nome); });

// A sound kept way through the table shown: its rest stands unless the
// fresh answer is shorter, and the part played is kept in front of it. (The
// search's shortening runs against the clock, so the fresh answers are
// held to these rules, not to fixed lengths.)
TEST(DicaSemVoltas, OCaminhoGuardadoContraARespostaFresca) {
    const Posicao inicio = distribuicaoDaSemente(3);
    Limites semEncurtar;
    semEncurtar.encurta = false;
    const std::vector<Lance> longa = resolve(inicio, semEncurtar).lances;
    ASSERT_GT(longa.size(), 2u);
    std::string erro;

    // At the start of the unshortened way, the shortened fresh answer (never
    // longer, as it starts from the same first solution) replaces it when
    // shorter; either way the kept way is what the hint gave.
    MemoriaNoProcesso longaGuardada;
    longaGuardada.grava(escreveTrilha({inicio, longa}), erro);
    const Dica noInicio = calculaDica(inicio, Escolha(), Limites(), &longaGuardada);
    ASSERT_EQ(noInicio.resultado.desfecho, Desfecho::RESOLVIDO) << noInicio.resultado.motivo;
    if (noInicio.mantida) {
        EXPECT_EQ(noInicio.resultado.lances, longa);
    } else {
        EXPECT_LT(noInicio.resultado.lances.size(), longa.size());
    }
    EXPECT_EQ(guardada(longaGuardada).lances, noInicio.resultado.lances);

    // One move along it: the rest stands or a shorter one takes its place,
    // after the move played.
    const std::vector<Lance> dada = noInicio.resultado.lances;
    Posicao umLance = inicio;
    ASSERT_TRUE(aplicaLance(umLance, dada.front()));
    for (const Limites& limites : {semEncurtar, Limites()}) {
        MemoriaNoProcesso memoria;
        memoria.grava(escreveTrilha({inicio, dada}), erro);
        const Dica d = calculaDica(umLance, Escolha(), limites, &memoria);
        ASSERT_EQ(d.resultado.desfecho, Desfecho::RESOLVIDO) << d.resultado.motivo;
        const std::vector<Lance> resto(dada.begin() + 1, dada.end());
        if (d.mantida) {
            EXPECT_EQ(d.resultado.lances, resto);
        } else {
            EXPECT_LT(d.resultado.lances.size(), resto.size());
        }
        const TrilhaDaDica depois = guardada(memoria);
        EXPECT_EQ(escreveDistribuicao(depois.inicio), escreveDistribuicao(inicio));
        std::vector<Lance> esperada{dada.front()};
        esperada.insert(esperada.end(), d.resultado.lances.begin(), d.resultado.lances.end());
        EXPECT_EQ(depois.lances, esperada);
    }

    // A search that gives up at once still has the kept way to give.
    Limites quaseNada;
    quaseNada.maxNos = 1;
    MemoriaNoProcesso outra;
    outra.grava(escreveTrilha({inicio, longa}), erro);
    const Dica semBusca = calculaDica(inicio, Escolha(), quaseNada, &outra);
    ASSERT_EQ(semBusca.resultado.desfecho, Desfecho::RESOLVIDO) << semBusca.resultado.motivo;
    EXPECT_TRUE(semBusca.mantida);
    EXPECT_EQ(semBusca.resultado.lances, longa);
}

// A move of the chosen cards that wins, and within the kept way's length,
// is still refused when it goes back to a table already played: here the
// card just put in a free cell, chosen, whose way back to its column leads
// to the table before.
TEST(DicaSemVoltas, EscolhaQueVoltaAUmaMesaJogada) {
    int vistos = 0;
    for (unsigned semente = 1; semente <= 40 && vistos < 3; ++semente) {
        const Posicao inicio = distribuicaoDaSemente(semente);
        const Resultado r = resolve(inicio);
        if (r.desfecho != Desfecho::RESOLVIDO) continue;
        for (int i = 0; i < NUM_COLUNAS && vistos < 3; ++i) {
            const Lance paraACelula{AREA_COLUNA, i, 1, AREA_CELULA, 0};
            if (paraACelula == r.lances.front()) continue;
            Posicao depois = inicio;
            if (!aplicaLance(depois, paraACelula)) continue;
            const Escolha e{true, AREA_CELULA, 0, 1};
            // Without a kept way the hint takes the card back to where it was.
            const Dica livre = calculaDica(depois, e);
            if (livre.resultado.desfecho != Desfecho::RESOLVIDO || livre.caso != CasoDaDica::DA_ESCOLHA) continue;
            Posicao volta = depois;
            ASSERT_TRUE(aplicaLance(volta, livre.resultado.lances.front()));
            if (escreveDistribuicao(volta) != escreveDistribuicao(inicio)) continue;
            // A kept way from the table before, through this one, long
            // enough that going back would fit in it.
            Limites semEncurtar;
            semEncurtar.encurta = false;
            const Resultado longa = resolve(depois, semEncurtar);
            if (longa.desfecho != Desfecho::RESOLVIDO || longa.lances.size() < livre.resultado.lances.size()) continue;
            std::vector<Lance> caminho{paraACelula};
            caminho.insert(caminho.end(), longa.lances.begin(), longa.lances.end());
            MemoriaNoProcesso memoria;
            std::string erro;
            memoria.grava(escreveTrilha({inicio, caminho}), erro);
            TrilhaDaDica lida;
            std::vector<Arranjo> posicoes;
            std::string texto;
            memoria.le(texto);
            if (!leTrilha(texto, lida, posicoes, erro)) continue;  // the long way came back through the start
            ++vistos;
            SCOPED_TRACE("seed " + std::to_string(semente) + ", column " + std::to_string(i + 1));
            const Dica d = calculaDica(depois, e, Limites(), &memoria);
            ASSERT_EQ(d.resultado.desfecho, Desfecho::RESOLVIDO) << d.resultado.motivo;
            Posicao p = depois;
            for (const Lance& l : d.resultado.lances) {
                ASSERT_TRUE(aplicaLance(p, l));
                EXPECT_NE(escreveDistribuicao(p), escreveDistribuicao(inicio))
                    << "the hint goes back to the table played";
            }
        }
    }
    EXPECT_GT(vistos, 0) << "no card that the hint would take back";
}

}  // namespace
