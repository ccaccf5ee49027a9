// The game's rules on the compact table: carrying out a move, the moves
// worth trying, the safe foundation moves and the estimate of moves left.

#include "Lances.h"

#include <algorithm>
#include <cstring>

namespace {

// Where each suit stands on the foundations: its height, and the foundation
// that takes its next card (its own, or the first empty one for a rank 0).
struct Subidas {
    int altura[4];
    int fundacao[4];

    explicit Subidas(const Arranjo& a) {
        alturasPorNaipe(a, altura);
        int vazia = -1;
        for (int f = NUM_FUNDACOES - 1; f >= 0; --f)
            if (a.naipeFundacao[f] == VAZIO) vazia = f;
        for (int n = 0; n < 4; ++n) fundacao[n] = altura[n] == 0 ? vazia : -1;
        for (int f = 0; f < NUM_FUNDACOES; ++f)
            if (a.naipeFundacao[f] != VAZIO && a.alturaFundacao[f] < CARTAS_NA_FUNDACAO)
                fundacao[a.naipeFundacao[f]] = f;
    }

    // The foundation that takes the card next, or -1.
    int para(int codigo) const {
        if (codigoCuringa(codigo) || numeroDoCodigo(codigo) != altura[naipeDoCodigo(codigo)]) return -1;
        return fundacao[naipeDoCodigo(codigo)];
    }
};

// Puts a card on a foundation the rule has let it onto.
void poeNaFundacao(Arranjo& a, int f, int codigo) {
    a.naipeFundacao[f] = static_cast<std::uint8_t>(naipeDoCodigo(codigo));
    ++a.alturaFundacao[f];
}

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

// Whether column d takes the card on top: any card when empty, else by the
// rule, and never past its capacity.
bool colunaToma(const Arranjo& a, int d, int codigo) {
    int n = a.tamanho[d];
    if (n >= CARTAS_NA_COLUNA) return false;
    return n == 0 || aceita(a.cartas[d][n - 1], codigo);
}

// For each card, the set of cards (bit c for code c) the column push takes
// onto a column it tops: aceita as one table, made from aceita itself by
// the compiler rather than at every start.
struct Aceites {
    static_assert(NUM_CARTAS <= 64, "a set of cards is one 64-bit word");
    std::uint64_t sobre[NUM_CARTAS];

