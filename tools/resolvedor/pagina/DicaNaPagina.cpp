// The web page's hints, built to WebAssembly and run in a Web Worker: the
// canvas's pixels in, the hint out, with the same recognition and the same
// chosen-card rule as paciencia-resolve --janela. The answer is the hint's
// facts, not its words: the page says them in its own language and outlines
// on the canvas the boxes given here (from the game's layout), so the page
// keeps no copy of the layout. The card images are the game's own, packed
// into the module's files under /Cartas. The worker lives as long as the
// page, so the way one hint gives is kept in its memory for the next.

#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "Arranjo.h"
#include "Dica.h"
#include "Leiaute.h"
#include "MemoriaDaDica.h"
#include "PalavrasDoJogador.h"
#include "Reconhecimento.h"

namespace {

ImagensDoJogo imagens;
bool carregadas = false;
std::string erroDasImagens;
MemoriaNoProcesso memoria;
std::string resposta;

// `texto` as a JSON string.
std::string emJson(const std::string& texto) {
    std::string s = "\"";
    for (const char c : texto) {
        if (c == '"' || c == '\\') {
            s += '\\';
            s += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            s += escape;
        } else s += c;
    }
    return s + "\"";
}

// The answer, a JSON object: "tipo", its kind (dica; destino when the chosen
// cards' move is the next, so only its destination is clicked; cancela when
// the choice is to be cancelled first; ocupado, vencido, ilegivel, perdido,
// desistiu, erro); "motivo", the details for the last four; and for a move
// (`lance`), the fields dicaDaPosicao adds.
const char* responde(const char* tipo, const std::string& motivo = "", const std::string& lance = "") {
    resposta = std::string("{\"tipo\":") + emJson(tipo) + ",\"motivo\":" + emJson(motivo) + lance + "}";
    return resposta.c_str();
}

// A card as the page names it: rank and suit sign ("10♥"), or the key of a
// joker's name in the page's words.
std::string cartaParaAPagina(const Carta& carta) {
    const int codigo = codigoDaCarta(carta);
    if (codigo == CODIGO_CURINGA_VERMELHO) return "coringaVermelho";
    if (codigo == CODIGO_CURINGA_PRETO) return "coringaPreto";
    return cartaParaOJogador(carta, Naipes::SINAIS);
}

// A box on the canvas as [x, y, width, height].
std::string caixa(int x, int y, int largura, int altura) {
    return "[" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(largura) + "," +
           std::to_string(altura) + "]";
}

// The slot of a cell, a foundation or an empty column.
std::string caixaDoLugar(int tipo, int indice) {
    if (tipo == AREA_COLUNA)
        return caixa(X_PRIMEIRO_SLOT + PASSO_SLOT * indice, Y_COLUNAS, LARGURA_CARTA, ALTURA_CARTA);
    const int x = (tipo == AREA_FUNDACAO ? X_PRIMEIRA_FUNDACAO : X_PRIMEIRO_SLOT) + PASSO_SLOT * indice;
    return caixa(x, Y_LINHA_DE_CIMA, LARGURA_CARTA, ALTURA_CARTA);
}

// The move's fields: "lance", its five numbers (the game's own); "lances",
// the moves left to the win; "cartas", those it moves, the bottom one first;
// "destino", where they go ("area": coluna, celula or fundacao, and "carta",
// the card they go onto, if any); "caixas", the boxes on the canvas of the
// cards moved and of their destination (the card there, or the slot).
// `movidas` of the run go (fewer than it holds when the destination column
// fills up part of the way: its deepest cards go, the rest stay). Empty
// when the move does not fit the table (the search's moves all do).
std::string camposDoLance(const Posicao& p, const Lance& l, int movidas, std::size_t lances) {
    const bool daColuna = l.tipoOrigem == AREA_COLUNA && l.indiceOrigem >= 0 && l.indiceOrigem < NUM_COLUNAS;
    const bool daCelula = l.tipoOrigem == AREA_CELULA && l.indiceOrigem >= 0 && l.indiceOrigem < NUM_CELULAS;
    const bool paraColuna = l.tipoDestino == AREA_COLUNA && l.indiceDestino >= 0 && l.indiceDestino < NUM_COLUNAS;
    const bool paraOutro = (l.tipoDestino == AREA_CELULA && l.indiceDestino >= 0 && l.indiceDestino < NUM_CELULAS) ||
                           (l.tipoDestino == AREA_FUNDACAO && l.indiceDestino >= 0 && l.indiceDestino < NUM_FUNDACOES);
    const std::vector<Carta>* pilha = daColuna   ? &p.colunas[l.indiceOrigem]
                                      : daCelula ? &p.celulas[l.indiceOrigem]
                                                 : nullptr;
    if (!pilha || l.quantidade < 1 || movidas < 1 || movidas > l.quantidade ||
        static_cast<std::size_t>(l.quantidade) > pilha->size() || !(paraColuna || paraOutro))
        return "";
    const int n = static_cast<int>(pilha->size());
    std::string cartas;
    for (int k = n - l.quantidade; k < n - l.quantidade + movidas; ++k)
        cartas += (cartas.empty() ? "" : ",") + emJson(cartaParaAPagina((*pilha)[k]));
    const std::string origem = daCelula ? caixaDoLugar(AREA_CELULA, l.indiceOrigem)
                                        : caixa(X_PRIMEIRO_SLOT + PASSO_SLOT * l.indiceOrigem,
                                                Y_COLUNAS + FAIXA_CARTA * (n - l.quantidade), LARGURA_CARTA,
                                                ALTURA_CARTA + FAIXA_CARTA * (l.quantidade - 1));
    std::string destino, caixaDoDestino;
    if (paraColuna && !p.colunas[l.indiceDestino].empty()) {
        const std::vector<Carta>& alvo = p.colunas[l.indiceDestino];
        destino = "{\"area\":\"coluna\",\"carta\":" + emJson(cartaParaAPagina(alvo.back())) + "}";
        caixaDoDestino = caixa(X_PRIMEIRO_SLOT + PASSO_SLOT * l.indiceDestino,
                               Y_COLUNAS + FAIXA_CARTA * (static_cast<int>(alvo.size()) - 1), LARGURA_CARTA,
                               ALTURA_CARTA);
    } else {
        destino = std::string("{\"area\":\"") +
                  (paraColuna                     ? "coluna"
                   : l.tipoDestino == AREA_CELULA ? "celula"
                                                  : "fundacao") +
                  "\"}";
        caixaDoDestino = caixaDoLugar(l.tipoDestino, l.indiceDestino);
    }
    return ",\"lance\":[" + std::to_string(l.tipoOrigem) + "," + std::to_string(l.indiceOrigem) + "," +
           std::to_string(l.quantidade) + "," + std::to_string(l.tipoDestino) + "," + std::to_string(l.indiceDestino) +
           "],\"lances\":" + std::to_string(lances) + ",\"cartas\":[" + cartas + "],\"destino\":" + destino +
           ",\"caixas\":[" + origem + "," + caixaDoDestino + "]";
}

// The hint for a table recognised: whether it can still be won, in how many
// moves, and the next move.
const char* dicaDaPosicao(const Posicao& posicao, const Escolha& escolha) {
    Dica dica;
    try {
        dica = calculaDica(posicao, escolha, Limites(), &memoria);
    } catch (const std::bad_alloc&) {
        return responde("desistiu", "out of memory");
    }
    const Resultado& r = dica.resultado;
    switch (r.desfecho) {
        case Desfecho::RESOLVIDO: {
            if (r.lances.empty()) return responde("vencido");
            const char* tipo = dica.caso == CasoDaDica::DA_ESCOLHA ? "destino"
                               : dica.caso == CasoDaDica::CANCELA  ? "cancela"
                                                                   : "dica";
            // The first two tables the move goes through tell how many of
            // its cards really leave their column.
            const Lance& l = r.lances.front();
            const int movidas = l.tipoOrigem == AREA_COLUNA && dica.tabelas.size() >= 2
                                    ? dica.tabelas[0].tamanho[l.indiceOrigem] - dica.tabelas[1].tamanho[l.indiceOrigem]
                                    : l.quantidade;
            const std::string campos = camposDoLance(posicao, l, movidas, r.lances.size());
            if (campos.empty()) return responde("erro", "the move found does not fit the table");
            return responde(tipo, "", campos);
        }
        case Desfecho::SEM_SOLUCAO:
            return responde("perdido", r.motivo);
        case Desfecho::DESISTIU:
            return responde("desistiu", r.motivo);
        case Desfecho::POSICAO_INVALIDA:
            return responde("ilegivel", r.motivo);
        case Desfecho::ERRO_INTERNO:
            break;
    }
    return responde("erro", r.motivo);
}

}  // namespace

