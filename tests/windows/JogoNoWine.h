#ifndef JOGONOWINE_H
#define JOGONOWINE_H

// The fixture of the Windows game tests: its own X server, the real
// paciencia.exe under Wine started from the Windows build's folder (where
// Cartas is) and showing its first picture, and a reader for the table.

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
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
        if (jogo.clicaEEspera(X_CLIQUE_QUE_CANCELA, Y_CLIQUE_QUE_CANCELA)) return true;
    return false;
}

// How many times a game that shows no first picture is started again.
constexpr int INICIOS_NO_WINE = 3;

// Starts the Windows game on `servidor` from `diretorio` and waits for its
// first picture; null (its standard error in `erros`) when none came.
// Each start gets a Wine session of its own, on this test's display: a
// desktop process left from an earlier test is tied to that test's display.
// Now and then, under Wine with no window manager, Allegro's window stays
// at the 106 x 2 it has before the mode is set and the table never shows; a
// player would start the game again, and so does this, saying so on
// standard error, so that a start-up that fails every time still fails.
inline std::unique_ptr<Jogo> iniciaNoWine(ServidorX& servidor, const std::string& lancador,
                                          const std::string& diretorio, std::string& erros) {
    for (int inicio = 1; inicio <= INICIOS_NO_WINE; ++inicio) {
        std::system("wineserver -k >/dev/null 2>&1; wineserver -w >/dev/null 2>&1");
        auto jogo = std::make_unique<Jogo>(servidor, lancador, diretorio);
        if (jogo->esperaPrimeiraImagem(ESPERA_DO_WINE_S / INICIOS_NO_WINE)) return jogo;
        erros += jogo->erros();
        std::cerr << "start " << inicio << " of the Windows game showed no first picture within "
                  << ESPERA_DO_WINE_S / INICIOS_NO_WINE << " s\n";
    }
    return nullptr;
}

class JogoNoWine : public testing::Test {
protected:
    void SetUp() override {
        iniciaAllegroSemJanela();
        std::string erro;
        ASSERT_FALSE(usaPrefixoWine(erro).empty()) << erro;
        ASSERT_TRUE(reconhecedor.carrega(ARVORE_WINDOWS "/Cartas", erro)) << erro;
        ASSERT_TRUE(servidor.pronto()) << "Xvfb did not start";
        std::string erros;
        jogo = iniciaNoWine(servidor, lancador.caminho(), ARVORE_WINDOWS, erros);
        ASSERT_TRUE(jogo) << "no first picture; stderr: " << erros;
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
