/*
 * Turns positions into compact byte tables (Arranjo), folds them into a canonical Estado that
 * ignores the order of columns, cells and foundation slots, and generates the moves, automatic
 * safe foundation moves and estimate the search runs on. Tabuleiro keeps an Arranjo mirrored by
 * real piles: every move goes through moveCartas, as in the game, and only the piles it names are
 * read back into the Arranjo. carrega sets the base that restaura returns to, so a caller can try
 * many sequences from one table without rebuilding every pile. reproduz replays a whole sequence
 * and keeps each table it passes through.
 */
#include "Tabuleiro.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>

namespace {

const int TOTAL_CODIGOS = NUM_CARTAS;
const int MAX_ALTURA = PilhaDef::CAPACIDADE;

// The column rule for every pair of cards, asked of PilhaInter::empilha once
// so that the solver's idea of a legal run is the core's.
struct TabelaDeAceite {
    // aceita[b][c] tells whether card c may be laid on card b in a column; b equal to c is never
    // asked of the core and stays false.
    bool aceita[TOTAL_CODIGOS][TOTAL_CODIGOS];
    TabelaDeAceite() {
        for (int b = 0; b < TOTAL_CODIGOS; ++b)
            for (int c = 0; c < TOTAL_CODIGOS; ++c) {
                // A fresh column for each pair, so only b decides whether c is taken;
                // empilhaSempre lays b without the rule.
                PilhaInter coluna;
                coluna.empilhaSempre(cartaDoCodigo(b));
                aceita[b][c] = b != c && coluna.empilha(cartaDoCodigo(c));
            }
    }
};

const TabelaDeAceite& tabelaDeAceite() {
    static const TabelaDeAceite tabela;
    return tabela;
}

// Foundations of every suit and height, built once through the rule push:
// PilhaDef has no unchecked push, and each push costs twice the one before.
struct FundacoesProntas {
    // pilhas[n][h] holds ranks 0 to h-1 of suit n; pilhas[n][0] stays the default empty pile.
    PilhaDef pilhas[4][MAX_ALTURA + 1];
    FundacoesProntas() {
        for (int n = 0; n < 4; ++n)
            for (int h = 1; h <= MAX_ALTURA; ++h) {
                // Each height starts as a copy of the one below, so only one rule push is made per
                // height.
                pilhas[n][h] = pilhas[n][h - 1];
                pilhas[n][h].empilha(Carta(h - 1, n, nullptr));
            }
    }
};

const PilhaDef& fundacaoPronta(int naipe, int altura) {
    static const FundacoesProntas prontas;
    // An empty foundation has suit VAZIO and height 0, which lands on pilhas[0][0], the empty
    // pile.
    return prontas.pilhas[naipe == VAZIO ? 0 : naipe][altura];
}

// Records a card code as seen, refusing the -1 that codigoDaCarta gives for an unknown card and
// any code met before anywhere in the position; erro names the place.
bool adiciona(std::vector<bool>& visto, int codigo, std::string& erro, const std::string& onde) {
    if (codigo < 0) {
        erro = onde + " holds a card that is not in the deck";
        return false;
    }
    if (visto[codigo]) {
        erro = onde + " repeats the card " + nomeDaCarta(cartaDoCodigo(codigo));
        return false;
    }
    visto[codigo] = true;
    return true;
}

}  // namespace

// Ordinary cards get naipe * CARTAS_NO_NAIPE + numero, so suit 2, rank 5 becomes 2 *
// CARTAS_NO_NAIPE + 5; the two jokers have codes of their own, anything else gives -1.
int codigoDaCarta(const Carta& carta) {
    int numero = carta.getNumero(), naipe = carta.getNaipe();
    if (naipe >= ESPADAS && naipe <= OUROS && numero >= 0 && numero <= NUMERO_MAIS_ALTO)
        return naipe * CARTAS_NO_NAIPE + numero;
    if (numero == NUMERO_CURINGA_VERMELHO && naipe == NAIPE_CURINGA_VERMELHO) return CODIGO_CURINGA_VERMELHO;
    if (numero == NUMERO_CURINGA_PRETO && naipe == NAIPE_CURINGA_PRETO) return CODIGO_CURINGA_PRETO;
    return -1;
}

