// The card value: rank, suit code and the image shared by every copy.

#include "Carta.h"

// A default card holds no meaningful value; it is always overwritten
// before it is read, so it is simply zeroed.
Carta::Carta() : numero(0), naipe(0), imagem(nullptr) {}

Carta::Carta(int numeroDaCarta, int naipeDaCarta, BITMAP* imagemDaCarta)
    : numero(numeroDaCarta), naipe(naipeDaCarta), imagem(imagemDaCarta) {}

void Carta::setNumero(int n) { numero = n; }
void Carta::setNaipe(int n) { naipe = n; }
void Carta::setImagem(BITMAP* i) { imagem = i; }

int Carta::getNumero() const { return numero; }
int Carta::getNaipe() const { return naipe; }
BITMAP* Carta::getImagem() const { return imagem; }

bool grupoPreto(int naipe) {
    return naipe == ESPADAS || naipe == PAUS || naipe == NAIPE_CURINGA_PRETO;
}

bool curinga(const Carta& carta) {
    return carta.getNaipe() == NAIPE_CURINGA_VERMELHO || carta.getNaipe() == NAIPE_CURINGA_PRETO;
}
