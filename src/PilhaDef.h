#ifndef PILHADEF_H
#define PILHADEF_H

#include "Carta.h"

// A foundation: one suit built up from rank 0 to rank 12. There is no
// unchecked push; every card goes in through the rule.
class PilhaDef {
public:
    static const int CAPACIDADE = 13;

    PilhaDef();

    bool vazio() const;
    bool cheio() const;
    bool empilha(const Carta& carta);
    bool desempilha(Carta& carta);
    Carta getETopo();

private:
    int topo;
    Carta cartas[CAPACIDADE];
};

#endif
