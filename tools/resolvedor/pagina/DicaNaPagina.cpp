// The web page's hints, built to WebAssembly and run in a Web Worker: the
// canvas's pixels in, the hint in words out, with the same recognition and
// the same chosen-card rule as paciencia-resolve --janela. The card images
// are the game's own, packed into the module's files under /Cartas. The
// worker lives as long as the page, so the way one hint gives is kept in
// its memory for the next.

#include <emscripten/emscripten.h>

#include <cstdint>
#include <new>
#include <string>

#include "Dica.h"
#include "MemoriaDaDica.h"
#include "PalavrasDoJogador.h"
#include "Reconhecimento.h"

namespace {

ImagensDoJogo imagens;
bool carregadas = false;
std::string erroDasImagens;
MemoriaNoProcesso memoria;
std::string resposta;

// The answer: its kind on the first line, for the page (dica; destino when
// the chosen cards' move is the next, so only its destination is clicked;
// cancela when the choice is to be cancelled first; ocupado, vencido,
// ilegivel, perdido, desistiu, erro); on the second the next
// move's five numbers, the game's own, or "-"; then the words it shows.
const char* responde(const char* tipo, const std::string& palavras, const std::string& lance = "-") {
    resposta = std::string(tipo) + "\n" + lance + "\n" + palavras;
    return resposta.c_str();
}

// The hint for a table recognised: whether it can still be won, in how many
// moves, and the next move.
const char* dicaDaPosicao(const Posicao& posicao, const Escolha& escolha) {
    Dica dica;
    try {
        dica = calculaDica(posicao, escolha, Limites(), &memoria);
    } catch (const std::bad_alloc&) {
        return responde("desistiu",
                        "The search ran out of memory before it found a way; the game may still be "
                        "winnable.");
    }
    const Resultado& r = dica.resultado;
    switch (r.desfecho) {
        case Desfecho::RESOLVIDO: {
            if (r.lances.empty()) return responde("vencido", "The game is won: there is nothing left to play.");
            const Lance& l = r.lances.front();
            const std::string numeros = std::to_string(l.tipoOrigem) + " " + std::to_string(l.indiceOrigem) + " " +
                                        std::to_string(l.quantidade) + " " + std::to_string(l.tipoDestino) + " " +
                                        std::to_string(l.indiceDestino);
            const char* tipo = dica.caso == CasoDaDica::DA_ESCOLHA ? "destino"
                               : dica.caso == CasoDaDica::CANCELA  ? "cancela"
                                                                   : "dica";
            return responde(tipo, cabecalhoDaDica(dica, escolha, false) + lanceParaOJogador(posicao, l, Naipes::SINAIS),
                            numeros);
        }
        case Desfecho::SEM_SOLUCAO:
            return responde("perdido",
                            "cannot be won any more: no sequence of moves wins from this position (" + r.motivo + ")");
        case Desfecho::DESISTIU:
            return responde("desistiu", "gave up: " + r.motivo +
                                            " before a solution was found; the position may still be winnable");
        case Desfecho::POSICAO_INVALIDA:
            return responde("ilegivel", "The table read is not a valid one: " + r.motivo);
        case Desfecho::ERRO_INTERNO:
            break;
    }
    return responde("erro", r.motivo);
}

}  // namespace

// The hint for the canvas's picture: `rgba` holds largura x altura pixels
// of four bytes (red, green, blue, alpha), as the canvas gives them.
extern "C" EMSCRIPTEN_KEEPALIVE const char* dicaDaTela(const std::uint8_t* rgba, int largura, int altura) {
    if (!carregadas) {
        carregadas = carregaImagensDoJogo("/Cartas", imagens, erroDasImagens);
        if (!carregadas) erroDasImagens = "The hint cannot read the game's card images: " + erroDasImagens;
    }
    if (!erroDasImagens.empty()) return responde("erro", erroDasImagens);
    if (!rgba || largura <= 0 || altura <= 0 || largura > 4096 || altura > 4096)
        return responde("ilegivel", "The table cannot be read: the picture of the canvas is empty.");
    ImagemRgb tela;
    tela.largura = largura;
    tela.altura = altura;
    tela.oitoBitsPorCanal = true;
    tela.pixels.resize(static_cast<std::size_t>(largura) * altura);
    for (std::size_t i = 0; i < tela.pixels.size(); ++i)
        tela.pixels[i] = static_cast<std::uint32_t>(rgba[4 * i]) << 16 |
                         static_cast<std::uint32_t>(rgba[4 * i + 1]) << 8 | rgba[4 * i + 2];
    if (!jogoPronto(tela)) return responde("ocupado", "The game is busy (its lower lamp is red); try again.");
    if (jogoVencido(tela, imagens)) return responde("vencido", "The game is won: there is nothing left to play.");
    Posicao posicao;
    Escolha escolha;
    std::string erro;
    if (!reconheceMesa(tela, imagens, posicao, escolha, erro))
        return responde("ilegivel", "The table cannot be read: " + erro + ".");
    return dicaDaPosicao(posicao, escolha);
}
