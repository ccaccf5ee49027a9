#ifndef BUSCA_H
#define BUSCA_H

// One best-first search over the compact table: its store of positions, its
// transposition table, its queue, and the path back to the start.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "Arranjo.h"
#include "Pedacos.h"

// The search's ordering: f = caminho * moves so far + estimativa * estimated
// moves left. Leaning on the estimate finds a solution fast; the second,
// bounded search weighs the path more to find a shorter one.
struct Pesos {
    int caminho;
    int estimativa;
};

// How a search ended.
enum class Fim {
    ACHOU,           // a winning position was reached
    ESGOTOU,         // every position it could reach was seen
    LIMITE_NOS,      // it stored its number of positions
    LIMITE_MEMORIA,  // it held its number of bytes
    LIMITE_TEMPO,    // the deadline passed
    ERRO             // the compact rules failed a move they generated, or the path could not be recovered
};

const std::uint32_t SEM_PAI = std::numeric_limits<std::uint32_t>::max();

// A stored position: its canonical state, the moves that led to it, and the
// node it was reached from.
struct No {
    Estado estado;
    std::uint16_t passos;
    std::uint32_t pai;
};

// Nodes in fixed blocks of one chunk each, so growing never copies what is
// already stored.
class Armazem {
public:
    std::uint32_t adiciona(const No& no) {
        if (quantos % BLOCO == 0) blocos.emplace_back(1);
        static_cast<No*>(blocos.back().dados())[quantos % BLOCO] = no;
        return static_cast<std::uint32_t>(quantos++);
    }
    const No& operator[](std::size_t i) const { return static_cast<const No*>(blocos[i / BLOCO].dados())[i % BLOCO]; }
    std::size_t tamanho() const { return quantos; }
    std::size_t bytes() const { return blocos.size() * Pedacos::BYTES; }

private:
    static const std::size_t BLOCO = Pedacos::BYTES / sizeof(No);
    std::vector<Pedacos> blocos;
    std::size_t quantos = 0;
};

// Open addressing over node indices; the stored state is the key, so two
// states are never confused however their hashes fall.
class Transposicao {
public:
    // Room for this many positions without growing (up to a cap), so that a
    // search with a known budget never rehashes. Called before the first
    // lookup, and only while empty: the table is made here, once, at its size.
    void reserva(std::size_t posicoes) {
        std::size_t n = std::max(tamanho, MENOR_TABELA);
        while (n < 2 * posicoes && n < MAIOR_RESERVA) n *= 2;
        if (ocupados == 0 && n > tamanho) aloca(n);
    }

    // The slot where the state is or would go; achou tells which.
    std::size_t procura(const Estado& e, std::uint64_t h, const Armazem& nos, bool& achou) const {
        std::size_t mascara = tamanho - 1, i = h & mascara;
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
        if (++ocupados * 2 > tamanho) cresce(nos);
    }

    std::size_t bytes() const { return memoria.bytes(); }

    // Asks the processor for the slot where the hash would be looked up
    // first, ahead of the lookup.
    void antecipa(std::uint64_t h) const { __builtin_prefetch(&slots[h & (tamanho - 1)]); }

private:
    // An empty table of n slots, n a power of two.
    void aloca(std::size_t n) {
        memoria = Pedacos((n * sizeof(std::uint64_t) + Pedacos::BYTES - 1) / Pedacos::BYTES);
        slots = static_cast<std::uint64_t*>(memoria.dados());
        tamanho = n;
        std::fill(slots, slots + n, 0);
    }

    void cresce(const Armazem& nos) {
        Pedacos velha = std::move(memoria);
        const std::uint64_t* velhos = slots;
        const std::size_t nVelhos = tamanho;
        aloca(2 * nVelhos);
        std::size_t mascara = tamanho - 1;
        for (std::size_t k = 0; k < nVelhos; ++k) {
            const std::uint64_t s = velhos[k];
            if (s == 0) continue;
            std::size_t i = nos[static_cast<std::uint32_t>(s) - 1].estado.espalha() & mascara;
            while (slots[i] != 0) i = (i + 1) & mascara;
            slots[i] = s;
        }
    }

    static constexpr std::size_t MENOR_TABELA = 1 << 12;
    static constexpr std::size_t MAIOR_RESERVA = 1 << 17;
    Pedacos memoria;
    std::uint64_t* slots = nullptr;
    std::size_t tamanho = 0;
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
        std::size_t b = baldes.capacity() * sizeof(decltype(baldes)::value_type);
        for (const auto& balde : baldes) b += balde.capacity() * sizeof(std::uint32_t);
        return b;
    }

private:
    std::vector<std::vector<std::uint32_t>> baldes;
    int menor = std::numeric_limits<int>::max();
    std::size_t quantos = 0;
};

// One best-first search. With automaticos, safe foundation moves follow
// every move; that prunes hard but is not proven harmless here (a joker might
// have wanted the card as a base), so only a search without them can prove a
// position lost.
class Busca {
public:
    // tetoDaBusca: only paths shorter than this many moves are of interest.
    // sorteDaBusca: 0 for the plain order of ties; else the seed of this
    // search's own order of the moves and of its small additions to f.
    Busca(const Arranjo& arranjoInicial, bool comAutomaticos, Pesos pesosDaBusca, int tetoDaBusca,
          std::uint64_t sorteDaBusca = 0)
        : inicio(arranjoInicial),
          automaticos(comAutomaticos),
          pesos(pesosDaBusca),
          teto(tetoDaBusca),
          sorte(sorteDaBusca) {}

    // Searches until a win, the end of what it can reach, or a limit: at
    // most maxNos positions stored, maxBytes held, and the clock (agora) at
    // prazo.
    Fim executa(std::int64_t maxNos, std::size_t maxBytes, double prazo);

    // The real moves from the start to the node found, recovered by trying
    // each move from the real table until its canonical result is the next
    // state on the path. False if some step cannot be matched.
    bool caminho(std::vector<Lance>& saida) const;

    std::int64_t guardados() const { return static_cast<std::int64_t>(nos.tamanho()); }
    std::int64_t getExpandidos() const { return expandidos; }
    std::size_t bytes() const { return nos.bytes() + tabela.bytes() + fila.bytes(); }
    std::size_t getPico() const { return pico > bytes() ? pico : bytes(); }

private:
    // The moves of a node in this search's own order (Fisher-Yates).
    void embaralhaLances(std::vector<Lance>& lances, std::uint32_t no) const;
    // Stores a node and returns its index.
    std::uint32_t guarda(const Estado& e, std::uint32_t pai, int passos);

    // A child made while its parent is expanded, before it is looked up.
    struct Filho {
        Arranjo arranjo;  // made only when the move is not simple
        Estado estado;
        std::uint64_t espalhado;
        int passos;
        bool simples;  // see lanceSimples
        bool podado;   // it cannot win under the ceiling
    };

    Arranjo inicio;
    bool automaticos;
    Pesos pesos;
    int teto;
    std::uint64_t sorte;
    Armazem nos;
    Transposicao tabela;
    Fila fila;
    std::vector<Filho> filhos;  // of the node being expanded
    std::uint32_t alvo = SEM_PAI;
    std::int64_t expandidos = 0;
    std::size_t pico = 0;
};

#endif
