#ifndef PALAVRASDOJOGADOR_H
#define PALAVRASDOJOGADOR_H

// Moves in a player's words: the cards named as the screen shows them, the
// places counted from 1 from the left as the player sees them. The five
// numbers of each move line stay the game's own, for scripts.

#include <cstddef>
#include <string>
#include <vector>

#include "Arranjo.h"
#include "Resolvedor.h"

// How suits are written: their signs (UTF-8), or letters for a terminal that
// cannot show them (S spades, C clubs, H hearts, D diamonds).
enum class Naipes { SINAIS, LETRAS };

// A place counted from 1: "column 3", "free cell 2", "foundation 1".
std::string nomeDoLugar(int tipo, int indice);

// A card as a player names it: "6♦" or "6D", "10♥" or "10H"; the jokers
// "red joker" and "black joker".
std::string cartaParaOJogador(const Carta& carta, Naipes naipes);

// A move from the table `antes` to the table `depois` it makes: "6♦ from
// column 3 to free cell 2"; a run is named bottom card first, "9♠ 8♥ 7♣ from
// column 3 to column 6". A run laid in part names the cards that go and
// those that stay: "9♠ from column 3 to column 6, which then holds 30 cards;
// 8♥ 7♣ stay in column 3". Without `depois` (a move refused), the cards
// chosen.
std::string lanceParaOJogador(const Arranjo& antes, const Arranjo* depois, const Lance& lance, Naipes naipes);

// The same for a move on a position, made on the game's table to see what
// goes.
std::string lanceParaOJogador(const Posicao& antes, const Lance& lance, Naipes naipes);

// The first `quantos` moves, a line each: its number from 1, the move's five
// numbers, then its words. `tabelas` are the tables the moves go through
// (reproduz), as far as the game made them: a move refused is the last line.
std::string linhasDosLances(const std::vector<Arranjo>& tabelas, const std::vector<Lance>& lances, std::size_t quantos,
                            Naipes naipes);

// The same from a position, replayed on the game's table.
std::string linhasDosLances(const Posicao& inicio, const std::vector<Lance>& lances, std::size_t quantos,
                            Naipes naipes);

#endif
