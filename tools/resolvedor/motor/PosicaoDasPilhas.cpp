// A position as plain values read off the game's piles, and laid back onto
// empty ones.

#include "Resolvedor.h"

// Reads each pile through a copy (a cell is popped and pushed back), so the
// piles are left as they were.
Posicao posicaoDasPilhas(PilhaInter* colunas, Pilha* celulas, PilhaDef* fundacoes) {
    Posicao p;
    Carta c;
    for (int i = 0; i < NUM_COLUNAS; ++i) {
        PilhaInter copia = colunas[i];
        while (copia.desempilha(c)) p.colunas[i].insert(p.colunas[i].begin(), c);
    }
    for (int i = 0; i < NUM_CELULAS; ++i)
        if (celulas[i].desempilha(c)) {
            p.celulas[i].push_back(c);
            celulas[i].empilha(c);
        }
    for (int i = 0; i < NUM_FUNDACOES; ++i) {
        PilhaDef copia = fundacoes[i];
        while (copia.desempilha(c)) p.fundacoes[i].insert(p.fundacoes[i].begin(), c);
    }
    return p;
}

// Lays the cards bottom first; the columns take any card, the cells and
// foundations only what their rules allow.
bool montaPilhas(const Posicao& p, PilhaInter* colunas, Pilha* celulas, PilhaDef* fundacoes) {
    for (int i = 0; i < NUM_COLUNAS; ++i)
        for (const Carta& c : p.colunas[i])
            if (!colunas[i].empilhaSempre(c)) return false;
    for (int i = 0; i < NUM_CELULAS; ++i)
        for (const Carta& c : p.celulas[i])
            if (!celulas[i].empilha(c)) return false;
    for (int i = 0; i < NUM_FUNDACOES; ++i)
        for (const Carta& c : p.fundacoes[i])
            if (!fundacoes[i].empilha(c)) return false;
    return true;
}

// A refused column move leaves the destination as it was; a split run fills
// it up.
bool fazLance(PilhaInter* colunas, Pilha* celulas, PilhaDef* fundacoes, const Lance& l) {
    const bool entreColunas = l.tipoOrigem == AREA_COLUNA && l.tipoDestino == AREA_COLUNA && l.indiceDestino >= 0 &&
                              l.indiceDestino < NUM_COLUNAS;
    const bool cheiaAntes = entreColunas && colunas[l.indiceDestino].cheio();
    if (moveCartas(colunas, celulas, fundacoes, l.tipoOrigem, l.indiceOrigem, l.quantidade, l.tipoDestino,
                   l.indiceDestino))
        return true;
    return entreColunas && !cheiaAntes && colunas[l.indiceDestino].cheio();
}
