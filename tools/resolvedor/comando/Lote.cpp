// The batch mode: workers take seeds in order from a shared counter; the main
// thread prints each result as soon as all earlier seeds are printed.

#include "Lote.h"

#include <cerrno>
#include <cinttypes>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "Entrada.h"
#include "Plural.h"
#include "Progresso.h"

namespace {

// How far workers may run ahead of the printed line, so that one slow deal
// does not pile up finished results without bound.
const std::uint64_t ADIANTAMENTO_POR_TAREFA = 8;

struct Feito {
    Desfecho desfecho = Desfecho::DESISTIU;
    std::size_t lances = 0;
    std::int64_t nos = 0;
    double segundos = 0;
    std::size_t memoriaPico = 0;
    std::string motivo;
};

// The outcomes so far, by kind.
struct Contagem {
    std::uint64_t resolvidas = 0, semSolucao = 0, desistencias = 0, errosInternos = 0;

    void soma(Desfecho d) {
        switch (d) {
            case Desfecho::RESOLVIDO:
                ++resolvidas;
                break;
            case Desfecho::SEM_SOLUCAO:
                ++semSolucao;
                break;
            case Desfecho::ERRO_INTERNO:
                ++errosInternos;
                break;
            // A seeded deal is always a valid table; were it not, it is not solved.
            case Desfecho::DESISTIU:
            case Desfecho::POSICAO_INVALIDA:
                ++desistencias;
                break;
        }
    }
    // "5 solved, 0 unwinnable, 1 given up, 0 internal errors"
    std::string emPalavras() const {
        return std::to_string(resolvidas) + " solved, " + std::to_string(semSolucao) + " unwinnable, " +
               std::to_string(desistencias) + " given up, " + contagem(errosInternos, "internal error");
    }
};

// One deal, never throwing: running out of memory is a deal given up.
Feito resolveSemente(std::uint32_t semente, Baralho baralho, const Limites& limites) {
    Feito f;
    try {
        Resultado r = resolve(distribuicaoDaSemente(semente, baralho), limites);
        f.desfecho = r.desfecho;
        f.lances = r.lances.size();
        f.nos = r.nos;
        f.segundos = r.segundos;
        f.memoriaPico = r.memoriaPico;
        f.motivo = r.motivo;
    } catch (const std::bad_alloc&) {
        f.desfecho = Desfecho::DESISTIU;
    }
    return f;
}

class Lote {
public:
    Lote(const Sementes& s, const Limites& l) : sementes(s), limites(l), proxima(s.primeira), impressa(s.primeira) {}

    // A worker: solves the next free seed until none is left or the batch stops.
    void trabalha() {
        for (;;) {
            std::uint32_t semente;
            {
                std::unique_lock<std::mutex> trava(mutex);
                mudou.wait(trava,
                           [&] { return parar || proxima > sementes.ultima || proxima < impressa + adiantamento; });
                if (parar || proxima > sementes.ultima) return;
                semente = static_cast<std::uint32_t>(proxima++);
            }
            Feito f = resolveSemente(semente, sementes.baralho, limites);
            std::lock_guard<std::mutex> trava(mutex);
            feitos[semente] = f;
            mudou.notify_all();
        }
    }

    // The result of a seed, once a worker has it; the workers may then go
    // one seed further.
    Feito espera(std::uint32_t semente) {
        std::unique_lock<std::mutex> trava(mutex);
        mudou.wait(trava, [&] { return feitos.count(semente) != 0; });
        Feito f = feitos[semente];
        feitos.erase(semente);
        impressa = std::uint64_t(semente) + 1;
        mudou.notify_all();
        return f;
    }

    void para() {
        std::lock_guard<std::mutex> trava(mutex);
        parar = true;
        mudou.notify_all();
    }

    std::uint64_t adiantamento = ADIANTAMENTO_POR_TAREFA;

private:
    const Sementes sementes;
    const Limites limites;
    std::mutex mutex;
    std::condition_variable mudou;
    // Counted in 64 bits: one past the last seed, 4294967295, is still above
    // it, and the workers' lead over the printed seed never wraps.
    std::uint64_t proxima;
    std::uint64_t impressa;
    bool parar = false;
    std::map<std::uint32_t, Feito> feitos;
};

// Writes a line to standard output at once; false when it could not be.
bool escreve(const std::string& linha, std::string& erro) { return terminaSaida(erro, linha); }

// A seed has at most 10 digits.
bool numeroDeSemente(const std::string& s) { return s.size() <= 10 && soDigitos(s); }

}  // namespace

