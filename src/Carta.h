#ifndef CARTA_H
#define CARTA_H

// The card value type: a rank, a suit code and the image every copy of the
// card shares.

// Allegro declares BITMAP as a struct; a forward declaration keeps the
// card value type free of the library's header.
struct BITMAP;

// Suit codes: 0 and 1 (and the joker 5) are the black group,
// 2 and 3 (and the joker 4) the red group.
enum {
    ESPADAS = 0,
    PAUS = 1,
    COPAS = 2,
    OUROS = 3,
    NAIPE_CURINGA_VERMELHO = 4,
    NAIPE_CURINGA_PRETO = 5
};

// Rank numbers: 0 is the lowest rank (it starts a foundation), 12 the
// highest; the two jokers carry 14 and 15.
enum {
    NUMERO_MAIS_ALTO = 12,
    NUMERO_CURINGA_VERMELHO = 14,
    NUMERO_CURINGA_PRETO = 15
};

// One playing card: its rank, its suit and the shared image that shows it.
// Cards are plain values; the image belongs to whoever loaded it.
class Carta {
public:
    Carta();
    Carta(int numero, int naipe, BITMAP* imagem);

    void setNumero(int numero);
    void setNaipe(int naipe);
    void setImagem(BITMAP* imagem);

    int getNumero() const;
    int getNaipe() const;
    BITMAP* getImagem() const;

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
