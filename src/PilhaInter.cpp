// A tableau column's stack and its building rule.

#include "PilhaInter.h"

PilhaInter::PilhaInter() : topo(-1) {}

bool PilhaInter::vazio() const { return topo == -1; }

bool PilhaInter::cheio() const { return topo == CAPACIDADE - 1; }

// The unchecked push used for dealing, restoring and temporary columns.
bool PilhaInter::empilhaSempre(const Carta& carta) {
    if (cheio()) return false;
    cartas[++topo] = carta;
    return true;
}

// Pops the top card into the out-parameter; an empty column leaves it alone.
bool PilhaInter::desempilha(Carta& carta) {
    if (vazio()) return false;
    carta = cartas[topo--];
    return true;
}

// A copy of the top card, taken off and put back; an empty column gives a
// default card.
Carta PilhaInter::getETopo() {
    Carta carta;
    if (desempilha(carta)) empilhaSempre(carta);
    return carta;
}

// Counts the cards by moving them onto a temporary column and back, so the
// order is the same afterwards.
int PilhaInter::getTamanho() {
    PilhaInter temporaria;
    Carta carta;
    int tamanho = 0;
    while (desempilha(carta)) {
        temporaria.empilhaSempre(carta);
        ++tamanho;
    }
    while (temporaria.desempilha(carta)) empilhaSempre(carta);
    return tamanho;
}

// The building rule: the colour groups alternate, and the rank goes down by
// one unless a joker is on top or is being placed.
bool PilhaInter::empilha(const Carta& carta) {
    if (cheio()) return false;
    if (vazio()) return empilhaSempre(carta);

    Carta topoAtual = getETopo();
    if (grupoPreto(topoAtual.getNaipe()) == grupoPreto(carta.getNaipe())) return false;
    bool semPosto = curinga(topoAtual) || curinga(carta);
    if (!semPosto && carta.getNumero() != topoAtual.getNumero() - 1) return false;
    return empilhaSempre(carta);
}
