#ifndef DIVERGENCIA_H
#define DIVERGENCIA_H

// For the tests alone: a way to plant a divergence between the search's rules
// and the game's, so that a test can watch how one is reported. The tool
// never plants one.

#include <vector>

#include "Resolvedor.h"

// Given every path a search finds, before it is shortened and replayed
// through moveCartas. It may change the moves (a solution the game then
// refuses), or return false for a path the search could not carry out.
using Divergencia = bool (*)(std::vector<Lance>& lances);

// Plants the divergence for every search that follows; null removes it.
void plantaDivergencia(Divergencia divergencia);

#endif
