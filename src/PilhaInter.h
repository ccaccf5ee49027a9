#ifndef PILHAINTER_H
#define PILHAINTER_H

#include "Carta.h"

// A tableau column: up to 30 cards held inline, built downwards by one rank
// in alternating colour groups, jokers waiving the rank comparison.
class PilhaInter {
public:
    static const int CAPACIDADE = 30;

    PilhaInter();

    bool vazio() const;
    bool cheio() const;
    bool empilhaSempre(const Carta& carta);
    bool empilha(const Carta& carta);
    bool desempilha(Carta& carta);
    Carta getETopo();
    int getTamanho();

private:
    int topo;
    Carta cartas[CAPACIDADE];
};

#endif
