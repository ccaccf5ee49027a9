// Measures the solver over a range of seeded deals.
//
//   paciencia_bench_resolvedor [--de N] [--ate N] [--trabalhadores N] [--nos N]
//                              [--segundos S] [--memoria MB] [--sem-encurtar]
//                              [--lista] [--dificeis N] [--baralho glibc|msvcrt]
//
// Deals are handed out to the workers (threads) one at a time. Prints the
// shares solved, proved unwinnable and given up; the time to settle each
// deal (the search up to its first answer) and the whole time with the
// shortening, in processor time of the worker (the machine may be shared)
// and in wall-clock time; the solution lengths; the memory the search held for one deal
// at most and the process's peak resident memory; the unwinnable and given-up
// seeds; and the hardest deals. --baralho deals as the game built with that
// C library does (msvcrt: the Windows game) instead of with this system's.

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "Resolvedor.h"

namespace {

// The value at fraction q of a sorted list, by the nearest-rank rule.
template <typename T>
T quantil(std::vector<T> v, double q) {
    if (v.empty()) return T();
    std::sort(v.begin(), v.end());
    std::size_t posicao = static_cast<std::size_t>(q * static_cast<double>(v.size()) + 0.999999);
    if (posicao < 1) posicao = 1;
    if (posicao > v.size()) posicao = v.size();
    return v[posicao - 1];
}

// A whole number from the command line, or -1 when the text is not one.
long inteiro(const char* texto) {
    char* fim = nullptr;
    long valor = std::strtol(texto, &fim, 10);
    return fim != texto && *fim == '\0' && valor >= 0 ? valor : -1;
}

struct Medida {
    long semente = 0;
    Desfecho desfecho = Desfecho::DESISTIU;
    std::size_t lances = 0, semEncurtar = 0, memoria = 0;
    long nos = 0;
    double segundos = 0, segundosDaBusca = 0, cpu = 0, cpuDaBusca = 0;
    std::string motivo;
};

const char* const USO =
    "usage: %s [--de N] [--ate N] [--trabalhadores N] [--nos N] [--segundos S] [--memoria MB]\n"
    "       [--sem-encurtar] [--lista] [--dificeis N] [--baralho glibc|msvcrt]\n";

}  // namespace

