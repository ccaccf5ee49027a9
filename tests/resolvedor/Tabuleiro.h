#ifndef TABULEIRO_H
#define TABULEIRO_H

// The game's own piles kept in step with a compact table: every move goes
// through moveCartas and the piles it names are read back, so the table is
// whatever the game made of it. The tests hold the compact rules to it.

#include <vector>

#include "Arranjo.h"
#include "Lances.h"

class Tabuleiro {
public:
    Tabuleiro();
    Tabuleiro(const Tabuleiro&) = delete;
    Tabuleiro& operator=(const Tabuleiro&) = delete;

    // Lays out an arrangement; it becomes the base restaura returns to.
    void carrega(const Arranjo& arranjo);
    // Applies one move through moveCartas and reads the piles it names back,
    // whether it took the move or not (a split run is laid in part and
    // refused); returns what moveCartas returned.
    bool aplica(const Lance& lance);
    // Back to the arrangement last given to carrega.
    void restaura();
    const Arranjo& getArranjo() const { return arranjo; }

private:
    void leColuna(int i);
    void leCelula(int i);
    void leFundacao(int i);
    void marca(int tipo, int indice);

    Mesa mesa;
    Arranjo arranjo;

    PilhaInter colunasBase[NUM_COLUNAS];
    PilhaDef fundacoesBase[NUM_FUNDACOES];
    Arranjo base;
    bool tocada[3][NUM_COLUNAS];
};

// Replays moves from an arrangement on the game's piles; fills estados with
// the arrangement after each move (estados[0] is the start). False at the
// first move that changes nothing, with estados up to it.
bool reproduzNasPilhas(const Arranjo& inicio, const std::vector<Lance>& lances, std::vector<Arranjo>& estados);

#endif
