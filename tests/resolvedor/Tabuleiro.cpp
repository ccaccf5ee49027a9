// The pile-backed board: the game's own piles driven through moveCartas and
// read back as a compact table, for holding the solver's rules to the game's.

#include "Tabuleiro.h"

#include <cstring>
#include <memory>

namespace {

const int MAX_ALTURA = CARTAS_NA_FUNDACAO;

// Foundations of every suit and height, built once through the rule push:
// PilhaDef has no unchecked push, and each push costs twice the one before.
struct FundacoesProntas {
    PilhaDef pilhas[4][MAX_ALTURA + 1];
    FundacoesProntas() {
        for (int n = 0; n < 4; ++n)
            for (int h = 1; h <= MAX_ALTURA; ++h) {
                pilhas[n][h] = pilhas[n][h - 1];
                pilhas[n][h].empilha(Carta(h - 1, n, nullptr));
            }
    }
};

const PilhaDef& fundacaoPronta(int naipe, int altura) {
    static const FundacoesProntas prontas;
    // A foundation whose suit is VAZIO takes row 0; at height 0 every row holds the same empty
    // pile, so the row does not matter there.
    return prontas.pilhas[naipe == VAZIO ? 0 : naipe][altura];
}

}  // namespace

// Clearing tocada here means a restaura before any carrega resets no pile.
Tabuleiro::Tabuleiro() : arranjo(arranjoVazio()), base(arranjoVazio()) { std::memset(tocada, 0, sizeof tocada); }

void Tabuleiro::carrega(const Arranjo& a) {
    // The table and the base start equal; restaura later copies parts of base back over arranjo.
    base = arranjo = a;
    for (int i = 0; i < NUM_COLUNAS; ++i) {
        colunasBase[i] = PilhaInter();
        for (int k = 0; k < a.tamanho[i]; ++k) colunasBase[i].empilhaSempre(cartaDoCodigo(a.cartas[i][k]));
        mesa.colunas[i] = colunasBase[i];
    }
    for (int j = 0; j < NUM_CELULAS; ++j) {
        Carta c;
        // A cell is emptied by popping until desempilha fails, then given the arrangement's card
        // if it has one.
        while (mesa.celulas[j].desempilha(c)) {}
        if (a.celulas[j] != VAZIO) mesa.celulas[j].empilha(cartaDoCodigo(a.celulas[j]));
    }
    for (int f = 0; f < NUM_FUNDACOES; ++f) {
        // Each foundation is copied from the ready-built pile for its suit and height, not pushed
        // card by card.
        fundacoesBase[f] = fundacaoPronta(a.naipeFundacao[f], a.alturaFundacao[f]);
        mesa.fundacoes[f] = fundacoesBase[f];
    }
    std::memset(tocada, 0, sizeof tocada);
}

void Tabuleiro::marca(int tipo, int indice) {
    // Row tipo - 1 is the row restaura reads for that kind of pile: 0 columns, 1 cells, 2
    // foundations. An index outside the row's NUM_COLUNAS width is ignored.
    if (tipo >= AREA_COLUNA && tipo <= AREA_FUNDACAO && indice >= 0 && indice < NUM_COLUNAS)
        tocada[tipo - 1][indice] = true;
}

bool Tabuleiro::aplica(const Lance& l) {
    // Both piles are marked before moveCartas runs, so a refused move that still changed them is
    // undone by restaura.
    marca(l.tipoOrigem, l.indiceOrigem);
    marca(l.tipoDestino, l.indiceDestino);
    const bool tomou = moveCartas(mesa.colunas, mesa.celulas, mesa.fundacoes, l.tipoOrigem, l.indiceOrigem,
                                  l.quantidade, l.tipoDestino, l.indiceDestino);
    // moveCartas changes only the two piles the move names, and may change
    // them when it refuses.
    const int tipos[2] = {l.tipoOrigem, l.tipoDestino}, indices[2] = {l.indiceOrigem, l.indiceDestino};
    for (int k = 0; k < 2; ++k) {
        if (tipos[k] == AREA_COLUNA && indices[k] >= 0 && indices[k] < NUM_COLUNAS) leColuna(indices[k]);
        if (tipos[k] == AREA_CELULA && indices[k] >= 0 && indices[k] < NUM_CELULAS) leCelula(indices[k]);
        if (tipos[k] == AREA_FUNDACAO && indices[k] >= 0 && indices[k] < NUM_FUNDACOES) leFundacao(indices[k]);
    }
    return tomou;
}

