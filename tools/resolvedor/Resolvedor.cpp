#include "Resolvedor.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <sstream>

#include "Encurta.h"
#include "Lances.h"

namespace {

// The search's ordering: f = caminho * moves so far + estimativa * estimated
// moves left. Leaning on the estimate finds a solution fast; the second,
// bounded search weighs the path more to find a shorter one.
struct Pesos {
    int caminho;
    int estimativa;
};
// A deal that one ordering finds hard is nearly always easy for the same
// ordering with its ties broken another way: the time a search takes has a
// long tail, and restarting cuts it off. So the first answer is looked for
// by restarts, the orderings in turn, each restart breaking ties its own
// way, on node budgets that follow Luby's sequence (1 1 2 1 1 2 4 1 1 ...)
// times VERBA_DA_REINICIADA: mostly short runs, now and then a longer one.
const Pesos CARTEIRA[] = {{1, 3}, {0, 1}, {1, 5}, {1, 2}};
const long VERBA_DA_REINICIADA = 5000;
// A restart adds up to this much to a child's f, from the child's hash, so
// that nearly equal children also come out in another order.
const int RUIDO_DA_REINICIADA = 2;
const Pesos PESOS_CUIDADOSOS = {2, 3};
// The ordering of the complete search that can prove a position lost.
const Pesos PESOS_DA_PROVA = {1, 3};
// The shorter-solution search stops at whichever comes first.
const long NOS_DA_MELHORA = 50000;
const double SEGUNDOS_DA_MELHORA = 0.25;
// How many expansions pass between looks at the clock.
const int EXPANSOES_POR_CONSULTA = 64;
// The most the shortening pass may take.
const double SEGUNDOS_MAX_ENCURTA = 2.0;

const std::uint32_t SEM_PAI = std::numeric_limits<std::uint32_t>::max();

// The i-th term, from 1, of Luby's sequence 1 1 2 1 1 2 4 1 1 2 1 1 2 4 8 ...
long luby(long i) {
    int k = 1;
    while ((1L << k) - 1 < i) ++k;
    if (i == (1L << k) - 1) return 1L << (k - 1);
    return luby(i - (1L << (k - 1)) + 1);
}

// The next number of a xorshift generator: cheap, and the same on every
// machine, so a restart's order is the same on every run.
std::uint64_t proximoSorteio(std::uint64_t& x) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    return x;
}

struct No {
    Estado estado;
    std::uint16_t passos;
    std::uint32_t pai;
};

// Nodes in fixed blocks, so growing never copies what is already stored.
class Armazem {
public:
    std::uint32_t adiciona(const No& no) {
        if (quantos % BLOCO == 0) blocos.emplace_back(new No[BLOCO]);
        blocos.back()[quantos % BLOCO] = no;
        return static_cast<std::uint32_t>(quantos++);
    }
    const No& operator[](std::size_t i) const { return blocos[i / BLOCO][i % BLOCO]; }
    std::size_t tamanho() const { return quantos; }
    std::size_t bytes() const { return blocos.size() * BLOCO * sizeof(No); }

private:
    static const std::size_t BLOCO = 1 << 15;
    std::vector<std::unique_ptr<No[]>> blocos;
    std::size_t quantos = 0;
};

// Open addressing over node indices; the stored state is the key, so two
// states are never confused however their hashes fall.
class Transposicao {
public:
    Transposicao() : slots(1 << 12, 0) {}

    // The slot where the state is or would go; achou tells which.
    std::size_t procura(const Estado& e, std::uint64_t h, const Armazem& nos, bool& achou) const {
        std::size_t mascara = slots.size() - 1, i = h & mascara;
        std::uint32_t marca = static_cast<std::uint32_t>(h >> 32);
        while (slots[i] != 0) {
            if (static_cast<std::uint32_t>(slots[i] >> 32) == marca &&
                nos[static_cast<std::uint32_t>(slots[i]) - 1].estado == e) {
                achou = true;
                return i;
            }
            i = (i + 1) & mascara;
        }
        achou = false;
        return i;
    }

    void grava(std::size_t slot, std::uint64_t h, std::uint32_t indice, const Armazem& nos) {
        slots[slot] = (h & 0xffffffff00000000ull) | (indice + 1ull);
        if (++ocupados * 2 > slots.size()) cresce(nos);
    }

