#ifndef LANCES_H
#define LANCES_H

// The game's rules on the compact table: which card goes on which, carrying
// a move out, the moves worth trying, the foundation moves that never hurt,
// and the estimate that orders the search. Tests hold these equal to the
// piles and moveCartas.

#include <vector>

#include "Arranjo.h"

// Whether the column push takes card `cima` onto a column whose top is
// `baixo`: the colour groups alternate, and the rank goes down by one unless
// either card is a joker.
constexpr bool aceita(int baixo, int cima) {
    if (codigoPreto(baixo) == codigoPreto(cima)) return false;
    if (codigoCuringa(baixo) || codigoCuringa(cima)) return true;
    return numeroDoCodigo(cima) == numeroDoCodigo(baixo) - 1;
}

// Whether a foundation holding `altura` cards of suit `naipe` (VAZIO while
// empty) takes the card: a rank 0 on an empty one, else the next rank of its
// suit; never a joker.
inline bool sobe(int naipe, int altura, int codigo) {
    if (codigoCuringa(codigo)) return false;
    if (altura == 0) return numeroDoCodigo(codigo) == 0;
    return altura < CARTAS_NA_FUNDACAO && naipeDoCodigo(codigo) == naipe && numeroDoCodigo(codigo) == altura;
}

// Carries out a move as moveCartas would: true, with the table changed, when
// the game carries it out, in full or, for a run onto a column that fills
// up part of the way, in part (moveCartas then returns false, having laid
// the deepest cards that fit and put the rest back); false, with the table
// as it was, when nothing moves.
bool aplicaLance(Arranjo& arranjo, const Lance& lance);

// Every move worth trying, all of them legal, named with the arrangement's
// real indices. Moves that only permute columns, cells or foundations are
// left out (of several empty cells or columns only the first is offered),
// since they give the same canonical state.
void geraLances(const Arranjo& arranjo, std::vector<Lance>& lances);

// A foundation move that can never hurt, if there is one: the card's
// opposite-colour cards of the rank below are already up.
bool lanceAutomatico(const Arranjo& arranjo, Lance& lance);

// Applies such moves while there are any, noting them in registro when
// given; returns how many.
int aplicaAutomaticos(Arranjo& arranjo, std::vector<Lance>* registro);

// The same, after the move l on a table that had no such move left: only
// the card l uncovered can have become one, unless l itself put a card up.
// Returns the same as aplicaAutomaticos and leaves the same table.
int aplicaAutomaticosApos(Arranjo& arranjo, const Lance& l);

// Replays moves on the compact table; fills estados with the table after
// each move (estados[0] is the start). False at the first refused move.
bool reproduzNoModelo(const Arranjo& inicio, const std::vector<Lance>& lances, std::vector<Arranjo>& estados);

// The key of `filho`, made from the key of `pai` without packing the whole
// table again: filho is pai after the legal move l and any foundation moves
// after it. Equal to canoniza(filho).
Estado chaveDoFilho(const Estado& chaveDoPai, const Arranjo& pai, const Lance& l, const Arranjo& filho);

// The estimated number of moves still needed, for ordering the search.
int estimativa(const Arranjo& arranjo);

// The estimate of a table in its parts, from which its children's are made
// without looking at every card again.
struct PartesDaEstimativa {
    int alturas[4];                                               // each suit's foundation height
    int bloqueio[NUM_COLUNAS];                                    // each column's part
    int menor[NUM_COLUNAS];                                       // where each column's scan for its part ended
    std::uint8_t bloqueioAte[NUM_COLUNAS][CARTAS_NA_COLUNA + 1];  // the part of a column's first k cards
    int ocupadas;                                                 // cells holding a card
    int total;                                                    // the estimate
};
void partesDaEstimativa(const Arranjo& arranjo, PartesDaEstimativa& partes);

// estimativa(filho), for filho made from pai by the legal move l and any
// foundation moves after it, given pai's parts.
int estimativaDoFilho(const PartesDaEstimativa& partesDoPai, const Arranjo& pai, const Lance& l, const Arranjo& filho);

// Most moves put no card up and uncover no card that the safe foundation
// moves would take: the child is then the parent with the moved cards
// elsewhere, and its key and estimate follow from the parent's without the
// child being made. True for such a move l, legal on pai; with automaticos,
// a card uncovered that would go up on its own makes the move not simple.
bool lanceSimples(const Arranjo& pai, const PartesDaEstimativa& partesDoPai, const Lance& l, bool automaticos);
// For a simple move: the child's key, equal to canoniza of the child...
Estado chaveDoLanceSimples(const Estado& chaveDoPai, const Arranjo& pai, const Lance& l);
// ...and its estimate, equal to estimativa of the child.
int estimativaDoLanceSimples(const PartesDaEstimativa& partesDoPai, const Arranjo& pai, const Lance& l);

#endif