    constexpr Aceites() : sobre() {
        for (int baixo = 0; baixo < NUM_CARTAS; ++baixo) {
            sobre[baixo] = 0;
            for (int cima = 0; cima < NUM_CARTAS; ++cima)
                if (aceita(baixo, cima)) sobre[baixo] |= std::uint64_t(1) << cima;
        }
    }
    bool toma(int baixo, int cima) const { return (sobre[baixo] >> cima) & 1; }
};

constexpr Aceites ACEITES;

// How many cards from the top of column i form a run the game lets a click
// choose: each card accepted on the one below it, five at most.
int corridaNoTopo(const Arranjo& a, int i) {
    int n = a.tamanho[i];
    if (n == 0) return 0;
    int k = 1;
    while (k < MAX_CORRIDA && k < n && ACEITES.toma(a.cartas[i][n - k - 1], a.cartas[i][n - k])) ++k;
    return k;
}

bool seguroNaFundacao(const int alturas[4], int codigo) {
    int numero = numeroDoCodigo(codigo);
    bool preto = codigoPreto(codigo);
    for (int n = 0; n < 4; ++n)
        if (codigoPreto(n * CARTAS_NO_NAIPE) != preto && alturas[n] < numero) return false;
    return true;
}

bool indiceValido(int indice, int limite) { return indice >= 0 && indice < limite; }

// Whether the column move l, legal on a, splits: its run is longer than the
// room left on the destination.
bool divide(const Arranjo& a, const Lance& l) {
    return l.tipoOrigem == AREA_COLUNA && l.tipoDestino == AREA_COLUNA &&
           a.tamanho[l.indiceDestino] + l.quantidade > CARTAS_NA_COLUNA;
}

// Column to column: the run's cards, deepest first, each accepted by what
// lies below it at the destination. A destination that fills up part of the
// way takes the deepest cards that fit, and the rest go back on the source
// in their order: the split run.
bool moveCorrida(Arranjo& a, int i, int quantidade, int d) {
    int n = a.tamanho[i];
    if (quantidade < 1 || quantidade > MAX_CORRIDA || i == d || quantidade > n) return false;
    std::uint8_t* corrida = a.cartas[i] + n - quantidade;
    if (!colunaToma(a, d, corrida[0])) return false;
    for (int k = 1; k < quantidade; ++k)
        if (!aceita(corrida[k - 1], corrida[k])) return false;
    const int postas = std::min(quantidade, CARTAS_NA_COLUNA - a.tamanho[d]);
    std::memcpy(a.cartas[d] + a.tamanho[d], corrida, postas);
    a.tamanho[d] = static_cast<std::uint8_t>(a.tamanho[d] + postas);
    std::memmove(corrida, corrida + postas, quantidade - postas);
    std::memset(a.cartas[i] + n - postas, 0, postas);
    a.tamanho[i] = static_cast<std::uint8_t>(n - postas);
    return true;
}

// One card to a cell or a foundation, or from a cell to a column: true when
// the destination takes it.
bool poe(Arranjo& a, int codigo, int tipoDestino, int d) {
    if (tipoDestino == AREA_CELULA && indiceValido(d, NUM_CELULAS)) {
        if (a.celulas[d] != VAZIO) return false;
        a.celulas[d] = static_cast<std::uint8_t>(codigo);
        return true;
    }
    if (tipoDestino == AREA_FUNDACAO && indiceValido(d, NUM_FUNDACOES)) {
        if (!sobe(a.naipeFundacao[d], a.alturaFundacao[d], codigo)) return false;
        poeNaFundacao(a, d, codigo);
        return true;
    }
    if (tipoDestino == AREA_COLUNA && indiceValido(d, NUM_COLUNAS)) {
        if (!colunaToma(a, d, codigo)) return false;
        a.cartas[d][a.tamanho[d]++] = static_cast<std::uint8_t>(codigo);
        return true;
    }
    return false;
}

}  // namespace

bool aplicaLance(Arranjo& a, const Lance& l) {
    if (l.tipoOrigem == AREA_COLUNA && indiceValido(l.indiceOrigem, NUM_COLUNAS)) {
        int i = l.indiceOrigem, n = a.tamanho[i];
        if (l.tipoDestino == AREA_COLUNA && indiceValido(l.indiceDestino, NUM_COLUNAS))
            return moveCorrida(a, i, l.quantidade, l.indiceDestino);
        if (l.quantidade != 1 || n == 0 || l.tipoDestino == AREA_COLUNA) return false;
        if (!poe(a, a.cartas[i][n - 1], l.tipoDestino, l.indiceDestino)) return false;
        a.cartas[i][n - 1] = 0;
        a.tamanho[i] = static_cast<std::uint8_t>(n - 1);
        return true;
    }
    if (l.tipoOrigem == AREA_CELULA && indiceValido(l.indiceOrigem, NUM_CELULAS)) {
        int codigo = a.celulas[l.indiceOrigem];
        if (l.quantidade != 1 || codigo == VAZIO) return false;
        // A full destination cell refuses before the card is lifted.
        if (l.tipoDestino == AREA_CELULA && indiceValido(l.indiceDestino, NUM_CELULAS) &&
            a.celulas[l.indiceDestino] != VAZIO)
            return false;
        // The card leaves its cell before it is offered, as the piles do it.
        a.celulas[l.indiceOrigem] = VAZIO;
        if (poe(a, codigo, l.tipoDestino, l.indiceDestino)) return true;
        a.celulas[l.indiceOrigem] = static_cast<std::uint8_t>(codigo);
        return false;
    }
    return false;
}

