#ifndef JOGONOWINE_H
#define JOGONOWINE_H

// The fixture of the Windows game tests: its own X server, the real
// paciencia.exe under Wine started from the Windows build's folder (where
// Cartas is) and showing its first picture, and a reader for the table.

#include <gtest/gtest.h>

#include <memory>

#include "Figuras.h"
#include "JogoAberto.h"
#include "LeituraDaMesa.h"
#include "ServidorX.h"
#include "Wine.h"

// Wine on a loaded machine takes seconds to bring a window up.
constexpr int ESPERA_DO_WINE_S = 90;

// The game reads the mouse and keyboard through DirectInput, which under
// Wine reports them only once the window is the active one; with no window
// manager, Wine makes it so when the X window gets the focus, which the
// harness gives it with the first picture, but a click that arrives before
// Wine has handled that is not seen. As a player's first click does, a
// click on the bare table (which changes nothing) makes sure, tried until
// the game takes one.
inline bool daOFoco(Jogo& jogo) {
    for (int tentativa = 0; tentativa < 5; ++tentativa)
        if (jogo.clicaEEspera(600, 600)) return true;
    return false;
}

class JogoNoWine : public testing::Test {
protected:
    void SetUp() override {
        iniciaAllegroSemJanela();
        std::string erro;
        ASSERT_FALSE(usaPrefixoWine(erro).empty()) << erro;
        ASSERT_TRUE(reconhecedor.carrega(ARVORE_WINDOWS "/Cartas", erro)) << erro;
        ASSERT_TRUE(servidor.pronto()) << "Xvfb did not start";
        jogo = std::make_unique<Jogo>(servidor, lancador.caminho(), ARVORE_WINDOWS);
        ASSERT_TRUE(jogo->esperaPrimeiraImagem(ESPERA_DO_WINE_S)) << "no first picture; stderr: " << jogo->erros();
        ASSERT_TRUE(daOFoco(*jogo)) << "the game took no click on the bare table";
    }
    void TearDown() override {
        if (HasFailure()) guardaUltimaTela(jogo.get(), "/tmp/paciencia-falha-windows-");
    }
    MesaLida le() { return reconhecedor.le(jogo->fotografa()); }

    ServidorX servidor;
    Lancador lancador{JOGO_EXE};
    std::unique_ptr<Jogo> jogo;
    Reconhecedor reconhecedor;
};

#endif
