// What the real window takes as input and what it ignores: only the left
// button clicks, a held button repeats its click about every 200 ms, a click
// made wholly while another is handled is never seen (nor one in its last
// milliseconds), a tap however short
// counts while the game waits, only Escape among the keys quits (a press and
// release at once included), a close request made with the button held
// waits for the release, and a window destroyed from outside ends the game
// however the button stands.

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include "JogoAberto.h"

// After gtest: Xlib's macros (Bool, None...) would break its headers.
#include <X11/extensions/XTest.h>

namespace {

using Relogio = std::chrono::steady_clock;
using Entrada = JogoAberto;

const uint32_t VERMELHO = rgb(255, 0, 0);

void dorme(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

uint32_t lampadaOcupado(Jogo& jogo) { return jogo.pixel(X_DAS_LAMPADAS, Y_DO_OCUPADO); }
uint32_t lampadaSelecao(Jogo& jogo) { return jogo.pixel(X_DAS_LAMPADAS, Y_DA_SELECAO); }

// What the two lamps did while they were watched.
struct Observacao {
    bool viuOcupado = false;
    // When the selection lamp changed colour, in ms from the start.
    std::vector<long> trocasDeSelecao;
};

Observacao observa(Jogo& jogo, int ms) {
    Observacao o;
    auto inicio = Relogio::now();
    uint32_t selecao = lampadaSelecao(jogo);
    while (Relogio::now() - inicio < std::chrono::milliseconds(ms)) {
        o.viuOcupado = o.viuOcupado || lampadaOcupado(jogo) == VERMELHO;
        uint32_t agora = lampadaSelecao(jogo);
        if (agora != selecao) {
            o.trocasDeSelecao.push_back(static_cast<long>(
                std::chrono::duration_cast<std::chrono::milliseconds>(Relogio::now() - inicio).count()));
            selecao = agora;
        }
        dorme(1);
    }
    return o;
}

// Waits until the busy lamp is red; false after `ms`.
bool esperaOcupado(Jogo& jogo, int ms) {
    auto limite = Relogio::now() + std::chrono::milliseconds(ms);
    while (Relogio::now() < limite)
        if (lampadaOcupado(jogo) == VERMELHO) return true;
    return false;
}

TEST_F(Entrada, BotoesDireitoEDoMeioNaoClicam) {
    MesaLida antes = le();
    auto [x, y] = meioDoTopo(antes, 2);
    for (unsigned botao : {3u, 2u}) {
        jogo->aperta(x, y, 15, botao);
        Observacao segurando = observa(*jogo, 450);
        jogo->solta(botao);
        Observacao depois = observa(*jogo, 250);
        EXPECT_FALSE(segurando.viuOcupado || depois.viuOcupado) << "button " << botao << " was handled";
        EXPECT_TRUE(segurando.trocasDeSelecao.empty() && depois.trocasDeSelecao.empty())
            << "button " << botao << " chose a card";
    }
    Tela t = jogo->fotografa();
    EXPECT_EQ(reconhecedor.le(t).texto(), antes.texto());
    EXPECT_EQ(t.em(X_DAS_LAMPADAS, Y_DA_SELECAO), AZUL);
    // The same spot does take a left click.
    ASSERT_TRUE(jogo->clicaEEspera(x, y));
    EXPECT_EQ(lampadaSelecao(*jogo), BRANCO);
}

TEST_F(Entrada, SoEscapeSai) {
    MesaLida antes = le();
    struct Caso {
        const char* nome;
        std::vector<unsigned long> teclas;
    };
    const Caso casos[] = {
        {"a", {XK_a}},
        {"q", {XK_q}},
        {"space", {XK_space}},
        {"Return", {XK_Return}},
        {"BackSpace", {XK_BackSpace}},
        {"Delete", {XK_Delete}},
        {"End", {XK_End}},
        {"F10", {XK_F10}},
        {"Pause", {XK_Pause}},
        {"Alt+F4", {XK_Alt_L, XK_F4}},
        {"Ctrl+Q", {XK_Control_L, XK_q}},
        {"Ctrl+C", {XK_Control_L, XK_c}},
        {"Ctrl+Alt+End", {XK_Control_L, XK_Alt_L, XK_End}},
        {"Ctrl+Alt+Delete", {XK_Control_L, XK_Alt_L, XK_Delete}},
        {"Ctrl+Alt+Keypad Delete", {XK_Control_L, XK_Alt_L, XK_KP_Delete}},
        {"Shift", {XK_Shift_L}},
    };
    for (const Caso& c : casos) {
        if (c.teclas.size() == 1) jogo->tecla(c.teclas[0], 60);
        else if (c.teclas.size() == 2) jogo->combinacao({c.teclas[0], c.teclas[1]}, 60);
        else jogo->combinacao({c.teclas[0], c.teclas[1], c.teclas[2]}, 60);
        Observacao o = observa(*jogo, 150);
        ASSERT_TRUE(jogo->rodando()) << c.nome << " ended the game; stderr: " << jogo->erros();
        EXPECT_FALSE(o.viuOcupado) << c.nome;
        EXPECT_TRUE(o.trocasDeSelecao.empty()) << c.nome;
    }
    EXPECT_EQ(le().texto(), antes.texto());
    jogo->tecla(XK_Escape);
    EXPECT_EQ(jogo->esperaFim(), 0) << jogo->erros();
}

// Holding the left button on a card chooses it, cancels, chooses again...
// one handled click about every 200 ms, never faster. (The lamp turns white
// in the middle of a choosing click and blue only at the redraw after a
// cancelling one, so only every other change is a whole cycle apart.)
TEST_F(Entrada, BotaoSeguroRepeteOCliqueACada200ms) {
    auto [x, y] = meioDoTopo(le(), 5);
    jogo->aperta(x, y);
    Observacao o = observa(*jogo, 1500);
    jogo->solta();
    ASSERT_TRUE(jogo->clicaEEspera(X_CLIQUE_QUE_CANCELA, Y_CLIQUE_QUE_CANCELA));
    const std::vector<long>& t = o.trocasDeSelecao;
    std::string vistas;
    for (long ms : t) vistas += " " + std::to_string(ms);
    EXPECT_GE(t.size(), 4u) << "changes of the selection lamp at (ms):" << vistas;
    EXPECT_LE(t.size(), 8u) << "changes of the selection lamp at (ms):" << vistas;
    for (size_t i = 2; i < t.size(); ++i)
        EXPECT_GE(t[i] - t[i - 2], 370) << "two handled clicks shorter than their four pauses; at (ms):" << vistas;
}

// Waits until the selection lamp shows `cor`; false after `ms`.
bool esperaSelecao(Jogo& jogo, uint32_t cor, int ms) {
    auto limite = Relogio::now() + std::chrono::milliseconds(ms);
    while (Relogio::now() < limite) {
        if (lampadaSelecao(jogo) == cor) return true;
        dorme(2);
    }
    return false;
}

// A tap made in the last milliseconds of a click's handling, the busy lamp
// still red once the display has it, belongs to that click: it never
// chooses a card, though the library's input thread, on its 10 ms round,
// may take it in only after the game is back in its wait. The handling's
// length is measured first, so that the taps land just before its end.
TEST_F(Entrada, ToqueNoFimDeUmCliqueNaoConta) {
    using Micro = std::chrono::microseconds;
    MesaLida antes = le();
    auto [x, y] = meioDoTopo(antes, 4);
    Display* d = servidor.x();
    // A click where it chooses nothing; the moment its lamp turned red.
    auto comecaClique = [&](Relogio::time_point& vermelho) {
        jogo->aperta(X_CLIQUE_QUE_CANCELA, Y_CLIQUE_QUE_CANCELA);
        bool ocupado = esperaOcupado(*jogo, 3000);
        vermelho = Relogio::now();
        jogo->solta();
        jogo->movePonteiro(x, y);
        return ocupado;
    };
    // From red to green, the shortest of a few clicks.
    Micro duracao = Micro::max();
    for (int vez = 0; vez < 3; ++vez) {
        Relogio::time_point vermelho;
        ASSERT_TRUE(comecaClique(vermelho)) << "the game did not take a click";
        while (lampadaOcupado(*jogo) == VERMELHO) {}
        duracao = std::min(duracao, std::chrono::duration_cast<Micro>(Relogio::now() - vermelho));
        dorme(100);
    }
    unsigned semente = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(semente) + ", a click handled in " + std::to_string(duracao.count()) + " us");
    std::mt19937 gerador(semente);
    int validas = 0;
    for (int tentativa = 0; tentativa < 120 && validas < 20; ++tentativa) {
        Relogio::time_point vermelho;
        ASSERT_TRUE(comecaClique(vermelho)) << "the game did not take a click";
        const Micro antesDoFim(std::uniform_int_distribution<long>(300, 6000)(gerador));
        std::this_thread::sleep_until(vermelho + duracao - antesDoFim);
        XTestFakeButtonEvent(d, 1, True, CurrentTime);
        XTestFakeButtonEvent(d, 1, False, CurrentTime);
        XSync(d, False);
        // Only a tap the display had before the game's green lamp counts as
        // made during the click.
        if (lampadaOcupado(*jogo) != VERMELHO) {
            if (lampadaSelecao(*jogo) == BRANCO || esperaSelecao(*jogo, BRANCO, 200)) {
                ASSERT_TRUE(jogo->clicaEEspera(X_CLIQUE_QUE_CANCELA, Y_CLIQUE_QUE_CANCELA));
            }
            dorme(100);
            continue;
        }
        ++validas;
        Observacao o = observa(*jogo, 400);
        EXPECT_TRUE(o.trocasDeSelecao.empty())
            << "trial " << tentativa << ": a tap " << antesDoFim.count() << " us before the end chose the card";
        if (lampadaSelecao(*jogo) != AZUL) {
            ASSERT_TRUE(jogo->clicaEEspera(X_CLIQUE_QUE_CANCELA, Y_CLIQUE_QUE_CANCELA));
        }
    }
    EXPECT_GE(validas, 12) << "too few taps fell inside the click's end";
    EXPECT_EQ(le().texto(), antes.texto());
}

// Taps as short as a touchpad's or a remote desktop's (the button held 0 or
// 1 ms) made while the game waits are all taken: they choose a card and
// cancel the choice in turn.
TEST_F(Entrada, ToquesCurtosContam) {
    MesaLida antes = le();
    auto [x, y] = meioDoTopo(antes, 3);
    for (int toque = 0; toque < 20; ++toque) {
        bool escolhe = toque % 2 == 0;
        if (escolhe) jogo->clica(x, y, toque % 4 == 0 ? 0 : 1, 10);
        else jogo->clica(X_CLIQUE_QUE_CANCELA, Y_CLIQUE_QUE_CANCELA, toque % 4 == 1 ? 0 : 1, 10);
        ASSERT_TRUE(esperaSelecao(*jogo, escolhe ? BRANCO : AZUL, 1500))
            << "tap " << toque << " (" << (escolhe ? "choosing" : "cancelling") << ") was not taken";
        // Until the game is back in its wait.
        dorme(160);
    }
    EXPECT_EQ(le().texto(), antes.texto());
}

// Escape pressed and released at once, both reaching the game together (as
// Wine delivers them), ends the game.
TEST_F(Entrada, EscapeInstantaneoSai) {
    Display* x = servidor.x();
    KeyCode esc = XKeysymToKeycode(x, XK_Escape);
    XTestFakeKeyEvent(x, esc, True, CurrentTime);
    XTestFakeKeyEvent(x, esc, False, CurrentTime);
    XSync(x, False);
    EXPECT_EQ(jogo->esperaFim(3), 0) << "the game did not end; stderr: " << jogo->erros();
}

// A window destroyed by another program leaves nothing to play in: the game
// ends as a close does, with 0 and nothing on standard error.
TEST_F(Entrada, JanelaDestruidaEncerra) {
    jogo->destroiJanela();
    EXPECT_EQ(jogo->esperaFim(5), 0) << "stderr: " << jogo->erros();
    EXPECT_EQ(jogo->erros(), "");
}

// So does one destroyed while the left button is held on a card, the game
// repeating its click: it ends while the button stays down, and when the
// button is let go just after the window went.
TEST_F(Entrada, JanelaDestruidaComBotaoSeguroEncerra) {
    auto [x, y] = meioDoTopo(le(), 0);
    for (bool soltaLogo : {false, true}) {
        SCOPED_TRACE(soltaLogo ? "released at once" : "held");
        if (soltaLogo) {
            jogo = std::make_unique<Jogo>(servidor, PACIENCIA_EXECUTAVEL, PACIENCIA_DIR_JOGO);
            ASSERT_TRUE(jogo->esperaPrimeiraImagem()) << jogo->erros();
        }
        jogo->aperta(x, y);
        ASSERT_TRUE(esperaOcupado(*jogo, 3000)) << "the game did not take the press";
        jogo->destroiJanela();
        if (soltaLogo) jogo->solta();
        int status = jogo->esperaFim(5);
        if (!soltaLogo) jogo->solta();
        ASSERT_FALSE(jogo->rodando()) << "still running 5 s after its window went";
        EXPECT_EQ(status, 0) << "stderr: " << jogo->erros();
        EXPECT_EQ(jogo->erros(), "");
    }
}

// A click pressed and released while the previous one is still being
// handled is never taken, neither at once nor afterwards.
TEST_F(Entrada, CliqueInteiroDuranteOutroNaoConta) {
    MesaLida antes = le();
    auto [x, y] = meioDoTopo(antes, 4);
    int validas = 0;
    for (int tentativa = 0; tentativa < 14 && validas < 6; ++tentativa) {
        jogo->aperta(X_CLIQUE_QUE_CANCELA, Y_CLIQUE_QUE_CANCELA);
        bool ocupado = esperaOcupado(*jogo, 3000);
        jogo->solta();
        ASSERT_TRUE(ocupado) << "the game did not take the first click";
        // Early, midway and late in the handling of the first click.
        dorme(50 * (tentativa % 3));
        jogo->clica(x, y, 30, 10);
        // Only a second click that ended before the first was done counts.
        if (lampadaOcupado(*jogo) != VERMELHO) {
            ASSERT_TRUE(jogo->clicaEEspera(X_CLIQUE_QUE_CANCELA, Y_CLIQUE_QUE_CANCELA));
            continue;
        }
        ++validas;
        Observacao o = observa(*jogo, 600);
        EXPECT_TRUE(o.trocasDeSelecao.empty()) << "trial " << tentativa << ": the card was chosen";
        EXPECT_EQ(lampadaSelecao(*jogo), AZUL) << "trial " << tentativa;
    }
    EXPECT_GE(validas, 4) << "too few second clicks fell inside the first";
    EXPECT_EQ(le().texto(), antes.texto());
}

// The close request made while the left button is held is kept: the game
// goes on until the release, then ends with 0. Tried many times, at random
// moments of the repeating click.
TEST_F(Entrada, FecharComBotaoSeguroValeAoSoltar) {
    unsigned semente = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(semente));
    std::mt19937 gerador(semente);
    auto entre = [&gerador](int a, int b) { return std::uniform_int_distribution<int>(a, b)(gerador); };
    for (int tentativa = 0; tentativa < 30; ++tentativa) {
        if (tentativa > 0) {
            jogo = std::make_unique<Jogo>(servidor, PACIENCIA_EXECUTAVEL, PACIENCIA_DIR_JOGO);
            ASSERT_TRUE(jogo->esperaPrimeiraImagem()) << "try " << tentativa << ": " << jogo->erros();
        }
        jogo->aperta(X_CLIQUE_QUE_CANCELA, Y_CLIQUE_QUE_CANCELA);
        ASSERT_TRUE(esperaOcupado(*jogo, 3000)) << "try " << tentativa;
        dorme(entre(0, 250));
        jogo->pedeFechar();
        dorme(entre(0, 250));
        ASSERT_TRUE(jogo->rodando()) << "try " << tentativa << ": ended with the button held";
        jogo->solta();
        ASSERT_EQ(jogo->esperaFim(3), 0) << "try " << tentativa
                                         << ": the close request was lost; stderr: " << jogo->erros();
    }
}

// A close request made as soon as the window shows, while the game is still
// setting up its table, ends the game once it is ready.
TEST(FecharCedo, PedidoAoAparecerAJanelaVale) {
    ServidorX servidor;
    ASSERT_TRUE(servidor.pronto()) << "Xvfb did not start";
    for (int tentativa = 0; tentativa < 15; ++tentativa) {
        Jogo jogo(servidor, PACIENCIA_EXECUTAVEL, PACIENCIA_DIR_JOGO);
        ASSERT_TRUE(jogo.esperaJanela(20, 0)) << "try " << tentativa << ": " << jogo.erros();
        jogo.pedeFechar();
        ASSERT_EQ(jogo.esperaFim(5), 0) << "try " << tentativa
                                        << ": the close request was lost; stderr: " << jogo.erros();
    }
}

}  // namespace
