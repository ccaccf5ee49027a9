#ifndef ESPERAPELOJOGO_H
#define ESPERAPELOJOGO_H

// The hint's wait for a game busy with a click: its window is looked at
// again and again until the game is ready or the wait is over, the last
// look made at the limit itself. The clock, the look and the sleep are
// passed in, so that the wait can be tried on a clock of the test's own.

#include <chrono>
#include <functional>

using Instante = std::chrono::steady_clock::time_point;
using Duracao = std::chrono::steady_clock::duration;

enum class Olhada {
    PRONTO,   // the game waits for a click
    OCUPADO,  // the game is handling one
    FALHOU    // the window could not be read
};

struct PassosDaOlhada {
    std::function<Olhada()> olha;
    std::function<Instante()> agora;
    std::function<void(Duracao)> dorme;
};

// Looks until a look says PRONTO or FALHOU, which it returns, every
// `intervalo` (the last sleep cut short to end at the limit); OCUPADO once
// a look made `espera` after the first still finds the game busy.
Olhada esperaPeloJogo(const PassosDaOlhada& passos, Duracao espera, Duracao intervalo);

#endif