// Column by column in a fixed order: the search's order of the moves, and
// so the positions it stores, follow from it. What each column takes is
// worked out once, as a set of cards, and a source is tried on a
// destination only when its run holds one of them.
void geraLances(const Arranjo& a, std::vector<Lance>& lances) {
    lances.clear();
    const Subidas subidas(a);
    int celulaVazia = primeiraCelulaVazia(a), colunaVazia = primeiraColunaVazia(a);
    std::uint64_t toma[NUM_COLUNAS];
    int espaco[NUM_COLUNAS];
    for (int d = 0; d < NUM_COLUNAS; ++d) {
        const int n = a.tamanho[d];
        toma[d] = n ? ACEITES.sobre[a.cartas[d][n - 1]] : 0;
        espaco[d] = CARTAS_NA_COLUNA - n;
    }
    for (int i = 0; i < NUM_COLUNAS; ++i) {
        int n = a.tamanho[i];
        if (n == 0) continue;
        const std::uint8_t* cartas = a.cartas[i];
        int topo = cartas[n - 1];
        int f = subidas.para(topo);
        if (f >= 0) lances.push_back({AREA_COLUNA, i, 1, AREA_FUNDACAO, f});
        int corrida = corridaNoTopo(a, i);
        std::uint64_t naCorrida = 0;
        for (int k = 1; k <= corrida; ++k) naCorrida |= std::uint64_t(1) << cartas[n - k];
        for (int d = 0; d < NUM_COLUNAS; ++d) {
            if (d == i) continue;
            if (a.tamanho[d] == 0) {
                if (d != colunaVazia) continue;
                // Moving a whole column into an empty one changes nothing.
                for (int k = 1; k <= corrida && k < n; ++k) lances.push_back({AREA_COLUNA, i, k, AREA_COLUNA, d});
                continue;
            }
            if ((toma[d] & naCorrida) == 0 || espaco[d] == 0) continue;
            // A run longer than the room left splits, each length its own way.
            for (int k = 1; k <= corrida; ++k)
                if ((toma[d] >> cartas[n - k]) & 1) lances.push_back({AREA_COLUNA, i, k, AREA_COLUNA, d});
        }
        if (celulaVazia >= 0) lances.push_back({AREA_COLUNA, i, 1, AREA_CELULA, celulaVazia});
    }
    for (int j = 0; j < NUM_CELULAS; ++j) {
        int c = a.celulas[j];
        if (c == VAZIO) continue;
        int f = subidas.para(c);
        if (f >= 0) lances.push_back({AREA_CELULA, j, 1, AREA_FUNDACAO, f});
        for (int d = 0; d < NUM_COLUNAS; ++d) {
            if (a.tamanho[d] == 0 ? d == colunaVazia : espaco[d] >= 1 && ((toma[d] >> c) & 1))
                lances.push_back({AREA_CELULA, j, 1, AREA_COLUNA, d});
        }
    }
}

bool lanceAutomatico(const Arranjo& a, Lance& lance) {
    const Subidas subidas(a);
    const int* alturas = subidas.altura;
    for (int i = 0; i < NUM_COLUNAS; ++i) {
        if (a.tamanho[i] == 0) continue;
        int c = a.cartas[i][a.tamanho[i] - 1];
        int f = subidas.para(c);
        if (f >= 0 && seguroNaFundacao(alturas, c)) {
            lance = {AREA_COLUNA, i, 1, AREA_FUNDACAO, f};
            return true;
        }
    }
    for (int j = 0; j < NUM_CELULAS; ++j) {
        int c = a.celulas[j];
        if (c == VAZIO) continue;
        int f = subidas.para(c);
        if (f >= 0 && seguroNaFundacao(alturas, c)) {
            lance = {AREA_CELULA, j, 1, AREA_FUNDACAO, f};
            return true;
        }
    }
    return false;
}

int aplicaAutomaticos(Arranjo& a, std::vector<Lance>* registro) {
    int feitos = 0;
    Lance l;
    while (lanceAutomatico(a, l) && aplicaLance(a, l)) {
        if (registro) registro->push_back(l);
        ++feitos;
    }
    return feitos;
}

int aplicaAutomaticosApos(Arranjo& a, const Lance& l) {
    if (l.tipoDestino != AREA_FUNDACAO) {
        if (l.tipoOrigem != AREA_COLUNA || a.tamanho[l.indiceOrigem] == 0) return 0;
        const int descoberta = a.cartas[l.indiceOrigem][a.tamanho[l.indiceOrigem] - 1];
        const Subidas subidas(a);
        if (subidas.para(descoberta) < 0 || !seguroNaFundacao(subidas.altura, descoberta)) return 0;
    }
    return aplicaAutomaticos(a, nullptr);
}

