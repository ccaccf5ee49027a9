// The solver's strategy: restarts of the search until one settles the
// position, the complete search that can prove it lost, the passes that
// shorten a solution, and the replay through moveCartas that every answer
// passes before it is returned.

#include "Resolvedor.h"

#include <algorithm>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <sstream>

#include "Busca.h"
#include "Divergencia.h"
#include "Encurta.h"
#include "Relogio.h"
#include "Reproducao.h"

namespace {

// A deal that one ordering finds hard is nearly always easy for the same
// ordering with its ties broken another way: the time a search takes has a
// long tail, and restarting cuts it off. So the first answer is looked for
// by restarts, the orderings in turn, each restart breaking ties its own
// way, on node budgets that follow Luby's sequence (1 1 2 1 1 2 4 1 1 ...)
// times VERBA_DA_REINICIADA: mostly short runs, now and then a longer one.
const Pesos CARTEIRA[] = {{1, 3}, {0, 1}, {1, 5}, {1, 2}};
const std::int64_t VERBA_DA_REINICIADA = 5000;
const Pesos PESOS_CUIDADOSOS = {2, 3};
// The ordering of the complete search that can prove a position lost.
const Pesos PESOS_DA_PROVA = {1, 3};
// The shorter-solution search stops at whichever comes first. The budget
// is what holds the median length: over seeds 1 to 10 000, 5 116 deals end
// at 91 moves or fewer with 45 000 positions, 4 940 (a median of 92) with
// 35 000; a search that finds nothing shorter spends it all.
const std::int64_t NOS_DA_MELHORA = 45000;
// Its ceiling: the found solution once shortened, plus about what its own
// answer loses when shortened in turn. The found solution before shortening
// is often far longer: under that ceiling the search wanders among paths
// that cannot end shorter, while under this one it soon sees all there is.
const int FOLGA_DO_TETO = 8;
// Its time, and the most one shortening pass may take, are shares of the
// time allowed (0.25 s and 2 s of the default 30 s): a run made slower as a
// whole, on a slow machine or under an instruction counter, still does the
// same work.
const double PARTE_DA_MELHORA = 0.25 / 30;
const double PARTE_DO_ENCURTA = 2.0 / 30;
const int SEM_TETO = std::numeric_limits<int>::max();

// Set by tests alone (see Divergencia.h).
Divergencia divergenciaPlantada = nullptr;

// The i-th term, from 1, of Luby's sequence 1 1 2 1 1 2 4 1 1 2 1 1 2 4 8 ...
std::int64_t luby(std::int64_t i) {
    const std::int64_t um = 1;
    int k = 1;
    while ((um << k) - 1 < i) ++k;
    if (i == (um << k) - 1) return um << (k - 1);
    return luby(i - (um << (k - 1)) + 1);
}

// Plays the moves on the game's own table, as the game would; the tables
// they go through are kept in `tabelas`.
bool confere(const Posicao& posicao, const std::vector<Lance>& lances, std::vector<Arranjo>& tabelas,
             std::string& erro) {
    if (!reproduz(posicao, lances, tabelas, erro)) return false;
    if (!ganho(tabelas.back())) {
        erro = "the solution's moves do not fill the four foundations";
        return false;
    }
    return true;
}

// One call of resolve, step by step; every search it runs adds its counts
// to the result.
class Resolucao {
public:
    Resolucao(const Posicao& daPosicao, const Arranjo& doArranjo, const Limites& dentroDe, Resultado& resultado,
              double ate)
        : posicao(daPosicao), arranjo(doArranjo), limites(dentroDe), r(resultado), prazo(ate) {}

