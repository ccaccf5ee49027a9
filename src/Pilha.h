#ifndef PILHA_H
#define PILHA_H

#include "Carta.h"

// A bounded stack of cards with no game rule; the free cells are Pilhas
// of capacity 1.
class Pilha {
public:
    // Capacities from 1 to 29 are kept; anything else becomes 4.
    explicit Pilha(int capacidade);
    ~Pilha();
    Pilha(const Pilha&) = delete;
    Pilha& operator=(const Pilha&) = delete;

    bool vazio() const;
    bool cheio() const;
    bool empilha(const Carta& carta);
    bool desempilha(Carta& carta);
    Carta getETopo();

private:
    int topo;
    int capacidade;
    Carta* cartas;
};

#endif