Carta cartaDoCodigo(int codigo) {
    if (codigo == CODIGO_CURINGA_VERMELHO) return Carta(NUMERO_CURINGA_VERMELHO, NAIPE_CURINGA_VERMELHO, nullptr);
    if (codigo == CODIGO_CURINGA_PRETO) return Carta(NUMERO_CURINGA_PRETO, NAIPE_CURINGA_PRETO, nullptr);
    return Carta(numeroDoCodigo(codigo), naipeDoCodigo(codigo), nullptr);
}

bool aceita(int baixo, int cima) { return tabelaDeAceite().aceita[baixo][cima]; }

// Compares every byte of the struct, so unused card slots must hold zero: tables start from
// arranjoVazio, and leColuna clears a column before writing it.
bool Arranjo::operator==(const Arranjo& outro) const { return std::memcmp(this, &outro, sizeof(Arranjo)) == 0; }

bool Estado::operator==(const Estado& outro) const { return std::memcmp(bytes, outro.bytes, TAMANHO) == 0; }

// A 64-bit mix of the nine words of the state.
std::uint64_t Estado::espalha() const {
    // Each step reads 8 bytes from i, so the loop relies on TAMANHO being a multiple of 8 to stay
    // inside bytes.
    std::uint64_t h = 0x9e3779b97f4a7c15ull;
    for (int i = 0; i < TAMANHO; i += 8) {
        std::uint64_t palavra;
        std::memcpy(&palavra, bytes + i, 8);
        h ^= palavra + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        h *= 0xbf58476d1ce4e5b9ull;
        h ^= h >> 31;
    }
    return h;
}

// The whole struct is zeroed first, padding included, for the byte comparison in operator==; then
// cells and foundation suits are set to VAZIO.
Arranjo arranjoVazio() {
    Arranjo a;
    std::memset(&a, 0, sizeof a);
    std::memset(a.celulas, VAZIO, sizeof a.celulas);
    std::memset(a.naipeFundacao, VAZIO, sizeof a.naipeFundacao);
    return a;
}

// Every card may appear at most once over columns, cells and foundations, but a position need not
// hold the whole deck.
bool arranjoDaPosicao(const Posicao& posicao, Arranjo& arranjo, std::string& erro) {
    arranjo = arranjoVazio();
    std::vector<bool> visto(TOTAL_CODIGOS, false);
    for (int i = 0; i < NUM_COLUNAS; ++i) {
        const std::vector<Carta>& coluna = posicao.colunas[i];
        std::string onde = "column " + std::to_string(i);
        if (static_cast<int>(coluna.size()) > PilhaInter::CAPACIDADE) {
            erro = onde + " holds more than 30 cards";
            return false;
        }
        for (std::size_t k = 0; k < coluna.size(); ++k) {
            int codigo = codigoDaCarta(coluna[k]);
            if (!adiciona(visto, codigo, erro, onde)) return false;
            arranjo.cartas[i][k] = static_cast<std::uint8_t>(codigo);
        }
        arranjo.tamanho[i] = static_cast<std::uint8_t>(coluna.size());
    }
    for (int i = 0; i < NUM_CELULAS; ++i) {
        const std::vector<Carta>& celula = posicao.celulas[i];
        std::string onde = "cell " + std::to_string(i);
        if (celula.size() > 1) {
            erro = onde + " holds more than one card";
            return false;
        }
        if (celula.empty()) continue;
        int codigo = codigoDaCarta(celula[0]);
        if (!adiciona(visto, codigo, erro, onde)) return false;
        arranjo.celulas[i] = static_cast<std::uint8_t>(codigo);
    }
    for (int i = 0; i < NUM_FUNDACOES; ++i) {
        const std::vector<Carta>& fundacao = posicao.fundacoes[i];
        std::string onde = "foundation " + std::to_string(i);
        if (fundacao.empty()) continue;
        // The first card fixes the suit; each later card must be the next rank, so ranks 0, 1, 3
        // are refused at k = 2.
        int naipe = fundacao[0].getNaipe();
        for (std::size_t k = 0; k < fundacao.size(); ++k) {
            int codigo = codigoDaCarta(fundacao[k]);
            if (!adiciona(visto, codigo, erro, onde)) return false;
            if (codigoCuringa(codigo) || naipeDoCodigo(codigo) != naipe || numeroDoCodigo(codigo) != static_cast<int>(k)) {
                erro = onde + " is not ranks 0, 1, 2, ... of one suit";
                return false;
            }
        }
        // Each foundation keeps its own slot index; representa later packs them by suit instead.
        arranjo.naipeFundacao[i] = static_cast<std::uint8_t>(naipe);
        arranjo.alturaFundacao[i] = static_cast<std::uint8_t>(fundacao.size());
    }
    return true;
}

