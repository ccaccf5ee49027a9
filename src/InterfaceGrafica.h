#ifndef INTERFACEGRAFICA_H
#define INTERFACEGRAFICA_H

#include <string>

#include "Carta.h"
#include "Pilha.h"
#include "PilhaDef.h"
#include "PilhaInter.h"

// The letter that names a suit in the image file names: 0 E, 1 P, 2 C, 3 O,
// 4 J; any other code gives an empty string.
std::string naipe(int codigo);

// The path of an image file inside the Cartas directory, with this
// platform's separator.
std::string caminhoImagem(const std::string& arquivo);

// The image file name of a card: E1.bmp to O13.bmp, J14.bmp and J15.bmp.
std::string arquivoDaCarta(const Carta& carta);

// Builds the deck, loads every card's image, shuffles and deals it onto the
// eight empty columns. When an image cannot be loaded nothing is dealt, the
// images already loaded are released, the path that failed is written to
// *arquivoFalho (when given) and the result is false.
bool iniciaCartas(PilhaInter* colunas, std::string* arquivoFalho = nullptr);

#endif