    std::size_t bytes() const { return slots.size() * sizeof(std::uint64_t); }

private:
    void cresce(const Armazem& nos) {
        std::vector<std::uint64_t> velhos(slots.size() * 2, 0);
        velhos.swap(slots);
        std::size_t mascara = slots.size() - 1;
        for (std::uint64_t s : velhos) {
            if (s == 0) continue;
            std::size_t i = nos[static_cast<std::uint32_t>(s) - 1].estado.espalha() & mascara;
            while (slots[i] != 0) i = (i + 1) & mascara;
            slots[i] = s;
        }
    }

    std::vector<std::uint64_t> slots;
    std::size_t ocupados = 0;
};

// A bucket queue on f; within a bucket the newest comes out first, which
// dives deeper on ties.
class Fila {
public:
    void poe(int f, std::uint32_t indice) {
        if (f < 0) f = 0;
        if (static_cast<std::size_t>(f) >= baldes.size()) baldes.resize(f + 1);
        baldes[f].push_back(indice);
        if (f < menor) menor = f;
        ++quantos;
    }
    bool tira(std::uint32_t& indice) {
        if (quantos == 0) return false;
        while (baldes[menor].empty()) ++menor;
        indice = baldes[menor].back();
        baldes[menor].pop_back();
        --quantos;
        return true;
    }
    std::size_t bytes() const {
        std::size_t b = baldes.capacity() * sizeof(baldes[0]);
        for (const auto& balde : baldes) b += balde.capacity() * sizeof(std::uint32_t);
        return b;
    }

private:
    std::vector<std::vector<std::uint32_t>> baldes;
    int menor = std::numeric_limits<int>::max();
    std::size_t quantos = 0;
};

enum class Fim { ACHOU, ESGOTOU, LIMITE_NOS, LIMITE_MEMORIA, LIMITE_TEMPO, ERRO };

// One best-first search. With automaticos, safe foundation moves follow
// every move; that prunes hard but is not proven harmless here (a joker might
// have wanted the card as a base), so only a search without them can prove a
// position lost.
class Busca {
public:
    // teto: only paths shorter than this many moves are of interest. sorte:
    // 0 for the plain order of ties; else the seed of this search's own
    // order of the moves and of its small additions to f.
    Busca(const Arranjo& inicio, bool automaticos, Pesos pesos, int teto, std::uint64_t sorte = 0)
        : inicio(inicio), automaticos(automaticos), pesos(pesos), teto(teto), sorte(sorte) {}

    Fim executa(long maxNos, std::size_t maxBytes, double prazo) {
        Arranjo raiz = inicio;
        int feitos = automaticos ? aplicaAutomaticos(raiz, nullptr) : 0;
        alvo = guarda(canoniza(raiz), SEM_PAI, feitos);
        if (ganho(raiz)) return Fim::ACHOU;
        fila.poe(0, alvo);

        std::vector<Lance> lances;
        std::uint32_t atual;
        while (fila.tira(atual)) {
            if (++expandidos % EXPANSOES_POR_CONSULTA == 0) {
                if (agora() > prazo) return Fim::LIMITE_TEMPO;
                pico = std::max(pico, bytes());
                if (pico > maxBytes) return Fim::LIMITE_MEMORIA;
            }
            const No no = nos[atual];
            const Arranjo pai = representa(no.estado);
            geraLances(pai, lances);
            if (sorte) embaralhaLances(lances, atual);
            for (const Lance& l : lances) {
                Arranjo filho = pai;
                if (!aplicaLance(filho, l)) return Fim::ERRO;
                int passos = no.passos + 1;
                if (automaticos) passos += aplicaAutomaticos(filho, nullptr);
                // Each card still out needs one more move: no way under the ceiling.
                if (passos + cartasForaDaFundacao(filho) >= teto) continue;
                Estado e = canoniza(filho);
                std::uint64_t h = e.espalha();
                bool achou;
                std::size_t slot = tabela.procura(e, h, nos, achou);
                if (achou) continue;
                if (static_cast<long>(nos.tamanho()) >= maxNos) return Fim::LIMITE_NOS;
                std::uint32_t indice = guarda(e, atual, passos);
                tabela.grava(slot, h, indice, nos);
                if (ganho(filho)) {
                    alvo = indice;
                    return Fim::ACHOU;
                }
                int f = pesos.caminho * passos + pesos.estimativa * estimativa(filho);
                if (sorte) f += static_cast<int>(((h ^ sorte) * 0xbf58476d1ce4e5b9ull) >> 40) % (RUIDO_DA_REINICIADA + 1);
                fila.poe(f, indice);
            }
        }
        return Fim::ESGOTOU;
    }

