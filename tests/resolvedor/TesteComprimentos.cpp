// The exact solution lengths of a few seeds, with the shortening pass and
// without it (--sem-encurtar): the search and the pass are deterministic,
// and a pass that stays legal but shortens less (or a search that changed)
// shows here. When the search or the pass is changed on purpose, the table
// below is the one place to update: run
//   paciencia-resolve --semente N
// for each seed and copy the two figures it prints.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Comando.h"

namespace {

struct Comprimento {
    unsigned semente;
    int encurtada;    // "solved in N moves"
    int semEncurtar;  // "(N before shortening)", and what --sem-encurtar gives
};
void PrintTo(const Comprimento& c, std::ostream* os) { *os << "seed " << c.semente; }

const Comprimento COMPRIMENTOS[] = {
    {1, 97, 103}, {3, 94, 166}, {4, 85, 86}, {5, 88, 122}, {8, 163, 198},
};

std::string ferramenta(unsigned semente, const std::string& opcoes = "") {
    return std::string("'") + FERRAMENTA_RESOLVE + "' --semente " + std::to_string(semente) + opcoes + " 2>&1";
}

// The first line of the tool's output.
std::string primeiraLinha(const Saida& s) { return s.texto.substr(0, s.texto.find('\n')); }

class ComprimentoDaSolucao : public testing::TestWithParam<Comprimento> {};

TEST_P(ComprimentoDaSolucao, ComESemEncurtar) {
    const Comprimento& c = GetParam();
    const Saida encurtada = executaComando(ferramenta(c.semente));
    EXPECT_EQ(encurtada.status, 0) << encurtada.texto;
    EXPECT_EQ(primeiraLinha(encurtada), "solved in " + std::to_string(c.encurtada) + " moves (" +
                                            std::to_string(c.semEncurtar) + " before shortening)");
    const Saida inteira = executaComando(ferramenta(c.semente, " --sem-encurtar"));
    EXPECT_EQ(inteira.status, 0) << inteira.texto;
    EXPECT_EQ(primeiraLinha(inteira), "solved in " + std::to_string(c.semEncurtar) + " moves");
}

INSTANTIATE_TEST_SUITE_P(Resolvedor, ComprimentoDaSolucao, testing::ValuesIn(COMPRIMENTOS),
                         [](const testing::TestParamInfo<Comprimento>& i) {
                             return "Semente" + std::to_string(i.param.semente);
                         });

}  // namespace
