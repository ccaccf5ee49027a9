#ifndef ESCOLHAS_H
#define ESCOLHAS_H

// The sources a first click can choose on a position (a cell's card, a
// column's top card, a proper run of up to five top cards) and whether the
// game takes any move of them, for the tests of hints with cards chosen.

#include <algorithm>
#include <vector>

#include "Escolha.h"
#include "Reproducao.h"
#include "Resolvedor.h"

// The table after one move, as the game carries it out (a split run in
// part); false (and `p` unchanged) when nothing moves.
inline bool aplicaLance(Posicao& p, const Lance& l) {
    Mesa m;
    if (!montaMesa(p, m) || m.aplica(l) == Efeito::RECUSADO) return false;
    p = posicaoDaMesa(m);
    return true;
}

// Every choice a first click can make: as the game's hit test allows, a run
// is chosen only when each card goes on the one below it.
inline std::vector<Escolha> escolhasPossiveis(const Posicao& p) {
    std::vector<Escolha> escolhas;
    for (int i = 0; i < NUM_CELULAS; ++i)
        if (!p.celulas[i].empty()) escolhas.push_back({true, AREA_CELULA, i, 1});
    for (int i = 0; i < NUM_COLUNAS; ++i) {
        const int n = static_cast<int>(p.colunas[i].size());
        for (int q = 1; q <= std::min<int>(n, MAX_CORRIDA); ++q) {
            PilhaInter corrida;
            corrida.empilhaSempre(p.colunas[i][n - q]);
            bool aceita = true;
            for (int k = n - q + 1; k < n && aceita; ++k) aceita = corrida.empilha(p.colunas[i][k]);
            if (aceita) escolhas.push_back({true, AREA_COLUNA, i, q});
        }
    }
    return escolhas;
}

// Whether the game takes some move of the chosen cards.
inline bool algumLance(const Posicao& p, const Escolha& e) {
    for (int tipo : {AREA_COLUNA, AREA_CELULA, AREA_FUNDACAO})
        for (int i = 0; i < (tipo == AREA_COLUNA ? NUM_COLUNAS : NUM_CELULAS); ++i) {
            Posicao depois = p;
            if (aplicaLance(depois, {e.tipo, e.indice, e.quantidade, tipo, i})) return true;
        }
    return false;
}

// Whether the moves, carried out by the game from `p`, win it.
inline bool venceCom(Posicao p, const std::vector<Lance>& lances) {
    for (const Lance& l : lances)
        if (!aplicaLance(p, l)) return false;
    for (const auto& f : p.fundacoes)
        if (f.size() != 13) return false;
    return true;
}

#endif
