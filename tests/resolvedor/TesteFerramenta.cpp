// The command-line tool: exit status and wording for each outcome, and the
// printed moves replayed on the game's piles.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <sstream>

#include "Replay.h"

namespace {

struct Saida {
    int status;
    std::string texto;
};

// Runs the tool through the shell with the given arguments (and standard
// input piped from `entrada` when not null); collects stdout and stderr.
Saida executa(const std::string& argumentos, const char* entrada = nullptr) {
    std::string comando = std::string("'") + FERRAMENTA_RESOLVE + "' " + argumentos + " 2>&1";
    if (entrada) comando = "printf '%s' '" + std::string(entrada) + "' | " + comando;
    Saida s{-1, ""};
    FILE* f = popen(comando.c_str(), "r");
    if (!f) return s;
    char bloco[4096];
    std::size_t n;
    while ((n = std::fread(bloco, 1, sizeof bloco, f)) > 0) s.texto.append(bloco, n);
    int estado = pclose(f);
    s.status = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    return s;
}

struct CasoFerramenta {
    const char* nome;
    const char* argumentos;
    const char* entrada;
    int status;
    const char* esperado;
};
void PrintTo(const CasoFerramenta& c, std::ostream* os) { *os << c.nome; }

const CasoFerramenta CASOS[] = {
    {"SementeResolvida", "--semente 1", nullptr, 0, "solved in "},
    {"MostraADistribuicao", "--semente 1 --mostra --sem-encurtar", nullptr, 0, "\n0:  "},
    {"RelataNosTempoEMemoria", "--semente 3", nullptr, 0, " expanded; time: "},
    {"LimiteDeNosDesiste", "--semente 2 --nos 10", nullptr, 2, "gave up: node limit of 10 reached"},
    {"PrazoCurtoDesiste", "--semente 2 --segundos 0.000000001", nullptr, 2, "gave up: time limit"},
    {"ArquivoInexistente", "/nao/existe.txt", nullptr, 3, "cannot read /nao/existe.txt"},
    {"EntradaMalFormada", "-", "0: Z E\\n", 3, "standard input, line 1, token 2 \"Z\": not a rank"},
    {"SemDistribuicao", "", nullptr, 3, "give either --semente N or a deal file"},
    {"SementeEArquivo", "--semente 1 deal.txt", nullptr, 3, "give either --semente N or a deal file"},
    {"OpcaoDesconhecida", "--rapido", nullptr, 3, "unknown option --rapido"},
    {"SementeNaoNumerica", "--semente dez", nullptr, 3, "--semente needs a whole number"},
    {"NosZero", "--semente 1 --nos 0", nullptr, 3, "--nos needs a whole number of at least 1"},
    {"SegundosNegativos", "--semente 1 --segundos -1", nullptr, 3, "--segundos needs a number of seconds above 0"},
};

class Ferramenta : public ::testing::TestWithParam<CasoFerramenta> {};

TEST_P(Ferramenta, StatusEMensagem) {
    Saida s = executa(GetParam().argumentos, GetParam().entrada);
    EXPECT_EQ(s.status, GetParam().status) << s.texto;
    EXPECT_NE(s.texto.find(GetParam().esperado), std::string::npos) << s.texto;
}

INSTANTIATE_TEST_SUITE_P(Resolvedor, Ferramenta, ::testing::ValuesIn(CASOS),
                         [](const ::testing::TestParamInfo<CasoFerramenta>& i) { return std::string(i.param.nome); });

// The numbers on each printed move line are the move itself: replaying them
// on the dealt piles wins the game.
TEST(FerramentaLances, LinhasImpressasGanhamOJogo) {
    const unsigned semente = 7;
    Saida s = executa("--semente " + std::to_string(semente));
    ASSERT_EQ(s.status, 0) << s.texto;
    std::istringstream linhas(s.texto);
    std::string linha;
    std::vector<Lance> lances;
    std::size_t anunciados = 0;
    while (std::getline(linhas, linha)) {
        if (linha.rfind("solved in ", 0) == 0) anunciados = std::stoul(linha.substr(10));
        std::istringstream campos(linha);
        int numero;
        Lance l;
        if (campos >> numero >> l.tipoOrigem >> l.indiceOrigem >> l.quantidade >> l.tipoDestino >> l.indiceDestino) {
            EXPECT_EQ(numero, static_cast<int>(lances.size()) + 1);
            lances.push_back(l);
        }
    }
    EXPECT_EQ(lances.size(), anunciados);
    Mesa m;
    Carta baralho[NUM_CARTAS];
    criaBaralho(baralho);
    embaralha(baralho, NUM_CARTAS, semente);
    distribui(baralho, m.colunas);
    EXPECT_EQ(falhaDaReproducao(m, lances), "");
}

// A deal file that --mostra printed reads back as the same deal.
TEST(FerramentaLances, DistribuicaoMostradaServeDeEntrada) {
    Saida s = executa("--semente 11 --mostra");
    ASSERT_EQ(s.status, 0) << s.texto;
    std::string deal = s.texto.substr(0, s.texto.find("\n\n") + 1);
    Posicao p;
    std::string erro;
    ASSERT_TRUE(leDistribuicao(deal, p, erro)) << erro;
    EXPECT_EQ(escreveDistribuicao(p), escreveDistribuicao(distribuicaoDaSemente(11)));
}

}  // namespace
