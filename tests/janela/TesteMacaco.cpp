// A monkey at the real window: thousands of random clicks, holds and key
// presses, without waiting for the game. It must keep running, keep all 54
// cards, and still quit on Escape with status 0. It prints its seed; the
// same actions are made again with PACIENCIA_SEMENTE_MACACO=<seed>.

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <random>

#include "JogoAberto.h"

namespace {

using Macaco = JogoAberto;

const char* const VARIAVEL_SEMENTE = "PACIENCIA_SEMENTE_MACACO";

// The seed given in the environment (a decimal number below 2^32), or a
// fresh one. False, with the reason, when the variable holds something else.
bool semente(unsigned& valor, std::string& erro) {
    const char* texto = std::getenv(VARIAVEL_SEMENTE);
    if (texto == nullptr || *texto == '\0') {
        valor = std::random_device{}();
        return true;
    }
    char* fim = nullptr;
    errno = 0;
    unsigned long long lido = std::strtoull(texto, &fim, 10);
    if (*texto < '0' || *texto > '9' || *fim != '\0' || errno == ERANGE || lido > 0xFFFFFFFFull) {
        erro = std::string(VARIAVEL_SEMENTE) + " must be a decimal number from 0 to 4294967295, not \"" + texto + "\"";
        return false;
    }
    valor = static_cast<unsigned>(lido);
    return true;
}

TEST_F(Macaco, MilharesDeCliquesSemPerderCarta) {
    Jogo& aberto = *jogo;

    std::string inicial = reconhecedor.le(aberto.fotografa()).texto();
    unsigned sementeUsada = 0;
    std::string erro;
    ASSERT_TRUE(semente(sementeUsada, erro)) << erro;
    std::cout << "monkey seed " << sementeUsada << " (replay with " << VARIAVEL_SEMENTE << "=" << sementeUsada << ")"
              << std::endl;
    SCOPED_TRACE("seed " + std::to_string(sementeUsada) + "; replay with " + VARIAVEL_SEMENTE + "=" +
                 std::to_string(sementeUsada));
    std::mt19937 gerador(sementeUsada);
    auto entre = [&gerador](int a, int b) { return std::uniform_int_distribution<int>(a, b)(gerador); };
    const unsigned long teclas[] = {XK_a, XK_space, XK_Return, XK_Left, XK_F1, XK_q, XK_Tab, XK_1};

    for (int acao = 0; acao < 3000; ++acao) {
        int sorte = entre(0, 99);
        // Mostly where the cards are, sometimes anywhere in the window.
        int x = sorte < 80 ? 25 + 81 * entre(0, 7) + entre(-3, 74) : entre(0, 699);
        int y = sorte < 40 ? entre(5, 111) : sorte < 80 ? entre(112, 340) : entre(0, 699);
        if (sorte < 91) {
            aberto.clica(x, y, entre(1, 40), entre(0, 3));
        } else if (sorte < 92) {
            aberto.clica(x, y, entre(200, 450), 0);  // held: the click repeats
        } else if (sorte < 97) {
            aberto.tecla(teclas[entre(0, 7)], entre(2, 30));
        } else {
            aberto.movePonteiro(x, y);
        }
        if (acao % 500 == 0) {
            ASSERT_TRUE(aberto.rodando()) << "after " << acao << " actions: " << aberto.erros();
        }
    }
    ASSERT_TRUE(aberto.rodando()) << aberto.erros();

    // Let it finish, then cancel any choice so every card's band is visible.
    ASSERT_TRUE(aberto.clicaEEspera(X_CLIQUE_QUE_CANCELA, Y_CLIQUE_QUE_CANCELA));
    if (aberto.fotografa().em(X_DAS_LAMPADAS, Y_DA_SELECAO) == rgb(255, 255, 255)) {
        ASSERT_TRUE(aberto.clicaEEspera(X_CLIQUE_QUE_CANCELA, Y_CLIQUE_QUE_CANCELA));
    }
    Tela t = aberto.fotografa();
    MesaLida mesa = reconhecedor.le(t);
    EXPECT_EQ(mesa.totalDeCartas(), 54) << mesa.texto();
    // The clicks did reach the game: cards were moved.
    EXPECT_NE(mesa.texto(), inicial);

    aberto.movePonteiro(X_PONTEIRO_PARADO, Y_PONTEIRO_PARADO);
    aberto.tecla(XK_Escape, 80);
    EXPECT_EQ(aberto.esperaFim(), 0) << aberto.erros();
}

}  // namespace
