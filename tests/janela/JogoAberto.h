#ifndef JOGOABERTO_H
#define JOGOABERTO_H

// The fixture of the window tests: its own X server, the real game started
// from the generated Cartas directory and showing its first picture, and a
// reader for the table on the screen. A failing test leaves its last screen
// in /tmp.

#include <gtest/gtest.h>

#include <iostream>
#include <memory>

#include "CoresDaMesa.h"
#include "Figuras.h"
#include "LeituraDaMesa.h"
#include "ServidorX.h"

// After a failure: the game's last screen as PREFIXO + the test's name +
// ".ppm", and a line saying where it went.
inline void guardaUltimaTela(Jogo* jogo, const std::string& prefixo) {
    if (!jogo) return;
    std::string nome = prefixo + testing::UnitTest::GetInstance()->current_test_info()->name() + ".ppm";
    jogo->fotografa().grava(nome);
    std::cerr << "last screen saved to " << nome << "\n";
}

class JogoAberto : public testing::Test {
protected:
    void SetUp() override {
        iniciaAllegroSemJanela();
        std::string erro;
        ASSERT_TRUE(reconhecedor.carrega(PACIENCIA_DIR_JOGO "/Cartas", erro)) << erro;
        ASSERT_TRUE(servidor.pronto()) << "Xvfb did not start";
        jogo = std::make_unique<Jogo>(servidor, PACIENCIA_EXECUTAVEL, PACIENCIA_DIR_JOGO);
        ASSERT_TRUE(jogo->esperaPrimeiraImagem()) << "no first picture; stderr: " << jogo->erros();
    }
    void TearDown() override {
        if (HasFailure()) guardaUltimaTela(jogo.get(), "/tmp/paciencia-falha-");
    }
    MesaLida le() { return reconhecedor.le(jogo->fotografa()); }

    ServidorX servidor;
    std::unique_ptr<Jogo> jogo;
    Reconhecedor reconhecedor;
};

#endif