Posicao posicaoDoArranjo(const Arranjo& a) {
    Posicao p;
    for (int i = 0; i < NUM_COLUNAS; ++i)
        for (int k = 0; k < a.tamanho[i]; ++k) p.colunas[i].push_back(cartaDoCodigo(a.cartas[i][k]));
    for (int i = 0; i < NUM_CELULAS; ++i)
        if (a.celulas[i] != VAZIO) p.celulas[i].push_back(cartaDoCodigo(a.celulas[i]));
    for (int i = 0; i < NUM_FUNDACOES; ++i)
        for (int k = 0; k < a.alturaFundacao[i]; ++k) p.fundacoes[i].push_back(Carta(k, a.naipeFundacao[i], nullptr));
    return p;
}

// Suits without a foundation stay at height 0.
void alturasPorNaipe(const Arranjo& a, int alturas[4]) {
    for (int n = 0; n < 4; ++n) alturas[n] = 0;
    for (int i = 0; i < NUM_FUNDACOES; ++i)
        if (a.naipeFundacao[i] != VAZIO) alturas[a.naipeFundacao[i]] = a.alturaFundacao[i];
}

// Won only when every foundation slot is at full height.
bool ganho(const Arranjo& a) {
    for (int i = 0; i < NUM_FUNDACOES; ++i)
        if (a.alturaFundacao[i] != MAX_ALTURA) return false;
    return true;
}

// Tables that differ only in the order of columns, of cells or of foundation slots give the same
// Estado. Layout: NUM_COLUNAS column sizes, then all column cards one after another, then the
// sorted cells, then the four heights by suit.
Estado canoniza(const Arranjo& a) {
    // Each card is unique, so the bottom card alone orders the columns.
    int ordem[NUM_COLUNAS];
    for (int i = 0; i < NUM_COLUNAS; ++i) ordem[i] = i;
    // An empty column gets 0x100, above every byte code, so empties sort last; they are identical,
    // so their order among themselves does not matter.
    auto chave = [&a](int i) { return a.tamanho[i] ? a.cartas[i][0] : 0x100; };
    std::sort(ordem, ordem + NUM_COLUNAS, [&](int x, int y) { return chave(x) < chave(y); });

    Estado e;
    std::memset(e.bytes, 0, sizeof e.bytes);
    int p = NUM_COLUNAS;
    for (int k = 0; k < NUM_COLUNAS; ++k) {
        int i = ordem[k];
        e.bytes[k] = a.tamanho[i];
        std::memcpy(e.bytes + p, a.cartas[i], a.tamanho[i]);
        p += a.tamanho[i];
    }
    std::uint8_t celulas[NUM_CELULAS];
    std::memcpy(celulas, a.celulas, NUM_CELULAS);
    // Cells are sorted by code, VAZIO included, so which cell holds a card is forgotten.
    std::sort(celulas, celulas + NUM_CELULAS);
    const int inicioCelulas = NUM_COLUNAS + NUM_CARTAS;
    std::memcpy(e.bytes + inicioCelulas, celulas, NUM_CELULAS);
    int alturas[4];
    alturasPorNaipe(a, alturas);
    for (int n = 0; n < 4; ++n) e.bytes[inicioCelulas + NUM_CELULAS + n] = static_cast<std::uint8_t>(alturas[n]);
    return e;
}

