// A player's words for cards, places and moves.

#include "PalavrasDoJogador.h"

#include <cstdio>

#include "Arranjo.h"

namespace {

const char* const POSTOS[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
// By the game's suit order: spades, clubs, hearts, diamonds.
const char* const SINAIS_DOS_NAIPES[] = {"\u2660", "\u2663", "\u2665", "\u2666"};
const char* const LETRAS_DOS_NAIPES[] = {"S", "C", "H", "D"};

}  // namespace

std::string nomeDoLugar(int tipo, int indice) {
    const char* area = tipo == AREA_COLUNA ? "column " : tipo == AREA_CELULA ? "free cell " : "foundation ";
    return area + std::to_string(indice + 1);
}

std::string cartaParaOJogador(const Carta& carta, Naipes naipes) {
    const int codigo = codigoDaCarta(carta);
    if (codigo < 0) return "?";
    if (codigo == CODIGO_CURINGA_VERMELHO) return "red joker";
    if (codigo == CODIGO_CURINGA_PRETO) return "black joker";
    const char* const* nomes = naipes == Naipes::SINAIS ? SINAIS_DOS_NAIPES : LETRAS_DOS_NAIPES;
    return std::string(POSTOS[numeroDoCodigo(codigo)]) + nomes[naipeDoCodigo(codigo)];
}

std::string lanceParaOJogador(const Posicao& antes, const Lance& l, Naipes naipes) {
    const bool daColuna = l.tipoOrigem == AREA_COLUNA && l.indiceOrigem >= 0 && l.indiceOrigem < NUM_COLUNAS;
    const bool daCelula = l.tipoOrigem == AREA_CELULA && l.indiceOrigem >= 0 && l.indiceOrigem < NUM_CELULAS;
    const std::vector<Carta>* pilha = daColuna   ? &antes.colunas[l.indiceOrigem]
                                      : daCelula ? &antes.celulas[l.indiceOrigem]
                                                 : nullptr;
    std::string cartas;
    if (pilha && l.quantidade >= 1 && static_cast<std::size_t>(l.quantidade) <= pilha->size())
        for (std::size_t k = pilha->size() - l.quantidade; k < pilha->size(); ++k)
            cartas += (cartas.empty() ? "" : " ") + cartaParaOJogador((*pilha)[k], naipes);
    else cartas = std::to_string(l.quantidade) + (l.quantidade == 1 ? " card" : " cards");
    return cartas + " from " + nomeDoLugar(l.tipoOrigem, l.indiceOrigem) + " to " +
           nomeDoLugar(l.tipoDestino, l.indiceDestino);
}

std::string linhasDosLances(const Posicao& inicio, const std::vector<Lance>& lances, std::size_t quantos,
                            Naipes naipes) {
    PilhaInter colunas[NUM_COLUNAS];
    Pilha celulas[NUM_CELULAS] = {Pilha(1), Pilha(1), Pilha(1), Pilha(1)};
    PilhaDef fundacoes[NUM_FUNDACOES];
    if (!montaPilhas(inicio, colunas, celulas, fundacoes)) return "";
    std::string s;
    for (std::size_t k = 0; k < lances.size() && k < quantos; ++k) {
        const Lance& l = lances[k];
        const Posicao antes = posicaoDasPilhas(colunas, celulas, fundacoes);
        char numeros[80];
        std::snprintf(numeros, sizeof numeros, "%4zu  %d %d %d %d %d  ", k + 1, l.tipoOrigem, l.indiceOrigem,
                      l.quantidade, l.tipoDestino, l.indiceDestino);
        s += numeros + lanceParaOJogador(antes, l, naipes) + "\n";
        if (!moveCartas(colunas, celulas, fundacoes, l.tipoOrigem, l.indiceOrigem, l.quantidade, l.tipoDestino,
                        l.indiceDestino))
            break;
    }
    return s;
}
