// A position laid on the game's table and read back off it, and moves
// replayed on it, the piles each move names read back into the compact table.

#include "Reproducao.h"

#include <cstring>

#include "Resolvedor.h"

namespace {

// The compact form of one pile, read off the table; unused places zeroed,
// as arranjoVazio leaves them.
void leColuna(const Mesa& m, int i, Arranjo& a) {
    // Lays a position onto the game's table, reads one back, and replays moves on that table while
    // keeping a compact table after each. The compact table is built once from the start position;
    // after each move only the source and destination piles are read back from the table, relying
    // on moveCartas changing no other pile.
    Carta cartas[PilhaInter::CAPACIDADE];
    const int n = m.cartasDaColuna(i, cartas);
    // The whole row is zeroed because the column may have shrunk, and codes above its new size
    // would otherwise be left from before the move.
    std::memset(a.cartas[i], 0, sizeof a.cartas[i]);
    for (int k = 0; k < n; ++k) a.cartas[i][k] = static_cast<std::uint8_t>(codigoDaCarta(cartas[k]));
    a.tamanho[i] = static_cast<std::uint8_t>(n);
}

void leCelula(const Mesa& m, int i, Arranjo& a) {
    Carta carta;
    // Reset first, since the move may have emptied the cell.
    a.celulas[i] = VAZIO;
    if (m.cartaDaCelula(i, carta)) a.celulas[i] = static_cast<std::uint8_t>(codigoDaCarta(carta));
}

void leFundacao(const Mesa& m, int i, Arranjo& a) {
    Carta cartas[PilhaDef::CAPACIDADE];
    const int n = m.cartasDaFundacao(i, cartas);
    a.naipeFundacao[i] = VAZIO;
    // The suit is taken from the bottom card, as a foundation holds one suit; an empty foundation
    // keeps VAZIO with height 0.
    if (n > 0) a.naipeFundacao[i] = static_cast<std::uint8_t>(cartas[0].getNaipe());
    a.alturaFundacao[i] = static_cast<std::uint8_t>(n);
}

// moveCartas changes only the two piles a move names (and only valid ones).
void lePilha(const Mesa& m, int tipo, int indice, Arranjo& a) {
    // An index out of range reads nothing.
    if (tipo == AREA_COLUNA && indice >= 0 && indice < NUM_COLUNAS) leColuna(m, indice, a);
    if (tipo == AREA_CELULA && indice >= 0 && indice < NUM_CELULAS) leCelula(m, indice, a);
    if (tipo == AREA_FUNDACAO && indice >= 0 && indice < NUM_FUNDACOES) leFundacao(m, indice, a);
}

}  // namespace

bool montaMesa(const Posicao& p, Mesa& m) {
    for (int i = 0; i < NUM_COLUNAS; ++i)
        for (const Carta& c : p.colunas[i])
            if (!m.colunas[i].empilhaSempre(c)) return false;
    for (int i = 0; i < NUM_CELULAS; ++i)
        for (const Carta& c : p.celulas[i])
            if (!m.celulas[i].empilha(c)) return false;
    for (int i = 0; i < NUM_FUNDACOES; ++i)
        for (const Carta& c : p.fundacoes[i])
            if (!m.fundacoes[i].empilha(c)) return false;
    return true;
}

Posicao posicaoDaMesa(const Mesa& m) {
    Posicao p;
    Carta cartas[PilhaInter::CAPACIDADE];
    // One buffer serves every pile; assign copies only the n cards the table wrote.
    for (int i = 0; i < NUM_COLUNAS; ++i) p.colunas[i].assign(cartas, cartas + m.cartasDaColuna(i, cartas));
    for (int i = 0; i < NUM_CELULAS; ++i)
        if (m.cartaDaCelula(i, cartas[0])) p.celulas[i].push_back(cartas[0]);
    for (int i = 0; i < NUM_FUNDACOES; ++i) p.fundacoes[i].assign(cartas, cartas + m.cartasDaFundacao(i, cartas));
    return p;
}

bool reproduz(const Posicao& inicio, const std::vector<Lance>& lances, std::vector<Arranjo>& tabelas,
              std::string& erro) {
    tabelas.clear();
    Arranjo a;
    // The compact table is checked first, so erro carries its reason; a failure of montaMesa gets
    // its own message.
    if (!arranjoDaPosicao(inicio, a, erro)) return false;
    Mesa m;
    if (!montaMesa(inicio, m)) {
        erro = "the game's piles refuse the table";
        return false;
    }
    // Room for the start table plus one per move.
    tabelas.reserve(lances.size() + 1);
    tabelas.push_back(a);
    for (std::size_t k = 0; k < lances.size(); ++k) {
        const Lance& l = lances[k];
        // A run laid in part is not RECUSADO, so it counts as a move made.
        if (m.aplica(l) == Efeito::RECUSADO) {
            erro = "the game refuses move " + std::to_string(k + 1) + " (" + descreveLance(l) + ")";
            return false;
        }
        // Both named piles are read after the move, so the table pushed matches the game's table.
        lePilha(m, l.tipoOrigem, l.indiceOrigem, a);
        lePilha(m, l.tipoDestino, l.indiceDestino, a);
        tabelas.push_back(a);
    }
    return true;
}
