// The bounded stack of cards the free cells are made of.

#include "Pilha.h"

namespace {
const int CAPACIDADE_PADRAO = 4;
const int CAPACIDADE_MAXIMA = 29;
}  // namespace

Pilha::Pilha(int pedida)
    : topo(-1),
      capacidade(pedida >= 1 && pedida <= CAPACIDADE_MAXIMA ? pedida : CAPACIDADE_PADRAO),
      cartas(new Carta[capacidade]) {}

Pilha::~Pilha() { delete[] cartas; }

bool Pilha::vazio() const { return topo == -1; }

bool Pilha::cheio() const { return topo == capacidade - 1; }

// Pushes within the capacity; no rule is applied.
bool Pilha::empilha(const Carta& carta) {
    if (cheio()) return false;
    cartas[++topo] = carta;
    return true;
}

// Pops the top card into the out-parameter; an empty stack leaves it alone.
bool Pilha::desempilha(Carta& carta) {
    if (vazio()) return false;
    carta = cartas[topo--];
    return true;
}

// A copy of the top card, taken off and put back; an empty stack gives a
// default card.
Carta Pilha::getETopo() {
    Carta carta;
    if (desempilha(carta)) empilha(carta);
    return carta;
}
