// SIGTERM, SIGINT and SIGHUP end the real game in order whenever they come,
// even in the middle of a click with the button held: the window closes
// through the game's own shut-down, nothing is written on standard error,
// and the game then ends by that same signal (no abort, no core). At a
// session's end, a SIGTERM and the display going away together end it at
// once too.

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <random>
#include <thread>

#include "JogoAberto.h"
#include "Leiaute.h"

namespace {

using Sinais = JogoAberto;

TEST_F(Sinais, CadaSinalNoMeioDeUmCliqueTerminaEmOrdem) {
    const int sinais[] = {SIGTERM, SIGINT, SIGHUP};
    unsigned semente = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(semente));
    std::mt19937 gerador(semente);
    auto entre = [&gerador](int a, int b) { return std::uniform_int_distribution<int>(a, b)(gerador); };
    auto [x, y] = meioDoTopo(le(), 0);
    for (int vez = 0; vez < 54; ++vez) {
        int sinal = sinais[vez % 3];
        std::string nome = std::string(strsignal(sinal)) + ", try " + std::to_string(vez);
        if (vez > 0) {
            jogo = std::make_unique<Jogo>(servidor, PACIENCIA_EXECUTAVEL, PACIENCIA_DIR_JOGO);
            ASSERT_TRUE(jogo->esperaPrimeiraImagem()) << nome << ": " << jogo->erros();
        }
        // The held button keeps the game handling a click after another
        // (choosing and cancelling the card), so the signal lands in one.
        jogo->aperta(x, y);
        std::this_thread::sleep_for(std::chrono::milliseconds(entre(30, 450)));
        jogo->sinaliza(sinal);
        jogo->esperaFim(5);
        jogo->solta();
        ASSERT_FALSE(jogo->rodando()) << nome << ": still running";
        EXPECT_EQ(jogo->sinalDoFim(), sinal)
            << nome << ": ended by " << jogo->sinalDoFim() << " (0: exited with " << jogo->esperaFim(0) << ")";
        EXPECT_FALSE(jogo->deixouCore()) << nome;
        EXPECT_EQ(jogo->erros(), "") << nome;
    }
}

// Two quit signals back to back, the second a millisecond after the first,
// while the game is shutting down from it: the game ends by the first (a
// shell sees 128 + its number), through its own shut-down, whatever the
// order. (Sent within the same microsecond both are pending at once, and
// the system hands them over lowest number first.)
TEST_F(Sinais, DoisSinaisSeguidosTerminaPeloPrimeiro) {
    const int pares[][2] = {{SIGTERM, SIGINT}, {SIGINT, SIGTERM}, {SIGHUP, SIGTERM}};
    bool primeiro = true;
    for (const auto& par : pares) {
        std::string nome = std::string(strsignal(par[0])) + " then " + strsignal(par[1]);
        if (!primeiro) {
            jogo = std::make_unique<Jogo>(servidor, PACIENCIA_EXECUTAVEL, PACIENCIA_DIR_JOGO);
            ASSERT_TRUE(jogo->esperaPrimeiraImagem()) << nome << ": " << jogo->erros();
        }
        primeiro = false;
        jogo->sinaliza(par[0]);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        jogo->sinaliza(par[1]);
        jogo->esperaFim(5);
        ASSERT_FALSE(jogo->rodando()) << nome << ": still running";
        EXPECT_EQ(jogo->sinalDoFim(), par[0])
            << nome << ": ended by " << jogo->sinalDoFim() << " (0: exited with " << jogo->esperaFim(0) << ")";
        EXPECT_FALSE(jogo->deixouCore()) << nome;
        EXPECT_EQ(jogo->erros(), "") << nome;
    }
}

// A logout: the session sends the game SIGTERM while its display goes away
// (the X server ended politely, or killed), one a few milliseconds before
// the other or both at once, with the game waiting or in the middle of a
// click. The game is gone within a second: by SIGTERM when it came first,
// else by SIGTERM or with status 1 and a line naming the lost display;
// never a crash, an abort or a hang.
TEST(FimDaSessao, SinalEDisplayEmQualquerOrdemTerminamLogo) {
    enum Ordem { SINAL_ANTES, DISPLAY_ANTES, JUNTOS };
    struct Caso {
        const char* nome;
        Ordem ordem;
        int sinalDoServidor;
    };
    const Caso casos[] = {
        {"SIGTERM, then the server ends", SINAL_ANTES, SIGTERM},
        {"the server ends, then SIGTERM", DISPLAY_ANTES, SIGTERM},
        {"SIGTERM and the server's end at once", JUNTOS, SIGTERM},
        {"SIGTERM and the server killed at once", JUNTOS, SIGKILL},
    };
    const int VEZES = 20;
    unsigned semente = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(semente));
    std::mt19937 gerador(semente);
    auto entre = [&gerador](int a, int b) { return std::uniform_int_distribution<int>(a, b)(gerador); };
    auto dorme = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    for (const Caso& caso : casos) {
        for (int vez = 0; vez < VEZES; ++vez) {
            std::string nome = std::string(caso.nome) + ", try " + std::to_string(vez);
            ServidorX servidor;
            ASSERT_TRUE(servidor.pronto()) << nome << ": Xvfb did not start";
            Jogo jogo(servidor, PACIENCIA_EXECUTAVEL, PACIENCIA_DIR_JOGO);
            ASSERT_TRUE(jogo.esperaPrimeiraImagem()) << nome << ": " << jogo.erros();
            // Every other try with the button held on column 1's cards: the
            // game is then busy with one click after another, drawing.
            if (vez % 2 == 1) {
                jogo.aperta(X_PRIMEIRO_SLOT + LARGURA_CARTA / 2, Y_COLUNAS + FAIXA_CARTA / 2);
                dorme(entre(30, 300));
            }
            // A few milliseconds are ample for the game to take a signal,
            // and too few for a server to end and the game to notice.
            const int intervalo = caso.ordem == JUNTOS ? 0 : entre(5, 30);
            if (caso.ordem == DISPLAY_ANTES) {
                servidor.derruba(caso.sinalDoServidor);
                dorme(intervalo);
                jogo.sinaliza(SIGTERM);
            } else {
                jogo.sinaliza(SIGTERM);
                dorme(intervalo);
                servidor.derruba(caso.sinalDoServidor);
            }
            jogo.esperaFim(1);
            ASSERT_FALSE(jogo.rodando()) << nome << ": still running a second later";
            EXPECT_FALSE(jogo.deixouCore()) << nome;
            const std::string erros = jogo.erros();
            const bool peloSinal = jogo.sinalDoFim() == SIGTERM;
            const bool peloDisplay = jogo.sinalDoFim() == 0 && jogo.esperaFim(0) == 1 &&
                                     erros.find("display " + servidor.nome() + " was lost") != std::string::npos;
            EXPECT_TRUE(peloSinal || (peloDisplay && caso.ordem != SINAL_ANTES))
                << nome << ": ended by signal " << jogo.sinalDoFim() << " (0: exited with " << jogo.esperaFim(0)
                << "); stderr: " << erros;
        }
    }
}

}  // namespace
