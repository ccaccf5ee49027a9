#ifndef MESAS_H
#define MESAS_H

// The first tables of the random-play games: shared plain-coloured images,
// a table dealt from a seed as the game deals, and a hand-built table with
// long valid runs, foundations well under way and cards in the cells.
// Allegro must have been started (memory bitmaps only) before they are used.

#include <allegro.h>

#include <algorithm>
#include <random>

#include "Aplicacao.h"
#include "Modelo.h"

namespace modelo {

// Plain-coloured 71 x 96 images, one colour per card, and a banner; made
// once and shared by every game of the run, as the game shares its images.
struct Imagens {
    BITMAP* cartas[NUM_CARTAS];
    BITMAP* vencedor;
};

inline const Imagens& imagens() {
    static Imagens feitas = [] {
        Imagens im;
        for (int i = 0; i < NUM_CARTAS; ++i) {
            im.cartas[i] = create_bitmap(71, 96);
            clear_to_color(im.cartas[i], makecol(10 + 4 * i, 60 + 3 * i, 200));
        }
        im.vencedor = create_bitmap(448, 230);
        clear_to_color(im.vencedor, makecol(250, 200, 0));
        return im;
    }();
    return feitas;
}

// The unshuffled deck with the shared images.
inline void baralhoComImagens(Carta* baralho) {
    criaBaralho(baralho);
    for (int i = 0; i < NUM_CARTAS; ++i) baralho[i].setImagem(imagens().cartas[i]);
}

// A game's first table: dealt from a seed as the game deals, or built by
// hand with long valid runs, foundations well under way and cards in cells.
enum class TipoDeMesa { distribuida, colunasLongas };

inline void distribuiDaSemente(Mesa& m, unsigned semente) {
    Carta baralho[NUM_CARTAS];
    baralhoComImagens(baralho);
    embaralha(baralho, NUM_CARTAS, semente);
    distribui(baralho, m.colunas);
}

// Four runs of thirteen, king down to ace in alternating colours (together
// they hold the 52 ordinary cards); the low ranks of some suits go to the
// foundations, the jokers go on top of a run or alone, the runs are stacked
// up to two per column (up to 28 cards, reaching below the window), and a
// few top cards go into the cells.
inline void montaColunasLongas(Mesa& m, unsigned semente) {
    std::mt19937 g(semente);
    auto sorteia = [&g](int n) { return static_cast<int>(g() % static_cast<unsigned>(n)); };
    Carta baralho[NUM_CARTAS];
    baralhoComImagens(baralho);

    int jaNaFundacao[4];
    int ordemFundacoes[4] = {0, 1, 2, 3};
    std::shuffle(ordemFundacoes, ordemFundacoes + 4, g);
    for (int s = 0; s < 4; ++s) {
        int sorteio = sorteia(10);
        jaNaFundacao[s] = sorteio < 4 ? 0 : sorteio < 7 ? 11 + sorteia(3) : sorteia(14);
        for (int r = 0; r < jaNaFundacao[s]; ++r) m.fundacoes[ordemFundacoes[s]].empilha(baralho[s * 13 + r]);
    }

    Monte corridas[6];
    const int pares[2][2] = {{ESPADAS, COPAS}, {PAUS, OUROS}};
    for (int c = 0; c < 4; ++c) {
        int a = pares[c / 2][c % 2], b = pares[c / 2][1 - c % 2];
        for (int r = 12; r >= 0; --r) {
            int s = (12 - r) % 2 == 0 ? a : b;
            if (r >= jaNaFundacao[s]) corridas[c].poe(Face::de(baralho[s * 13 + r]));
        }
    }
    for (int j = 52; j < 54; ++j) corridas[sorteia(6)].poe(Face::de(baralho[j]));

    // Runs go in pairs, each pair into one column or two: at most 28 cards.
    int colunas[NUM_COLUNAS] = {0, 1, 2, 3, 4, 5, 6, 7};
    std::shuffle(colunas, colunas + NUM_COLUNAS, g);
    for (int c = 0; c < 6; c += 2) {
        bool juntas = sorteia(2) == 0;
        for (int j = 0; j < 2; ++j) {
            const Monte& corrida = corridas[c + j];
            PilhaInter& coluna = m.colunas[colunas[juntas ? c : c + j]];
            for (int k = 0; k < corrida.n; ++k) coluna.empilhaSempre(corrida.cartas[k].carta());
        }
    }
    for (int i = 0; i < NUM_CELULAS; ++i) {
        Carta c;
        int de = sorteia(NUM_COLUNAS);
        if (sorteia(2) == 0 && m.colunas[de].desempilha(c)) m.celulas[i].empilha(c);
    }
}

inline const char* nome(TipoDeMesa t) { return t == TipoDeMesa::distribuida ? "dealt" : "long columns"; }

}  // namespace modelo

#endif
