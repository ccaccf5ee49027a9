// --janela on every desktop: the game's window found and pictured by this
// system's JanelaDoSistema, the picture taken again while the game is busy,
// and the table recognised in it.

#include <chrono>
#include <thread>

#include "DiretorioDasCartas.h"
#include "EsperaPeloJogo.h"
#include "Janela.h"
#include "JanelaDoSistema.h"
#include "Reconhecimento.h"

namespace {

// How long a game busy with a click is waited for, and how often it is
// looked at meanwhile.
const auto ESPERA_PELO_JOGO = std::chrono::seconds(2);
const auto INTERVALO_DE_ESPERA = std::chrono::milliseconds(50);

// The window's picture once the game waits for a click (its busy lamp
// green): between a click and its redraw the table may be half drawn.
bool fotografiaPronta(JanelaDoSistema& janela, ImagemRgb& tela, std::string& erro) {
    const PassosDaOlhada passos = {[&] {
                                       if (!janela.fotografa(tela, erro)) return Olhada::FALHOU;
                                       return jogoPronto(tela) ? Olhada::PRONTO : Olhada::OCUPADO;
                                   },
                                   [] { return std::chrono::steady_clock::now(); },
                                   [](Duracao d) { std::this_thread::sleep_for(d); }};
    const Olhada olhada = esperaPeloJogo(passos, ESPERA_PELO_JOGO, INTERVALO_DE_ESPERA);
    if (olhada == Olhada::OCUPADO) erro = "the game is busy (its lower lamp is red); try again";
    return olhada == Olhada::PRONTO;
}

}  // namespace

bool posicaoDaJanela(const std::string& cartas, Posicao& posicao, Escolha& escolha, std::string& erro) {
    std::string diretorio;
    if (!escolheCartas(cartas, diretorio, erro)) return false;
    ImagensDoJogo imagens;
    if (!carregaImagensDoJogo(diretorio, imagens, erro)) return false;
    const std::unique_ptr<JanelaDoSistema> janela = achaJanelaDoJogo(erro);
    ImagemRgb tela;
    if (!janela || !fotografiaPronta(*janela, tela, erro)) return false;
    if (!reconheceMesa(tela, imagens, posicao, escolha, erro)) {
        erro = "the game window: " + erro;
        return false;
    }
    return true;
}