// The hint for the canvas's picture: `rgba` holds largura x altura pixels
// of four bytes (red, green, blue, alpha), as the canvas gives them. The
// page's worker calls it; its answer's form is in web/contrato.md.
extern "C" EMSCRIPTEN_KEEPALIVE const char* dicaDaTela(const std::uint8_t* rgba, int largura, int altura) {
    if (!carregadas) {
        carregadas = carregaImagensDoJogo("/Cartas", imagens, erroDasImagens);
        if (!carregadas) erroDasImagens = "it cannot read the game's card images: " + erroDasImagens;
    }
    if (!erroDasImagens.empty()) return responde("erro", erroDasImagens);
    if (!rgba || largura <= 0 || altura <= 0 || largura > 4096 || altura > 4096)
        return responde("ilegivel", "the picture of the canvas is empty");
    ImagemRgb tela;
    tela.largura = largura;
    tela.altura = altura;
    tela.oitoBitsPorCanal = true;
    tela.pixels.resize(static_cast<std::size_t>(largura) * altura);
    for (std::size_t i = 0; i < tela.pixels.size(); ++i)
        tela.pixels[i] = static_cast<std::uint32_t>(rgba[4 * i]) << 16 |
                         static_cast<std::uint32_t>(rgba[4 * i + 1]) << 8 | rgba[4 * i + 2];
    if (!jogoPronto(tela)) return responde("ocupado");
    if (jogoVencido(tela, imagens)) return responde("vencido");
    Posicao posicao;
    Escolha escolha;
    std::string erro;
    if (!reconheceMesa(tela, imagens, posicao, escolha, erro)) return responde("ilegivel", erro);
    return dicaDaPosicao(posicao, escolha);
}