bool leSementes(const std::string& texto, Sementes& sementes, std::string& erro) {
    const std::size_t traco = texto.find('-');
    const std::string a = texto.substr(0, traco);
    const std::string b = traco == std::string::npos ? a : texto.substr(traco + 1);
    erro = "--sementes needs a range A-B of seeds from 0 to 4294967295 with A <= B, e.g. 1-1000";
    if (!numeroDeSemente(a) || !numeroDeSemente(b)) return false;
    unsigned long long primeira = std::stoull(a), ultima = std::stoull(b);
    if (primeira > 0xffffffffULL || ultima > 0xffffffffULL || primeira > ultima) return false;
    sementes.primeira = static_cast<std::uint32_t>(primeira);
    sementes.ultima = static_cast<std::uint32_t>(ultima);
    erro.clear();
    return true;
}

// One CSV line a seed as it is settled, the progress line beside them, a
// message for each internal error, then the summary.
int resolveLote(const Sementes& sementes, int tarefas, const Limites& limites, std::string& erro) {
    Lote lote(sementes, limites);
    lote.adiantamento = ADIANTAMENTO_POR_TAREFA * static_cast<std::uint64_t>(tarefas);
    Progresso progresso;
    bool escrito = escreve("seed,outcome,moves,positions,ms,peak_kb\n", erro);
    std::vector<std::thread> trabalhadores;
    for (int i = 0; i < tarefas && escrito; ++i) trabalhadores.emplace_back([&lote] { lote.trabalha(); });

    const unsigned long long total = static_cast<unsigned long long>(sementes.ultima) - sementes.primeira + 1;
    Contagem conta;
    double totalSegundos = 0, maisLento = -1;
    std::size_t maiorPico = 0;
    std::uint32_t sementeMaisLenta = 0, sementeMaiorPico = 0;
    std::uint64_t feitas = 0;
    for (unsigned long long s = sementes.primeira; escrito && s <= sementes.ultima; ++s) {
        const std::uint32_t semente = static_cast<std::uint32_t>(s);
        Feito f = lote.espera(semente);
        conta.soma(f.desfecho);
        ++feitas;
        totalSegundos += f.segundos;
        if (f.segundos > maisLento) maisLento = f.segundos, sementeMaisLenta = semente;
        if (f.memoriaPico > maiorPico || feitas == 1) maiorPico = f.memoriaPico, sementeMaiorPico = semente;
        if (f.desfecho == Desfecho::ERRO_INTERNO) {
            progresso.antesDeMensagem();
            std::fprintf(stderr, "paciencia-resolve: seed %" PRIu32 ": %s\n", semente, f.motivo.c_str());
        }
        char linha[160];
        std::snprintf(linha, sizeof linha, "%" PRIu32 ",%s,%s,%" PRId64 ",%.1f,%zu\n", semente,
                      nomeDoDesfecho(f.desfecho),
                      f.desfecho == Desfecho::RESOLVIDO ? std::to_string(f.lances).c_str() : "", f.nos,
                      f.segundos * 1000.0, f.memoriaPico / 1024);
        progresso.antesDaSaida();
        escrito = escreve(linha, erro);
        progresso.mostra(std::to_string(feitas) + " of " + contagem(total, "deal") + ", " + conta.emPalavras() + " ");
    }
    // The last line stays above the summary; when none follows (the output
    // lost), none is left.
    if (escrito) progresso.termina();
    else progresso.desiste();
    lote.para();
    for (std::thread& t : trabalhadores) t.join();
    if (!escrito) return 3;

    char tempos[300];
    std::snprintf(tempos, sizeof tempos,
                  "# search time: mean %.1f ms, longest %.1f ms (seed %" PRIu32
                  "); peak search memory %zu kB (seed %" PRIu32 ")\n",
                  feitas ? totalSegundos * 1000.0 / static_cast<double>(feitas) : 0.0, maisLento * 1000.0,
                  sementeMaisLenta, maiorPico / 1024, sementeMaiorPico);
    const std::string resumo = "# " + contagem(feitas, "deal") + ": " + conta.emPalavras() + "; " +
                               contagem(static_cast<unsigned long long>(tarefas), "worker") + "\n" + tempos;
    if (!escreve(resumo, erro)) return 3;
    if (conta.errosInternos > 0) {
        erro = contagem(conta.errosInternos, "deal") + " met an internal error (named above)";
        return 3;
    }
    if (conta.desistencias > 0) return 2;
    if (conta.semSolucao > 0) return 1;
    return 0;
}
