// SIGTERM, SIGINT and SIGHUP end the real game in order whenever they come,
// even in the middle of a click with the button held: the window closes
// through the game's own shut-down, nothing is written on standard error,
// and the game then ends by that same signal (no abort, no core).

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <random>
#include <thread>

#include "JogoAberto.h"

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

}  // namespace