// The inverse of canoniza only up to order: columns come out sorted and foundations packed into
// the first slots in suit order, so the result is compared with other tables only through
// canoniza.
Arranjo representa(const Estado& e) {
    Arranjo a = arranjoVazio();
    int p = NUM_COLUNAS;
    for (int i = 0; i < NUM_COLUNAS; ++i) {
        a.tamanho[i] = e.bytes[i];
        std::memcpy(a.cartas[i], e.bytes + p, a.tamanho[i]);
        p += a.tamanho[i];
    }
    const int inicioCelulas = NUM_COLUNAS + NUM_CARTAS;
    std::memcpy(a.celulas, e.bytes + inicioCelulas, NUM_CELULAS);
    int slot = 0;
    for (int n = 0; n < 4; ++n) {
        int altura = e.bytes[inicioCelulas + NUM_CELULAS + n];
        if (altura == 0) continue;
        a.naipeFundacao[slot] = static_cast<std::uint8_t>(n);
        a.alturaFundacao[slot] = static_cast<std::uint8_t>(altura);
        ++slot;
    }
    return a;
}

namespace {

// The foundation that takes an ordinary card next, or -1.
int fundacaoPara(const Arranjo& a, int codigo) {
    // Jokers never go to a foundation.
    if (codigoCuringa(codigo)) return -1;
    int naipe = naipeDoCodigo(codigo), numero = numeroDoCodigo(codigo);
    for (int i = 0; i < NUM_FUNDACOES; ++i) {
        // A rank 0 takes the first empty slot; any other rank needs the slot of its suit whose
        // height equals it, so rank 4 goes where its suit is 4 high.
        if (numero == 0 && a.naipeFundacao[i] == VAZIO) return i;
        if (numero > 0 && a.naipeFundacao[i] == naipe && a.alturaFundacao[i] == numero) return i;
    }
    return -1;
}

// Only the first empty cell, and below the first empty column, are offered as targets: the others
// give the same canonical state.
int primeiraCelulaVazia(const Arranjo& a) {
    for (int i = 0; i < NUM_CELULAS; ++i)
        if (a.celulas[i] == VAZIO) return i;
    return -1;
}

int primeiraColunaVazia(const Arranjo& a) {
    for (int i = 0; i < NUM_COLUNAS; ++i)
        if (a.tamanho[i] == 0) return i;
    return -1;
}

// How many cards from the top of column i form a run the game lets a click
// choose: each card accepted on the one below it, five at most.
int corridaNoTopo(const Arranjo& a, int i) {
    // Counts down from the top while each card is accepted on the one below; with the top three
    // cards in order and a fourth that breaks it, the result is 3.
    int n = a.tamanho[i];
    if (n == 0) return 0;
    int k = 1;
    while (k < MAX_CORRIDA && k < n && aceita(a.cartas[i][n - k - 1], a.cartas[i][n - k])) ++k;
    return k;
}

// A card is safe to send up when every suit of the other colour group is at least as high as its
// rank; rank 0 is always safe.
bool seguroNaFundacao(const int alturas[4], int codigo) {
    int naipe = naipeDoCodigo(codigo), numero = numeroDoCodigo(codigo);
    bool preto = grupoPreto(naipe);
    for (int n = 0; n < 4; ++n)
        if (grupoPreto(n) != preto && alturas[n] < numero) return false;
    return true;
}

}  // namespace

