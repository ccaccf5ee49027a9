#ifndef CARTA_H
#define CARTA_H

// The card value type: a rank, a suit code and the image every copy of the
// card shares.

// Allegro declares BITMAP as a struct; a forward declaration keeps the
// card value type free of the library's header.
struct BITMAP;

// Suit codes: 0 and 1 (and the joker 5) are the black group,
// 2 and 3 (and the joker 4) the red group.
enum { ESPADAS = 0, PAUS = 1, COPAS = 2, OUROS = 3, NAIPE_CURINGA_VERMELHO = 4, NAIPE_CURINGA_PRETO = 5 };

// Rank numbers: 0 is the lowest rank (it starts a foundation), 12 the
// highest; the two jokers carry 14 and 15.
enum { NUMERO_MAIS_ALTO = 12, NUMERO_CURINGA_VERMELHO = 14, NUMERO_CURINGA_PRETO = 15 };

// One playing card: its rank, its suit and the shared image that shows it.
// Cards are plain values; the image belongs to whoever loaded it.
// The accessors are defined here so that every caller can inline them: the
// foundation's rule push reads the top card's rank and suit thousands of
// times for one solution's replay.
class Carta {
public:
    // A default card holds no meaningful value; it is always overwritten
    // before it is read, so it is simply zeroed.
    Carta() : numero(0), naipe(0), imagem(nullptr) {}
    Carta(int numeroDaCarta, int naipeDaCarta, BITMAP* imagemDaCarta)
        : numero(numeroDaCarta), naipe(naipeDaCarta), imagem(imagemDaCarta) {}

    void setNumero(int numero);
    void setNaipe(int naipe);
    void setImagem(BITMAP* imagem);

    int getNumero() const { return numero; }
    int getNaipe() const { return naipe; }
    BITMAP* getImagem() const { return imagem; }

private:
    int numero;
    int naipe;
    BITMAP* imagem;
};

// True for the suits of the black colour group (0, 1 and the joker 5).
bool grupoPreto(int naipe);

// True for either joker.
bool curinga(const Carta& carta);

#endif
