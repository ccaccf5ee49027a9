// paciencia-resolve: tells whether a deal can be won and prints the moves.
//
//   paciencia-resolve [--semente N | ARQUIVO | -] [--mostra] [--nos N]
//                     [--segundos S] [--sem-encurtar]
//
// Exit status: 0 solved, 1 proved unwinnable, 2 gave up at a limit,
// 3 bad command line or bad deal.

#include <sys/resource.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "Resolvedor.h"

namespace {

// Exit statuses, in the order the usage text lists them; a script can tell a proved unwinnable
// deal (1) from a search that only ran out of nodes or time (2).
const int SAIDA_RESOLVIDO = 0;
const int SAIDA_SEM_SOLUCAO = 1;
const int SAIDA_DESISTIU = 2;
const int SAIDA_ERRO = 3;

const char* const USO =
    "usage: paciencia-resolve [--semente N | ARQUIVO | -] [options]\n"
    "  --semente N     solve the deal the game makes from seed N\n"
    "  ARQUIVO         read the deal from a file ('-' for standard input)\n"
    "  --mostra        print the deal before the moves\n"
    "  --nos N         keep at most N positions in memory (default 3000000)\n"
    "  --segundos S    give up after S seconds (default 30)\n"
    "  --sem-encurtar  skip the pass that shortens the solution\n"
    "exit status: 0 solved, 1 proved unwinnable, 2 gave up at a limit, 3 bad input\n";

// Prints to standard error with the program's prefix and returns the bad-input status, so each
// caller can end main with `return falha(...)`.
int falha(const std::string& mensagem) {
    std::cerr << "paciencia-resolve: " << mensagem << "\n";
    return SAIDA_ERRO;
}

// Accepts only a whole base-10 number with nothing after it, that fits a long (errno catches
// overflow) and is at least minimo; "12x", "" and "-1" with minimo 0 all fail, and valor keeps its
// old value on failure.
bool leInteiro(const char* texto, long minimo, long& valor) {
    char* fim;
    errno = 0;
    long v = std::strtol(texto, &fim, 10);
    if (errno != 0 || fim == texto || *fim != '\0' || v < minimo) return false;
    valor = v;
    return true;
}

// `!(v > 0)` rejects zero, negatives and NaN alike, since NaN compares false.
bool leReal(const char* texto, double& valor) {
    char* fim;
    errno = 0;
    double v = std::strtod(texto, &fim);
    if (errno != 0 || fim == texto || *fim != '\0' || !(v > 0)) return false;
    valor = v;
    return true;
}

double megabytes(double bytes) { return bytes / (1024.0 * 1024.0); }

// The largest resident size of this process so far, in bytes.
double residenciaMaxima() {
    struct rusage uso;
    if (getrusage(RUSAGE_SELF, &uso) != 0) return 0;
    // ru_maxrss is taken as kilobytes, as Linux reports it; a failed getrusage yields 0, which
    // prints as 0.0 MB.
    return uso.ru_maxrss * 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
    bool comSemente = false, mostra = false;
    long semente = 0;
    std::string arquivo;
    Limites limites;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // The argument after an option, or null when there is none.
        auto valor = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--ajuda" || a == "-h" || a == "--help") {
            std::cout << USO;
            return SAIDA_RESOLVIDO;
        } else if (a == "--semente") {
            const char* v = valor();
            // The upper bound keeps the seed within 32 bits, so the cast to unsigned before
            // dealing keeps its value.
            if (!v || !leInteiro(v, 0, semente) || semente > 0xffffffffL)
                return falha("--semente needs a whole number from 0 to 4294967295");
            comSemente = true;
        } else if (a == "--nos") {
            const char* v = valor();
            if (!v || !leInteiro(v, 1, limites.maxNos)) return falha("--nos needs a whole number of at least 1");
        } else if (a == "--segundos") {
            const char* v = valor();
            if (!v || !leReal(v, limites.maxSegundos)) return falha("--segundos needs a number of seconds above 0");
        } else if (a == "--mostra") {
            mostra = true;
        } else if (a == "--sem-encurtar") {
            limites.encurta = false;
        } else if (a.size() > 1 && a[0] == '-') {
            return falha("unknown option " + a + "\n" + USO);
        } else if (!arquivo.empty()) {
            return falha("only one deal file can be given\n" + std::string(USO));
        } else {
            arquivo = a;
        }
    }
    // True both when a seed and a file were given and when neither was: exactly one source of the
    // deal is required.
    if (comSemente == !arquivo.empty()) return falha("give either --semente N or a deal file\n" + std::string(USO));

    Posicao posicao;
    if (comSemente) {
        posicao = distribuicaoDaSemente(static_cast<unsigned>(semente));
    } else {
        std::stringstream texto;
        if (arquivo == "-") {
            // The whole input is read before parsing, so leDistribuicao sees the deal as one
            // string whether it came from a file or a pipe.
            texto << std::cin.rdbuf();
        } else {
            std::ifstream entrada(arquivo);
            // errno here is whatever the failed open left behind.
            if (!entrada) return falha("cannot read " + arquivo + ": " + std::strerror(errno));
            texto << entrada.rdbuf();
        }
        std::string erro;
        if (!leDistribuicao(texto.str(), posicao, erro))
            return falha((arquivo == "-" ? std::string("standard input") : arquivo) + ", " + erro);
    }
    if (mostra) std::cout << escreveDistribuicao(posicao) << "\n";

    Resultado r = resolve(posicao, limites);
    // Every case of the switch but POSICAO_INVALIDA sets saida; that case returns at once, with no
    // summary.
    int saida = SAIDA_DESISTIU;
    switch (r.desfecho) {
        case Desfecho::RESOLVIDO:
            std::cout << "solved in " << r.lances.size() << " moves";
            // The count before shortening is shown only when the shortening pass changed the
            // length, so with --sem-encurtar it never shows.
            if (r.lancesSemEncurtar != r.lances.size()) std::cout << " (" << r.lancesSemEncurtar << " before shortening)";
            std::cout << "\n";
            for (std::size_t k = 0; k < r.lances.size(); ++k) {
                const Lance& l = r.lances[k];
                char linha[160];
                // Each line gives the one-based move number, then the five move fields as plain
                // numbers for other tools, then the readable description; a description too long
                // for the 160-byte buffer is cut short by snprintf.
                std::snprintf(linha, sizeof linha, "%4zu  %d %d %d %d %d  %s\n", k + 1, l.tipoOrigem, l.indiceOrigem,
                              l.quantidade, l.tipoDestino, l.indiceDestino, descreveLance(l).c_str());
                std::cout << linha;
            }
            saida = SAIDA_RESOLVIDO;
            break;
        case Desfecho::SEM_SOLUCAO:
            std::cout << "unwinnable: no sequence of moves wins this deal (" << r.motivo << ")\n";
            saida = SAIDA_SEM_SOLUCAO;
            break;
        case Desfecho::DESISTIU:
            std::cout << "gave up: " << r.motivo << " before a solution was found; the deal may still be winnable\n";
            saida = SAIDA_DESISTIU;
            break;
        case Desfecho::POSICAO_INVALIDA:
            return falha("the position is not a valid table: " + r.motivo);
    }
    // The summary prints for solved, unwinnable and gave-up results alike, after the moves or the
    // verdict.
    char resumo[200];
    std::snprintf(resumo, sizeof resumo,
                  "nodes: %ld stored, %ld expanded; time: %.3f s; peak memory: %.1f MB in the search, %.1f MB "
                  "resident\n",
                  r.nos, r.expandidos, r.segundos, megabytes(static_cast<double>(r.memoriaPico)),
                  megabytes(residenciaMaxima()));
    std::cout << resumo;
    return saida;
}
