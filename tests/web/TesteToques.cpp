// Taps as a finger makes them, on a phone's page: each tap counts once,
// taken as the finger lands, however soon the next one follows (one landing
// while the game is busy waits its turn) and however long the finger stays
// (a finger held still never repeats, where a held mouse button does), on
// a CPU slowed six times where the browser can be slowed (Chromium).

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "PaginaAberta.h"

namespace {

const int LARGURA_DO_TELEFONE = 360, ALTURA_DO_TELEFONE = 740;
const int VEZES_MAIS_LENTO = 6;

// The canvas once it has stayed the same, the game ready, for `quieta` ms
// (a tap still waiting its turn would have changed it by then); an empty
// picture when that never happens within `limite` ms.
Tela esperaQuieta(Navegador& navegador, int quieta = 1500, int limite = 60000) {
    using Relogio = std::chrono::steady_clock;
    const auto fim = Relogio::now() + std::chrono::milliseconds(limite);
    Tela antes = navegador.fotografa();
    auto desde = Relogio::now();
    while (Relogio::now() < fim && navegador.pronto()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        Tela agora = navegador.fotografa();
        if (agora.pixels != antes.pixels || lampadaOcupado(agora) != PRONTO) {
            antes = agora;
            desde = Relogio::now();
        } else if (Relogio::now() - desde >= std::chrono::milliseconds(quieta)) {
            return agora;
        }
    }
    return Tela();
}

// The phone's page, its first picture up, the CPU slowed where it can be.
class Toques : public Pagina {
protected:
    void abreNoTelefone() {
        ASSERT_NO_FATAL_FAILURE(abreOJogo(LARGURA_DO_TELEFONE, ALTURA_DO_TELEFONE, true));
        std::string lento;
        ASSERT_TRUE(navegador->comando("lento " + std::to_string(VEZES_MAIS_LENTO), &lento)) << navegador->erro();
        if (lento != "com") std::cerr << GetParam() << " cannot be slowed: its CPU runs at full speed\n";
    }
};

// One card sent round the free cells, three cells a burst, by bursts of six
// quick taps made without waiting for the game (each a choice or a move,
// held 80 to 500 ms, the next landing 100 to 150 ms after the lift: most
// land while the game is busy with the one before; the last two bursts
// quicker still, held 40 to 70 ms and 30 to 60 ms apart, so that several
// land while one is busy and wait their turn). A tap lost or counted twice
// puts the two that follow out of step, and from then on each lands on an
// empty cell: the card stops short, or stays chosen. After each burst the
// table is read once the game is quiet.
TEST_P(Toques, ToquesRapidosContamUmaVezCada) {
    ASSERT_NO_FATAL_FAILURE(abreNoTelefone());
    MesaLida inicio = le();
    auto [xt, yt] = meioDoTopo(inicio, 0);
    ASSERT_TRUE(navegador->clicaEEspera(xt, yt, true)) << navegador->recusa();
    auto [xc, yc] = meioDaCelula(0);
    ASSERT_TRUE(navegador->clicaEEspera(xc, yc, true)) << navegador->recusa();
    Mesa mesa;
    monta(mesa, depoisDoLance(inicio, 0, 0));
    ASSERT_TRUE(esperaMesa(descreve(mesa))) << "the card did not reach the first cell:\n" << le().texto();

    std::mt19937 sorteio(31);
    std::uniform_int_distribution<int> segura(80, 500), pausa(100, 150), seguraDepressa(40, 70), pausaDepressa(30, 60);
    const int RAJADAS = 9, RAJADAS_DEPRESSA = 2, LANCES_POR_RAJADA = 3;
    int celula = 0;
    for (int rajada = 0; rajada < RAJADAS; ++rajada) {
        const bool depressa = rajada >= RAJADAS - RAJADAS_DEPRESSA;
        std::ostringstream toques;
        for (int lance = 0; lance < LANCES_POR_RAJADA; ++lance) {
            const int destino = (celula + 1) % NUM_CELULAS;
            for (int c : {celula, destino}) {
                auto [x, y] = meioDaCelula(c);
                toques << (toques.tellp() > 0 ? "," : "") << x << ":" << y << ":"
                       << (depressa ? seguraDepressa(sorteio) : segura(sorteio)) << ":"
                       << (depressa ? pausaDepressa(sorteio) : pausa(sorteio));
            }
            ASSERT_TRUE(
                moveCartas(mesa.colunas, mesa.celulas, mesa.fundacoes, AREA_CELULA, celula, 1, AREA_CELULA, destino));
            celula = destino;
        }
        SCOPED_TRACE("burst " + std::to_string(rajada + 1) + " of " + std::to_string(RAJADAS) + ": " + toques.str());
        ASSERT_TRUE(navegador->comando("toques " + toques.str(), nullptr, 120)) << navegador->erro();
        Tela t = esperaQuieta(*navegador);
        ASSERT_FALSE(t.pixels.empty()) << "the game never came to rest";
        EXPECT_EQ(lampadaSelecao(t), SEM_SELECAO) << "a card is left chosen: a tap was lost or counted twice";
        ASSERT_EQ(reconhecedor.le(t).texto(), descreve(mesa)) << "a tap was lost or counted twice";
    }
}

// A finger held on a card for a second and a half chooses it as it lands
// and never again (held, a mouse button repeats the click: not a finger);
// lifting it changes nothing. A tap on the card then lets it go.
TEST_P(Toques, DedoParadoNaoRepete) {
    ASSERT_NO_FATAL_FAILURE(abreNoTelefone());
    MesaLida antes = le();
    auto [x, y] = meioDoTopo(antes, 3);
    ASSERT_TRUE(navegador->comando("encosta " + std::to_string(x) + " " + std::to_string(y))) << navegador->erro();
    std::string durante, depois;
    ASSERT_TRUE(navegador->comando("observa " + std::to_string(X_LAMPADA) + " " + std::to_string(Y_SELECAO) + " 1500",
                                   &durante));
    ASSERT_TRUE(navegador->comando("levanta")) << navegador->erro();
    ASSERT_TRUE(
        navegador->comando("observa " + std::to_string(X_LAMPADA) + " " + std::to_string(Y_SELECAO) + " 600", &depois));
    EXPECT_EQ(std::count(durante.begin(), durante.end(), ' '), 0)
        << "the selection lamp changed more than once (at ms: " << durante << ") under a still finger";
    EXPECT_NE(durante, "-") << "the finger chose nothing while it was down";
    EXPECT_EQ(depois, "-") << "lifting the finger changed the selection (at ms: " << depois << ")";
    EXPECT_EQ(navegador->pixel(X_LAMPADA, Y_SELECAO), SELECIONADO);
    ASSERT_TRUE(navegador->clicaEEspera(x, y, true)) << navegador->recusa();
    EXPECT_TRUE(esperaMesa(antes.texto())) << "the second tap did not let the card go";
}

INSTANTIATE_TEST_SUITE_P(Navegadores, Toques, testing::Values("chromium", "firefox"), nomeDoNavegador);

}  // namespace