// Only piles marked since the last carrega or restaura are reset, in both the game's piles and the
// table.
void Tabuleiro::restaura() {
    for (int i = 0; i < NUM_COLUNAS; ++i) {
        if (!tocada[0][i]) continue;
        mesa.colunas[i] = colunasBase[i];
        arranjo.tamanho[i] = base.tamanho[i];
        std::memcpy(arranjo.cartas[i], base.cartas[i], sizeof base.cartas[i]);
    }
    for (int j = 0; j < NUM_CELULAS; ++j) {
        if (!tocada[1][j]) continue;
        Carta c;
        while (mesa.celulas[j].desempilha(c)) {}
        if (base.celulas[j] != VAZIO) mesa.celulas[j].empilha(cartaDoCodigo(base.celulas[j]));
        arranjo.celulas[j] = base.celulas[j];
    }
    for (int f = 0; f < NUM_FUNDACOES; ++f) {
        if (!tocada[2][f]) continue;
        mesa.fundacoes[f] = fundacoesBase[f];
        arranjo.naipeFundacao[f] = base.naipeFundacao[f];
        arranjo.alturaFundacao[f] = base.alturaFundacao[f];
    }
    std::memset(tocada, 0, sizeof tocada);
}

// Reads a column by popping a copy, so the pile itself is not disturbed.
void Tabuleiro::leColuna(int i) {
    PilhaInter copia = mesa.colunas[i];
    std::uint8_t lidas[PilhaInter::CAPACIDADE];
    int n = 0;
    Carta c;
    while (copia.desempilha(c)) lidas[n++] = static_cast<std::uint8_t>(codigoDaCarta(c));
    // The whole row is zeroed so slots above the new height do not keep cards from a taller
    // column.
    std::memset(arranjo.cartas[i], 0, sizeof arranjo.cartas[i]);
    for (int k = 0; k < n; ++k) arranjo.cartas[i][k] = lidas[n - 1 - k];
    arranjo.tamanho[i] = static_cast<std::uint8_t>(n);
}

void Tabuleiro::leCelula(int j) {
    Carta c;
    // The cell is read by popping its card and pushing it straight back.
    if (mesa.celulas[j].desempilha(c)) {
        arranjo.celulas[j] = static_cast<std::uint8_t>(codigoDaCarta(c));
        mesa.celulas[j].empilha(c);
    } else {
        arranjo.celulas[j] = VAZIO;
    }
}

void Tabuleiro::leFundacao(int f) {
    PilhaDef copia = mesa.fundacoes[f];
    Carta c;
    int n = 0, naipe = VAZIO;
    while (copia.desempilha(c)) {
        ++n;
        // The last card popped is the bottom one, so naipe is the foundation's suit; it stays
        // VAZIO when the pile is empty.
        naipe = c.getNaipe();
    }
    arranjo.naipeFundacao[f] = static_cast<std::uint8_t>(naipe);
    arranjo.alturaFundacao[f] = static_cast<std::uint8_t>(n);
}

bool reproduzNasPilhas(const Arranjo& inicio, const std::vector<Lance>& lances, std::vector<Arranjo>& estados) {
    std::unique_ptr<Tabuleiro> t(new Tabuleiro);
    t->carrega(inicio);
    estados.assign(1, inicio);
    for (const Lance& l : lances) {
        // A refused move that still changed the table, such as a split run laid in part, is
        // recorded and play goes on. Only a move that changes nothing ends the replay.
        if (!t->aplica(l) && t->getArranjo() == estados.back()) return false;
        estados.push_back(t->getArranjo());
    }
    return true;
}