// Order of the moves: for each column, to a foundation, to other columns, to a cell; then from
// each cell to a foundation and to columns.
void geraLances(const Arranjo& a, std::vector<Lance>& lances) {
    lances.clear();
    int celulaVazia = primeiraCelulaVazia(a), colunaVazia = primeiraColunaVazia(a);
    for (int i = 0; i < NUM_COLUNAS; ++i) {
        int n = a.tamanho[i];
        if (n == 0) continue;
        int topo = a.cartas[i][n - 1];
        int f = fundacaoPara(a, topo);
        if (f >= 0) lances.push_back({AREA_COLUNA, i, 1, AREA_FUNDACAO, f});
        int corrida = corridaNoTopo(a, i);
        for (int d = 0; d < NUM_COLUNAS; ++d) {
            if (d == i) continue;
            if (a.tamanho[d] == 0) {
                if (d != colunaVazia) continue;
                // Moving a whole column into an empty one changes nothing.
                for (int k = 1; k <= corrida && k < n; ++k) lances.push_back({AREA_COLUNA, i, k, AREA_COLUNA, d});
                continue;
            }
            int topoDestino = a.cartas[d][a.tamanho[d] - 1];
            // A run of k cards is offered when its lowest card, k from the top, is accepted on the
            // destination's top card.
            for (int k = 1; k <= corrida; ++k)
                if (aceita(topoDestino, a.cartas[i][n - k])) lances.push_back({AREA_COLUNA, i, k, AREA_COLUNA, d});
        }
        // Only the single top card goes into a cell, as each cell holds one.
        if (celulaVazia >= 0) lances.push_back({AREA_COLUNA, i, 1, AREA_CELULA, celulaVazia});
    }
    for (int j = 0; j < NUM_CELULAS; ++j) {
        int c = a.celulas[j];
        if (c == VAZIO) continue;
        int f = fundacaoPara(a, c);
        if (f >= 0) lances.push_back({AREA_CELULA, j, 1, AREA_FUNDACAO, f});
        for (int d = 0; d < NUM_COLUNAS; ++d) {
            // A cell's card goes to the first empty column, or onto any top card that accepts it.
            if (a.tamanho[d] == 0 ? d == colunaVazia : aceita(a.cartas[d][a.tamanho[d] - 1], c))
                lances.push_back({AREA_CELULA, j, 1, AREA_COLUNA, d});
        }
    }
}

// Gives one safe foundation move, columns before cells; callers repeat until it returns false.
bool lanceAutomatico(const Arranjo& a, Lance& lance) {
    int alturas[4];
    alturasPorNaipe(a, alturas);
    for (int i = 0; i < NUM_COLUNAS; ++i) {
        if (a.tamanho[i] == 0) continue;
        int c = a.cartas[i][a.tamanho[i] - 1];
        int f = fundacaoPara(a, c);
        if (f >= 0 && seguroNaFundacao(alturas, c)) {
            lance = {AREA_COLUNA, i, 1, AREA_FUNDACAO, f};
            return true;
        }
    }
    for (int j = 0; j < NUM_CELULAS; ++j) {
        int c = a.celulas[j];
        if (c == VAZIO) continue;
        int f = fundacaoPara(a, c);
        if (f >= 0 && seguroNaFundacao(alturas, c)) {
            lance = {AREA_CELULA, j, 1, AREA_FUNDACAO, f};
            return true;
        }
    }
    return false;
}

// Counts the ordinary cards; jokers are not part of this count.
int cartasForaDaFundacao(const Arranjo& a) {
    int fora = 52;
    for (int i = 0; i < NUM_FUNDACOES; ++i) fora -= a.alturaFundacao[i];
    return fora;
}

