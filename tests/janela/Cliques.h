#ifndef CLIQUES_H
#define CLIQUES_H

// Where a player clicks to make a solver's move, and a dealt game the solver
// can settle, for the window tests that play whole games.

#include <X11/keysym.h>

#include <chrono>
#include <memory>
#include <thread>
#include <utility>

#include "LeituraDaMesa.h"
#include "MesaEmTexto.h"
#include "Reproducao.h"
#include "Resolvedor.h"
#include "ServidorX.h"

// Where to click to choose a source: the band of the deepest chosen card,
// or the middle of a top card or a cell.
inline std::pair<int, int> pontoDaOrigem(const Lance& l, Mesa& m) {
    int x = 25 + 81 * l.indiceOrigem + 35;
    if (l.tipoOrigem == AREA_CELULA) return {x, 58};
    int n = m.colunas[l.indiceOrigem].getTamanho();
    if (l.quantidade == 1) return {x, 116 + 20 * (n - 1) + 50};
    return {x, 116 + 20 * (n - l.quantidade) + 10};
}

// Where to click to name a destination: a column's top card (or its empty
// slot), a cell, a foundation.
inline std::pair<int, int> pontoDoDestino(const Lance& l, Mesa& m) {
    if (l.tipoDestino == AREA_FUNDACAO) return {349 + 81 * l.indiceDestino + 35, 58};
    int x = 25 + 81 * l.indiceDestino + 35;
    if (l.tipoDestino == AREA_CELULA) return {x, 58};
    return {x, 146 + 20 * m.colunas[l.indiceDestino].getTamanho()};
}

// Reads the dealt table and solves it; a deal the solver cannot settle
// within its limits (about one in a thousand) is no fault of the game, so
// the game is started again, up to three times. The game seeds its shuffle
// with the time in seconds, so a new start waits for a new second. The
// table read is left in `lida`; false (with a failure recorded) otherwise.
inline Resultado distribuiAteResolver(ServidorX& servidor, std::unique_ptr<Jogo>& jogo,
                                      const Reconhecedor& reconhecedor, MesaLida& lida) {
    Resultado r;
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        if (tentativa > 0) {
            jogo->tecla(XK_Escape, 80);
            EXPECT_EQ(jogo->esperaFim(), 0) << jogo->erros();
            std::this_thread::sleep_for(std::chrono::milliseconds(1100));
            jogo = std::make_unique<Jogo>(servidor, PACIENCIA_EXECUTAVEL, PACIENCIA_DIR_JOGO);
            if (!jogo->esperaPrimeiraImagem()) {
                ADD_FAILURE() << "no first picture: " << jogo->erros();
                return r;
            }
        }
        lida = reconhecedor.le(jogo->fotografa());
        if (lida.totalDeCartas() != 54) {
            ADD_FAILURE() << "the dealt table reads " << lida.totalDeCartas() << " cards: " << lida.texto();
            return r;
        }
        Mesa distribuida;
        monta(distribuida, lida.texto());
        Limites limites;
        limites.maxSegundos = 60;
        r = resolve(posicaoDaMesa(distribuida), limites);
        if (r.desfecho == Desfecho::RESOLVIDO) break;
    }
    return r;
}

#endif
