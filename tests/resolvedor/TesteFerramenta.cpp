// The command-line tool: exit status and wording for each outcome, and the
// printed moves replayed on the game's piles.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "Comando.h"
#include "Escolhas.h"
#include "MesaDaCorridaDividida.h"
#include "PalavrasDoJogador.h"
#include "Replay.h"
#include "Temporarios.h"

namespace {

const std::string FERRAMENTA = std::string("'") + FERRAMENTA_RESOLVE + "'";

// Runs the tool through the shell with the given arguments (and standard
// input piped from `entrada` when not null, or from the output of the shell
// command `antes`); collects stdout and stderr.
Saida executa(const std::string& argumentos, const char* entrada = nullptr, const char* antes = nullptr) {
    std::string comando = FERRAMENTA + " " + argumentos + " 2>&1";
    if (entrada) comando = "printf '%s' '" + std::string(entrada) + "' | " + comando;
    if (antes) comando = std::string(antes) + " | " + comando;
    return executaComando(comando);
}

struct CasoFerramenta {
    const char* nome;
    const char* argumentos;
    const char* entrada;
    int status;
    const char* esperado;
    const char* antes = nullptr;  // a shell command whose output is the tool's standard input
};
void PrintTo(const CasoFerramenta& c, std::ostream* os) { *os << c.nome; }

const CasoFerramenta CASOS[] = {
    {"SementeResolvida", "--semente 1", nullptr, 0, "solved in "},
    {"UmLanceNoSingular", "-", nullptr, 0, "solved in 1 move\n",
     "printf '0: K E\\n1:\\n2:\\n3:\\n4:\\n5:\\n6:\\n7: JV  JP\\nF: Q E  K P  K C  K O\\n'"},
    {"MostraADistribuicao", "--semente 1 --mostra --sem-encurtar", nullptr, 0, "\n0:  "},
    {"RelataNosTempoEMemoria", "--semente 3", nullptr, 0, " expanded; time: "},
    {"LimiteDeNosDesiste", "--semente 2 --nos 10", nullptr, 2, "gave up: node limit of 10 reached"},
    {"LimiteDeMemoriaDesiste", "--semente 2 --memoria 1 --nos 200000", nullptr, 2,
     "gave up: memory limit of 1 MB reached"},
    // A search holds more than 1 MB as soon as it starts (its first block of
    // positions), so with --memoria 1 the first restart gives up at once,
    // on its first position, and no other is tried.
    {"MemoriaQueNaoDaParaComecar", "--semente 2 --memoria 1", nullptr, 2,
     "gave up: memory limit of 1 MB reached (a search needs "},
    {"MemoriaQueNaoDaParaComecarUmaPosicao", "--semente 2 --memoria 1", nullptr, 2, "nodes: 1 stored, "},
    {"MemoriaZero", "--semente 1 --memoria 0", nullptr, 3, "--memoria needs a whole number of megabytes"},
    {"MemoriaDemais", "--semente 1 --memoria 65537", nullptr, 3, "--memoria needs a whole number of megabytes"},
    {"PrazoCurtoDesiste", "--semente 2 --segundos 0.000000001", nullptr, 2, "gave up: time limit"},
    {"ArquivoInexistente", "/nao/existe.txt", nullptr, 3, "cannot read /nao/existe.txt"},
    {"EntradaMalFormada", "-", "0: Z E\\n", 3, "standard input, line 1, token 2 \"Z\": not a rank"},
    {"SemDistribuicao", "", nullptr, 3, "give either --semente N or a deal file"},
    {"SementeEArquivo", "--semente 1 deal.txt", nullptr, 3, "give either --semente N or a deal file"},
    {"OpcaoDesconhecida", "--rapido", nullptr, 3, "unknown option --rapido"},
    {"SementeNaoNumerica", "--semente dez", nullptr, 3, "--semente needs a whole number"},
    {"NosZero", "--semente 1 --nos 0", nullptr, 3, "--nos needs a whole number from 1 to 4294967294"},
    {"NosDemais", "--semente 1 --nos 4294967295", nullptr, 3, "--nos needs a whole number from 1 to 4294967294"},
    {"NosMuitoDemais", "--semente 1 --nos 99999999999999999999", nullptr, 3,
     "--nos needs a whole number from 1 to 4294967294"},
    {"NosNoMaximo", "--semente 1 --nos 4294967294", nullptr, 0, "solved in "},
    {"SegundosNegativos", "--semente 1 --segundos -1", nullptr, 3, "--segundos needs a number of seconds above 0"},
    // Numbers are digits only, and each option is given once.
    {"SementeComEspaco", "--semente ' 5'", nullptr, 3, "--semente needs a whole number"},
    {"SementeComMais", "--semente +5", nullptr, 3, "--semente needs a whole number"},
    {"SementeComEspacoAtras", "--semente '5 '", nullptr, 3, "--semente needs a whole number"},
    {"NosComMais", "--semente 1 --nos +10", nullptr, 3, "--nos needs a whole number"},
    {"TarefasComEspaco", "--sementes 1-2 --tarefas ' 2'", nullptr, 3, "--tarefas needs a whole number"},
    {"MemoriaComSinal", "--semente 1 --memoria -0", nullptr, 3, "--memoria needs a whole number"},
    {"SegundosInfinitos", "--semente 1 --segundos inf", nullptr, 3, "--segundos needs a number of seconds"},
    {"SegundosComExpoente", "--semente 1 --segundos 1e3", nullptr, 3, "--segundos needs a number of seconds"},
    {"SegundosComEspaco", "--semente 1 --segundos ' 2'", nullptr, 3, "--segundos needs a number of seconds"},
    {"SegundosComFracao", "--semente 1 --segundos 2.5", nullptr, 0, "solved in "},
    {"SementeDuasVezes", "--semente 5 --semente 6", nullptr, 3, "--semente is given twice; give it once"},
    {"NosDuasVezes", "--semente 5 --nos 10 --nos 20", nullptr, 3, "--nos is given twice; give it once"},
    {"MostraDuasVezes", "--semente 5 --mostra --mostra", nullptr, 3, "--mostra is given twice; give it once"},
    // Line ends of every kind: LF, CRLF and a lone CR (old Mac), even mixed.
    {"FimDeLinhaCR", "-", nullptr, 0, "solved in 1 move\n",
     "printf '0: K E\\r1:\\r2:\\r3:\\r4:\\r5:\\r6:\\r7: JV  JP\\rF: Q E  K P  K C  K O\\r'"},
    {"FimDeLinhaMisturado", "-", nullptr, 0, "solved in 1 move\n",
     "printf '# deal\\r\\n0: K E\\r1:\\n2:\\r\\n3:\\r4:\\n5:\\r6:\\r\\n7: JV  JP\\rF: Q E  K P  K C  K O'"},
    {"FimDeLinhaCRContaAsLinhas", "-", nullptr, 3, "standard input, line 3, token 2 \"Z\": not a rank",
     "printf '# deal\\r0: K E\\r1: Z E\\r'"},
    // Hostile input: nothing larger than a deal can be is read to its end,
    // and a file that is no regular file is named for what it is.
    {"DiretorioComoArquivo", "/", nullptr, 3, "/ is a directory, not a deal file"},
    {"DiretorioNaEntrada", "- < /", nullptr, 3, "standard input is a directory"},
    {"Dispositivo", "/dev/zero", nullptr, 3, "/dev/zero is a device, not a deal file"},
    {"ZerosSemFim", "- < /dev/zero", nullptr, 3, "standard input is larger than 64 kB"},
    {"YesSemFim", "-", nullptr, 3, "standard input is larger than 64 kB", "yes '0: A E'"},
    {"LinhaDe100MB", "-", nullptr, 3, "standard input is larger than 64 kB",
     "head -c 100000000 /dev/zero | tr '\\0' A"},
    {"ArquivoGrande", "/proc/self/exe", nullptr, 3, "/proc/self/exe is larger than 64 kB"},
    {"BytesDeControleCitados", "-", nullptr, 3, "token 2 \"\\x01\\x1b[2J\": not a rank",
     "printf '0: \\001\\033[2J\\n'"},
    {"TokenLongoCortado", "-", "0: AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\\n", 3,
     "token 2 \"AAAAAAAAAAAAAAAAAAAAAAAA...\": not a rank"},
    // Any position, not only a deal: one that can no longer be won says so.
    {"PosicaoPerdida", "-", nullptr, 1, "unwinnable: no sequence of moves wins from this position",
     "printf '0: 9 E  J P  10 E\\n1: 9 P  J E  10 P\\n2: 9 C  J O  10 C\\n3: 9 O  J C  10 O\\n4: JV  Q C\\n"
     "5: JP  Q E\\n6: Q P\\n7: Q O\\nC: K E  K P  K C  K O\\nF: 8 E  8 P  8 C  8 O\\n'"},
    {"PosicaoQuaseGanha", "-", nullptr, 0, "solved in 2 moves",
     "printf '0: K E\\n1:\\n2:\\n3:\\n4:\\n5:\\n6:\\n7: JV  JP\\n"
     "C: -  Q E\\nF: J E  K P  K C  K O\\n'"},
    {"PosicaoComCartaDupla", "-", nullptr, 3,
     "line 10, token 2: the card \"A P\" was already given on line 9 (foundation 1 holds A P to K P)",
     "printf '0:\\n1:\\n2:\\n3:\\n4:\\n5:\\n6:\\n7: JV JP\\nF: K E K P K C K O\\nC: A P\\n'"},
};

class Ferramenta : public ::testing::TestWithParam<CasoFerramenta> {};

TEST_P(Ferramenta, StatusEMensagem) {
    Saida s = executa(GetParam().argumentos, GetParam().entrada, GetParam().antes);
    EXPECT_EQ(s.status, GetParam().status) << s.texto;
    EXPECT_NE(s.texto.find(GetParam().esperado), std::string::npos) << s.texto;
}

INSTANTIATE_TEST_SUITE_P(Resolvedor, Ferramenta, ::testing::ValuesIn(CASOS),
                         [](const ::testing::TestParamInfo<CasoFerramenta>& i) { return std::string(i.param.nome); });

// The numbers on each printed move line are the move itself: replaying them
// on the dealt piles wins the game. The words after them name the cards
// moved and the places counted from 1, the suits by their signs when the
// locale's character set is UTF-8 or when asked, else by letters.
// A table won only through a run laid in part, from a file: every move is
// printed, the split one in words that say which cards go and which stay,
// and the printed moves win.
TEST(FerramentaLances, CorridaDivididaImpressaInteira) {
    Mesa m;
    monta(m, MESA_DA_CORRIDA_DIVIDIDA);
    const Posicao inicio = posicaoDaMesa(m);
    const std::string arquivo = arquivoTemporario("corrida");
    {
        std::ofstream f(arquivo);
        f << escreveDistribuicao(inicio);
    }
    Saida s = executa("--naipes letras '" + arquivo + "'");
    std::remove(arquivo.c_str());
    ASSERT_EQ(s.status, 0) << s.texto;
    std::istringstream linhas(s.texto);
    std::string linha;
    std::vector<Lance> lances;
    std::size_t anunciados = 0;
    bool dividida = false;
    Posicao p = inicio;
    while (std::getline(linhas, linha)) {
        if (linha.rfind("solved in ", 0) == 0) anunciados = std::stoul(linha.substr(10));
        std::istringstream campos(linha);
        int numero;
        Lance l;
        if (!(campos >> numero >> l.tipoOrigem >> l.indiceOrigem >> l.quantidade >> l.tipoDestino >> l.indiceDestino))
            continue;
        dividida = dividida || std::regex_search(linha, std::regex("  8H from column (\\d) to column 1, which then "
                                                                   "holds 30 cards; 7C stay in column \\1$"));
        ASSERT_TRUE(aplicaLance(p, l)) << linha;
        lances.push_back(l);
    }
    EXPECT_GT(anunciados, 1u);
    EXPECT_EQ(lances.size(), anunciados) << s.texto;
    EXPECT_TRUE(dividida) << s.texto;
    Mesa replay;
    monta(replay, MESA_DA_CORRIDA_DIVIDIDA);
    EXPECT_EQ(falhaDaReproducao(replay, lances), "");
}

TEST(FerramentaLances, LinhasImpressasGanhamOJogo) {
    const unsigned semente = 7;
    struct Caso {
        const char* ambiente;
        const char* opcoes;
        Naipes naipes;
    };
    const Caso casos[] = {
        {"LC_ALL=C.UTF-8", "", Naipes::SINAIS},
        {"LC_ALL=C", "", Naipes::LETRAS},
        {"LC_ALL=C.UTF-8", " --naipes letras", Naipes::LETRAS},
        {"LC_ALL=C", " --naipes sinais", Naipes::SINAIS},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.ambiente) + c.opcoes);
        Saida s = executaComando(std::string(c.ambiente) + " " + FERRAMENTA + " --semente " + std::to_string(semente) +
                                 c.opcoes + " 2>&1");
        ASSERT_EQ(s.status, 0) << s.texto;
        std::istringstream linhas(s.texto);
        std::string linha;
        std::vector<Lance> lances;
        std::size_t anunciados = 0;
        Posicao p = distribuicaoDaSemente(semente);
        while (std::getline(linhas, linha)) {
            if (linha.rfind("solved in ", 0) == 0) anunciados = std::stoul(linha.substr(10));
            std::istringstream campos(linha);
            int numero;
            Lance l;
            if (campos >> numero >> l.tipoOrigem >> l.indiceOrigem >> l.quantidade >> l.tipoDestino >>
                l.indiceDestino) {
                EXPECT_EQ(numero, static_cast<int>(lances.size()) + 1);
                std::string palavras;
                std::getline(campos, palavras);
                EXPECT_EQ(palavras, "  " + lanceParaOJogador(p, l, c.naipes));
                ASSERT_TRUE(aplicaLance(p, l)) << linha;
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

// Output that cannot be written is an error, whatever the mode: the message
// goes to standard error (kept here through descriptor 3) and the status
// is 3, not 0 with the solution lost.
struct CasoSaidaPerdida {
    const char* nome;
    const char* argumentos;
    const char* redirecao;
};
void PrintTo(const CasoSaidaPerdida& c, std::ostream* os) { *os << c.nome; }

const CasoSaidaPerdida SAIDAS_PERDIDAS[] = {
    {"SolucaoNoDiscoCheio", "--semente 1", ">/dev/full"}, {"SolucaoComSaidaFechada", "--semente 1", ">&-"},
    {"LoteNoDiscoCheio", "--sementes 1-2", ">/dev/full"}, {"LoteComSaidaFechada", "--sementes 1-2", ">&-"},
    {"AjudaNoDiscoCheio", "--ajuda", ">/dev/full"},
};

class SaidaPerdida : public ::testing::TestWithParam<CasoSaidaPerdida> {};

TEST_P(SaidaPerdida, StatusTresEMensagem) {
    Saida s = executaComando("{ " + FERRAMENTA + " " + GetParam().argumentos + " 2>&3 " + GetParam().redirecao +
                             "; echo \"status $?\" >&3; } 3>&1");
    EXPECT_NE(s.texto.find("paciencia-resolve: cannot write the output: "), std::string::npos) << s.texto;
    EXPECT_NE(s.texto.find("status 3\n"), std::string::npos) << s.texto;
    // The system's reason, whatever the mode: not a bare "write error".
    EXPECT_NE(s.texto.find(std::string(GetParam().redirecao) == ">/dev/full" ? ": No space left on device\n"
                                                                             : ": Bad file descriptor\n"),
              std::string::npos)
        << s.texto;
}

INSTANTIATE_TEST_SUITE_P(Resolvedor, SaidaPerdida, ::testing::ValuesIn(SAIDAS_PERDIDAS),
                         [](const ::testing::TestParamInfo<CasoSaidaPerdida>& i) { return std::string(i.param.nome); });

// --janela refusals that need no game: its options, the card images and the
// X display are checked in turn, each named.
TEST(FerramentaJanela, RecusasAntesDeLerAJanela) {
    struct Caso {
        const char* comando;  // run with the tool's path appended, then its arguments
        const char* esperado;
    };
    const std::string cartas = " --cartas '" DIR_CARTAS_GERADAS "'";
    const Caso casos[] = {
        {" --todos --semente 1", "--todos and --cartas go with --janela"},
        {" --janela --semente 1", "give either --semente N or a deal file"},
        {" --janela --cartas /nao/existe", "--cartas /nao/existe is not a directory"},
        {" --janela --cartas /dev/null", "--cartas /dev/null is not a directory"},
        {" --janela --cartas /tmp", "cannot read the card image /tmp/E1.bmp"},
    };
    for (const Caso& c : casos) {
        Saida s = executaComando(FERRAMENTA + c.comando + " 2>&1");
        EXPECT_EQ(s.status, 3) << c.comando << ": " << s.texto;
        EXPECT_NE(s.texto.find(c.esperado), std::string::npos) << c.comando << ": " << s.texto;
    }
    if (std::string(DIR_CARTAS_GERADAS).empty()) GTEST_SKIP() << "built without the card images";
    Saida semDisplay = executaComando("DISPLAY= " + FERRAMENTA + " --janela" + cartas + " 2>&1");
    EXPECT_EQ(semDisplay.status, 3) << semDisplay.texto;
    EXPECT_NE(semDisplay.texto.find("cannot open the X display (DISPLAY is not set)"), std::string::npos)
        << semDisplay.texto;
    Saida displayAusente = executaComando("DISPLAY=:9999 " + FERRAMENTA + " --janela" + cartas + " 2>&1");
    EXPECT_EQ(displayAusente.status, 3) << displayAusente.texto;
    EXPECT_NE(displayAusente.texto.find("cannot open the X display :9999"), std::string::npos) << displayAusente.texto;
}

// The batch's progress line goes to standard error only when it is a
// terminal: under script(1) it is one. script copies its standard input to
// that terminal, so it gets none: it would eat whatever the test was given.
TEST(FerramentaLote, ProgressoNumTerminal) {
    Saida s = executaComando("script -qec \"" + FERRAMENTA +
                             " --sementes 1-3 --sem-encurtar >/dev/null\" /dev/null </dev/null");
    EXPECT_EQ(s.status, 0) << s.texto;
    EXPECT_NE(s.texto.find("\r3 of 3 deals, 3 solved, 0 unwinnable, 0 given up"), std::string::npos) << s.texto;
}

// What a terminal shows of the bytes written to it: a carriage return goes
// back to the line's start, later characters overwrite earlier ones, and
// trailing blanks do not show.
std::vector<std::string> telaDoTerminal(const std::string& bytes) {
    std::vector<std::string> telas(1);
    std::size_t coluna = 0;
    for (char c : bytes) {
        if (c == '\r') {
            coluna = 0;
        } else if (c == '\n') {
            telas.emplace_back();
            coluna = 0;
        } else {
            std::string& linha = telas.back();
            if (coluna < linha.size()) linha[coluna] = c;
            else linha += c;
            ++coluna;
        }
    }
    for (std::string& linha : telas) linha.erase(linha.find_last_not_of(' ') + 1);
    if (telas.back().empty()) telas.pop_back();
    return telas;
}

// With standard output and standard error on one terminal, each CSV line
// shows alone on its line: the progress line is wiped before it and drawn
// again after it, and the last one stays above the summary.
TEST(FerramentaLote, LinhasDoLoteNaoCaemAtrasDoProgresso) {
    Saida s = executaComando("script -qec \"" + FERRAMENTA +
                             " --sementes 1-5 --tarefas 2 --sem-encurtar\" /dev/null </dev/null");
    ASSERT_EQ(s.status, 0) << s.texto;
    std::vector<std::string> tela = telaDoTerminal(s.texto);
    ASSERT_EQ(tela.size(), 9u) << s.texto;
    EXPECT_EQ(tela[0], "seed,outcome,moves,positions,ms,peak_kb");
    const std::regex linhaCsv("[0-9]+,solved,[0-9]+,[0-9]+,[0-9.]+,[0-9]+");
    for (int k = 1; k <= 5; ++k) {
        EXPECT_TRUE(std::regex_match(tela[k], linhaCsv)) << "line " << k + 1 << " shows \"" << tela[k] << "\"";
        EXPECT_EQ(tela[k].rfind(std::to_string(k) + ",", 0), 0u) << tela[k];
    }
    EXPECT_EQ(tela[6], "5 of 5 deals, 5 solved, 0 unwinnable, 0 given up, 0 internal errors");
    EXPECT_EQ(tela[7], "# 5 deals: 5 solved, 0 unwinnable, 0 given up, 0 internal errors; 2 workers");
    EXPECT_EQ(tela[8].rfind("# search time: ", 0), 0u) << tela[8];
}

// Standard output on the terminal by another name (/dev/tty, the same
// terminal as standard error's pts): the CSV lines still land on lines of
// their own, never behind the progress line.
TEST(FerramentaLote, LinhasDoLoteNoMesmoTerminalPorOutroNome) {
    Saida s = executaComando("script -qec \"" + FERRAMENTA +
                             " --sementes 1-5 --sem-encurtar >/dev/tty\" /dev/null </dev/null");
    ASSERT_EQ(s.status, 0) << s.texto;
    std::vector<std::string> tela = telaDoTerminal(s.texto);
    ASSERT_EQ(tela.size(), 9u) << s.texto;
    const std::regex linhaCsv("[0-9]+,solved,[0-9]+,[0-9]+,[0-9.]+,[0-9]+");
    for (int k = 1; k <= 5; ++k)
        EXPECT_TRUE(std::regex_match(tela[k], linhaCsv)) << "line " << k + 1 << " shows \"" << tela[k] << "\"";
}

// A batch ended by a signal leaves no progress line behind on the
// terminal, and ends by that signal: the signal comes once the batch has
// written a few lines, so its progress line is drawn.
TEST(FerramentaLote, ProgressoApagadoAoSinal) {
    for (const char* sinal : {"INT", "TERM", "HUP"}) {
        SCOPED_TRACE(sinal);
        PastaTemporaria pasta("sinal");
        const std::string csv = pasta.caminho() + "/lote.csv";
        std::ofstream(csv).close();
        // Inside script's double quotes: each $ escaped for the shell that runs script.
        const std::string dentro = "( until [ \\$(wc -l < " + csv + ") -ge 5 ]; do sleep 0.05; done; kill -" + sinal +
                                   " \\$\\$ ) & exec " + std::string(FERRAMENTA_RESOLVE) +
                                   " --sementes 1-1000000 --sem-encurtar >" + csv;
        Saida s = executaComando("script -qec \"sh -c '" + dentro + "'; echo fim \\$?\" /dev/null </dev/null");
        // The line was drawn, and wiped: it shows on no line of the screen.
        EXPECT_NE(s.texto.find(" deals, "), std::string::npos) << s.texto;
        std::vector<std::string> tela = telaDoTerminal(s.texto);
        ASSERT_FALSE(tela.empty()) << s.texto;
        for (const std::string& linha : tela) EXPECT_EQ(linha.find("deals"), std::string::npos) << s.texto;
        const int numero = std::string(sinal) == "INT" ? 2 : std::string(sinal) == "TERM" ? 15 : 1;
        EXPECT_EQ(tela.back(), "fim " + std::to_string(128 + numero)) << s.texto;
    }
}

// A FIFO given as the deal file is refused at once: the tool neither waits
// for a writer nor reads one without end.
TEST(FerramentaEntrada, FifoRecusadoSemEsperar) {
    PastaTemporaria pasta("fifo");
    const std::string fifo = pasta.caminho() + "/deal";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    Saida comPrazo = executaComando("timeout 20 " + FERRAMENTA + " '" + fifo + "' 2>&1");
    EXPECT_EQ(comPrazo.status, 3) << comPrazo.texto;
    EXPECT_NE(comPrazo.texto.find(fifo + " is a FIFO, not a deal file"), std::string::npos) << comPrazo.texto;
}

// A deal file of exactly 64 kB is read whole, as a file and on standard
// input; one byte more is refused. The deal is seed 1's, as the tool shows
// it, with a comment line making up the size.
TEST(FerramentaEntrada, LimiteDe64kBExato) {
    const Saida mostrada = executa("--semente 1 --mostra --sem-encurtar");
    const std::size_t fim = mostrada.texto.find("\n\n");
    ASSERT_NE(fim, std::string::npos) << mostrada.texto;
    const std::string deal = mostrada.texto.substr(0, fim + 1);
    PastaTemporaria pasta("limite");
    for (std::size_t bytes : {std::size_t(65536), std::size_t(65537)}) {
        const std::string arquivo = pasta.caminho() + "/deal-" + std::to_string(bytes);
        {
            std::ofstream f(arquivo, std::ios::binary);
            f << deal << "# " << std::string(bytes - deal.size() - 3, '.') << "\n";
        }
        ASSERT_EQ(std::filesystem::file_size(arquivo), bytes);
        for (const std::string& como : {"'" + arquivo + "'", "- < '" + arquivo + "'"}) {
            const Saida s = executa(como);
            SCOPED_TRACE(std::to_string(bytes) + " bytes given as " + como);
            if (bytes == 65536) {
                EXPECT_EQ(s.status, 0) << s.texto;
                EXPECT_NE(s.texto.find("solved in "), std::string::npos) << s.texto;
            } else {
                EXPECT_EQ(s.status, 3) << s.texto;
                EXPECT_NE(s.texto.find(" is larger than 64 kB"), std::string::npos) << s.texto;
            }
        }
    }
}

// The tool under an address-space limit of `kb` kB (unused under the
// sanitizers, which cannot run with one).
[[maybe_unused]] Saida comEspaco(long kb, const std::string& argumentos) {
    return executaComando("ulimit -v " + std::to_string(kb) + "; exec " + FERRAMENTA + " " + argumentos + " 2>&1");
}

// Running out of address space in the search ends as a search given up,
// with a message, not as an abort. The room the tool needs to start and
// store one position depends on the machine's libraries, so it is found
// first. Deal 74978 needs some restarts of 20 000 positions, whose
// transposition table alone grows past 256 kB more than that. The sanitizers reserve far more address space than any
// such limit, so there the case cannot be made.
TEST(FerramentaMemoria, SemMemoriaDesiste) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "an address-space limit cannot be set under AddressSanitizer";
#else
    const std::string umaPosicao = "--semente 74978 --nos 1 --sem-encurtar";
    long cabe = 1L << 20, naoCabe = 1024;
    ASSERT_EQ(comEspaco(cabe, umaPosicao).status, 2);
    while (cabe - naoCabe > 64) {
        long meio = (cabe + naoCabe) / 2;
        (comEspaco(meio, umaPosicao).status == 2 ? cabe : naoCabe) = meio;
    }
    Saida s = comEspaco(cabe + 256, "--semente 74978 --sem-encurtar");
    EXPECT_EQ(s.status, 2) << s.texto;
    EXPECT_NE(s.texto.find("gave up: out of memory"), std::string::npos) << s.texto;
    EXPECT_NE(s.texto.find("paciencia-resolve: out of memory"), std::string::npos) << s.texto;
    EXPECT_EQ(comEspaco(cabe + 65536, "--semente 74978 --sem-encurtar").status, 0);
#endif
}

}  // namespace