// Cards still out, plus one for each card lying above one that goes up sooner, plus half the
// occupied cells rounded down.
int estimativa(const Arranjo& a) {
    int alturas[4];
    alturasPorNaipe(a, alturas);
    int fora = 0, bloqueio = 0;
    for (int n = 0; n < 4; ++n) fora += CARTAS_NO_NAIPE - alturas[n];
    for (int i = 0; i < NUM_COLUNAS; ++i) {
        // A card lying above one that must go up sooner has to move first.
        int menor = 99;
        for (int k = 0; k < a.tamanho[i]; ++k) {
            int c = a.cartas[i][k];
            if (codigoCuringa(c)) {
                if (menor < 99) ++bloqueio;
                continue;
            }
            // Distances 2, 5, 1 from bottom to top add one block: 5 is above the 2, while the 1 is
            // below neither's need.
            int distancia = numeroDoCodigo(c) - alturas[naipeDoCodigo(c)];
            if (distancia > menor) ++bloqueio;
            menor = std::min(menor, distancia);
        }
    }
    int ocupadas = 0;
    for (int j = 0; j < NUM_CELULAS; ++j) ocupadas += a.celulas[j] != VAZIO;
    return fora + bloqueio + ocupadas / 2;
}

// Each cell is a pile of capacity one.
Tabuleiro::Tabuleiro() : celulas{Pilha(1), Pilha(1), Pilha(1), Pilha(1)}, arranjo(arranjoVazio()), base(arranjoVazio()) {
    std::memset(tocada, 0, sizeof tocada);
}

// Loads any table, legal runs or not, since columns are rebuilt with empilhaSempre; this table
// becomes the base that restaura returns to, and the touched marks are cleared.
void Tabuleiro::carrega(const Arranjo& a) {
    base = arranjo = a;
    for (int i = 0; i < NUM_COLUNAS; ++i) {
        colunasBase[i] = PilhaInter();
        for (int k = 0; k < a.tamanho[i]; ++k) colunasBase[i].empilhaSempre(cartaDoCodigo(a.cartas[i][k]));
        colunas[i] = colunasBase[i];
    }
    for (int j = 0; j < NUM_CELULAS; ++j) {
        Carta c;
        while (celulas[j].desempilha(c)) {}
        if (a.celulas[j] != VAZIO) celulas[j].empilha(cartaDoCodigo(a.celulas[j]));
    }
    for (int f = 0; f < NUM_FUNDACOES; ++f) {
        fundacoesBase[f] = fundacaoPronta(a.naipeFundacao[f], a.alturaFundacao[f]);
        fundacoes[f] = fundacoesBase[f];
    }
    std::memset(tocada, 0, sizeof tocada);
}

// Rows are tipo - 1, which restaura reads as 0 for columns, 1 for cells and 2 for foundations; the
// index is checked against NUM_COLUNAS for every area.
void Tabuleiro::marca(int tipo, int indice) {
    if (tipo >= AREA_COLUNA && tipo <= AREA_FUNDACAO && indice >= 0 && indice < NUM_COLUNAS) tocada[tipo - 1][indice] = true;
}

bool Tabuleiro::aplica(const Lance& l) {
    // Marked before the attempt, so restaura resets these piles whether or not moveCartas accepts
    // the move.
    marca(l.tipoOrigem, l.indiceOrigem);
    marca(l.tipoDestino, l.indiceDestino);
    if (!moveCartas(colunas, celulas, fundacoes, l.tipoOrigem, l.indiceOrigem, l.quantidade, l.tipoDestino,
                    l.indiceDestino))
        return false;
    // moveCartas changes only the two piles the move names.
    const int tipos[2] = {l.tipoOrigem, l.tipoDestino}, indices[2] = {l.indiceOrigem, l.indiceDestino};
    for (int k = 0; k < 2; ++k) {
        if (tipos[k] == AREA_COLUNA) leColuna(indices[k]);
        if (tipos[k] == AREA_CELULA) leCelula(indices[k]);
        if (tipos[k] == AREA_FUNDACAO) leFundacao(indices[k]);
    }
    return true;
}

