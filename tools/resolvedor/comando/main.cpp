// paciencia-resolve: tells whether a deal or a game in progress can be won
// and prints the moves.
//
//   paciencia-resolve [--semente N | ARQUIVO | -] [--mostra] [--nos N]
//                     [--memoria MB] [--segundos S] [--sem-encurtar]
//   paciencia-resolve --sementes A-B [--tarefas N] [limits]
//   paciencia-resolve --janela [--todos] [--cartas DIR] [--mostra] [limits]
//   paciencia-resolve --imagem FILE.png [the same options as --janela]
//   (any of them with --naipes sinais|letras)
//
// Exit status: 0 solved, 1 proved unwinnable, 2 gave up at a limit (or out
// of memory), 3 bad command line, bad input, unreadable window, output
// that could not be written, or an internal error.

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <set>
#include <sstream>
#include <string>

#include "Dica.h"
#include "Entrada.h"
#include "Janela.h"
#include "LeituraDaImagem.h"
#include "Lote.h"
#include "NaipesDoTerminal.h"
#include "Pedacos.h"
#include "Plural.h"
#include "Resolvedor.h"
#include "Sistema.h"
#include "Versao.h"

namespace {

const int SAIDA_RESOLVIDO = 0;
const int SAIDA_SEM_SOLUCAO = 1;
const int SAIDA_DESISTIU = 2;
// Far more than any deal has needed, and small enough that the byte count
// cannot overflow.
const std::int64_t MAX_MEMORIA_MB = 65536;
// The search numbers its positions in 32 bits, one number kept for none.
const std::int64_t MAX_NOS = 4294967294;

const int SAIDA_ERRO = 3;

const char* const USO =
    "usage: paciencia-resolve [--semente N | ARQUIVO | -] [options]\n"
    "       paciencia-resolve --sementes A-B [--tarefas N] [options]\n"
    "       paciencia-resolve --janela [--todos] [--cartas DIR] [options]\n"
    "       paciencia-resolve --imagem FILE.png [--todos] [--cartas DIR] [options]\n"
    "  --semente N     solve the deal the game makes from seed N (0 to 4294967295)\n"
    "  ARQUIVO         read the deal or position from a file ('-' for standard input)\n"
    "  --sementes A-B  solve the deals of seeds A to B, one CSV line each\n"
    "  --tarefas N     with --sementes: N workers at once (1 to 64, default 1)\n"
    "  --baralho B     with --semente or --sementes: deal as the game built with the\n"
    "                  C library B does (glibc: Linux, msvcrt: Windows), not this one\n"
    "  --janela        read the game shown in its window and give the next move\n"
    "  --imagem FILE   read the game from a PNG picture of its window, as --janela\n"
    "  --todos         with --janela or --imagem: every move to the end, not only the next\n"
    "  --cartas DIR    with --janela or --imagem: the game's card images (default ./Cartas,\n"
    "                  then the installed ones)\n"
    "  --mostra        print the deal or position before the moves\n"
    "  --naipes sinais|letras  name suits by their signs or by letters S C H D\n"
    "                  (default: signs when the locale's character set is UTF-8)\n"
    "  --nos N         give up after storing N positions (default 3000000)\n"
    "  --memoria MB    let the search hold at most MB megabytes (default 48)\n"
    "  --segundos S    give up after S seconds (default 30)\n"
    "  --sem-encurtar  skip the pass that shortens the solution\n"
    "  -h, --help      print this help and exit (also --ajuda)\n"
    "  --version       print the version and exit\n"
    "exit status: 0 solved, 1 proved unwinnable, 2 gave up (a limit or out of memory),\n"
    "3 bad command line, bad input, unreadable window, output that could not be written,\n"
    "or an internal error\n";

int falha(const std::string& mensagem) {
    std::cerr << "paciencia-resolve: " << mensagem << "\n";
    return SAIDA_ERRO;
}

// Only digits (strtoll alone would also take leading blanks and a sign),
// read in 64 bits: Windows' long has 32, and seeds and position counts go
// past 2^31.
bool leInteiro(const char* texto, std::int64_t minimo, std::int64_t& valor) {
    if (!soDigitos(texto)) return false;
    errno = 0;
    const long long v = std::strtoll(texto, nullptr, 10);
    if (errno != 0 || v < minimo) return false;
    valor = v;
    return true;
}

// Digits, with a fraction after a point if any ("2", "0.5").
bool leReal(const char* texto, double& valor) {
    const std::string t = texto;
    const std::size_t ponto = t.find('.');
    if (!soDigitos(t.substr(0, ponto)) || (ponto != std::string::npos && !soDigitos(t.substr(ponto + 1)))) return false;
    errno = 0;
    const double v = std::strtod(texto, nullptr);
    if (errno != 0 || !(v > 0)) return false;
    valor = v;
    return true;
}

double megabytes(double bytes) { return bytes / (1024.0 * 1024.0); }

// What the command line asks for.
struct Pedido {
    bool comSemente = false, mostra = false, janela = false, todos = false, comTarefas = false, comBaralho = false;
    bool dica = false;  // a hint for a game shown: --janela or --imagem
    Baralho baralho = Baralho::DO_SISTEMA;
    std::int64_t semente = 0;
    std::int64_t tarefas = 1;
    std::string arquivo, sementes, cartas, imagem;
    Limites limites;
    Naipes naipes = naipesDoTerminal();
};

// Reads the options into a request; a non-negative return is the exit status
// to end with at once (help, or a refusal already reported).
int lePedido(int argc, char** argv, Pedido& p) {
    std::set<std::string> dadas;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // The argument after an option, or null when there is none.
        auto valor = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        // An option given twice is a slip either way: which one was meant?
        if (a.size() > 2 && a.compare(0, 2, "--") == 0 && !dadas.insert(a).second)
            return falha(a + " is given twice; give it once");
        if (a == "--ajuda" || a == "-h" || a == "--help") {
            std::cout << USO;
            return SAIDA_RESOLVIDO;
        }
        if (a == "--version") {
            std::cout << textoDaVersao();
            return SAIDA_RESOLVIDO;
        }
        if (a == "--semente") {
            const char* v = valor();
            if (!v || !leInteiro(v, 0, p.semente) || p.semente > 0xffffffff)
                return falha("--semente needs a whole number from 0 to 4294967295");
            p.comSemente = true;
        } else if (a == "--sementes") {
            const char* v = valor();
            Sementes s;
            std::string erro;
            if (!leSementes(v ? v : "", s, erro)) return falha(erro);
            p.sementes = v;
        } else if (a == "--tarefas") {
            const char* v = valor();
            if (!v || !leInteiro(v, 1, p.tarefas) || p.tarefas > MAX_TAREFAS)
                return falha("--tarefas needs a whole number from 1 to " + std::to_string(MAX_TAREFAS));
            p.comTarefas = true;
        } else if (a == "--baralho") {
            const char* v = valor();
            if (!v || !leBaralho(v, p.baralho)) return falha("--baralho needs glibc or msvcrt");
            p.comBaralho = true;
        } else if (a == "--nos") {
            const char* v = valor();
            if (!v || !leInteiro(v, 1, p.limites.maxNos) || p.limites.maxNos > MAX_NOS)
                return falha("--nos needs a whole number from 1 to " + std::to_string(MAX_NOS));
        } else if (a == "--memoria") {
            const char* v = valor();
            std::int64_t mb = 0;
            if (!v || !leInteiro(v, 1, mb) || mb > MAX_MEMORIA_MB)
                return falha("--memoria needs a whole number of megabytes from 1 to " + std::to_string(MAX_MEMORIA_MB));
            p.limites.maxMemoria = static_cast<std::size_t>(mb) << 20;
        } else if (a == "--segundos") {
            const char* v = valor();
            if (!v || !leReal(v, p.limites.maxSegundos)) return falha("--segundos needs a number of seconds above 0");
        } else if (a == "--cartas") {
            const char* v = valor();
            if (!v || !*v) return falha("--cartas needs a directory");
            p.cartas = v;
        } else if (a == "--naipes") {
            const std::string v = i + 1 < argc ? argv[++i] : "";
            if (v != "sinais" && v != "letras") return falha("--naipes needs sinais or letras");
            p.naipes = v == "sinais" ? Naipes::SINAIS : Naipes::LETRAS;
        } else if (a == "--imagem") {
            const char* v = valor();
            if (!v || !*v) return falha("--imagem needs a PNG file");
            p.imagem = v;
        } else if (a == "--mostra") {
            p.mostra = true;
        } else if (a == "--janela") {
            p.janela = true;
        } else if (a == "--todos") {
            p.todos = true;
        } else if (a == "--sem-encurtar") {
            p.limites.encurta = false;
        } else if (a.size() > 1 && a[0] == '-') {
            return falha("unknown option " + a + "\n" + USO);
        } else if (!p.arquivo.empty()) {
            return falha("only one deal file can be given\n" + std::string(USO));
        } else {
            p.arquivo = a;
        }
    }
    const int fontes = p.comSemente + !p.arquivo.empty() + !p.sementes.empty() + p.janela + !p.imagem.empty();
    if (fontes != 1)
        return falha("give either --semente N or a deal file (or --sementes A-B, --janela or --imagem)\n" +
                     std::string(USO));
    // A picture is read as the window is, and answered the same way.
    p.dica = p.janela || !p.imagem.empty();
    if (p.comTarefas && p.sementes.empty()) return falha("--tarefas goes with --sementes");
    if (p.comBaralho && !p.comSemente && p.sementes.empty())
        return falha("--baralho goes with --semente or --sementes");
    if (p.mostra && !p.sementes.empty()) return falha("--mostra does not go with --sementes");
    if ((p.todos || !p.cartas.empty()) && !p.dica) return falha("--todos and --cartas go with --janela or --imagem");
    return -1;
}

