#ifndef JOGOABERTO_H
#define JOGOABERTO_H

// The fixture of the window tests: its own X server, the real game started
// from the generated Cartas directory and showing its first picture, and a
// reader for the table on the screen. A failing test leaves its last screen
// in /tmp.

#include <gtest/gtest.h>

#include <iostream>
#include <memory>

#include "Figuras.h"
#include "LeituraDaMesa.h"
#include "ServidorX.h"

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
        if (HasFailure() && jogo) {
            std::string nome = std::string("/tmp/paciencia-falha-") +
                               testing::UnitTest::GetInstance()->current_test_info()->name() + ".ppm";
            jogo->fotografa().grava(nome);
            std::cerr << "last screen saved to " << nome << "\n";
        }
    }
    MesaLida le() { return reconhecedor.le(jogo->fotografa()); }

    ServidorX servidor;
    std::unique_ptr<Jogo> jogo;
    Reconhecedor reconhecedor;
};

#endif
