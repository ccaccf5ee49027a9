#ifndef REPLAY_H
#define REPLAY_H

// Plays a solver's moves on the game's own piles, one moveCartas at a time,
// and says where it went wrong, if anywhere.

#include <string>
#include <vector>

#include "MesaEmTexto.h"
#include "Reproducao.h"
#include "Resolvedor.h"

// Empty when every move is taken and the last one fills the four
// foundations; otherwise what failed.
inline std::string falhaDaReproducao(Mesa& m, const std::vector<Lance>& lances) {
    for (std::size_t k = 0; k < lances.size(); ++k) {
        if (venceuJogo(m.fundacoes)) return "won before move " + std::to_string(k + 1);
        const Lance& l = lances[k];
        if (m.aplica(l) == Efeito::RECUSADO)
            return "move " + std::to_string(k + 1) + " refused: " + descreveLance(l) + " on " + descreve(m);
    }
    if (!venceuJogo(m.fundacoes)) return "not won after the last move: " + descreve(m);
    return "";
}

#endif
