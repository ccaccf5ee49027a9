// A player's words for cards, places and moves.

#include "PalavrasDoJogador.h"

#include <cstdio>

#include "Reproducao.h"

namespace {

// Turns moves into the words a player reads: cards named by rank and suit from these tables,
// places counted from 1, and each move's cards read off the table before it. When the table after
// the move shows the source column kept part of a run, the words split the run into the cards laid
// and the cards that stayed. Positions are first replayed through reproduz to get those tables,
// and linhasDosLances puts each move's number and its five raw fields before its words.
const char* const POSTOS[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
// By the game's suit order: spades, clubs, hearts, diamonds.
const char* const SINAIS_DOS_NAIPES[] = {"\u2660", "\u2663", "\u2665", "\u2666"};
// Indexed by naipeDoCodigo like the signs above, and POSTOS by numeroDoCodigo, so rank 0 is
// written "A" and rank 12 "K".
const char* const LETRAS_DOS_NAIPES[] = {"S", "C", "H", "D"};

}  // namespace

std::string nomeDoLugar(int tipo, int indice) {
    // Any tipo that is neither a column nor a cell is named a foundation.
    const char* area = tipo == AREA_COLUNA ? "column " : tipo == AREA_CELULA ? "free cell " : "foundation ";
    return area + std::to_string(indice + 1);
}

std::string cartaParaOJogador(const Carta& carta, Naipes naipes) {
    const int codigo = codigoDaCarta(carta);
    // A negative code is a card with no code, shown as "?".
    if (codigo < 0) return "?";
    if (codigo == CODIGO_CURINGA_VERMELHO) return "red joker";
    if (codigo == CODIGO_CURINGA_PRETO) return "black joker";
    const char* const* nomes = naipes == Naipes::SINAIS ? SINAIS_DOS_NAIPES : LETRAS_DOS_NAIPES;
    return std::string(POSTOS[numeroDoCodigo(codigo)]) + nomes[naipeDoCodigo(codigo)];
}

namespace {

// A number of cards, when the cards themselves are not there to name.
std::string nCartas(int quantidade) { return std::to_string(quantidade) + (quantidade == 1 ? " card" : " cards"); }

// The cards from place `de` to place `ate` (counted from the bottom) of the
// pile a move takes from, bottom first; empty when they are not there.
std::string cartasDaOrigem(const Arranjo& a, const Lance& l, int de, int ate, Naipes naipes) {
    // A source out of range gives an empty string, which makes the caller fall back to a count of
    // cards.
    const bool daColuna = l.tipoOrigem == AREA_COLUNA && l.indiceOrigem >= 0 && l.indiceOrigem < NUM_COLUNAS;
    const bool daCelula = l.tipoOrigem == AREA_CELULA && l.indiceOrigem >= 0 && l.indiceOrigem < NUM_CELULAS;
    if (!daColuna && !daCelula) return "";
    // A cell holds one card, so only the range 0 to 1 names it; any other range gives nothing.
    if (daCelula)
        return de == 0 && ate == 1 && a.celulas[l.indiceOrigem] != VAZIO
                   ? cartaParaOJogador(cartaDoCodigo(a.celulas[l.indiceOrigem]), naipes)
                   : "";
    std::string cartas;
    for (int k = de; k < ate; ++k)
        cartas += (cartas.empty() ? "" : " ") + cartaParaOJogador(cartaDoCodigo(a.cartas[l.indiceOrigem][k]), naipes);
    return cartas;
}

}  // namespace

std::string lanceParaOJogador(const Arranjo& antes, const Arranjo* depois, const Lance& l, Naipes naipes) {
    const bool daColuna = l.tipoOrigem == AREA_COLUNA && l.indiceOrigem >= 0 && l.indiceOrigem < NUM_COLUNAS;
    // A cell, or any other source, counts as holding one card, so only a move of one card is named
    // by its card.
    const int tamanho = daColuna ? antes.tamanho[l.indiceOrigem] : 1;
    const std::string de = " from " + nomeDoLugar(l.tipoOrigem, l.indiceOrigem);
    const std::string para = " to " + nomeDoLugar(l.tipoDestino, l.indiceDestino);
    // A count outside 1 to the source's size cannot be read off the pile, so only the count is
    // given.
    if (l.quantidade < 1 || l.quantidade > tamanho) return nCartas(l.quantidade) + de + para;
    // Example: a column of 7 cards and a move of 3 gives fundo 4, so cards 4, 5 and 6 are named.
    const int fundo = tamanho - l.quantidade;
    std::string cartas = cartasDaOrigem(antes, l, fundo, tamanho, naipes);
    if (cartas.empty()) return nCartas(l.quantidade) + de + para;
    // A run laid in part: the source keeps its top cards.
    const int ficam = depois && daColuna ? depois->tamanho[l.indiceOrigem] - fundo : 0;
    // Zero or fewer means the whole run left; as many as the run means none left, as when there is
    // no later table.
    if (ficam <= 0 || ficam >= l.quantidade) return cartas + de + para;
    return cartasDaOrigem(antes, l, fundo, tamanho - ficam, naipes) + de + para + ", which then holds " +
           std::to_string(CARTAS_NA_COLUNA) + " cards; " + cartasDaOrigem(antes, l, tamanho - ficam, tamanho, naipes) +
           " stay in " + nomeDoLugar(l.tipoOrigem, l.indiceOrigem);
}

std::string lanceParaOJogador(const Posicao& antes, const Lance& l, Naipes naipes) {
    std::vector<Arranjo> tabelas;
    std::string erro;
    // The error text is not used: tabelas is empty only when the start position is refused, and
    // holds one table when the move is refused, which then has no after-table.
    reproduz(antes, {l}, tabelas, erro);
    if (tabelas.empty())
        return nCartas(l.quantidade) + " from " + nomeDoLugar(l.tipoOrigem, l.indiceOrigem) + " to " +
               nomeDoLugar(l.tipoDestino, l.indiceDestino);
    return lanceParaOJogador(tabelas[0], tabelas.size() > 1 ? &tabelas[1] : nullptr, l, naipes);
}

std::string linhasDosLances(const std::vector<Arranjo>& tabelas, const std::vector<Lance>& lances, std::size_t quantos,
                            Naipes naipes) {
    std::string s;
    // Stops at the shortest of the three, so a refused move, which has its before-table but no
    // after-table, is the last line.
    for (std::size_t k = 0; k < lances.size() && k < quantos && k < tabelas.size(); ++k) {
        const Lance& l = lances[k];
        char numeros[80];
        std::snprintf(numeros, sizeof numeros, "%4zu  %d %d %d %d %d  ", k + 1, l.tipoOrigem, l.indiceOrigem,
                      l.quantidade, l.tipoDestino, l.indiceDestino);
        s += numeros + lanceParaOJogador(tabelas[k], k + 1 < tabelas.size() ? &tabelas[k + 1] : nullptr, l, naipes) +
             "\n";
    }
    return s;
}

std::string linhasDosLances(const Posicao& inicio, const std::vector<Lance>& lances, std::size_t quantos,
                            Naipes naipes) {
    std::vector<Arranjo> tabelas;
    std::string erro;
    // Its error is dropped: a refusal shows as the lines ending at the refused move.
    reproduz(inicio, lances, tabelas, erro);
    return linhasDosLances(tabelas, lances, quantos, naipes);
}