    // The real moves from the start to the node found, recovered by trying
    // each move from the real table until its canonical result is the next
    // state on the path. False if some step cannot be matched.
    bool caminho(std::vector<Lance>& saida) const {
        std::vector<std::uint32_t> trilha;
        for (std::uint32_t i = alvo; i != SEM_PAI; i = nos[i].pai) trilha.push_back(i);
        saida.clear();
        Arranjo real = inicio;
        if (automaticos) aplicaAutomaticos(real, &saida);
        std::vector<Lance> lances, feitos;
        for (std::size_t k = trilha.size() - 1; k-- > 0;) {
            const Estado& proximo = nos[trilha[k]].estado;
            geraLances(real, lances);
            bool casou = false;
            for (const Lance& l : lances) {
                Arranjo filho = real;
                feitos.assign(1, l);
                if (!aplicaLance(filho, l)) continue;
                if (automaticos) aplicaAutomaticos(filho, &feitos);
                if (canoniza(filho) == proximo) {
                    real = filho;
                    saida.insert(saida.end(), feitos.begin(), feitos.end());
                    casou = true;
                    break;
                }
            }
            if (!casou) return false;
        }
        return true;
    }

    long guardados() const { return static_cast<long>(nos.tamanho()); }
    long getExpandidos() const { return expandidos; }
    std::size_t bytes() const { return nos.bytes() + tabela.bytes() + fila.bytes(); }
    std::size_t getPico() const { return std::max(pico, bytes()); }

private:
    // The moves of a node in this search's own order (Fisher-Yates).
    void embaralhaLances(std::vector<Lance>& lances, std::uint32_t no) const {
        std::uint64_t x = sorte ^ ((no + 1ull) * 0x9e3779b97f4a7c15ull);
        for (std::size_t k = lances.size(); k > 1; --k) std::swap(lances[k - 1], lances[proximoSorteio(x) % k]);
    }

    std::uint32_t guarda(const Estado& e, std::uint32_t pai, int passos) {
        No no;
        no.estado = e;
        no.pai = pai;
        no.passos = static_cast<std::uint16_t>(passos);
        return nos.adiciona(no);
    }

    Arranjo inicio;
    bool automaticos;
    Pesos pesos;
    int teto;
    std::uint64_t sorte;
    Armazem nos;
    Transposicao tabela;
    Fila fila;
    std::uint32_t alvo = SEM_PAI;
    long expandidos = 0;
    std::size_t pico = 0;
};

// Plays the moves on fresh piles through moveCartas, as the game would.
bool confere(const Posicao& posicao, const std::vector<Lance>& lances, std::string& erro) {
    PilhaInter colunas[NUM_COLUNAS];
    Pilha celulas[NUM_CELULAS]{Pilha(1), Pilha(1), Pilha(1), Pilha(1)};
    PilhaDef fundacoes[NUM_FUNDACOES];
    if (!montaPilhas(posicao, colunas, celulas, fundacoes)) {
        erro = "the position could not be laid on the piles";
        return false;
    }
    for (std::size_t k = 0; k < lances.size(); ++k) {
        const Lance& l = lances[k];
        if (!moveCartas(colunas, celulas, fundacoes, l.tipoOrigem, l.indiceOrigem, l.quantidade, l.tipoDestino,
                        l.indiceDestino)) {
            erro = "move " + std::to_string(k + 1) + " (" + descreveLance(l) + ") was refused on replay";
            return false;
        }
    }
    if (!venceuJogo(fundacoes)) {
        erro = "the replay did not fill the four foundations";
        return false;
    }
    return true;
}

}  // namespace

bool Lance::operator==(const Lance& o) const {
    return tipoOrigem == o.tipoOrigem && indiceOrigem == o.indiceOrigem && quantidade == o.quantidade &&
           tipoDestino == o.tipoDestino && indiceDestino == o.indiceDestino;
}

