#ifndef TRILHADADICA_H
#define TRILHADADICA_H

// The way the hints have promised: the table the first of them was asked
// for, the moves played since and the moves still planned, to the win.
// Kept between calls of the tool (see MemoriaDaDica.h), so that a hint can
// keep the last one's word; in a text form read back as hostile input.

#include <cstddef>
#include <string>
#include <vector>

#include "Arranjo.h"
#include "Reproducao.h"
#include "Resolvedor.h"

// The most moves a kept way may hold: far past any answer the search gives,
// and small enough that its text stays under the tool's input limit.
const std::size_t MAX_LANCES_DA_TRILHA = 2000;

struct TrilhaDaDica {
    Posicao inicio;
    std::vector<Lance> lances;  // from inicio to the win
};

// The moves without their loops: whenever a table comes again, the moves
// between its two visits are left out. `posicoes` are the tables the moves
// go through (reproduz), and are cut the same way.
void semVoltas(std::vector<Lance>& lances, std::vector<Arranjo>& posicoes);

// Where a table lies among `posicoes`, or posicoes.size() when not there.
std::size_t ondeEsta(const std::vector<Arranjo>& posicoes, const Arranjo& tabela);

// The text form: a first line naming it, the starting table as
// escreveDistribuicao writes it, "moves:", then the five numbers of each move.
std::string escreveTrilha(const TrilhaDaDica& trilha);

// Reads the text form and replays it: false with erro unless it is well
// formed, holds at most MAX_LANCES_DA_TRILHA moves, every move is the game's
// to make, no table comes twice and the last one is won. `posicoes` gets the
// tables it goes through.
bool leTrilha(const std::string& texto, TrilhaDaDica& trilha, std::vector<Arranjo>& posicoes, std::string& erro);

#endif
