// Measures the solver over a range of seeded deals.
//
//   paciencia_bench_resolvedor [--de N] [--ate N] [--nos N] [--segundos S]
//                              [--sem-encurtar] [--lista]
//
// Prints the share of deals solved, proved unwinnable and given up, the
// median and 99th percentile of the solve time, the median and the longest
// solution, and the process's peak resident memory (getrusage ru_maxrss).

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Resolvedor.h"

namespace {

// The value at fraction q of a sorted list, by the nearest-rank rule.
template <typename T>
T quantil(std::vector<T> v, double q) {
    if (v.empty()) return T();
    std::sort(v.begin(), v.end());
    std::size_t posicao = static_cast<std::size_t>(q * v.size() + 0.999999);
    if (posicao < 1) posicao = 1;
    if (posicao > v.size()) posicao = v.size();
    return v[posicao - 1];
}

const char* nomeDoDesfecho(Desfecho d) {
    switch (d) {
        case Desfecho::RESOLVIDO: return "solved";
        case Desfecho::SEM_SOLUCAO: return "unwinnable";
        case Desfecho::DESISTIU: return "gave-up";
        case Desfecho::POSICAO_INVALIDA: return "invalid";
    }
    return "?";
}

}  // namespace

int main(int argc, char** argv) {
    long de = 1, ate = 1000;
    bool lista = false;
    Limites limites;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool temValor = i + 1 < argc;
        if (a == "--de" && temValor) de = std::atol(argv[++i]);
        else if (a == "--ate" && temValor) ate = std::atol(argv[++i]);
        else if (a == "--nos" && temValor) limites.maxNos = std::atol(argv[++i]);
        else if (a == "--segundos" && temValor) limites.maxSegundos = std::atof(argv[++i]);
        else if (a == "--sem-encurtar") limites.encurta = false;
        else if (a == "--lista") lista = true;
        else {
            std::fprintf(stderr, "usage: %s [--de N] [--ate N] [--nos N] [--segundos S] [--sem-encurtar] [--lista]\n",
                         argv[0]);
            return 3;
        }
    }
    if (ate < de) {
        std::fprintf(stderr, "%s: --ate must not be below --de\n", argv[0]);
        return 3;
    }

    long resolvidos = 0, semSolucao = 0, desistiu = 0;
    std::vector<double> tempos;
    std::vector<std::size_t> comprimentos, semEncurtar;
    std::size_t memoriaBusca = 0;
    long nosMaximos = 0;
    for (long s = de; s <= ate; ++s) {
        Resultado r = resolve(distribuicaoDaSemente(static_cast<unsigned>(s)), limites);
        tempos.push_back(r.segundos);
        memoriaBusca = std::max(memoriaBusca, r.memoriaPico);
        nosMaximos = std::max(nosMaximos, r.nos);
        if (r.desfecho == Desfecho::RESOLVIDO) {
            ++resolvidos;
            comprimentos.push_back(r.lances.size());
            semEncurtar.push_back(r.lancesSemEncurtar);
        } else if (r.desfecho == Desfecho::SEM_SOLUCAO) {
            ++semSolucao;
        } else {
            ++desistiu;
        }
        if (lista)
            std::printf("seed %ld: %s, %zu moves, %ld nodes, %.4f s%s%s\n", s, nomeDoDesfecho(r.desfecho),
                        r.lances.size(), r.nos, r.segundos, r.motivo.empty() ? "" : ", ", r.motivo.c_str());
    }
    double total = static_cast<double>(ate - de + 1);
    struct rusage uso;
    getrusage(RUSAGE_SELF, &uso);
    std::printf("deals: seeds %ld to %ld (%.0f); limits %ld nodes, %.1f s each%s\n", de, ate, total, limites.maxNos,
                limites.maxSegundos, limites.encurta ? "" : ", no shortening");
    std::printf("solved: %.1f %%  proved unwinnable: %.1f %%  gave up: %.1f %%\n", 100 * resolvidos / total,
                100 * semSolucao / total, 100 * desistiu / total);
    std::printf("solve time: median %.1f ms, p99 %.1f ms, max %.1f ms\n", 1000 * quantil(tempos, 0.5),
                1000 * quantil(tempos, 0.99), 1000 * quantil(tempos, 1.0));
    std::printf("solution length: median %zu, max %zu moves (before shortening: median %zu, max %zu)\n",
                quantil(comprimentos, 0.5), quantil(comprimentos, 1.0), quantil(semEncurtar, 0.5),
                quantil(semEncurtar, 1.0));
    std::printf("peak memory: %.1f MB resident (ru_maxrss), %.1f MB held by one search at most; most nodes %ld\n",
                uso.ru_maxrss / 1024.0, memoriaBusca / (1024.0 * 1024.0), nosMaximos);
    return 0;
}
