#ifndef ENCURTA_H
#define ENCURTA_H

// Shortening a found solution, and the clock the search's deadlines use.

#include <vector>

#include "Arranjo.h"

// Shortens a winning sequence by merging and dropping moves, keeping only
// changes that a replay confirms still win. Stops at prazo (see agora).
std::vector<Lance> encurta(const Arranjo& inicio, std::vector<Lance> lances, double prazo);

// Seconds on the steady clock, for deadlines.
double agora();
// Seconds of processor time the calling thread has used, for measuring on a
// busy machine.
double tempoDeCpu();

#endif
