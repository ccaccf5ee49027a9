#ifndef DICA_H
#define DICA_H

// The hint for a game in its window, allowing for cards already chosen: a
// chosen source takes the next click as its destination, so the hint either
// moves those cards or first says how to cancel them. Hint after hint, the
// way to the win only gets shorter and never comes back to a table: each
// hint keeps the way it gives (MemoriaDaDica), and the next keeps its word.

#include <string>

#include "Arranjo.h"
#include "Escolha.h"
#include "Leiaute.h"
#include "MemoriaDaDica.h"
#include "PalavrasDoJogador.h"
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
    CANCELA       // no move of the chosen cards is given: cancel first
};

// Why a cancel comes first.
enum class PorQueCancela {
    NENHUM_VENCE,  // every move of the chosen cards was searched to the end: none keeps the game winnable
    NAO_ACHOU,     // some search for them gave up, or time ran out: none was found within the limits
    NAO_APROXIMA   // one that wins was found, but it would lengthen the way already given or go back
                   // to a table already played
};

struct Dica {
    CasoDaDica caso = CasoDaDica::SEM_ESCOLHA;
    PorQueCancela porQue = PorQueCancela::NENHUM_VENCE;  // for CANCELA
    Resultado resultado;           // the moves from the table shown (after the cancel, for CANCELA)
    std::vector<Arranjo> tabelas;  // the tables those moves go through, the table shown first
    bool mantida = false;          // the moves are the rest of the way an earlier hint gave
    std::string erroDaMemoria;     // why the way could not be kept for the next hint, if so
};

// Searches the position. With cards chosen and the game winnable, a winning
// sequence that starts with a move of those cards when there is one (the
// search's own first, else the first destination whose table still wins,
// all within the limits' time); otherwise the sequence for after a cancel.
//
// With a memory, the way the last hint gave is read from it and replayed
// from its start; when the table shown lies on it (the player followed it),
// its rest stands unless the fresh answer is shorter, and a chosen cards'
// move no longer, and either comes back to no table of the way so far.
// Otherwise the way starts afresh here. The way given is kept in the memory.
Dica calculaDica(const Posicao& posicao, const Escolha& escolha, const Limites& limites = Limites(),
                 MemoriaDaDica* memoria = nullptr);

// The lines printed before the moves of a winnable hint, each ending in a
// newline; `todos` when every move follows, not only the next.
std::string cabecalhoDaDica(const Dica& dica, const Escolha& escolha, bool todos);

// The whole hint for a winnable table as a player reads it: the lines above
// and the next move (every move with `todos`), each with its five numbers
// and its words (PalavrasDoJogador.h).
std::string textoDaDica(const Dica& dica, const Escolha& escolha, bool todos, Naipes naipes);

// The hint in words alone, for a player who reads no move numbers (the web
// page, a notice on the desktop): for a winnable table the lines above and
// the next move's words, suits by their signs; otherwise why no move is
// given.
std::string palavrasDaDica(const Dica& dica, const Escolha& escolha);

#endif
