// --imagem: a PNG picture of the window, recognised like the window itself.

#include "LeituraDaImagem.h"

#include "ArquivoPng.h"
#include "DiretorioDasCartas.h"
#include "Leiaute.h"
#include "Reconhecimento.h"

bool posicaoDaImagem(const std::string& arquivo, const std::string& cartas, Posicao& posicao, Escolha& escolha,
                     std::string& erro) {
    ImagemRgb tela;
    if (!lePng(arquivo, LARGURA_JANELA, ALTURA_JANELA, tela, erro)) return false;
    std::string diretorio;
    if (!escolheCartas(cartas, diretorio, erro)) return false;
    ImagensDoJogo imagens;
    if (!carregaImagensDoJogo(diretorio, imagens, erro)) return false;
    // A picture is not taken again: a busy game's is refused.
    if (!jogoPronto(tela)) {
        erro = arquivo + ": the picture shows no game waiting for a click (its lower lamp is not green)";
        return false;
    }
    if (!reconheceMesa(tela, imagens, posicao, escolha, erro)) {
        erro = arquivo + ": " + erro;
        return false;
    }
    return true;
}
