// The batch mode: one CSV line per seed in seed order whatever the number of
// workers, each the same outcome as a single run, and bad ranges refused.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "Comando.h"
#include "Lote.h"
#include "Temporarios.h"

namespace {

// Runs the tool in batch mode over seed ranges and checks its CSV against single runs, then checks
// refused arguments and the range parser itself. Each batch case runs with a timeout and captures
// standard output. For every seed it reruns the tool alone with the same options and compares the
// outcome and move count, so the batch must agree with a single run. Standard error goes to a
// temporary file that must stay empty. Refusal cases expect status 3 and their message on standard
// error. The tool's path is single-quoted so the shell takes it as one word.
const std::string FERRAMENTA = std::string("'") + FERRAMENTA_RESOLVE + "'";

// Splits on commas; getline yields no field after a trailing comma, so an empty one is added back:
// "1,gave-up," gives three fields, the last empty, which keeps the six-field count for lines with
// no move count.
std::vector<std::string> campos(const std::string& linha) {
    std::vector<std::string> v;
    std::istringstream s(linha);
    std::string c;
    while (std::getline(s, c, ',')) v.push_back(c);
    if (!linha.empty() && linha.back() == ',') v.push_back("");
    return v;
}

// The outcome and move count that a single run of the tool reports.
std::pair<std::string, std::string> execucaoUnica(unsigned semente, const std::string& opcoes) {
    Saida s = executaComando(FERRAMENTA + " --semente " + std::to_string(semente) + " " + opcoes + " 2>/dev/null");
    // A solved run's output starts with "solved in " (10 characters), so the move count is the
    // text from index 10 to the next space: "solved in 57 moves" gives "57". Any status other than
    // 0, 1 or 2 is returned with its number, so the comparison with the CSV fails and shows it.
    if (s.status == 0) return {"solved", s.texto.substr(10, s.texto.find(' ', 10) - 10)};
    if (s.status == 1) return {"unwinnable", ""};
    if (s.status == 2) return {"gave-up", ""};
    return {"status " + std::to_string(s.status), ""};
}

// status is the batch's expected exit status: 0 when every seed is solved, 2 when some give up, as
// with --nos 3000.
struct CasoLote {
    const char* nome;
    unsigned primeira, ultima;
    int tarefas;
    const char* opcoes;  // limits passed both to the batch and to the single runs
    int status;
};
// gtest names and prints each case by its nome only.
void PrintTo(const CasoLote& c, std::ostream* os) { *os << c.nome; }

// The shortening pass runs against the clock, so its result depends on the
// machine's load; without it the search's answer is the same on every run.
const CasoLote LOTES[] = {
    {"SeisSementesDuasTarefas", 1, 6, 2, "--sem-encurtar", 0},
    {"MaisTarefasQueSementes", 40, 42, 8, "--sem-encurtar", 0},
    {"AlgumasDesistem", 1, 12, 3, "--sem-encurtar --nos 3000", 2},
    {"UmaSoSemente", 4294967295u, 4294967295u, 1, "--sem-encurtar", 0},
    // The workers' lead (8 seeds each) and the seed after the last pass 2^32 - 1.
    {"NoTopoDasSementes", 4294967290u, 4294967295u, 8, "--sem-encurtar", 0},
    {"DistribuidasComoNoWindows", 1, 4, 2, "--sem-encurtar --baralho msvcrt", 0},
};

class Lote : public ::testing::TestWithParam<CasoLote> {};

TEST_P(Lote, LinhasEmOrdemIguaisAsExecucoesUnicas) {
    const CasoLote& c = GetParam();
    const std::string erros = arquivoTemporario("lote-erros");
    // Bounded in time: a batch whose workers never take the next seed hangs.
    Saida s = executaComando("timeout 300 " + FERRAMENTA + " --sementes " + std::to_string(c.primeira) + "-" +
                             std::to_string(c.ultima) + " --tarefas " + std::to_string(c.tarefas) + " " + c.opcoes +
                             " 2>'" + erros + "'");
    EXPECT_EQ(s.status, c.status) << s.texto;
    std::vector<std::string> v = linhas(s.texto);
    // Seeds are inclusive: 4294967290 to 4294967295 is 6 seeds, and a single seed gives 1.
    const std::size_t n = c.ultima - c.primeira + 1;
    // Header, one line per seed, then the summary and the search-time line: n + 3 in all.
    ASSERT_EQ(v.size(), n + 3) << s.texto;
    EXPECT_EQ(v[0], "seed,outcome,moves,positions,ms,peak_kb");
    int resolvidas = 0, desistencias = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const unsigned semente = c.primeira + static_cast<unsigned>(k);
        std::vector<std::string> f = campos(v[k + 1]);
        ASSERT_EQ(f.size(), 6u) << v[k + 1];
        EXPECT_EQ(f[0], std::to_string(semente)) << "line " << k + 2 << " out of order";
        // Each seed's line must match a fresh single run given the same options, whatever the
        // number of workers.
        auto [desfecho, lances] = execucaoUnica(semente, c.opcoes);
        EXPECT_EQ(f[1], desfecho) << "seed " << semente;
        EXPECT_EQ(f[2], lances) << "seed " << semente;
        // The positions field is positive for every outcome, a given-up seed included.
        EXPECT_GT(std::stol(f[3]), 0) << v[k + 1];
        resolvidas += f[1] == "solved";
        desistencias += f[1] == "gave-up";
    }
    // The summary is rebuilt from the lines read, with unwinnable and internal errors expected at
    // 0; one seed reads "deal", one worker reads "worker".
    EXPECT_EQ(v[n + 1], "# " + std::to_string(n) + (n == 1 ? " deal: " : " deals: ") + std::to_string(resolvidas) +
                            " solved, 0 unwinnable, " + std::to_string(desistencias) +
                            " given up, 0 internal errors; " + std::to_string(c.tarefas) +
                            (c.tarefas == 1 ? " worker" : " workers"));
    EXPECT_EQ(v[n + 2].rfind("# search time: mean ", 0), 0u) << v[n + 2];
    // Standard error is no terminal here: no progress line.
    EXPECT_EQ(leERemove(erros), "");
}

