#ifndef POSICAO_H
#define POSICAO_H

// A table and a move as plain values: what the solver's parts (the compact
// table, the search, the hints, the readers) pass between each other.

#include <array>
#include <vector>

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

    bool operator==(const Lance& outro) const;
};

// A whole table as values, bottom card first in every pile. A cell holds at
// most one card; a foundation holds ranks 0, 1, ... of one suit.
struct Posicao {
    std::array<std::vector<Carta>, NUM_COLUNAS> colunas;
    std::array<std::vector<Carta>, NUM_CELULAS> celulas;
    std::array<std::vector<Carta>, NUM_FUNDACOES> fundacoes;
};

#endif
