#ifndef ENCURTA_H
#define ENCURTA_H

// Shortening a found solution.

#include <vector>

#include "Arranjo.h"

// Shortens a winning sequence by merging and dropping moves, keeping only
// changes that a replay confirms still win. Stops at prazo, a time on the
// clock agora (Relogio.h) reads.
std::vector<Lance> encurta(const Arranjo& inicio, std::vector<Lance> lances, double prazo);

#endif
