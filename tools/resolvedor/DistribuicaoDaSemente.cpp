// The deal the game makes from a seed, as a position.

#include <mutex>

#include "Resolvedor.h"

// Deals as the game does, under a lock that keeps the shuffle's draws together.
Posicao distribuicaoDaSemente(unsigned semente) {
    // The shuffle seeds and draws from the one generator of the process, as
    // the game does; workers dealing at once would interleave their draws
    // and deal other tables than their seeds'.
    static std::mutex embaralhando;
    Carta baralho[NUM_CARTAS];
    criaBaralho(baralho);
    {
        std::lock_guard<std::mutex> vez(embaralhando);
        embaralha(baralho, NUM_CARTAS, semente);
    }
    PilhaInter colunas[NUM_COLUNAS];
    distribui(baralho, colunas);
    Pilha celulas[NUM_CELULAS]{Pilha(1), Pilha(1), Pilha(1), Pilha(1)};
    PilhaDef fundacoes[NUM_FUNDACOES];
    return posicaoDasPilhas(colunas, celulas, fundacoes);
}
