#ifndef PALAVRASDOJOGADOR_H
#define PALAVRASDOJOGADOR_H

// Moves in a player's words: the cards named as the screen shows them, the
// places counted from 1 from the left as the player sees them. The five
// numbers of each move line stay the game's own, for scripts.

#include <cstddef>
#include <string>
#include <vector>

#include "Resolvedor.h"

// How suits are written: their signs (UTF-8), or letters for a terminal that
// cannot show them (S spades, C clubs, H hearts, D diamonds).
enum class Naipes { SINAIS, LETRAS };

// A place counted from 1: "column 3", "free cell 2", "foundation 1".
std::string nomeDoLugar(int tipo, int indice);

// A card as a player names it: "6♦" or "6D", "10♥" or "10H"; the jokers
// "red joker" and "black joker".
std::string cartaParaOJogador(const Carta& carta, Naipes naipes);

// A move on the table `antes`: "6♦ from column 3 to free cell 2"; a run is
// named bottom card first, "9♠ 8♥ 7♣ from column 3 to column 6".
std::string lanceParaOJogador(const Posicao& antes, const Lance& lance, Naipes naipes);

// The first `quantos` moves from `inicio`, a line each: its number from 1,
// the move's five numbers, then its words. A move the game refuses ends the
// lines (the solver's answers are all checked before).
std::string linhasDosLances(const Posicao& inicio, const std::vector<Lance>& lances, std::size_t quantos,
                            Naipes naipes);

#endif
