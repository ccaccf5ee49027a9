#ifndef ARRANJO_H
#define ARRANJO_H

// The solver's compact table: cards as small codes, a table as a flat
// arrangement with its real pile indices, and its canonical key for the
// transposition table.

#include <cstdint>
#include <string>

#include "Resolvedor.h"

// Card codes: naipe * 13 + numero for the 52 ordinary cards, 52 for the red
// joker, 53 for the black one. VAZIO marks an empty cell or foundation.
enum : std::uint8_t { CODIGO_CURINGA_VERMELHO = 52, CODIGO_CURINGA_PRETO = 53, VAZIO = 0xFF };
const int CARTAS_NO_NAIPE = 13;
const int CARTAS_NA_FUNDACAO = PilhaDef::CAPACIDADE;
const int CARTAS_NA_COLUNA = PilhaInter::CAPACIDADE;

// The code of a card, or -1 when it is no card of the deck.
int codigoDaCarta(const Carta& carta);
Carta cartaDoCodigo(int codigo);
inline bool codigoCuringa(int codigo) { return codigo >= CODIGO_CURINGA_VERMELHO; }
inline int naipeDoCodigo(int codigo) { return codigo / CARTAS_NO_NAIPE; }
inline int numeroDoCodigo(int codigo) { return codigo % CARTAS_NO_NAIPE; }
// The colour group: spades, clubs and the black joker are black.
inline bool codigoPreto(int codigo) { return codigo < 2 * CARTAS_NO_NAIPE || codigo == CODIGO_CURINGA_PRETO; }

// A table with its real pile indices. Unused bytes stay zero so that two
// equal tables compare equal byte by byte.
struct Arranjo {
    std::uint8_t tamanho[NUM_COLUNAS];
    std::uint8_t cartas[NUM_COLUNAS][CARTAS_NA_COLUNA];
    std::uint8_t celulas[NUM_CELULAS];
    std::uint8_t naipeFundacao[NUM_FUNDACOES];  // VAZIO while empty
    std::uint8_t alturaFundacao[NUM_FUNDACOES];

    bool operator==(const Arranjo& outro) const;
};

// A table up to the order of its columns, its cells and its foundations, in
// six bits a card: for every card, the card it lies on, or that it starts a
// column, sits in a cell or is on a foundation. The order of the piles never
// shows, so equal tables give equal keys without any sorting.
struct Estado {
    static const int TAMANHO = (NUM_CARTAS * 6 + 7) / 8;
    std::uint8_t bytes[TAMANHO];

    bool operator==(const Estado& outro) const;
    std::uint64_t espalha() const;
};

// An arrangement with everything empty.
Arranjo arranjoVazio();

// The compact arrangement of a position; false (with erro) when the position
// breaks the game's invariants.
bool arranjoDaPosicao(const Posicao& posicao, Arranjo& arranjo, std::string& erro);
Posicao posicaoDoArranjo(const Arranjo& arranjo);

Estado canoniza(const Arranjo& arranjo);
// One arrangement whose key is the given state: columns by their bottom
// card, cells and foundations filled from the first.
Arranjo representa(const Estado& estado);

// The foundation height of each suit.
void alturasPorNaipe(const Arranjo& arranjo, int alturas[4]);
bool ganho(const Arranjo& arranjo);
// How many of the 52 ordinary cards are not on a foundation yet.
int cartasForaDaFundacao(const Arranjo& arranjo);

#endif
