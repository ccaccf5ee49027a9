// The game operations on cards: the deck, the swap and shuffle, the deal,
// the card file names, and carrying out a move between piles.

#include "Aplicacao.h"

#include <cstdlib>
#include <ctime>

std::string naipe(int codigo) {
    static const char* const letras[] = {"E", "P", "C", "O", "J"};
    if (codigo < 0 || codigo > 4) return "";
    return letras[codigo];
}

std::string arquivoDaCarta(const Carta& carta) {
    if (curinga(carta)) return "J" + std::to_string(carta.getNumero()) + ".bmp";
    return naipe(carta.getNaipe()) + std::to_string(carta.getNumero() + 1) + ".bmp";
}

void troca(Carta* a, Carta* b) {
    Carta c = *a;
    *a = *b;
    *b = c;
}

void embaralha(Carta* cartas, int n) { embaralha(cartas, n, static_cast<unsigned>(std::time(nullptr))); }

// The plain modulo of rand() is kept: its small bias does not matter here.
void embaralha(Carta* cartas, int n, unsigned semente) {
    std::srand(semente);
    embaralhaCom(cartas, n, [] { return std::rand(); });
}

void embaralhaCom(Carta* cartas, int n, const std::function<int()>& sorteia) {
    for (int i = n - 1; i >= 1; --i) {
        int j = sorteia() % (i + 1);
        troca(&cartas[i], &cartas[j]);
    }
}

void criaBaralho(Carta* baralho) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j <= NUMERO_MAIS_ALTO; ++j) baralho[i * 13 + j] = Carta(j, i, nullptr);
    baralho[52] = Carta(NUMERO_CURINGA_VERMELHO, NAIPE_CURINGA_VERMELHO, nullptr);
    baralho[53] = Carta(NUMERO_CURINGA_PRETO, NAIPE_CURINGA_PRETO, nullptr);
}

void distribui(const Carta* baralho, PilhaInter* colunas) {
    for (int k = 0; k < NUM_CARTAS; ++k) colunas[k % NUM_COLUNAS].empilhaSempre(baralho[k]);
}

bool venceuJogo(PilhaDef* fundacoes) {
    for (int i = 0; i < NUM_FUNDACOES; ++i)
        if (!fundacoes[i].cheio()) return false;
    return true;
}

namespace {

// Column to column: the run is lifted onto a temporary column and laid down
// deepest card first. A refusal puts the refused card and the rest back on
// the source; cards already placed stay (only a full destination can refuse
// after the first card, since the run was validated when chosen).
bool moveColunaParaColuna(PilhaInter& origem, PilhaInter& destino, int quantidade) {
    PilhaInter temporaria;
    Carta carta;
    int levantadas = 0;
    while (levantadas < quantidade && origem.desempilha(carta)) {
        temporaria.empilhaSempre(carta);
        ++levantadas;
    }
    // A selection larger than the column cannot come from a click; treat it
    // as no move at all.
    if (levantadas < quantidade) {
        while (temporaria.desempilha(carta)) origem.empilhaSempre(carta);
        return false;
    }
    while (temporaria.desempilha(carta)) {
        if (!destino.empilha(carta)) {
            origem.empilhaSempre(carta);
            while (temporaria.desempilha(carta)) origem.empilhaSempre(carta);
            return false;
        }
    }
    return true;
}

// Offers one card taken from a source to a destination; a refused card goes
// back where it came from.
template <typename Origem, typename Destino, typename Devolve>
bool moveUma(Origem& origem, Destino& destino, Devolve devolve) {
    Carta carta;
    if (!origem.desempilha(carta)) return false;
    if (destino.empilha(carta)) return true;
    devolve(origem, carta);
    return false;
}

void devolveNaColuna(PilhaInter& coluna, const Carta& carta) { coluna.empilhaSempre(carta); }
void devolveNaCelula(Pilha& celula, const Carta& carta) { celula.empilha(carta); }

bool indiceValido(int indice, int limite) { return indice >= 0 && indice < limite; }

}  // namespace

bool moveCartas(PilhaInter* colunas, Pilha* celulas, PilhaDef* fundacoes, int tipoOrigem, int indiceOrigem,
                int quantidade, int tipoDestino, int indiceDestino) {
    if (tipoOrigem == AREA_COLUNA && indiceValido(indiceOrigem, NUM_COLUNAS)) {
        PilhaInter& origem = colunas[indiceOrigem];
        if (tipoDestino == AREA_COLUNA && indiceValido(indiceDestino, NUM_COLUNAS)) {
            if (quantidade < 1 || quantidade > MAX_CORRIDA || indiceOrigem == indiceDestino) return false;
            return moveColunaParaColuna(origem, colunas[indiceDestino], quantidade);
        }
        if (quantidade != 1) return false;
        if (tipoDestino == AREA_CELULA && indiceValido(indiceDestino, NUM_CELULAS)) {
            if (celulas[indiceDestino].cheio()) return false;
            return moveUma(origem, celulas[indiceDestino], devolveNaColuna);
        }
        if (tipoDestino == AREA_FUNDACAO && indiceValido(indiceDestino, NUM_FUNDACOES))
            return moveUma(origem, fundacoes[indiceDestino], devolveNaColuna);
        return false;
    }
    if (tipoOrigem == AREA_CELULA && indiceValido(indiceOrigem, NUM_CELULAS)) {
        if (quantidade != 1) return false;
        Pilha& origem = celulas[indiceOrigem];
        if (tipoDestino == AREA_COLUNA && indiceValido(indiceDestino, NUM_COLUNAS))
            return moveUma(origem, colunas[indiceDestino], devolveNaCelula);
        if (tipoDestino == AREA_CELULA && indiceValido(indiceDestino, NUM_CELULAS)) {
            if (celulas[indiceDestino].cheio()) return false;
            return moveUma(origem, celulas[indiceDestino], devolveNaCelula);
        }
        if (tipoDestino == AREA_FUNDACAO && indiceValido(indiceDestino, NUM_FUNDACOES))
            return moveUma(origem, fundacoes[indiceDestino], devolveNaCelula);
    }
    return false;
}
