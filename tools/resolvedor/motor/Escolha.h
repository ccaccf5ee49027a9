#ifndef ESCOLHA_H
#define ESCOLHA_H

// The source a first click has chosen, as the game's window shows it (the
// white lamp and the yellow frame), in the terms of the game's move.

#include <string>

#include "Aplicacao.h"
#include "PalavrasDoJogador.h"

struct Escolha {
    bool ativa = false;  // false: nothing is chosen
    int tipo = 0;        // 1 column, 2 free cell
    int indice = 0;      // columns 0 to 7, cells 0 to 3
    int quantidade = 0;  // cards from the top
};

// Where the chosen cards lie, in words counted from 1: "column 4", "free cell 1".
inline std::string lugarDaEscolha(const Escolha& e) { return nomeDoLugar(e.tipo, e.indice); }

#endif
