#ifndef MODELO_H
#define MODELO_H

// An independent model of the table for the random-play checks: a snapshot
// of every pile, the rules of the piles, the hit tests and the move written
// again from the layout and the rules, and the invariants a table must keep
// whatever the player does. Shared by the property tests and the fuzz
// target, so it depends on neither GoogleTest nor libFuzzer; every check
// returns an empty string when it holds and a description when it does not.

#include <string>

#include "Aplicacao.h"
#include "MesaEmTexto.h"

namespace modelo {

// A card as the model keeps it: a plain value, so that snapshots cost no
// constructor calls.
struct Face {
    int numero;
    int naipe;
    BITMAP* imagem;

    static Face de(const Carta& c) { return {c.getNumero(), c.getNaipe(), c.getImagem()}; }
    Carta carta() const { return Carta(numero, naipe, imagem); }
    int getNumero() const { return numero; }
    int getNaipe() const { return naipe; }
};

// One pile read bottom first: its size and its cards.
struct Monte {
    int n = 0;
    Face cartas[PilhaInter::CAPACIDADE];

    const Face& topo() const { return cartas[n - 1]; }
    void poe(const Face& c) { cartas[n++] = c; }
    Face tira() { return cartas[--n]; }
};

// The whole table at one moment.
struct Retrato {
    Monte colunas[NUM_COLUNAS];
    Monte celulas[NUM_CELULAS];
    Monte fundacoes[NUM_FUNDACOES];
};

// A source or destination in the model: area code, number and card count.
struct Escolha {
    int tipo = 0;
    int indice = 0;
    int quantidade = 0;
};

// Same rank, suit and image.
inline bool mesmaCarta(const Face& a, const Face& b) {
    return a.numero == b.numero && a.naipe == b.naipe && a.imagem == b.imagem;
}

inline bool operator==(const Monte& a, const Monte& b) {
    if (a.n != b.n) return false;
    for (int i = 0; i < a.n; ++i)
        if (!mesmaCarta(a.cartas[i], b.cartas[i])) return false;
    return true;
}

inline bool operator==(const Retrato& a, const Retrato& b) {
    for (int i = 0; i < NUM_COLUNAS; ++i)
        if (!(a.colunas[i] == b.colunas[i])) return false;
    for (int i = 0; i < NUM_CELULAS; ++i)
        if (!(a.celulas[i] == b.celulas[i])) return false;
    for (int i = 0; i < NUM_FUNDACOES; ++i)
        if (!(a.fundacoes[i] == b.fundacoes[i])) return false;
    return true;
}

// Reads every pile without disturbing it: columns and foundations are copied
// and the copy is emptied (a foundation refilled through its rule would cost
// thousands of pushes); a cell is popped and pushed back.
inline Retrato retrata(Mesa& m) {
    Retrato r;
    Carta c;
    auto le = [&c](auto copia, Monte& monte) {
        Face lidas[PilhaInter::CAPACIDADE];
        int n = 0;
        while (n < PilhaInter::CAPACIDADE && copia.desempilha(c)) lidas[n++] = Face::de(c);
        for (int i = n - 1; i >= 0; --i) monte.poe(lidas[i]);
    };
    for (int i = 0; i < NUM_COLUNAS; ++i) le(m.colunas[i], r.colunas[i]);
    for (int i = 0; i < NUM_FUNDACOES; ++i) le(m.fundacoes[i], r.fundacoes[i]);
    for (int i = 0; i < NUM_CELULAS; ++i) {
        if (m.celulas[i].desempilha(c)) {
            r.celulas[i].poe(Face::de(c));
            m.celulas[i].empilha(c);
        }
    }
    return r;
}

// Makes `para` (an empty table) a copy of `de`. Columns and foundations are
// copied whole: refilling a foundation through its rule would cost thousands
// of pushes. Cells are popped and pushed back.
inline void copia(Mesa& de, Mesa& para) {
    for (int i = 0; i < NUM_COLUNAS; ++i) para.colunas[i] = de.colunas[i];
    for (int i = 0; i < NUM_FUNDACOES; ++i) para.fundacoes[i] = de.fundacoes[i];
    Carta c;
    for (int i = 0; i < NUM_CELULAS; ++i) {
        if (de.celulas[i].desempilha(c)) {
            de.celulas[i].empilha(c);
            para.celulas[i].empilha(c);
        }
    }
}

// The table in the short notation of the move tests, for failure messages.
inline std::string texto(const Retrato& r) {
    std::string s;
    auto junta = [&s](const std::string& nome, const Monte& monte) {
        if (monte.n == 0) return;
        s += (s.empty() ? "" : "; ") + nome + "=";
        for (int k = 0; k < monte.n; ++k) s += (k ? " " : "") + escreveValor(valor(monte.cartas[k].carta()));
    };
    for (int i = 0; i < NUM_COLUNAS; ++i) junta("c" + std::to_string(i), r.colunas[i]);
    for (int i = 0; i < NUM_CELULAS; ++i) junta("k" + std::to_string(i), r.celulas[i]);
    for (int i = 0; i < NUM_FUNDACOES; ++i) junta("f" + std::to_string(i), r.fundacoes[i]);
    return s;
}

// ---- The rules, written again ----

inline bool ehCuringa(const Face& c) { return c.naipe == 4 || c.naipe == 5; }
inline bool ehPreta(const Face& c) { return c.naipe == 0 || c.naipe == 1 || c.naipe == 5; }

// The tableau rule: `cima` may lie on `baixo`.
inline bool cabeSobre(const Face& baixo, const Face& cima) {
    if (ehPreta(baixo) == ehPreta(cima)) return false;
    return ehCuringa(baixo) || ehCuringa(cima) || cima.numero == baixo.numero - 1;
}

inline bool aceitaNaColuna(const Monte& coluna, const Face& c) {
    if (coluna.n == PilhaInter::CAPACIDADE) return false;
    return coluna.n == 0 || cabeSobre(coluna.topo(), c);
}

inline bool aceitaNaFundacao(const Monte& f, const Face& c) {
    if (f.n == 0) return c.numero == 0;
    if (f.n == PilhaDef::CAPACIDADE) return false;
    return c.numero == f.topo().numero + 1 && c.naipe == f.topo().naipe;
}

// The index of a card in the unshuffled deck: suit * 13 + rank, then the
// two jokers; -1 for a value that is not in the deck.
inline int indiceNoBaralho(const Face& c) {
    if (c.naipe == 4 && c.numero == 14) return 52;
    if (c.naipe == 5 && c.numero == 15) return 53;
    if (c.naipe < 0 || c.naipe > 3 || c.numero < 0 || c.numero > 12) return -1;
    return c.naipe * 13 + c.numero;
}

// ---- The layout and the hit tests, written again ----

inline int xSlot(int s) { return 25 + 81 * s; }

// The slot under x, or -1 between and beside the slots.
inline int slotEm(int x) {
    for (int s = 0; s < NUM_COLUNAS; ++s)
        if (x >= xSlot(s) && x <= xSlot(s) + 71) return s;
    return -1;
}

// Whether the top `q` cards of a column form a run the tableau rule accepts.
inline bool corridaValida(const Monte& coluna, int q) {
    for (int k = coluna.n - q + 1; k < coluna.n; ++k)
        if (!cabeSobre(coluna.cartas[k - 1], coluna.cartas[k])) return false;
    return true;
}

// What a first click at (x, y) chooses: a free cell's card, or the top cards
// of a column that form a valid run.
inline bool origemEm(const Retrato& r, int x, int y, Escolha& e) {
    int s = slotEm(x);
    if (s < 0) return false;
    if (y <= 116) {
        if (y < 10 || y > 106 || s >= NUM_CELULAS || r.celulas[s].n == 0) return false;
        e = {AREA_CELULA, s, 1};
        return true;
    }
    const Monte& coluna = r.colunas[s];
    int n = coluna.n;
    if (n == 0 || y > 192 + 20 * n) return false;
    if (n > 5 && y < 16 + 20 * n) return false;
    int q = 0;
    for (int k = n < 5 ? n : 5; k >= 2 && q == 0; --k)
        if (y >= 116 + 20 * (n - k) && y <= 136 + 20 * (n - k)) q = k;
    if (q == 0 && y >= 116 + 20 * (n - 1) && y <= 212 + 20 * (n - 1)) q = 1;
    if (q == 0 || !corridaValida(coluna, q)) return false;
    e = {AREA_COLUNA, s, q};
    return true;
}

// What a second click at (x, y) names: a column's top card, a cell or a
// foundation.
inline bool destinoEm(const Retrato& r, int x, int y, Escolha& e) {
    int s = slotEm(x);
    if (s < 0) return false;
    if (y > 116) {
        int n = r.colunas[s].n;
        if (y < 96 + 20 * n || y > 192 + 20 * n) return false;
        e = {AREA_COLUNA, s, 0};
        return true;
    }
    if (y < 10 || y > 106) return false;
    e = s < NUM_CELULAS ? Escolha{AREA_CELULA, s, 0} : Escolha{AREA_FUNDACAO, s - NUM_CELULAS, 0};
    return true;
}

// The pile an area code and number name.
inline Monte& monte(Retrato& r, int tipo, int indice) {
    return tipo == AREA_COLUNA ? r.colunas[indice] : tipo == AREA_CELULA ? r.celulas[indice] : r.fundacoes[indice];
}

inline const Monte& monte(const Retrato& r, int tipo, int indice) {
    return monte(const_cast<Retrato&>(r), tipo, indice);
}

// Whether a move from `o` to `d` changes the table at all: the destination
// takes the first card the move offers it (the deepest chosen card).
inline bool aceita(const Retrato& r, const Escolha& o, const Escolha& d) {
    int q = o.quantidade;
    if (o.tipo != AREA_COLUNA && o.tipo != AREA_CELULA) return false;
    if (o.tipo == AREA_CELULA && q != 1) return false;
    const Monte& origem = monte(r, o.tipo, o.indice);
    if (q < 1 || q > 5 || origem.n < q) return false;
    if (d.tipo != AREA_COLUNA && q != 1) return false;
    const Face& c = origem.cartas[origem.n - q];
    switch (d.tipo) {
        case AREA_COLUNA:
            return !(o.tipo == AREA_COLUNA && o.indice == d.indice) && aceitaNaColuna(r.colunas[d.indice], c);
        case AREA_CELULA:
            return r.celulas[d.indice].n == 0;
        case AREA_FUNDACAO:
            return aceitaNaFundacao(r.fundacoes[d.indice], c);
    }
    return false;
}

// The move from a chosen source to a named destination, on a snapshot: the
// chosen cards are laid deepest first; when the destination column fills up
// part way, the cards not laid stay on the source in their order.
inline Retrato move(const Retrato& antes, const Escolha& o, const Escolha& d) {
    Retrato r = antes;
    if (!aceita(r, o, d)) return r;
    Monte& origem = monte(r, o.tipo, o.indice);
    Monte& destino = monte(r, d.tipo, d.indice);
    int q = o.quantidade, base = origem.n - q, postas = 0;
    while (postas < q) {
        const Face c = origem.cartas[base + postas];
        if (postas > 0 && !aceitaNaColuna(destino, c)) break;
        destino.poe(c);
        ++postas;
    }
    for (int j = postas; j < q; ++j) origem.cartas[base + j - postas] = origem.cartas[base + j];
    origem.n -= postas;
    return r;
}

// ---- Invariants ----

// Every card of the deck once, with its own image; columns of at most 30,
// cells of at most one, foundations a single-suit run from rank 0. The
// piles' own predicates must agree with what was read. `imagens` holds the
// image each card index was dealt with.
inline std::string confere(const Retrato& r, Mesa& m, BITMAP* const* imagens) {
    int vezes[NUM_CARTAS] = {};
    // Names are made only for a failure: this runs after every click.
    auto nome = [](const char* pilha, int i) { return std::string(pilha) + " " + std::to_string(i); };
    auto conta = [&](const Monte& monte, const char* pilha, int indice) -> std::string {
        for (int k = 0; k < monte.n; ++k) {
            const Face& c = monte.cartas[k];
            int i = indiceNoBaralho(c);
            if (i < 0)
                return nome(pilha, indice) + " holds a card that is not in the deck: " + escreveValor(valor(c.carta()));
            if (c.imagem != imagens[i])
                return nome(pilha, indice) + ": " + escreveValor(valor(c.carta())) + " lost its image";
            ++vezes[i];
        }
        return "";
    };
    for (int i = 0; i < NUM_COLUNAS; ++i) {
        const Monte& coluna = r.colunas[i];
        if (m.colunas[i].getTamanho() != coluna.n) return nome("column", i) + ": getTamanho differs from its cards";
        if (m.colunas[i].vazio() != (coluna.n == 0) || m.colunas[i].cheio() != (coluna.n == 30))
            return nome("column", i) + ": vazio/cheio disagree with its size";
        std::string f = conta(coluna, "column", i);
        if (!f.empty()) return f;
    }
    for (int i = 0; i < NUM_CELULAS; ++i) {
        if (r.celulas[i].n > 1) return nome("cell", i) + " holds more than one card";
        if (m.celulas[i].vazio() != (r.celulas[i].n == 0) || m.celulas[i].cheio() != (r.celulas[i].n == 1))
            return nome("cell", i) + ": vazio/cheio disagree with its contents";
        std::string f = conta(r.celulas[i], "cell", i);
        if (!f.empty()) return f;
    }
    for (int i = 0; i < NUM_FUNDACOES; ++i) {
        const Monte& f = r.fundacoes[i];
        for (int k = 0; k < f.n; ++k)
            if (f.cartas[k].numero != k || f.cartas[k].naipe != f.cartas[0].naipe || ehCuringa(f.cartas[k]))
                return nome("foundation", i) + " is not a rank-0-up single-suit run";
        if (m.fundacoes[i].vazio() != (f.n == 0) || m.fundacoes[i].cheio() != (f.n == 13))
            return nome("foundation", i) + ": vazio/cheio disagree with its size";
        std::string e = conta(f, "foundation", i);
        if (!e.empty()) return e;
    }
    for (int i = 0; i < NUM_CARTAS; ++i) {
        if (vezes[i] == 1) continue;
        Carta c = i < 52 ? Carta(i % 13, i / 13, nullptr) : i == 52 ? Carta(14, 4, nullptr) : Carta(15, 5, nullptr);
        return escreveValor(valor(c)) + " is on the table " + std::to_string(vezes[i]) + " times";
    }
    return "";
}

}  // namespace modelo

#endif
