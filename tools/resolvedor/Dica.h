#ifndef DICA_H
#define DICA_H

// The hint for a game in its window, allowing for cards already chosen: a
// chosen source takes the next click as its destination, so the hint either
// moves those cards or first says how to cancel them.

#include <string>

#include "Escolha.h"
#include "Leiaute.h"
#include "Resolvedor.h"

// Where a click cancels a choice: the empty table right of the last column,
// which no hit test takes.
enum {
    X_CLIQUE_QUE_CANCELA = (X_PRIMEIRO_SLOT + PASSO_SLOT * (NUM_COLUNAS - 1) + LARGURA_CARTA + LARGURA_JANELA) / 2,
    Y_CLIQUE_QUE_CANCELA = ALTURA_JANELA / 2
};

enum class CasoDaDica {
    SEM_ESCOLHA,  // nothing chosen: the moves as the search gives them
    DA_ESCOLHA,   // the first move is the chosen cards': its first click is made
    CANCELA       // no move of the chosen cards keeps the game winnable: cancel first
};

struct Dica {
    CasoDaDica caso = CasoDaDica::SEM_ESCOLHA;
    Resultado resultado;  // the moves from the table shown (after the cancel, for CANCELA)
};

// Searches the position. With cards chosen and the game winnable, a winning
// sequence that starts with a move of those cards when there is one (the
// search's own first, else the first destination whose table still wins,
// all within the limits' time); otherwise the sequence for after a cancel.
Dica calculaDica(const Posicao& posicao, const Escolha& escolha, const Limites& limites = Limites());

// The lines printed before the moves of a winnable hint, each ending in a
// newline; `todos` when every move follows, not only the next.
std::string cabecalhoDaDica(const Dica& dica, const Escolha& escolha, bool todos);

#endif