    // Restarts with automatic foundation moves until one finds a way, one
    // sees every position there is (then the position may be lost), the
    // clock runs out, or together they have stored the caller's number of
    // positions. A restart that fills the memory ends only itself.
    Fim procuraComReinicios() {
        Fim fim = Fim::LIMITE_NOS;
        bool memoriaCheia = false;
        const std::size_t nOrdenacoes = sizeof CARTEIRA / sizeof CARTEIRA[0];
        for (std::int64_t i = 1; r.nos < limites.maxNos; ++i) {
            std::int64_t verba = std::min(VERBA_DA_REINICIADA * luby(i), limites.maxNos - r.nos);
            fim = busca(true, CARTEIRA[(i - 1) % nOrdenacoes], SEM_TETO, verba, prazo, lances,
                        static_cast<std::uint64_t>(i));
            memoriaCheia = memoriaCheia || fim == Fim::LIMITE_MEMORIA;
            // Every restart starts the same: when one cannot, none can.
            naoComeca = fim == Fim::LIMITE_MEMORIA && guardadosNaUltima <= 1;
            if (naoComeca || (fim != Fim::LIMITE_NOS && fim != Fim::LIMITE_MEMORIA)) break;
        }
        // Given up: when memory stopped some restart, more memory is what helps.
        if (memoriaCheia && fim == Fim::LIMITE_NOS) fim = Fim::LIMITE_MEMORIA;
        return fim;
    }

    // The complete search without automatic moves, which alone can prove
    // the position lost, on what is left of the nodes.
    Fim provaQueEstaPerdida() { return busca(false, PESOS_DA_PROVA, SEM_TETO, limites.maxNos - r.nos, prazo, lances); }

    // The solution found, shortened; then a second look, weighing the path
    // more, for one that ends shorter once shortened too, within a small
    // budget.
    void encurtaEMelhora() {
        lances = encurtada(lances);
        double limite = std::min(prazo, agora() + limites.maxSegundos * PARTE_DA_MELHORA);
        std::vector<Lance> outros;
        Fim melhor = busca(true, PESOS_CUIDADOSOS, static_cast<int>(lances.size()) + FOLGA_DO_TETO,
                           std::min(limites.maxNos, NOS_DA_MELHORA), limite, outros);
        if (melhor != Fim::ACHOU) return;
        outros = encurtada(outros);
        if (outros.size() < lances.size()) lances = outros;
    }

    // The shortening pass over a solution, within its own time limit.
    std::vector<Lance> encurtada(const std::vector<Lance>& solucao) const {
        double limite = std::min(prazo, agora() + limites.maxSegundos * PARTE_DO_ENCURTA);
        return encurta(arranjo, solucao, limite);
    }

    // The solution is returned only when the game's own moves carry it out.
    void entregaSeConfere(std::vector<Arranjo>& tabelas) {
        std::string erro;
        if (confere(posicao, lances, tabelas, erro)) {
            r.desfecho = Desfecho::RESOLVIDO;
            r.lances = lances;
        } else {
            tabelas.clear();
            r.desfecho = Desfecho::ERRO_INTERNO;
            r.motivo = "internal error: the search's rules and the game's differ: " + erro;
        }
    }

    // The outcome and its reason when no solution was found.
    void descreveSemSolucao(Fim fim) {
        r.desfecho = Desfecho::DESISTIU;
        switch (fim) {
            case Fim::ACHOU:
                break;
            case Fim::ESGOTOU:
                r.desfecho = Desfecho::SEM_SOLUCAO;
                r.motivo = "every reachable position was searched";
                break;
            case Fim::LIMITE_NOS:
                r.motivo = "node limit of " + std::to_string(limites.maxNos) + " reached";
                break;
            case Fim::LIMITE_MEMORIA: {
                std::ostringstream texto;
                texto << "memory limit of " << (limites.maxMemoria >> 20) << " MB reached";
                if (naoComeca)
                    texto << " (a search needs " << std::fixed << std::setprecision(1)
                          << static_cast<double>(r.memoriaPico) / (1024.0 * 1024.0) << " MB to start)";
                r.motivo = texto.str();
                break;
            }
            case Fim::LIMITE_TEMPO: {
                std::ostringstream texto;
                texto << "time limit of " << limites.maxSegundos << " s reached";
                r.motivo = texto.str();
                break;
            }
            case Fim::ERRO:
                r.desfecho = Desfecho::ERRO_INTERNO;
                r.motivo = "internal error: the search could not follow again the moves it found";
                break;
        }
    }