int main(int argc, char** argv) {
    long de = 1, ate = 1000, trabalhadores = 1, dificeis = 10;
    bool lista = false;
    Baralho baralho = Baralho::DO_SISTEMA;
    const char* nomeDoBaralho = "this system's rand()";
    Limites limites;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool temValor = i + 1 < argc;
        long valor = temValor ? inteiro(argv[i + 1]) : -1;
        bool numero = valor >= 0;
        if (a == "--de" && numero) de = valor, ++i;
        else if (a == "--ate" && numero) ate = valor, ++i;
        else if (a == "--trabalhadores" && valor >= 1 && valor <= 64) trabalhadores = valor, ++i;
        else if (a == "--nos" && valor >= 1) limites.maxNos = valor, ++i;
        else if (a == "--memoria" && valor >= 1 && valor <= (1L << 20))
            limites.maxMemoria = static_cast<std::size_t>(valor) << 20, ++i;
        else if (a == "--dificeis" && numero) dificeis = valor, ++i;
        else if (a == "--segundos" && temValor && std::atof(argv[i + 1]) > 0)
            limites.maxSegundos = std::atof(argv[++i]);
        else if (a == "--sem-encurtar") limites.encurta = false;
        else if (a == "--lista") lista = true;
        else if (a == "--baralho" && temValor && leBaralho(argv[i + 1], baralho)) nomeDoBaralho = argv[++i];
        else {
            std::fprintf(stderr, "%s: bad argument '%s'\n", argv[0], a.c_str());
            std::fprintf(stderr, USO, argv[0]);
            return 3;
        }
    }
    // Every deal's measure is kept until the end, so the range is bounded.
    const long MAX_DISTRIBUICOES = 10000000;
    if (ate < de || ate > 0xffffffffL || ate - de >= MAX_DISTRIBUICOES) {
        std::fprintf(stderr, "%s: --ate must be at least --de, fit in 32 bits and lie within %ld seeds of it\n",
                     argv[0], MAX_DISTRIBUICOES);
        return 3;
    }

    std::vector<Medida> medidas(static_cast<std::size_t>(ate - de + 1));
    std::atomic<long> proxima(0);
    auto trabalha = [&]() {
        for (long k = proxima++; k < static_cast<long>(medidas.size()); k = proxima++) {
            Medida& m = medidas[static_cast<std::size_t>(k)];
            m.semente = de + k;
            Resultado r = resolve(distribuicaoDaSemente(static_cast<std::uint32_t>(m.semente), baralho), limites);
            m.desfecho = r.desfecho;
            m.lances = r.lances.size();
            m.semEncurtar = r.lancesSemEncurtar;
            m.memoria = r.memoriaPico;
            m.nos = r.nos;
            m.segundos = r.segundos;
            m.segundosDaBusca = r.segundosDaBusca;
            m.cpu = r.cpu;
            m.cpuDaBusca = r.cpuDaBusca;
            m.motivo = r.motivo;
        }
    };
    std::vector<std::thread> linhas;
    for (long t = 0; t < trabalhadores; ++t) linhas.emplace_back(trabalha);
    for (std::thread& t : linhas) t.join();

    // Counts kept as doubles for the percentages (exact far beyond any run).
    double resolvidos = 0, semSolucao = 0, desistiu = 0;
    std::vector<double> tempos, temposDaBusca, cpus, cpusDaBusca;
    std::vector<std::size_t> comprimentos, semEncurtar;
    std::size_t memoriaBusca = 0;
    std::vector<long> perdidas, desistidas;
    for (const Medida& m : medidas) {
        tempos.push_back(m.segundos);
        temposDaBusca.push_back(m.segundosDaBusca);
        cpus.push_back(m.cpu);
        cpusDaBusca.push_back(m.cpuDaBusca);
        memoriaBusca = std::max(memoriaBusca, m.memoria);
        if (m.desfecho == Desfecho::RESOLVIDO) {
            ++resolvidos;
            comprimentos.push_back(m.lances);
            semEncurtar.push_back(m.semEncurtar);
        } else if (m.desfecho == Desfecho::SEM_SOLUCAO) {
            ++semSolucao;
            perdidas.push_back(m.semente);
        } else {
            ++desistiu;
            desistidas.push_back(m.semente);
        }
        if (lista)
            std::printf("seed %ld: %s, %zu moves, %ld nodes, %.4f s (settled in %.4f s) processor%s%s\n", m.semente,
                        nomeDoDesfecho(m.desfecho), m.lances, m.nos, m.cpu, m.cpuDaBusca, m.motivo.empty() ? "" : ", ",
                        m.motivo.c_str());
    }
    double total = static_cast<double>(medidas.size());
    struct rusage uso;
    getrusage(RUSAGE_SELF, &uso);
    std::printf("deals: seeds %ld to %ld (%.0f) dealt by %s, %ld worker%s; limits %ld nodes, %zu MB, %.1f s each%s\n",
                de, ate, total, nomeDoBaralho, trabalhadores, trabalhadores == 1 ? "" : "s", limites.maxNos,
                limites.maxMemoria >> 20, limites.maxSegundos, limites.encurta ? "" : ", no shortening");
    std::printf("solved: %.3f %%  proved unwinnable: %.3f %%  gave up: %.3f %%\n", 100 * resolvidos / total,
                100 * semSolucao / total, 100 * desistiu / total);
    auto escreveTempos = [](const char* titulo, const std::vector<double>& cpu, const std::vector<double>& relogio) {
        std::printf("%s: median %.1f ms, p99 %.1f ms, max %.1f ms processor (wall clock %.1f, %.1f, %.1f ms)\n", titulo,
                    1000 * quantil(cpu, 0.5), 1000 * quantil(cpu, 0.99), 1000 * quantil(cpu, 1.0),
                    1000 * quantil(relogio, 0.5), 1000 * quantil(relogio, 0.99), 1000 * quantil(relogio, 1.0));
    };
    escreveTempos("settle time (search to the first answer)", cpusDaBusca, temposDaBusca);
    escreveTempos("solve time (shortening included)", cpus, tempos);
    std::printf("solution length: median %zu, max %zu moves (before shortening: median %zu, max %zu)\n",
                quantil(comprimentos, 0.5), quantil(comprimentos, 1.0), quantil(semEncurtar, 0.5),
                quantil(semEncurtar, 1.0));
    std::printf(
        "peak memory: %.1f MB held by one deal's search at most; %.1f MB resident for the process "
        "(ru_maxrss, %ld deal%s at a time)\n",
        static_cast<double>(memoriaBusca) / (1024.0 * 1024.0), static_cast<double>(uso.ru_maxrss) / 1024.0,
        trabalhadores, trabalhadores == 1 ? "" : "s");
    auto escreveSementes = [](const char* titulo, const std::vector<long>& sementes) {
        std::printf("%s (%zu):", titulo, sementes.size());
        for (long s : sementes) std::printf(" %ld", s);
        std::printf("\n");
    };
    escreveSementes("unwinnable seeds", perdidas);
    escreveSementes("given-up seeds", desistidas);
    std::vector<Medida> ordem = medidas;
    std::sort(ordem.begin(), ordem.end(), [](const Medida& a, const Medida& b) { return a.cpuDaBusca > b.cpuDaBusca; });
    if (static_cast<long>(ordem.size()) > dificeis) ordem.resize(static_cast<std::size_t>(dificeis));
    std::printf("hardest deals (by settle time, processor):\n");
    for (const Medida& m : ordem)
        std::printf("  seed %ld: %s in %.1f ms (%.1f ms with shortening), %ld nodes, %.1f MB, %zu moves%s%s\n",
                    m.semente, nomeDoDesfecho(m.desfecho), 1000 * m.cpuDaBusca, 1000 * m.cpu, m.nos,
                    static_cast<double>(m.memoria) / (1024.0 * 1024.0), m.lances, m.motivo.empty() ? "" : ", ",
                    m.motivo.c_str());
    return 0;
}