bool reproduzNoModelo(const Arranjo& inicio, const std::vector<Lance>& lances, std::vector<Arranjo>& estados) {
    estados.assign(1, inicio);
    Arranjo a = inicio;
    for (const Lance& l : lances) {
        if (!aplicaLance(a, l)) return false;
        estados.push_back(a);
    }
    return true;
}

namespace {

// Each code's rank and suit, looked up rather than divided out in the
// estimate's scans, which look at every card of every table expanded.
struct Decomposicao {
    std::uint8_t numero[NUM_CARTAS], naipe[NUM_CARTAS];
    constexpr Decomposicao() : numero(), naipe() {
        for (int c = 0; c < NUM_CARTAS; ++c) {
            numero[c] = static_cast<std::uint8_t>(c % CARTAS_NO_NAIPE);
            naipe[c] = static_cast<std::uint8_t>(c >= CODIGO_CURINGA_VERMELHO ? 0 : c / CARTAS_NO_NAIPE);
        }
    }
};
constexpr Decomposicao DECOMPOSICAO;
const std::uint8_t* const NUMERO_DO_CODIGO = DECOMPOSICAO.numero;
const std::uint8_t* const NAIPE_DO_CODIGO = DECOMPOSICAO.naipe;

// The estimate's part for one column, scanned from the bottom: a card lying
// above one that must go up sooner has to move first. `menor` carries the
// scan's state, so that cards laid on the column later continue it. When
// given, ate[k] gets the part of the first k cards.
int bloqueioDaColuna(const std::uint8_t* cartas, int n, const int alturas[4], int& menor, std::uint8_t* ate = nullptr) {
    int bloqueio = 0;
    for (int k = 0; k < n; ++k) {
        const int c = cartas[k];
        if (codigoCuringa(c)) {
            if (menor < 99) ++bloqueio;
        } else {
            const int distancia = NUMERO_DO_CODIGO[c] - alturas[NAIPE_DO_CODIGO[c]];
            if (distancia > menor) ++bloqueio;
            menor = std::min(menor, distancia);
        }
        if (ate) ate[k + 1] = static_cast<std::uint8_t>(bloqueio);
    }
    return bloqueio;
}

int bloqueioDaColuna(const std::uint8_t* cartas, int n, const int alturas[4]) {
    int menor = 99;
    return bloqueioDaColuna(cartas, n, alturas, menor);
}

int celulasOcupadas(const Arranjo& a) {
    int ocupadas = 0;
    for (int j = 0; j < NUM_CELULAS; ++j) ocupadas += a.celulas[j] != VAZIO;
    return ocupadas;
}

}  // namespace

void partesDaEstimativa(const Arranjo& a, PartesDaEstimativa& p) {
    alturasPorNaipe(a, p.alturas);
    p.total = 0;
    for (int n = 0; n < 4; ++n) p.total += CARTAS_NO_NAIPE - p.alturas[n];
    for (int i = 0; i < NUM_COLUNAS; ++i) {
        p.menor[i] = 99;
        p.bloqueioAte[i][0] = 0;
        p.bloqueio[i] = bloqueioDaColuna(a.cartas[i], a.tamanho[i], p.alturas, p.menor[i], p.bloqueioAte[i]);
        p.total += p.bloqueio[i];
    }
    p.ocupadas = celulasOcupadas(a);
    p.total += p.ocupadas / 2;
}

int estimativa(const Arranjo& a) {
    PartesDaEstimativa p;
    partesDaEstimativa(a, p);
    return p.total;
}

// With the foundations as they were, only the columns the move touched and
// the cells can have changed their part.
int estimativaDoFilho(const PartesDaEstimativa& pai, const Arranjo& paiArranjo, const Lance& l, const Arranjo& filho) {
    int alturas[4];
    alturasPorNaipe(filho, alturas);
    if (std::memcmp(alturas, pai.alturas, sizeof alturas) != 0) return estimativa(filho);
    int total = pai.total - celulasOcupadas(paiArranjo) / 2 + celulasOcupadas(filho) / 2;
    if (l.tipoOrigem == AREA_COLUNA) {
        const int i = l.indiceOrigem;
        total += bloqueioDaColuna(filho.cartas[i], filho.tamanho[i], alturas) - pai.bloqueio[i];
    }
    if (l.tipoDestino == AREA_COLUNA) {
        const int d = l.indiceDestino;
        total += bloqueioDaColuna(filho.cartas[d], filho.tamanho[d], alturas) - pai.bloqueio[d];
    }
    return total;
}