    std::vector<Lance> lances;  // the solution, once one is found

private:
    // One search: its counts go into the result, and its path into saida
    // when it found one.
    Fim busca(bool automaticos, Pesos pesos, int teto, std::int64_t maxNos, double limite, std::vector<Lance>& saida,
              std::uint64_t sorte = 0) {
        Busca b(arranjo, automaticos, pesos, teto, sorte);
        Fim fim = b.executa(maxNos, limites.maxMemoria, limite);
        r.nos += b.guardados();
        r.expandidos += b.getExpandidos();
        r.memoriaPico = std::max(r.memoriaPico, b.getPico());
        guardadosNaUltima = b.guardados();
        if (fim == Fim::ACHOU && !b.caminho(saida)) fim = Fim::ERRO;
        if (fim == Fim::ACHOU && divergenciaPlantada && !divergenciaPlantada(saida)) fim = Fim::ERRO;
        return fim;
    }

    const Posicao& posicao;
    const Arranjo& arranjo;
    const Limites& limites;
    Resultado& r;
    double prazo;
    std::int64_t guardadosNaUltima = 0;  // positions the last search stored
    bool naoComeca = false;              // a restart could not even start within the memory limit
};

}  // namespace

// Settles the position first (a solution, or proof there is none), times
// that, then improves and checks a solution.
Resultado resolve(const Posicao& posicao, const Limites& limites, std::vector<Arranjo>* tabelas) {
    Resultado r;
    if (tabelas) tabelas->clear();
    const double inicio = agora(), inicioDaCpu = tempoDeCpu();
    Arranjo arranjo;
    if (!arranjoDaPosicao(posicao, arranjo, r.motivo)) {
        r.desfecho = Desfecho::POSICAO_INVALIDA;
        return r;
    }
    Resolucao resolucao(posicao, arranjo, limites, r, inicio + limites.maxSegundos);

    Fim fim = resolucao.procuraComReinicios();
    if (fim == Fim::ESGOTOU) fim = resolucao.provaQueEstaPerdida();
    r.segundosDaBusca = agora() - inicio;
    r.cpuDaBusca = tempoDeCpu() - inicioDaCpu;

    if (fim == Fim::ACHOU) {
        r.lancesSemEncurtar = resolucao.lances.size();
        if (limites.encurta) resolucao.encurtaEMelhora();
        std::vector<Arranjo> daReproducao;
        resolucao.entregaSeConfere(tabelas ? *tabelas : daReproducao);
    } else {
        resolucao.descreveSemSolucao(fim);
    }
    r.segundos = agora() - inicio;
    r.cpu = tempoDeCpu() - inicioDaCpu;
    return r;
}

// The words the batch mode and the tables use.
const char* nomeDoDesfecho(Desfecho d) {
    switch (d) {
        case Desfecho::RESOLVIDO:
            return "solved";
        case Desfecho::SEM_SOLUCAO:
            return "unwinnable";
        case Desfecho::DESISTIU:
            return "gave-up";
        case Desfecho::POSICAO_INVALIDA:
            return "invalid";
        case Desfecho::ERRO_INTERNO:
            return "internal-error";
    }
    return "?";
}

std::string fraseDoDesfecho(Desfecho d, const std::string& motivo, bool emJogo) {
    if (d == Desfecho::SEM_SOLUCAO)
        return std::string(emJogo ? "cannot be won any more" : "unwinnable") +
               ": no sequence of moves wins from this position (" + motivo + ")";
    if (d == Desfecho::DESISTIU)
        return "gave up: " + motivo + " before a solution was found; the position may still be winnable";
    return "";
}

// Kept for the rest of the process; tests set it before any search starts.
void plantaDivergencia(Divergencia divergencia) { divergenciaPlantada = divergencia; }
