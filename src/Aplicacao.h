#ifndef APLICACAO_H
#define APLICACAO_H

// The game's rules above the piles: the table's shape, the deck, the
// shuffle and deal, the card file names and the move between piles. No
// window and no image library.

#include <functional>
#include <string>

#include "Carta.h"
#include "Pilha.h"
#include "PilhaDef.h"
#include "PilhaInter.h"

// Area codes shared by the hit tests and the move.
enum { AREA_COLUNA = 1, AREA_CELULA = 2, AREA_FUNDACAO = 3 };

// The table's shape.
enum { NUM_COLUNAS = 8, NUM_CELULAS = 4, NUM_FUNDACOES = 4, NUM_CARTAS = 54, MAX_CORRIDA = 5 };

// The letter that names a suit in the image file names: 0 E, 1 P, 2 C, 3 O,
// 4 J; any other code gives an empty string.
std::string naipe(int codigo);

// The image file name of a card: E1.bmp to O13.bmp, J14.bmp and J15.bmp.
std::string arquivoDaCarta(const Carta& carta);

// Exchanges the whole contents of two cards.
void troca(Carta* a, Carta* b);

// Fisher-Yates shuffle of the first n cards, seeded with the current time.
void embaralha(Carta* cartas, int n);

// The same shuffle from a given seed, so that a deal can be reproduced.
void embaralha(Carta* cartas, int n, unsigned semente);

// The same shuffle with another generator's draws in place of rand()'s after
// srand: how another C library would deal.
void embaralhaCom(Carta* cartas, int n, const std::function<int()>& sorteia);

// Fills the 54 cards in their unshuffled order (suit i rank j at i*13+j,
// then the red and the black joker), without images.
void criaBaralho(Carta* baralho);

// Deals the 54 cards onto the eight columns with no rule check: card k goes
// onto column k mod 8.
void distribui(const Carta* baralho, PilhaInter* colunas);

// True when all four foundations are full: the game is won.
bool venceuJogo(PilhaDef* fundacoes);

// Carries out one move from a source selection to a destination through the
// piles' own push rules, putting cards back where the destination refuses.
// True when the move took place.
bool moveCartas(PilhaInter* colunas, Pilha* celulas, PilhaDef* fundacoes, int tipoOrigem, int indiceOrigem,
                int quantidade, int tipoDestino, int indiceDestino);

#endif