INSTANTIATE_TEST_SUITE_P(Resolvedor, Lote, ::testing::ValuesIn(LOTES),
                         [](const ::testing::TestParamInfo<CasoLote>& i) { return std::string(i.param.nome); });

struct CasoRecusaDeLote {
    const char* nome;
    const char* argumentos;
    const char* esperado;
};
void PrintTo(const CasoRecusaDeLote& c, std::ostream* os) { *os << c.nome; }

const CasoRecusaDeLote RECUSAS[] = {
    {"FimAntesDoComeco", "--sementes 5-3", "--sementes needs a range A-B"},
    {"Letras", "--sementes a-b", "--sementes needs a range A-B"},
    {"SemFim", "--sementes 1-", "--sementes needs a range A-B"},
    {"SemComeco", "--sementes -5", "--sementes needs a range A-B"},
    {"TresPartes", "--sementes 1-2-3", "--sementes needs a range A-B"},
    {"ForaDoIntervalo", "--sementes 1-4294967296", "--sementes needs a range A-B"},
    {"Gigante", "--sementes 1-99999999999999999999", "--sementes needs a range A-B"},
    {"ComSinal", "--sementes +1-3", "--sementes needs a range A-B"},
    {"Vazio", "--sementes ''", "--sementes needs a range A-B"},
    {"SemValor", "--sementes", "--sementes needs a range A-B"},
    {"TarefasZero", "--sementes 1-3 --tarefas 0", "--tarefas needs a whole number from 1 to 64"},
    {"TarefasDemais", "--sementes 1-3 --tarefas 65", "--tarefas needs a whole number from 1 to 64"},
    {"TarefasSemLote", "--semente 1 --tarefas 2", "--tarefas goes with --sementes"},
    {"LoteESemente", "--sementes 1-3 --semente 1", "give either"},
    {"LoteEArquivo", "--sementes 1-3 deal.txt", "give either"},
    {"LoteMostra", "--sementes 1-3 --mostra", "--mostra does not go with --sementes"},
};

class RecusaDeLote : public ::testing::TestWithParam<CasoRecusaDeLote> {};

TEST_P(RecusaDeLote, StatusTresSemSaida) {
    // Redirections apply left to right: standard error is joined to the captured pipe first, then
    // standard output alone goes to /dev/null, so only the message is checked.
    Saida s = executaComando(FERRAMENTA + " " + GetParam().argumentos + " 2>&1 >/dev/null");
    EXPECT_EQ(s.status, 3) << s.texto;
    EXPECT_NE(s.texto.find(GetParam().esperado), std::string::npos) << s.texto;
}

INSTANTIATE_TEST_SUITE_P(Resolvedor, RecusaDeLote, ::testing::ValuesIn(RECUSAS),
                         [](const ::testing::TestParamInfo<CasoRecusaDeLote>& i) { return std::string(i.param.nome); });

// A lone number is a range of one seed, and the full unsigned 32-bit range 0-4294967295 is
// accepted.
TEST(LeSementes, IntervalosAceitos) {
    Sementes s;
    std::string erro;
    ASSERT_TRUE(leSementes("0-4294967295", s, erro)) << erro;
    EXPECT_EQ(s.primeira, 0u);
    EXPECT_EQ(s.ultima, 4294967295u);
    ASSERT_TRUE(leSementes("7", s, erro)) << erro;
    EXPECT_EQ(s.primeira, 7u);
    EXPECT_EQ(s.ultima, 7u);
    ASSERT_TRUE(leSementes("12-12", s, erro)) << erro;
    EXPECT_EQ(s.primeira, 12u);
}

}  // namespace