// Searches and reports, allowing for cards chosen in the window. Running out
// of memory is a limit like the others: the position may still be winnable.
int resolveEImprime(const Posicao& posicao, const Escolha& escolha, const Pedido& p) {
    Dica dica;
    Resultado r;
    bool semMemoria = false;
    // A hint keeps its way for the next one in the user's cache.
    MemoriaEmArquivo memoriaDaDica(arquivoDaMemoriaDaDica());
    try {
        dica = calculaDica(posicao, escolha, p.limites, p.dica ? &memoriaDaDica : nullptr);
        r = dica.resultado;
    } catch (const std::bad_alloc&) {
        r = Resultado();
        r.desfecho = Desfecho::DESISTIU;
        r.motivo = "out of memory";
        semMemoria = true;
        std::cerr << "paciencia-resolve: out of memory during the search\n";
    }
    if (!dica.erroDaMemoria.empty())
        std::cerr << "paciencia-resolve: warning: the next hint may not keep this one's way: " << dica.erroDaMemoria
                  << "\n";
    int saida = SAIDA_DESISTIU;
    switch (r.desfecho) {
        case Desfecho::RESOLVIDO:
            if (p.dica) {
                std::cout << textoDaDica(dica, escolha, p.todos, p.naipes);
            } else {
                std::cout << "solved in " << contagem(r.lances.size(), "move");
                if (r.lancesSemEncurtar != r.lances.size())
                    std::cout << " (" << r.lancesSemEncurtar << " before shortening)";
                std::cout << "\n" << linhasDosLances(dica.tabelas, r.lances, r.lances.size(), p.naipes);
            }
            saida = SAIDA_RESOLVIDO;
            break;
        case Desfecho::SEM_SOLUCAO:
            std::cout << fraseDoDesfecho(r.desfecho, r.motivo, p.dica) << "\n";
            saida = SAIDA_SEM_SOLUCAO;
            break;
        case Desfecho::DESISTIU:
            std::cout << fraseDoDesfecho(r.desfecho, r.motivo, p.dica) << "\n";
            saida = SAIDA_DESISTIU;
            break;
        case Desfecho::POSICAO_INVALIDA:
            return falha("the position is not a valid table: " + r.motivo);
        case Desfecho::ERRO_INTERNO:
            return falha(r.motivo);
    }
    char resumo[200];
    if (semMemoria)
        std::snprintf(resumo, sizeof resumo, "peak memory: %.1f MB resident\n", megabytes(residenciaMaxima()));
    else
        std::snprintf(resumo, sizeof resumo,
                      "nodes: %" PRId64 " stored, %" PRId64
                      " expanded; time: %.3f s; peak memory: %.1f MB in the search, %.1f MB "
                      "resident\n",
                      r.nos, r.expandidos, r.segundos, megabytes(static_cast<double>(r.memoriaPico)),
                      megabytes(residenciaMaxima()));
    std::cout << resumo;
    return saida;
}

