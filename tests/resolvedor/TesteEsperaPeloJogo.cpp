// The hint's wait for a busy game on a clock of the test's own, which moves
// only when the wait sleeps or looks: a game busy throughout is looked at
// for the whole wait, the last look at its limit (or spanning it, when a
// look takes time), none later and no sleep longer than the interval; a
// game ready at that last look, or at any look before it, is taken; a
// window that cannot be read ends the wait at once. On this clock a wait
// that gives up a single interval early misses by the whole interval.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "EsperaPeloJogo.h"

namespace {

using std::chrono::milliseconds;

const Duracao ESPERA = milliseconds(2000);
const Duracao INTERVALO = milliseconds(50);

struct CasoDaEspera {
    const char* nome;
    Duracao prontoEm;      // from the first look; past the limit: never
    Duracao falhaEm;       // the look at this time cannot read the window
    Duracao olhadaDemora;  // what each look costs on the clock
    Olhada esperada;
};
void PrintTo(const CasoDaEspera& c, std::ostream* os) { *os << c.nome; }

const Duracao NUNCA = milliseconds(100000);

const CasoDaEspera CASOS[] = {
    {"OcupadoAteOFim", NUNCA, NUNCA, Duracao::zero(), Olhada::OCUPADO},
    {"OcupadoAteOFimComOlhadasLentas", NUNCA, NUNCA, milliseconds(7), Olhada::OCUPADO},
    {"OcupadoAteOFimUltimoSonoCurto", NUNCA, NUNCA, milliseconds(20), Olhada::OCUPADO},
    {"ProntoNaUltimaOlhada", ESPERA, NUNCA, Duracao::zero(), Olhada::PRONTO},
    {"ProntoNoMeio", milliseconds(730), NUNCA, Duracao::zero(), Olhada::PRONTO},
    {"ProntoLogo", Duracao::zero(), NUNCA, Duracao::zero(), Olhada::PRONTO},
    {"JanelaIlegivelNoMeio", NUNCA, milliseconds(400), Duracao::zero(), Olhada::FALHOU},
};

class EsperaPeloJogoOcupado : public testing::TestWithParam<CasoDaEspera> {};

TEST_P(EsperaPeloJogoOcupado, OlhaAteOLimite) {
    const CasoDaEspera& c = GetParam();
    const Instante inicio{};
    Instante relogio = inicio;
    std::vector<Duracao> olhadas;  // when each look began, from the start
    std::vector<Duracao> sonos;
    const PassosDaOlhada passos = {[&] {
                                       const Duracao quando = relogio - inicio;
                                       olhadas.push_back(quando);
                                       relogio += c.olhadaDemora;
                                       if (quando >= c.falhaEm) return Olhada::FALHOU;
                                       return quando >= c.prontoEm ? Olhada::PRONTO : Olhada::OCUPADO;
                                   },
                                   [&] { return relogio; },
                                   [&](Duracao d) {
                                       sonos.push_back(d);
                                       relogio += d;
                                   }};
    const Olhada olhada = esperaPeloJogo(passos, ESPERA, INTERVALO);
    EXPECT_EQ(static_cast<int>(olhada), static_cast<int>(c.esperada));
    ASSERT_FALSE(olhadas.empty());
    EXPECT_EQ(olhadas.front(), Duracao::zero());
    const Duracao ultima = olhadas.back();
    if (c.esperada == Olhada::OCUPADO) {
        // The last look spans the limit: made at it, or begun just before
        // it when a look takes time.
        EXPECT_LE(ultima, ESPERA) << "the last look, in ns";
        EXPECT_GE(ultima + c.olhadaDemora, ESPERA) << "the last look, in ns";
    } else {
        // The first look at or after the moment the game changed.
        const Duracao quando = c.esperada == Olhada::PRONTO ? c.prontoEm : c.falhaEm;
        EXPECT_GE(ultima, quando);
        if (olhadas.size() > 1) {
            EXPECT_LT(olhadas[olhadas.size() - 2], quando);
        }
    }
    for (Duracao d : sonos) EXPECT_LE(d, INTERVALO);
    for (std::size_t i = 1; i < olhadas.size(); ++i) EXPECT_LE(olhadas[i] - olhadas[i - 1], INTERVALO + c.olhadaDemora);
}

INSTANTIATE_TEST_SUITE_P(Dica, EsperaPeloJogoOcupado, testing::ValuesIn(CASOS),
                         [](const testing::TestParamInfo<CasoDaEspera>& i) { return std::string(i.param.nome); });

}  // namespace
