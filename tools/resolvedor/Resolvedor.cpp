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
// A deal hard for one ordering is often easy for another, so the first
// search tries each in turn on a small node budget, then again on budgets
// four times larger, before anything grows large.
const Pesos CARTEIRA[] = {{1, 3}, {0, 1}, {1, 5}, {1, 2}};
const long PRIMEIRA_VERBA = 20000;
const long FATOR_DA_VERBA = 4;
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
    // teto: only paths shorter than this many moves are of interest.
    Busca(const Arranjo& inicio, bool automaticos, Pesos pesos, int teto)
        : inicio(inicio), automaticos(automaticos), pesos(pesos), teto(teto) {}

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
                fila.poe(pesos.caminho * passos + pesos.estimativa * estimativa(filho), indice);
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
    auto busca = [&](bool automaticos, Pesos pesos, int teto, long maxNos, double limite, std::vector<Lance>& saida) {
        Busca b(arranjo, automaticos, pesos, teto);
        Fim fim = b.executa(maxNos, limites.maxMemoria, limite);
        r.nos += b.guardados();
        r.expandidos += b.getExpandidos();
        r.memoriaPico = std::max(r.memoriaPico, b.getPico());
        if (fim == Fim::ACHOU && !b.caminho(saida)) fim = Fim::ERRO;
        return fim;
    };

    // First the fast searches with automatic foundation moves, each ordering
    // on a growing budget. A budget or the memory spent passes the turn to
    // the next ordering, the caller's own node limit does not; the round
    // after has a larger budget unless either limit was reached. Only if they run
    // dry, the complete search without them, which alone can prove the
    // position lost.
    const int SEM_TETO = std::numeric_limits<int>::max();
    auto esgotouAVerba = [](Fim f) { return f == Fim::LIMITE_NOS || f == Fim::LIMITE_MEMORIA; };
    Fim fim = Fim::LIMITE_NOS;
    bool memoriaCheia = false;
    for (long verba = PRIMEIRA_VERBA; esgotouAVerba(fim); verba *= FATOR_DA_VERBA) {
        bool ultima = verba >= limites.maxNos;
        for (const Pesos& pesos : CARTEIRA) {
            fim = busca(true, pesos, SEM_TETO, std::min(verba, limites.maxNos), prazo, lances);
            memoriaCheia = memoriaCheia || fim == Fim::LIMITE_MEMORIA;
            if (!esgotouAVerba(fim) || (ultima && fim == Fim::LIMITE_NOS)) break;
        }
        if (ultima || memoriaCheia) break;
    }
    if (memoriaCheia && esgotouAVerba(fim)) fim = Fim::LIMITE_MEMORIA;
    if (fim == Fim::ESGOTOU) fim = busca(false, PESOS_DA_PROVA, SEM_TETO, limites.maxNos, prazo, lances);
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