// Applies safe foundation moves until none is left, recording each in registro when given; false
// if moveCartas refuses one.
bool Tabuleiro::aplicaAutomaticos(std::vector<Lance>* registro) {
    Lance l;
    while (lanceAutomatico(arranjo, l)) {
        if (!aplica(l)) return false;
        if (registro) registro->push_back(l);
    }
    return true;
}

// Only the piles marked since carrega or the last restaura are reset, which is cheaper than
// loading the whole table again.
void Tabuleiro::restaura() {
    for (int i = 0; i < NUM_COLUNAS; ++i) {
        if (!tocada[0][i]) continue;
        colunas[i] = colunasBase[i];
        arranjo.tamanho[i] = base.tamanho[i];
        std::memcpy(arranjo.cartas[i], base.cartas[i], sizeof base.cartas[i]);
    }
    for (int j = 0; j < NUM_CELULAS; ++j) {
        if (!tocada[1][j]) continue;
        Carta c;
        while (celulas[j].desempilha(c)) {}
        if (base.celulas[j] != VAZIO) celulas[j].empilha(cartaDoCodigo(base.celulas[j]));
        arranjo.celulas[j] = base.celulas[j];
    }
    for (int f = 0; f < NUM_FUNDACOES; ++f) {
        if (!tocada[2][f]) continue;
        fundacoes[f] = fundacoesBase[f];
        arranjo.naipeFundacao[f] = base.naipeFundacao[f];
        arranjo.alturaFundacao[f] = base.alturaFundacao[f];
    }
    std::memset(tocada, 0, sizeof tocada);
}

// Reads a column by popping a copy, so the pile itself is not disturbed.
void Tabuleiro::leColuna(int i) {
    PilhaInter copia = colunas[i];
    std::uint8_t lidas[PilhaInter::CAPACIDADE];
    int n = 0;
    Carta c;
    while (copia.desempilha(c)) lidas[n++] = static_cast<std::uint8_t>(codigoDaCarta(c));
    // Clearing the old cards keeps the slots above the top at zero for the byte comparison.
    std::memset(arranjo.cartas[i], 0, sizeof arranjo.cartas[i]);
    for (int k = 0; k < n; ++k) arranjo.cartas[i][k] = lidas[n - 1 - k];
    arranjo.tamanho[i] = static_cast<std::uint8_t>(n);
}

void Tabuleiro::leCelula(int j) {
    Carta c;
    // Peeks by popping the card and pushing it straight back.
    if (celulas[j].desempilha(c)) {
        arranjo.celulas[j] = static_cast<std::uint8_t>(codigoDaCarta(c));
        celulas[j].empilha(c);
    } else {
        arranjo.celulas[j] = VAZIO;
    }
}

void Tabuleiro::leFundacao(int f) {
    PilhaDef copia = fundacoes[f];
    Carta c;
    int n = 0, naipe = VAZIO;
    // The last card popped is the bottom one, which sets the suit; an empty pile leaves suit VAZIO
    // and height 0.
    while (copia.desempilha(c)) {
        ++n;
        naipe = c.getNaipe();
    }
    arranjo.naipeFundacao[f] = static_cast<std::uint8_t>(naipe);
    arranjo.alturaFundacao[f] = static_cast<std::uint8_t>(n);
}

// On success estados[k] is the table before move k and estados.back() the final one; on a refused
// move false is returned and estados holds only the tables up to it.
bool reproduz(const Arranjo& inicio, const std::vector<Lance>& lances, std::vector<Arranjo>& estados) {
    std::unique_ptr<Tabuleiro> t(new Tabuleiro);
    t->carrega(inicio);
    estados.assign(1, inicio);
    for (const Lance& l : lances) {
        if (!t->aplica(l)) return false;
        estados.push_back(t->getArranjo());
    }
    return true;
}

// Seconds since the steady clock's epoch; only differences between two calls mean anything.
double agora() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