Resultado resolve(const Posicao& posicao, const Limites& limites) {
    Resultado r;
    const double inicio = agora(), inicioDaCpu = tempoDeCpu();
    const double prazo = inicio + limites.maxSegundos;
    Arranjo arranjo;
    if (!arranjoDaPosicao(posicao, arranjo, r.motivo)) {
        r.desfecho = Desfecho::POSICAO_INVALIDA;
        return r;
    }

    // One search: its counts go into the result, and its path into lances
    // when it found one.
    std::vector<Lance> lances;
    auto busca = [&](bool automaticos, Pesos pesos, int teto, long maxNos, double limite, std::vector<Lance>& saida,
                     std::uint64_t sorte = 0) {
        Busca b(arranjo, automaticos, pesos, teto, sorte);
        Fim fim = b.executa(maxNos, limites.maxMemoria, limite);
        r.nos += b.guardados();
        r.expandidos += b.getExpandidos();
        r.memoriaPico = std::max(r.memoriaPico, b.getPico());
        if (fim == Fim::ACHOU && !b.caminho(saida)) fim = Fim::ERRO;
        return fim;
    };

    // First the restarts with automatic foundation moves, until one finds a
    // way, one sees every position there is (then the position may be lost),
    // the clock runs out, or together they have stored the caller's number of
    // positions. A restart that fills the memory ends only itself. Then, if
    // a restart saw everything, the complete search without automatic moves,
    // which alone can prove the position lost, on what is left of the nodes.
    const int SEM_TETO = std::numeric_limits<int>::max();
    Fim fim = Fim::LIMITE_NOS;
    bool memoriaCheia = false;
    const std::size_t nOrdenacoes = sizeof CARTEIRA / sizeof CARTEIRA[0];
    for (long i = 1; r.nos < limites.maxNos; ++i) {
        long verba = std::min(VERBA_DA_REINICIADA * luby(i), limites.maxNos - r.nos);
        fim = busca(true, CARTEIRA[(i - 1) % nOrdenacoes], SEM_TETO, verba, prazo, lances,
                    static_cast<std::uint64_t>(i));
        memoriaCheia = memoriaCheia || fim == Fim::LIMITE_MEMORIA;
        if (fim != Fim::LIMITE_NOS && fim != Fim::LIMITE_MEMORIA) break;
    }
    // Given up: when memory stopped some restart, more memory is what helps.
    if (memoriaCheia && fim == Fim::LIMITE_NOS) fim = Fim::LIMITE_MEMORIA;
    if (fim == Fim::ESGOTOU) fim = busca(false, PESOS_DA_PROVA, SEM_TETO, limites.maxNos - r.nos, prazo, lances);
    r.segundosDaBusca = agora() - inicio;
    r.cpuDaBusca = tempoDeCpu() - inicioDaCpu;

    if (fim == Fim::ACHOU && limites.encurta) {
        // A second look, weighing the path more, for anything shorter.
        double limite = std::min(prazo, agora() + SEGUNDOS_DA_MELHORA);
        std::vector<Lance> outros;
        Fim melhor = busca(true, PESOS_CUIDADOSOS, static_cast<int>(lances.size()),
                           std::min(limites.maxNos, NOS_DA_MELHORA), limite, outros);
        if (melhor == Fim::ACHOU && outros.size() < lances.size()) lances = outros;
    }

    switch (fim) {
        case Fim::ACHOU: {
            r.lancesSemEncurtar = lances.size();
            if (limites.encurta) {
                double limite = std::min(prazo, agora() + SEGUNDOS_MAX_ENCURTA);
                lances = encurta(arranjo, lances, limite);
            }
            std::string erro;
            if (confere(posicao, lances, erro)) {
                r.desfecho = Desfecho::RESOLVIDO;
                r.lances = lances;
            } else {
                r.desfecho = Desfecho::DESISTIU;
                r.motivo = "internal error: " + erro;
            }
            break;
        }
        case Fim::ESGOTOU:
            r.desfecho = Desfecho::SEM_SOLUCAO;
            r.motivo = "every reachable position was searched";
            break;
        case Fim::LIMITE_NOS:
            r.desfecho = Desfecho::DESISTIU;
            r.motivo = "node limit of " + std::to_string(limites.maxNos) + " reached";
            break;
        case Fim::LIMITE_MEMORIA:
            r.desfecho = Desfecho::DESISTIU;
            r.motivo = "memory limit of " + std::to_string(limites.maxMemoria >> 20) + " MB reached";
            break;
        case Fim::LIMITE_TEMPO:
            r.desfecho = Desfecho::DESISTIU;
            {
            std::ostringstream texto;
            texto << "time limit of " << limites.maxSegundos << " s reached";
            r.motivo = texto.str();
        }
            break;
        case Fim::ERRO:
            r.desfecho = Desfecho::DESISTIU;
            r.motivo = "internal error: a move the search made could not be replayed";
            break;
    }
    r.segundos = agora() - inicio;
    r.cpu = tempoDeCpu() - inicioDaCpu;
    return r;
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
