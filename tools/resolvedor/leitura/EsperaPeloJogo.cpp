// The hint's wait for a busy game, on the clock it is given.

#include "EsperaPeloJogo.h"

#include <algorithm>

Olhada esperaPeloJogo(const PassosDaOlhada& passos, Duracao espera, Duracao intervalo) {
    const Instante limite = passos.agora() + espera;
    for (;;) {
        const Olhada olhada = passos.olha();
        if (olhada != Olhada::OCUPADO) return olhada;
        // The last look is made at the limit itself: the whole wait is given.
        const Instante agora = passos.agora();
        if (agora >= limite) return Olhada::OCUPADO;
        passos.dorme(std::min(intervalo, limite - agora));
    }
}
