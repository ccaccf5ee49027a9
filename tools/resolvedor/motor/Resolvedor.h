#ifndef RESOLVEDOR_H
#define RESOLVEDOR_H

// The solver's public face: positions as plain values, the deal's text form,
// and a search that answers whether a position can be won and how.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Posicao.h"

struct Arranjo;

// Whose rand() the shuffle draws from: each C library deals its own way, so
// the same seed gives other deals on Linux (glibc) and on Windows (msvcrt).
// DO_SISTEMA is this system's own, the deals of the game built here.
enum class Baralho { DO_SISTEMA, GLIBC, MSVCRT };

// "glibc" or "msvcrt" into a Baralho; false for any other name.
bool leBaralho(const std::string& nome, Baralho& baralho);

// The deal the game makes from a seed: criaBaralho, embaralha(baralho, 54,
// semente), distribui; with GLIBC or MSVCRT, the deal that library's game
// makes, on any system.
Posicao distribuicaoDaSemente(std::uint32_t semente, Baralho baralho = Baralho::DO_SISTEMA);

// Parses the deal's or position's text form (see escreveDistribuicao). On
// failure returns false and puts in erro a message naming the line and the
// token; a card given twice names both places.
bool leDistribuicao(const std::string& texto, Posicao& posicao, std::string& erro);

// The deal's text form: one line per column, "0:" to "7:", bottom card first;
// a card is its rank (A 2 ... 10 J Q K) and its suit (E P C O) apart, or JV /
// JP for the red and the black joker. A game in progress adds a "C:" line
// (the four cells, '-' when empty) and an "F:" line (each foundation's top
// card, '-' when empty), each written only when some slot holds a card.
std::string escreveDistribuicao(const Posicao& posicao);

// A card as the text form writes it ("10 C", "JV").
std::string nomeDaCarta(const Carta& carta);

// A move in words, places counted from 1, e.g. "2 cards from column 4 to
// column 6" (see PalavrasDoJogador.h for the cards named).
std::string descreveLance(const Lance& lance);

enum class Desfecho {
    RESOLVIDO,         // a winning sequence was found
    SEM_SOLUCAO,       // every reachable position was seen: the position cannot be won
    DESISTIU,          // a limit was reached first
    POSICAO_INVALIDA,  // the position breaks the game's invariants (see motivo)
    ERRO_INTERNO       // the search's rules and the game's disagree: a solution the game
                       // refuses on replay, or a move the search made and then could not
                       // carry out (see motivo); a fault in this program, never an answer
};

// An outcome as one word, for tables and CSV lines: "solved", "unwinnable",
// "gave-up", "invalid" or "internal-error".
const char* nomeDoDesfecho(Desfecho desfecho);

// What a search that found no way says, with its reason: "unwinnable: no
// sequence of moves wins from this position (...)" ("cannot be won any more"
// for a game being played, `emJogo`), or "gave up: ... before a solution was
// found; the position may still be winnable". Empty for other outcomes.
std::string fraseDoDesfecho(Desfecho desfecho, const std::string& motivo, bool emJogo);

struct Limites {
    std::int64_t maxNos = 3000000;       // positions stored to settle the position, over all its searches
    std::size_t maxMemoria = 48u << 20;  // bytes one search may hold at most
    double maxSegundos = 30.0;           // wall-clock time for search and shortening
    bool encurta = true;                 // run the shortening pass on a found solution
};

struct Resultado {
    Desfecho desfecho = Desfecho::DESISTIU;
    std::vector<Lance> lances;          // the winning sequence when RESOLVIDO
    std::size_t lancesSemEncurtar = 0;  // the first solution's length, before any shortening
    std::int64_t nos = 0;               // positions stored (over both phases)
    std::int64_t expandidos = 0;        // positions whose moves were generated
    double segundos = 0;                // wall-clock time, shortening included
    double segundosDaBusca = 0;         // of which to settle the position (the first answer)
    double cpu = 0, cpuDaBusca = 0;     // the same two in processor seconds of the calling thread
    std::size_t memoriaPico = 0;        // bytes held by the search at its peak
    std::string motivo;                 // which limit stopped it, or what is wrong
};

// Searches for a winning sequence from a position within the limits. The
// search runs on a compact copy of the rules (held equal to the piles by the
// tests), and the answer is replayed on the game's own table (reproduz)
// before it is returned; `tabelas`, when given, gets the tables that replay
// went through, the position first (empty without a solution).
Resultado resolve(const Posicao& posicao, const Limites& limites = Limites(), std::vector<Arranjo>* tabelas = nullptr);

#endif
