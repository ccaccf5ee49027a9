#ifndef CORESDAMESA_H
#define CORESDAMESA_H

// The colours the game's picture is read by, and where its columns, lamps
// and bare table stand, for the tests that look at the real window (the
// Linux game and the Windows one under Wine alike). The places come from
// the game's layout and the hint's cancelling click.

#include <signal.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <utility>

#include "Dica.h"
#include "Leiaute.h"
#include "ServidorX.h"

const uint32_t MESA = rgb(0, 185, 100);
const uint32_t AMARELO = rgb(255, 255, 0);
const uint32_t VERDE = rgb(0, 255, 0);
const uint32_t AZUL = rgb(0, 0, 255);
const uint32_t BRANCO = rgb(255, 255, 255);
const uint32_t CINZA = rgb(100, 100, 100);

// The left edge of column i.
inline int xColuna(int i) { return X_PRIMEIRO_SLOT + PASSO_SLOT * i; }

// The middle pixel of each lamp.
const int X_DAS_LAMPADAS = X_LAMPADAS + LADO_LAMPADA / 2;
const int Y_DO_OCUPADO = Y_LAMPADA_OCUPADO + LADO_LAMPADA / 2;
const int Y_DA_SELECAO = Y_LAMPADA_SELECAO + LADO_LAMPADA / 2;

// Where the pointer is parked so that it hides nothing the tests read: bare
// table below the columns, away from the lamps.
const int X_PONTEIRO_PARADO = LARGURA_JANELA / 2;
const int Y_PONTEIRO_PARADO = ALTURA_JANELA - 50;

// The middle of the banner.
const int X_MEIO_DO_VENCEDOR = X_VENCEDOR + LARGURA_VENCEDOR / 2;
const int Y_MEIO_DO_VENCEDOR = Y_VENCEDOR + ALTURA_VENCEDOR / 2;

// Points of bare table on a freshly dealt table: the corners, the margins
// left of the columns and right of the last, below the columns, and right
// of the lamps.
const std::pair<int, int> PONTOS_DA_MESA_VAZIA[] = {{0, 0},     {LARGURA_JANELA - 1, ALTURA_JANELA - 1}, {5, 110},
                                                    {690, 300}, {X_PONTEIRO_PARADO, Y_PONTEIRO_PARADO},  {30, 660}};

// Holds the game in the middle of a click: presses at (x, y), stops the
// game (SIGSTOP) once its busy lamp is red or `limite` has passed, then lets
// the button go. True when the stopped game's busy lamp is red.
inline bool paraNoMeioDeUmClique(Jogo& jogo, int x, int y, std::chrono::seconds limite) {
    jogo.aperta(x, y);
    const auto fim = std::chrono::steady_clock::now() + limite;
    while (!pareceCor(jogo.pixel(X_DAS_LAMPADAS, Y_DO_OCUPADO), rgb(255, 0, 0)) &&
           std::chrono::steady_clock::now() < fim)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    jogo.sinaliza(SIGSTOP);
    jogo.solta();
    return pareceCor(jogo.pixel(X_DAS_LAMPADAS, Y_DO_OCUPADO), rgb(255, 0, 0));
}

#endif
