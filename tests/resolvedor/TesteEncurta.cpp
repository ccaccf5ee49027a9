// The shortening pass on whole deals' first solutions: what it gives back
// still wins, is no longer, and leaves no shortcut it looks for untaken.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Arranjo.h"
#include "Encurta.h"
#include "Lances.h"
#include "Relogio.h"
#include "Resolvedor.h"

namespace {

struct CasoEncurta {
    const char* nome;
    unsigned semente;
};

void PrintTo(const CasoEncurta& c, std::ostream* os) { *os << c.nome; }

const CasoEncurta SEMENTES[] = {{"Semente1", 1}, {"Semente2", 2}, {"Semente7", 7}, {"Semente42", 42}};

class EncurtaDistribuicao : public ::testing::TestWithParam<CasoEncurta> {};

// From no table on the way does a single move reach a table the sequence
// comes to two or more moves later: such a move would have been taken in
// place of the moves between.
TEST_P(EncurtaDistribuicao, NaoSobraAtalhoDeUmLance) {
    const Posicao p = distribuicaoDaSemente(GetParam().semente);
    Limites semEncurtar;
    semEncurtar.encurta = false;
    const Resultado primeira = resolve(p, semEncurtar);
    ASSERT_EQ(primeira.desfecho, Desfecho::RESOLVIDO) << primeira.motivo;
    Arranjo inicio;
    std::string erro;
    ASSERT_TRUE(arranjoDaPosicao(p, inicio, erro)) << erro;

    const std::vector<Lance> curta = encurta(inicio, primeira.lances, agora() + 30);
    EXPECT_LT(curta.size(), primeira.lances.size());
    std::vector<Arranjo> estados;
    ASSERT_TRUE(reproduzNoModelo(inicio, curta, estados));
    ASSERT_TRUE(ganho(estados.back()));

    std::vector<Estado> chaves;
    for (const Arranjo& a : estados) chaves.push_back(canoniza(a));
    std::vector<Lance> lances;
    for (std::size_t i = 0; i + 2 < estados.size(); ++i) {
        geraLances(estados[i], lances);
        for (const Lance& l : lances) {
            Arranjo filho = estados[i];
            ASSERT_TRUE(aplicaLance(filho, l));
            const Estado chave = canoniza(filho);
            for (std::size_t j = i + 2; j < chaves.size(); ++j)
                EXPECT_FALSE(chave == chaves[j])
                    << "after move " << i << ", " << descreveLance(l) << " reaches the table after move " << j;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Resolvedor, EncurtaDistribuicao, ::testing::ValuesIn(SEMENTES),
                         [](const ::testing::TestParamInfo<CasoEncurta>& i) { return std::string(i.param.nome); });

}  // namespace