// Standard output gathered while the answer is made, and written at once
// by terminaSaida, which then knows why it was lost (a write that fails
// inside the C library's buffering leaves no reason behind). On an early
// way out (an error reported), what was gathered is written as it stands.
class SaidaJunta {
public:
    SaidaJunta() : antes(std::cout.rdbuf(junta.rdbuf())) {}
    ~SaidaJunta() {
        if (!antes) return;
        std::cout.rdbuf(antes);
        std::cout << junta.str();
    }
    // The output gathered; standard output is itself again.
    std::string solta() {
        std::cout.rdbuf(antes);
        antes = nullptr;
        return junta.str();
    }

private:
    std::ostringstream junta;
    std::streambuf* antes;
};

int executa(int argc, char** argv) {
    Pedido p;
    int saida = lePedido(argc, argv, p);
    std::string erro;
    if (saida >= 0) {
        if (!terminaSaida(erro)) return falha(erro);
        return saida;
    }
    if (!p.sementes.empty()) {
        Sementes s;
        leSementes(p.sementes, s, erro);
        s.baralho = p.baralho;
        saida = resolveLote(s, static_cast<int>(p.tarefas), p.limites, erro);
        if (saida == SAIDA_ERRO) return falha(erro);
        return saida;
    }

    SaidaJunta junta;
    Posicao posicao;
    Escolha escolha;
    if (p.comSemente) {
        posicao = distribuicaoDaSemente(static_cast<std::uint32_t>(p.semente), p.baralho);
    } else if (p.janela) {
        if (!posicaoDaJanela(p.cartas, posicao, escolha, erro)) return falha(erro);
    } else if (!p.imagem.empty()) {
        if (!posicaoDaImagem(p.imagem, p.cartas, posicao, escolha, erro)) return falha(erro);
    } else {
        std::string texto;
        if (!leEntrada(p.arquivo, texto, erro)) return falha(erro);
        if (!leDistribuicao(texto, posicao, erro))
            return falha((p.arquivo == "-" ? std::string("standard input") : p.arquivo) + ", " + erro);
    }
    if (p.mostra) std::cout << escreveDistribuicao(posicao) << "\n";
    saida = resolveEImprime(posicao, escolha, p);
    if (!terminaSaida(erro, junta.solta())) return falha(erro);
    return saida;
}

}  // namespace

int main(int argc, char** argv) {
    monteEmPaginasGrandes();
    try {
        return executa(argc, argv);
    } catch (const std::bad_alloc&) {
        std::cerr << "paciencia-resolve: out of memory\n";
        return SAIDA_DESISTIU;
    }
}
