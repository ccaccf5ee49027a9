// A divergence between the search's rules and the game's, planted on purpose,
// is reported as an internal error: its own outcome in the library, status 3
// and a message from the tool, its own CSV word and count in a batch. The
// tool that players run plants none.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Comando.h"
#include "Divergencia.h"
#include "Resolvedor.h"
#include "Temporarios.h"

namespace {

const std::string FERRAMENTA = std::string("'") + FERRAMENTA_RESOLVE + "'";
const std::string DIVERGENTE = std::string("'") + FERRAMENTA_DIVERGENTE + "'";

bool semOUltimo(std::vector<Lance>& lances) {
    if (!lances.empty()) lances.pop_back();
    return true;
}

bool trocaOPrimeiroDestino(std::vector<Lance>& lances) {
    // A free cell holds one card: sending the second move's card onto the
    // first move's cell is refused whenever the first move filled one.
    if (lances.size() >= 2 && lances[0].tipoDestino == AREA_CELULA) {
        lances[1].tipoDestino = AREA_CELULA;
        lances[1].indiceDestino = lances[0].indiceDestino;
    } else if (!lances.empty()) {
        lances.insert(lances.begin(), Lance{AREA_CELULA, 0, 1, AREA_COLUNA, 0});  // from an empty cell
    }
    return true;
}

bool semCaminho(std::vector<Lance>&) { return false; }

struct CasoBiblioteca {
    const char* nome;
    Divergencia divergencia;
    const char* motivo;
};
void PrintTo(const CasoBiblioteca& c, std::ostream* os) { *os << c.nome; }

const CasoBiblioteca DIVERGENCIAS[] = {
    {"GanhoCedoDemais", semOUltimo,
     "internal error: the search's rules and the game's differ: the solution's moves do not fill the four foundations"},
    {"LanceRecusado", trocaOPrimeiroDestino,
     "internal error: the search's rules and the game's differ: the game refuses move "},
    {"CaminhoPerdido", semCaminho, "internal error: the search could not follow again the moves it found"},
};

class ErroInterno : public ::testing::TestWithParam<CasoBiblioteca> {
protected:
    void TearDown() override { plantaDivergencia(nullptr); }
};

// With and without the shortening passes, which see the path in between.
TEST_P(ErroInterno, DesfechoProprio) {
    plantaDivergencia(GetParam().divergencia);
    for (bool encurta : {false, true}) {
        Limites limites;
        limites.encurta = encurta;
        Resultado r = resolve(distribuicaoDaSemente(7), limites);
        EXPECT_EQ(r.desfecho, Desfecho::ERRO_INTERNO) << nomeDoDesfecho(r.desfecho) << ": " << r.motivo;
        EXPECT_EQ(r.motivo.rfind(GetParam().motivo, 0), 0u) << r.motivo;
        EXPECT_TRUE(r.lances.empty());
    }
    EXPECT_STREQ(nomeDoDesfecho(Desfecho::ERRO_INTERNO), "internal-error");
}

INSTANTIATE_TEST_SUITE_P(Resolvedor, ErroInterno, ::testing::ValuesIn(DIVERGENCIAS),
                         [](const ::testing::TestParamInfo<CasoBiblioteca>& i) { return std::string(i.param.nome); });

// The same deal solves once the divergence is gone: the plant is what the
// outcome reports.
TEST(ErroInternoRemovido, VoltaAResolver) {
    plantaDivergencia(semOUltimo);
    plantaDivergencia(nullptr);
    EXPECT_EQ(resolve(distribuicaoDaSemente(7)).desfecho, Desfecho::RESOLVIDO);
}

struct CasoFerramenta {
    const char* nome;
    const char* comando;  // the tool (FERRAMENTA or DIVERGENTE) is put in place of %
    int status;
    const char* saida;    // expected on standard output, or null
    const char* erros;    // expected on standard error, or null for nothing there
    const char* ausente;  // never on standard output, or null
};
void PrintTo(const CasoFerramenta& c, std::ostream* os) { *os << c.nome; }

const CasoFerramenta NA_FERRAMENTA[] = {
    {"UmaSemente", "PACIENCIA_DIVERGENCIA=ultimo @ --semente 7", 3, nullptr,
     "paciencia-resolve: internal error: the search's rules and the game's differ: the solution's moves do not "
     "fill the four foundations\n",
     "gave up"},
    {"CaminhoPerdido", "PACIENCIA_DIVERGENCIA=caminho @ --semente 7 --sem-encurtar", 3, nullptr,
     "paciencia-resolve: internal error: the search could not follow again the moves it found\n", "gave up"},
    {"Lote", "PACIENCIA_DIVERGENCIA=ultimo @ --sementes 1-3 --tarefas 2 --sem-encurtar", 3,
     "seed,outcome,moves,positions,ms,peak_kb\n1,internal-error,,",
     "paciencia-resolve: seed 2: internal error: the search's rules and the game's differ", "gave-up"},
    {"ContagemDoLote", "PACIENCIA_DIVERGENCIA=ultimo @ --sementes 1-3 --sem-encurtar", 3,
     "\n# 3 deals: 0 solved, 0 unwinnable, 0 given up, 3 internal errors; 1 worker\n",
     "paciencia-resolve: 3 deals met an internal error (named above)\n", nullptr},
    // Without the plant the same build solves, and the tool players run
    // never plants one, whatever its environment says.
    {"SemDivergencia", "@ --sementes 1-3 --sem-encurtar", 0,
     "\n# 3 deals: 3 solved, 0 unwinnable, 0 given up, 0 internal errors; 1 worker\n", nullptr, "internal-error"},
    {"FerramentaDoJogador", "PACIENCIA_DIVERGENCIA=ultimo # --semente 7", 0, "solved in ", nullptr, nullptr},
};

class ErroInternoNaFerramenta : public ::testing::TestWithParam<CasoFerramenta> {};

TEST_P(ErroInternoNaFerramenta, StatusTresEMensagem) {
    const CasoFerramenta& c = GetParam();
    std::string comando = c.comando;
    std::size_t lugar = comando.find_first_of("@#");
    comando.replace(lugar, 1, comando[lugar] == '@' ? DIVERGENTE : FERRAMENTA);
    const std::string erros = arquivoTemporario("erro-interno");
    Saida s = executaComando(comando + " 2>'" + erros + "'");
    const std::string textoDosErros = leERemove(erros);
    EXPECT_EQ(s.status, c.status) << s.texto << textoDosErros;
    if (c.saida) {
        EXPECT_NE(s.texto.find(c.saida), std::string::npos) << s.texto;
    }
    if (c.erros) {
        EXPECT_NE(textoDosErros.find(c.erros), std::string::npos) << textoDosErros;
    } else {
        EXPECT_EQ(textoDosErros, "");
    }
    if (c.ausente) {
        EXPECT_EQ(s.texto.find(c.ausente), std::string::npos) << s.texto;
    }
}

INSTANTIATE_TEST_SUITE_P(Resolvedor, ErroInternoNaFerramenta, ::testing::ValuesIn(NA_FERRAMENTA),
                         [](const ::testing::TestParamInfo<CasoFerramenta>& i) { return std::string(i.param.nome); });

}  // namespace
