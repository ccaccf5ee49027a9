#ifndef REPRODUCAO_H
#define REPRODUCAO_H

// Positions on the game's own table (Mesa), and the one replay of a sequence
// of moves through it: the answer's check, the printed moves and the hints'
// kept way all take their tables from reproduz.

#include <string>
#include <vector>

#include "Arranjo.h"
#include "Mesa.h"

// Lays a position onto an empty table: columns with empilhaSempre, cells and
// foundations with their own pushes. False when a pile refuses a card.
bool montaMesa(const Posicao& posicao, Mesa& mesa);

// The position a table holds (the table is left as it was).
Posicao posicaoDaMesa(const Mesa& mesa);

// The tables `lances` go through from `inicio` on, each move made by
// moveCartas on one Mesa: tabelas[0] is inicio, tabelas[k] the table after
// move k. A run laid in part (moveCartas returns false, the table changed)
// is a move made. False with erro, and the tables up to the refusal, when
// inicio is not a valid table or the game refuses a move.
bool reproduz(const Posicao& inicio, const std::vector<Lance>& lances, std::vector<Arranjo>& tabelas,
              std::string& erro);

#endif
