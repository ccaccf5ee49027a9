#ifndef ARRANJO_H
#define ARRANJO_H

// The solver's compact table: cards as small codes, a table as a flat
// arrangement with its real pile indices, and its canonical key for the
// transposition table.

#include <cstdint>
#include <cstring>
#include <string>

#include "Posicao.h"

// Card codes: naipe * 13 + numero for the 52 ordinary cards, 52 for the red
// joker, 53 for the black one. VAZIO marks an empty cell or foundation.
enum : std::uint8_t { CODIGO_CURINGA_VERMELHO = 52, CODIGO_CURINGA_PRETO = 53, VAZIO = 0xFF };
const int CARTAS_NO_NAIPE = 13;
const int CARTAS_NA_FUNDACAO = PilhaDef::CAPACIDADE;
const int CARTAS_NA_COLUNA = PilhaInter::CAPACIDADE;

// The code of a card, or -1 when it is no card of the deck.
int codigoDaCarta(const Carta& carta);
Carta cartaDoCodigo(int codigo);
constexpr bool codigoCuringa(int codigo) { return codigo >= CODIGO_CURINGA_VERMELHO; }
constexpr int naipeDoCodigo(int codigo) { return codigo / CARTAS_NO_NAIPE; }
constexpr int numeroDoCodigo(int codigo) { return codigo % CARTAS_NO_NAIPE; }
// The colour group: spades, clubs and the black joker are black.
constexpr bool codigoPreto(int codigo) { return codigo < 2 * CARTAS_NO_NAIPE || codigo == CODIGO_CURINGA_PRETO; }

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

// What the key says of a card besides the card it lies on (codes 0 to 53).
enum : std::uint8_t { NO_FUNDO = 54, NA_CELULA = 55, NA_FUNDACAO = 56, AUSENTE = 57 };

// A table up to the order of its columns, its cells and its foundations, in
// six bits a card: for every card, the card it lies on, or that it starts a
// column, sits in a cell or is on a foundation. The order of the piles never
// shows, so equal tables give equal keys without any sorting.
struct Estado {
    static const int TAMANHO = (NUM_CARTAS * 6 + 7) / 8;
    std::uint8_t bytes[TAMANHO];

    // Inline: the search compares and hashes every child it makes.
    bool operator==(const Estado& outro) const { return std::memcmp(bytes, outro.bytes, TAMANHO) == 0; }
    // A 64-bit mix of the key's words (the last one partial, zero-filled).
    std::uint64_t espalha() const {
        std::uint64_t h = 0x9e3779b97f4a7c15ull;
        auto mistura = [&h](std::uint64_t palavra) {
            h ^= palavra + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
            h *= 0xbf58476d1ce4e5b9ull;
            h ^= h >> 31;
        };
        const int inteiras = TAMANHO / 8;
        for (int i = 0; i < inteiras; ++i) {
            std::uint64_t palavra;
            std::memcpy(&palavra, bytes + 8 * i, 8);
            mistura(palavra);
        }
        if (TAMANHO % 8 != 0) {
            std::uint64_t palavra = 0;
            std::memcpy(&palavra, bytes + 8 * inteiras, TAMANHO % 8);
            mistura(palavra);
        }
        return h;
    }
};

// An arrangement with everything empty.
Arranjo arranjoVazio();

// The compact arrangement of a position; false (with erro) when the position
// breaks the game's invariants.
bool arranjoDaPosicao(const Posicao& posicao, Arranjo& arranjo, std::string& erro);
Posicao posicaoDoArranjo(const Arranjo& arranjo);

Estado canoniza(const Arranjo& arranjo);
// Says in the key where one card now lies (a card code, NO_FUNDO, NA_CELULA
// or NA_FUNDACAO). Card c holds the six bits from bit 6c, counted from the
// top of the first byte, as canoniza packs them.
inline void mudaLugar(Estado& e, int carta, std::uint8_t lugar) {
    const int bit = 6 * carta, b = bit / 8, desloca = 16 - bit % 8 - 6;
    unsigned palavra = static_cast<unsigned>(e.bytes[b]) << 8 | e.bytes[b + 1];
    palavra = (palavra & ~(0x3fu << desloca)) | static_cast<unsigned>(lugar) << desloca;
    e.bytes[b] = static_cast<std::uint8_t>(palavra >> 8);
    e.bytes[b + 1] = static_cast<std::uint8_t>(palavra);
}
// One arrangement whose key is the given state: columns by their bottom
// card, cells and foundations filled from the first.
Arranjo representa(const Estado& estado);

// The foundation height of each suit.
void alturasPorNaipe(const Arranjo& arranjo, int alturas[4]);
bool ganho(const Arranjo& arranjo);
// How many of the 52 ordinary cards are not on a foundation yet.
int cartasForaDaFundacao(const Arranjo& arranjo);

#endif
