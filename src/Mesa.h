#ifndef MESA_H
#define MESA_H

// The whole table as one value: the 8 columns, the 4 free cells and the 4
// foundations, and a move carried out on it through moveCartas. The tools
// and the tests replay moves on it; the game's own loop keeps its piles as
// its own variables.

#include "Aplicacao.h"

// One move in the game's own terms, exactly as the two clicks give it to
// moveCartas: area codes 1 column, 2 free cell, 3 foundation; columns 0 to 7,
// cells and foundations 0 to 3; quantidade counts cards from the top.
struct Lance {
    int tipoOrigem;
    int indiceOrigem;
    int quantidade;
    int tipoDestino;
    int indiceDestino;

    // Two moves are equal when the two clicks that name them are.
    bool operator==(const Lance& o) const {
        return tipoOrigem == o.tipoOrigem && indiceOrigem == o.indiceOrigem && quantidade == o.quantidade &&
               tipoDestino == o.tipoDestino && indiceDestino == o.indiceDestino;
    }
};

// What a move did to the table.
enum class Efeito {
    INTEIRO,   // every card chosen went
    EM_PARTE,  // some went, the rest were put back (a run onto a column that filled up on the way);
               // moveCartas then returns false, yet the table changed
    RECUSADO   // nothing moved
};

class Mesa {
public:
    Mesa();
    Mesa(const Mesa& outra);
    Mesa& operator=(const Mesa& outra);

    // Carries out the move through moveCartas and says what it did.
    Efeito aplica(const Lance& lance);

    // All four foundations full.
    bool venceu() const;

    // The cards of a pile, bottom first, into `cartas` (room for the pile's
    // capacity); returns how many. The table is left as it was.
    int cartasDaColuna(int i, Carta* cartas) const;
    int cartasDaFundacao(int i, Carta* cartas) const;
    // The card in a cell; false when it is empty.
    bool cartaDaCelula(int i, Carta& carta) const;

    // The piles, in the order the game's functions take them. A cell is read
    // the game's way, by a pop and a push back, which leaves it as it was:
    // hence mutable.
    PilhaInter colunas[NUM_COLUNAS];
    mutable Pilha celulas[NUM_CELULAS];
    PilhaDef fundacoes[NUM_FUNDACOES];
};

#endif
