#ifndef TABULEIRO_H
#define TABULEIRO_H

// The solver's inner workings: cards as small codes, a table as a compact
// arrangement, its canonical form for the transposition table, move
// generation, and the core's own piles that carry every move out.

#include <cstdint>
#include <vector>

#include "Resolvedor.h"

// Card codes: naipe * 13 + numero for the 52 ordinary cards, 52 for the red
// joker, 53 for the black one. VAZIO marks an empty cell.
enum : std::uint8_t { CODIGO_CURINGA_VERMELHO = 52, CODIGO_CURINGA_PRETO = 53, VAZIO = 0xFF };
const int CARTAS_NO_NAIPE = 13;

// The code of a card, or -1 when it is no card of the deck.
int codigoDaCarta(const Carta& carta);
Carta cartaDoCodigo(int codigo);
inline bool codigoCuringa(int codigo) { return codigo >= CODIGO_CURINGA_VERMELHO; }
inline int naipeDoCodigo(int codigo) { return codigo / CARTAS_NO_NAIPE; }
inline int numeroDoCodigo(int codigo) { return codigo % CARTAS_NO_NAIPE; }

// Whether the column rule push takes card `cima` onto a column whose top is
// `baixo`; read once from PilhaInter::empilha itself.
bool aceita(int baixo, int cima);

// A table with its real pile indices. Unused bytes stay zero so that two
// equal tables compare equal byte by byte.
struct Arranjo {
    std::uint8_t tamanho[NUM_COLUNAS];
    std::uint8_t cartas[NUM_COLUNAS][PilhaInter::CAPACIDADE];
    std::uint8_t celulas[NUM_CELULAS];
    std::uint8_t naipeFundacao[NUM_FUNDACOES];  // VAZIO while empty
    std::uint8_t alturaFundacao[NUM_FUNDACOES];

    bool operator==(const Arranjo& outro) const;
    bool operator!=(const Arranjo& outro) const { return !(*this == outro); }
};

// A table up to the order of its columns, its cells and its foundations:
// column lengths, then the column cards, then the sorted cells, then the
// height of each suit's foundation.
struct Estado {
    static const int TAMANHO = 72;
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
// One arrangement whose canonical form is the given state.
Arranjo representa(const Estado& estado);

// The foundation height of each suit.
void alturasPorNaipe(const Arranjo& arranjo, int alturas[4]);
bool ganho(const Arranjo& arranjo);

// Every move worth trying, named with the arrangement's real indices. Moves
// that only permute columns, cells or foundations are left out (of several
// empty cells or columns only the first is offered), since they give the
// same canonical state.
void geraLances(const Arranjo& arranjo, std::vector<Lance>& lances);

// A foundation move that can never hurt, if there is one: the card's
// opposite-colour cards of the rank below are already up.
bool lanceAutomatico(const Arranjo& arranjo, Lance& lance);

// The core's piles, kept in step with an arrangement. Every move goes
// through moveCartas; after a move the piles it names are read back, so the
// arrangement is whatever the core made of it.
class Tabuleiro {
public:
    Tabuleiro();
    Tabuleiro(const Tabuleiro&) = delete;
    Tabuleiro& operator=(const Tabuleiro&) = delete;

    // Lays out an arrangement; it becomes the base restaura returns to.
    void carrega(const Arranjo& arranjo);
    // Applies one move; true when moveCartas took it. After false the piles
    // may differ from the arrangement: call restaura.
    bool aplica(const Lance& lance);
    // Applies safe foundation moves while there are any, noting them in
    // registro when given. False if the core refused one.
    bool aplicaAutomaticos(std::vector<Lance>* registro);
    // Back to the arrangement last given to carrega.
    void restaura();
    const Arranjo& getArranjo() const { return arranjo; }

private:
    void leColuna(int i);
    void leCelula(int i);
    void leFundacao(int i);
    void marca(int tipo, int indice);

    PilhaInter colunas[NUM_COLUNAS];
    Pilha celulas[NUM_CELULAS];
    PilhaDef fundacoes[NUM_FUNDACOES];
    Arranjo arranjo;

    PilhaInter colunasBase[NUM_COLUNAS];
    PilhaDef fundacoesBase[NUM_FUNDACOES];
    Arranjo base;
    bool tocada[3][NUM_COLUNAS];
};

// How many of the 52 ordinary cards are not on a foundation yet.
int cartasForaDaFundacao(const Arranjo& arranjo);

// The estimated number of moves still needed, for ordering the search.
int estimativa(const Arranjo& arranjo);

// Replays moves from an arrangement on a fresh Tabuleiro; fills estados with
// the arrangement after each move (estados[0] is the start). False at the
// first move the core refuses, with estados up to it.
bool reproduz(const Arranjo& inicio, const std::vector<Lance>& lances, std::vector<Arranjo>& estados);

// Shortens a winning sequence by merging and dropping moves, keeping only
// changes that a replay confirms still win. Stops at prazo (steady clock
// seconds since the epoch of std::chrono::steady_clock).
std::vector<Lance> encurta(const Arranjo& inicio, std::vector<Lance> lances, double prazo);

// Seconds on the steady clock, for deadlines.
double agora();

#endif
