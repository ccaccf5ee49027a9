#ifndef OPERACOES_H
#define OPERACOES_H

// The operations whose cost is measured, each set up once and then repeated:
// shared by the Google Benchmark program (times) and the callgrind driver
// (instruction counts), so that both measure exactly the same work. Allegro
// must have been started (memory bitmaps only) first.

#include <allegro.h>

#include <cerrno>
#include <cstdlib>

#include "InterfaceGrafica.h"
#include "Partida.h"

namespace desempenho {

// Starts Allegro with no system driver at 32 bits per pixel; false on failure.
inline bool iniciaAllegro() {
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return false;
    set_color_depth(32);
    return true;
}

// A table with plain 71 x 96 images, drawn onto a 700 x 700 memory bitmap:
// as dealt, or won (the four foundations full, whose top cards the drawing
// reads through the rule push, and the jokers left in a column). Beside it
// the plain copy of a 700 x 700 bitmap, the least any redraw costs.
class Desenho {
public:
    explicit Desenho(bool vencida = false) : buffer(create_bitmap(700, 700)), outra(create_bitmap(700, 700)) {
        if (vencida) {
            Carta baralho[NUM_CARTAS];
            modelo::baralhoComImagens(baralho);
            for (int k = 0; k < 52; ++k) mesa.fundacoes[k / 13].empilha(baralho[k]);
            mesa.colunas[0].empilhaSempre(baralho[52]);
            mesa.colunas[0].empilhaSempre(baralho[53]);
        } else {
            modelo::distribuiDaSemente(mesa, 1);
        }
        clear_to_color(buffer, makecol(0, 185, 100));
        clear_to_color(outra, makecol(0, 185, 100));
    }
    ~Desenho() {
        destroy_bitmap(buffer);
        destroy_bitmap(outra);
    }
    Desenho(const Desenho&) = delete;
    Desenho& operator=(const Desenho&) = delete;

    void desenha() { visual(buffer, mesa.colunas, mesa.celulas, mesa.fundacoes); }
    void copia() { blit(outra, buffer, 0, 0, 0, 0, 700, 700); }

private:
    Mesa mesa;
    BITMAP* buffer;
    BITMAP* outra;
};

// Column 0 holds two loose cards under a valid five-card run; column 7 is
// the last slot the destination test reaches.
const char* const MESA_COM_CORRIDA = "c0=2O 9P 8E 7C 6E 5C 4E 3C; c1=8P; c7=10O 4P";

// The hit tests: choosing the five-card run (the deepest band of column 0),
// and naming column 7's top card as a destination.
class Toques {
public:
    Toques() { monta(mesa, MESA_COM_CORRIDA); }

    bool escolheCorrida() {
        int tipo, indice, quantidade;
        // Column 0 holds 8 cards: the band of the fifth from the top starts at y = 176.
        return clicouCerto(mesa.colunas, mesa.celulas, 60, 180, tipo, indice, quantidade) && quantidade == 5;
    }
    bool nomeiaDestino() {
        int tipo, indice;
        // Column 7 holds 2 cards: its top card spans y = 136 to 231.
        return clicouPosicaoDenovo(mesa.colunas, mesa.celulas, mesa.fundacoes, 25 + 81 * 7 + 35, 200, tipo, indice) &&
               indice == 7;
    }

private:
    Mesa mesa;
};

// The five-card run moved from column 0 onto column 1 (7C on 8P) and back
// again (7C on 8E), so the table is the same after each pair.
class Corrida {
public:
    Corrida() { monta(mesa, MESA_COM_CORRIDA); }

    bool vaiEVolta() {
        return moveCartas(mesa.colunas, mesa.celulas, mesa.fundacoes, AREA_COLUNA, 0, 5, AREA_COLUNA, 1) &&
               moveCartas(mesa.colunas, mesa.celulas, mesa.fundacoes, AREA_COLUNA, 1, 5, AREA_COLUNA, 0);
    }

private:
    Mesa mesa;
};

// The k-th card (k from 1 to 13) pushed onto a foundation of k - 1 cards,
// then popped again. The rule push reads the top through a pop and a
// re-push, which reads the top below it the same way: 2^k - 1 rule pushes
// for the k-th card.
class Fundacao {
public:
    explicit Fundacao(int k) : carta(k - 1, COPAS, nullptr) { enche(fundacao, COPAS, k - 1); }

    bool empilhaEDesempilha() {
        Carta tirada;
        return fundacao.empilha(carta) && fundacao.desempilha(tirada);
    }

private:
    PilhaDef fundacao;
    Carta carta;
};

}  // namespace desempenho

#endif
