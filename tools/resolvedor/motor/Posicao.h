#ifndef POSICAO_H
#define POSICAO_H

// A table as plain values, and the move on it: what the solver's parts (the compact
// table, the search, the hints, the readers) pass between each other.

#include <array>
#include <vector>

// A move (Lance) is the rules' own, the one their table takes.
#include "Mesa.h"

// A whole table as values, bottom card first in every pile. A cell holds at
// most one card; a foundation holds ranks 0, 1, ... of one suit.
struct Posicao {
    std::array<std::vector<Carta>, NUM_COLUNAS> colunas;
    std::array<std::vector<Carta>, NUM_CELULAS> celulas;
    std::array<std::vector<Carta>, NUM_FUNDACOES> fundacoes;
};

#endif
