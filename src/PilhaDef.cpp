// A foundation's stack and its rule: the next rank of its suit.

#include "PilhaDef.h"

PilhaDef::PilhaDef() : topo(-1) {}

bool PilhaDef::vazio() const { return topo == -1; }

bool PilhaDef::cheio() const { return topo == CAPACIDADE - 1; }

// Pops the top card into the out-parameter; an empty foundation leaves it
// alone.
bool PilhaDef::desempilha(Carta& carta) {
    if (vazio()) return false;
    carta = cartas[topo--];
    return true;
}

// A copy of the top card. The card goes back through the rule push, which it
// always passes, since it was let in by the same rule.
Carta PilhaDef::getETopo() {
    Carta carta;
    if (desempilha(carta)) empilha(carta);
    return carta;
}

// An empty foundation takes only a rank-0 card; after that only the next
// rank of the same suit. Jokers (14, 15) never fit.
bool PilhaDef::empilha(const Carta& carta) {
    if (vazio()) {
        if (carta.getNumero() != 0) return false;
        cartas[++topo] = carta;
        return true;
    }
    if (cheio()) return false;
    if (carta.getNumero() != getETopo().getNumero() + 1) return false;
    if (carta.getNaipe() != getETopo().getNaipe()) return false;
    cartas[++topo] = carta;
    return true;
}
