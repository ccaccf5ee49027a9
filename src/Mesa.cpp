// The table as one value, and a move on it told apart as made in full, in
// part or not at all.

#include "Mesa.h"

Mesa::Mesa() : celulas{Pilha(1), Pilha(1), Pilha(1), Pilha(1)} {}

// A cell holds its card on the heap, so cells are copied card by card.
Mesa::Mesa(const Mesa& outra) : Mesa() { *this = outra; }

Mesa& Mesa::operator=(const Mesa& outra) {
    if (this == &outra) return *this;
    for (int i = 0; i < NUM_COLUNAS; ++i) colunas[i] = outra.colunas[i];
    for (int i = 0; i < NUM_FUNDACOES; ++i) fundacoes[i] = outra.fundacoes[i];
    for (int i = 0; i < NUM_CELULAS; ++i) {
        Carta carta;
        celulas[i].desempilha(carta);
        if (outra.cartaDaCelula(i, carta)) celulas[i].empilha(carta);
    }
    return *this;
}

// moveCartas returns false both when nothing moved and when a run was laid
// in part, so a move between columns is told apart by the destination's
// count; every other move is one card, which goes or stays.
Efeito Mesa::aplica(const Lance& l) {
    const bool entreColunas = l.tipoOrigem == AREA_COLUNA && l.tipoDestino == AREA_COLUNA && l.indiceDestino >= 0 &&
                              l.indiceDestino < NUM_COLUNAS;
    const int antes = entreColunas ? colunas[l.indiceDestino].getTamanho() : 0;
    if (moveCartas(colunas, celulas, fundacoes, l.tipoOrigem, l.indiceOrigem, l.quantidade, l.tipoDestino,
                   l.indiceDestino))
        return Efeito::INTEIRO;
    if (entreColunas && colunas[l.indiceDestino].getTamanho() != antes) return Efeito::EM_PARTE;
    return Efeito::RECUSADO;
}

bool Mesa::venceu() const {
    for (const PilhaDef& f : fundacoes)
        if (!f.cheio()) return false;
    return true;
}

namespace {

// Pops a copy of a pile top first, then turns the cards bottom first.
template <typename TipoDaPilha>
int cartasDe(TipoDaPilha copia, Carta* cartas) {
    int n = 0;
    Carta carta;
    while (copia.desempilha(carta)) cartas[n++] = carta;
    for (int a = 0, b = n - 1; a < b; ++a, --b) troca(&cartas[a], &cartas[b]);
    return n;
}

}  // namespace

int Mesa::cartasDaColuna(int i, Carta* cartas) const { return cartasDe(colunas[i], cartas); }

int Mesa::cartasDaFundacao(int i, Carta* cartas) const { return cartasDe(fundacoes[i], cartas); }

bool Mesa::cartaDaCelula(int i, Carta& carta) const {
    if (!celulas[i].desempilha(carta)) return false;
    celulas[i].empilha(carta);
    return true;
}