bool lanceSimples(const Arranjo& pai, const PartesDaEstimativa& p, const Lance& l, bool automaticos) {
    if (l.tipoDestino == AREA_FUNDACAO || divide(pai, l)) return false;
    if (!automaticos || l.tipoOrigem != AREA_COLUNA) return true;
    const int n = pai.tamanho[l.indiceOrigem] - l.quantidade;
    if (n == 0) return true;
    // The card uncovered goes up on its own when it is next on its suit's
    // foundation and safe there.
    const int descoberta = pai.cartas[l.indiceOrigem][n - 1];
    return codigoCuringa(descoberta) || numeroDoCodigo(descoberta) != p.alturas[naipeDoCodigo(descoberta)] ||
           !seguroNaFundacao(p.alturas, descoberta);
}

// The deepest card moved now lies on what topped the destination (or in a
// cell, or on a foundation); every other card keeps what it lies on.
Estado chaveDoLanceSimples(const Estado& chaveDoPai, const Arranjo& pai, const Lance& l) {
    Estado e = chaveDoPai;
    const int carta = l.tipoOrigem == AREA_COLUNA
                          ? pai.cartas[l.indiceOrigem][pai.tamanho[l.indiceOrigem] - l.quantidade]
                          : pai.celulas[l.indiceOrigem];
    std::uint8_t lugar = NA_FUNDACAO;
    if (l.tipoDestino == AREA_CELULA) {
        lugar = NA_CELULA;
    } else if (l.tipoDestino == AREA_COLUNA) {
        const int n = pai.tamanho[l.indiceDestino];
        lugar = n ? pai.cartas[l.indiceDestino][n - 1] : static_cast<std::uint8_t>(NO_FUNDO);
    }
    mudaLugar(e, carta, lugar);
    return e;
}

// The source column loses its top cards and the destination's scan goes on
// over them; the cells count one more or one fewer.
int estimativaDoLanceSimples(const PartesDaEstimativa& p, const Arranjo& pai, const Lance& l) {
    int total = p.total, ocupadas = p.ocupadas;
    const std::uint8_t* movidas;
    if (l.tipoOrigem == AREA_COLUNA) {
        const int i = l.indiceOrigem, resto = pai.tamanho[i] - l.quantidade;
        movidas = pai.cartas[i] + resto;
        total += p.bloqueioAte[i][resto] - p.bloqueio[i];
    } else {
        movidas = &pai.celulas[l.indiceOrigem];
        --ocupadas;
    }
    if (l.tipoDestino == AREA_COLUNA) {
        int menor = p.menor[l.indiceDestino];
        total += bloqueioDaColuna(movidas, l.quantidade, p.alturas, menor);
    } else {
        ++ocupadas;
    }
    return total - p.ocupadas / 2 + ocupadas / 2;
}

// Only the moved cards change place in the key: the deepest card moved now
// lies on what topped the destination, and every card gone up, by the move
// or after it, lies on a foundation. The cards above the deepest one keep
// lying on the same cards, and the card left on top keeps its own place;
// of a split run, the first card put back lies where the run began.
Estado chaveDoFilho(const Estado& chaveDoPai, const Arranjo& pai, const Lance& l, const Arranjo& filho) {
    Estado e = chaveDoLanceSimples(chaveDoPai, pai, l);
    if (divide(pai, l)) {
        const int i = l.indiceOrigem, inicio = pai.tamanho[i] - l.quantidade;
        const int postas = CARTAS_NA_COLUNA - pai.tamanho[l.indiceDestino];
        mudaLugar(e, pai.cartas[i][inicio + postas],
                  inicio ? pai.cartas[i][inicio - 1] : static_cast<std::uint8_t>(NO_FUNDO));
    }
    int antes[4], depois[4];
    alturasPorNaipe(pai, antes);
    alturasPorNaipe(filho, depois);
    for (int n = 0; n < 4; ++n)
        for (int h = antes[n]; h < depois[n]; ++h) mudaLugar(e, n * CARTAS_NO_NAIPE + h, NA_FUNDACAO);
    return e;
}
