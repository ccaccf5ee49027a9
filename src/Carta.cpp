// The card value: rank, suit code and the image shared by every copy.

#include "Carta.h"

void Carta::setNumero(int n) { numero = n; }
void Carta::setNaipe(int n) { naipe = n; }
void Carta::setImagem(BITMAP* i) { imagem = i; }

bool grupoPreto(int naipe) { return naipe == ESPADAS || naipe == PAUS || naipe == NAIPE_CURINGA_PRETO; }

bool curinga(const Carta& carta) {
    return carta.getNaipe() == NAIPE_CURINGA_VERMELHO || carta.getNaipe() == NAIPE_CURINGA_PRETO;
}
