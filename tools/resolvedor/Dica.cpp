// The hint with cards already chosen: the search's first move when it moves
// them, else each destination of theirs tried in turn, else a cancel first.

#include "Dica.h"

#include <algorithm>
#include <chrono>

#include "Plural.h"

namespace {

bool daEscolha(const Lance& l, const Escolha& e) {
    return l.tipoOrigem == e.tipo && l.indiceOrigem == e.indice && l.quantidade == e.quantidade;
}

// The table after one move, as the game carries it out; false when the game
// refuses the move.
bool aplica(const Posicao& antes, const Lance& l, Posicao& depois) {
    PilhaInter colunas[NUM_COLUNAS];
    Pilha celulas[NUM_CELULAS] = {Pilha(1), Pilha(1), Pilha(1), Pilha(1)};
    PilhaDef fundacoes[NUM_FUNDACOES];
    if (!montaPilhas(antes, colunas, celulas, fundacoes)) return false;
    if (!moveCartas(colunas, celulas, fundacoes, l.tipoOrigem, l.indiceOrigem, l.quantidade, l.tipoDestino,
                    l.indiceDestino))
        return false;
    depois = posicaoDasPilhas(colunas, celulas, fundacoes);
    return true;
}

// Every move the chosen cards could make, foundations first (they only
// help), then columns, then cells.
std::vector<Lance> lancesDaEscolha(const Escolha& e) {
    std::vector<Lance> lances;
    lances.reserve(NUM_FUNDACOES + NUM_COLUNAS + NUM_CELULAS);
    for (int i = 0; i < NUM_FUNDACOES; ++i) lances.push_back({e.tipo, e.indice, e.quantidade, AREA_FUNDACAO, i});
    for (int i = 0; i < NUM_COLUNAS; ++i) lances.push_back({e.tipo, e.indice, e.quantidade, AREA_COLUNA, i});
    for (int i = 0; i < NUM_CELULAS; ++i) lances.push_back({e.tipo, e.indice, e.quantidade, AREA_CELULA, i});
    return lances;
}

// The search's figures over two searches, the second's moves after `l`.
Resultado soma(const Resultado& antes, const Lance& l, Resultado depois) {
    depois.lances.insert(depois.lances.begin(), l);
    depois.lancesSemEncurtar += 1;
    depois.nos += antes.nos;
    depois.expandidos += antes.expandidos;
    depois.segundos += antes.segundos;
    depois.segundosDaBusca += antes.segundosDaBusca;
    depois.cpu += antes.cpu;
    depois.cpuDaBusca += antes.cpuDaBusca;
    depois.memoriaPico = std::max(depois.memoriaPico, antes.memoriaPico);
    return depois;
}

}  // namespace

Dica calculaDica(const Posicao& posicao, const Escolha& escolha, const Limites& limites) {
    const auto inicio = std::chrono::steady_clock::now();
    Dica d;
    d.resultado = resolve(posicao, limites);
    if (!escolha.ativa || d.resultado.desfecho != Desfecho::RESOLVIDO) return d;
    if (daEscolha(d.resultado.lances.front(), escolha)) {
        d.caso = CasoDaDica::DA_ESCOLHA;
        return d;
    }
    // The search chose another first move; one of the chosen cards' own may
    // still win, and saves the player the cancel.
    for (const Lance& l : lancesDaEscolha(escolha)) {
        Limites resto = limites;
        resto.maxSegundos -= std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        if (resto.maxSegundos <= 0) break;
        Posicao depois;
        if (!aplica(posicao, l, depois)) continue;
        Resultado r = resolve(depois, resto);
        // A fault of the search is reported, whatever the move.
        if (r.desfecho == Desfecho::ERRO_INTERNO) {
            d.resultado = r;
            return d;
        }
        if (r.desfecho == Desfecho::RESOLVIDO) {
            d.caso = CasoDaDica::DA_ESCOLHA;
            d.resultado = soma(d.resultado, l, r);
            return d;
        }
    }
    d.caso = CasoDaDica::CANCELA;
    return d;
}

std::string cabecalhoDaDica(const Dica& d, const Escolha& e, bool todos) {
    const std::string lugar = " (" + lugarDaEscolha(e) + ")";
    const bool uma = e.quantidade == 1;
    const std::string escolhidas = uma ? "the chosen card" + lugar
                                       : "the " + std::to_string(e.quantidade) + " chosen cards" + lugar;
    std::string s;
    if (d.caso == CasoDaDica::CANCELA)
        s = (uma ? "a card is chosen" : std::to_string(e.quantidade) + " cards are chosen") + lugar +
            " and no move of " + (uma ? "it" : "them") +
            " keeps the game winnable: cancel the choice with a click on an empty part of the table (e.g. at " +
            std::to_string(X_CLIQUE_QUE_CANCELA) + ", " + std::to_string(Y_CLIQUE_QUE_CANCELA) + "), then:\n";
    s += "can still be won: " + contagem(d.resultado.lances.size(), "move") + " to the end";
    if (d.caso == CasoDaDica::DA_ESCOLHA)
        s += std::string(todos ? "; the first" : "; the next") + " moves " + escolhidas +
             "; its first click is made, so click only the destination:\n";
    else
        s += todos ? ":\n" : "; the next:\n";
    return s;
}
