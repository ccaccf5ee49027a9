#ifndef APOIO_H
#define APOIO_H

// Small helpers for building and reading piles in the tests.

#include <ostream>
#include <vector>

#include "Aplicacao.h"

// The rank and suit of a card, comparable and printable.
struct Valor {
    int numero;
    int naipe;
    bool operator==(const Valor& o) const { return numero == o.numero && naipe == o.naipe; }
    bool operator<(const Valor& o) const { return naipe != o.naipe ? naipe < o.naipe : numero < o.numero; }
};

inline std::ostream& operator<<(std::ostream& s, const Valor& v) {
    return s << "(" << v.numero << "," << v.naipe << ")";
}

inline Carta carta(Valor v) { return Carta(v.numero, v.naipe, nullptr); }
inline Valor valor(const Carta& c) { return {c.getNumero(), c.getNaipe()}; }

// The two jokers and a few ordinary cards by name.
const Valor CURINGA_V{NUMERO_CURINGA_VERMELHO, NAIPE_CURINGA_VERMELHO};
const Valor CURINGA_P{NUMERO_CURINGA_PRETO, NAIPE_CURINGA_PRETO};

// Bottom-first contents of a pile, read with pops and pushed back unchecked.
inline std::vector<Valor> conteudo(PilhaInter& p) {
    PilhaInter tmp;
    Carta c;
    while (p.desempilha(c)) tmp.empilhaSempre(c);
    std::vector<Valor> v;
    while (tmp.desempilha(c)) {
        v.push_back(valor(c));
        p.empilhaSempre(c);
    }
    return v;
}

// Bottom-first contents of a free cell or a foundation: popped to the
// bottom, then pushed back in order (which both accept again).
template <class P>
std::vector<Valor> conteudoDesempilhado(P& p) {
    std::vector<Carta> cartas;
    Carta c;
    while (p.desempilha(c)) cartas.insert(cartas.begin(), c);
    std::vector<Valor> v;
    for (const Carta& x : cartas) {
        v.push_back(valor(x));
        p.empilha(x);
    }
    return v;
}

inline std::vector<Valor> conteudo(Pilha& p) { return conteudoDesempilhado(p); }
inline std::vector<Valor> conteudo(PilhaDef& p) { return conteudoDesempilhado(p); }

inline void enche(PilhaInter& p, const std::vector<Valor>& cartas) {
    for (const Valor& v : cartas) p.empilhaSempre(carta(v));
}

// A foundation of suit `naipe` holding ranks 0 to n-1.
inline void enche(PilhaDef& p, int naipe, int n) {
    for (int i = 0; i < n; ++i) p.empilha(carta({i, naipe}));
}

#endif
