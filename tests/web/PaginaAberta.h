#ifndef PAGINAABERTA_H
#define PAGINAABERTA_H

// The fixture of the web tests: the site served and the game's page open in
// one browser (the test's parameter, chromium, firefox or webkit), the canvas read
// with the window tests' reader, and what the tests wait for. A failing test
// leaves a screenshot of the page and the canvas in /tmp.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "Cliques.h"
#include "Figuras.h"
#include "LeituraDaMesa.h"
#include "MesaEmTexto.h"
#include "Navegador.h"
#include "PrimeiraImagem.h"
#include "Reproducao.h"
#include "Resolvedor.h"

inline const uint32_t SELECIONADO = rgbDe(RGB_SELECIONADO);
inline const uint32_t SEM_SELECAO = rgbDe(RGB_SEM_SELECAO);
inline const uint32_t PRONTO = rgbDe(RGB_PRONTO);

// Middle of a lamp, in canvas coordinates.
inline const int X_LAMPADA = X_LAMPADAS + LADO_LAMPADA / 2;
inline const int Y_SELECAO = Y_LAMPADA_SELECAO + LADO_LAMPADA / 2;
inline const int Y_OCUPADO = Y_LAMPADA_OCUPADO + LADO_LAMPADA / 2;

// The site under test: the web tree's (its tests say which), else the
// usual place of the web build.
inline std::string site() {
    const char* dado = std::getenv("PACIENCIA_SITE_WEB");
    return dado && *dado ? dado : PACIENCIA_ARVORE_WEB_PADRAO "/site";
}

// The browser's name in a test's name.
inline std::string nomeDoNavegador(const testing::TestParamInfo<std::string>& info) { return info.param; }

// Whether the site holds a file of that name.
inline bool siteTem(const std::string& nome) {
    std::error_code ec;
    return std::filesystem::is_regular_file(site() + "/" + nome, ec);
}

// A page of the game open in one browser, showing its first picture. A
// failing test leaves a screenshot of the page and the canvas in /tmp.
class Pagina : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        iniciaAllegroSemJanela();
        std::string erro;
        ASSERT_TRUE(reconhecedor.carrega(PACIENCIA_DIR_JOGO "/Cartas", erro)) << erro;
        navegador = std::make_unique<Navegador>(GetParam(), site());
        ASSERT_TRUE(navegador->pronto()) << navegador->erro();
    }
    void TearDown() override {
        if (!HasFailure() || !navegador || !navegador->pronto()) return;
        std::string nome = testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : nome)
            if (c == '/') c = '-';
        const std::string limpo = "/tmp/paciencia-web-falha-" + nome;
        navegador->captura(limpo + ".png");
        navegador->fotografa().grava(limpo + ".ppm");
        std::cerr << "page saved to " << limpo << ".png, canvas to " << limpo << ".ppm\n";
    }
    // Opens the page at a desktop's size (or as told: CSS pixels, touch, device
    // pixels to a CSS pixel) and waits for the first picture.
    void abreOJogo(int largura = 900, int altura = 800, bool toque = false, int escala = 1) {
        ASSERT_TRUE(navegador->abre(largura, altura, toque, "index.html", escala)) << navegador->erro();
        ASSERT_TRUE(navegador->esperaPrimeiraImagem())
            << "no first picture; state " << navegador->dado("estado") << ", message \""
            << navegador->texto("#mensagem") << "\" " << navegador->erro();
    }
    MesaLida le() { return reconhecedor.le(navegador->fotografa()); }
    // Polls the lamp until it shows `cor`; false after `ms`.
    bool esperaLampada(int y, uint32_t cor, int ms = 5000) {
        const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < limite && navegador->pronto()) {
            if (navegador->pixel(X_LAMPADA, y) == cor) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // Polls the table until it reads as `texto` with nothing chosen and the
    // game ready; false after `ms`.
    bool esperaMesa(const std::string& texto, int ms = 5000) {
        const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < limite && navegador->pronto()) {
            Tela t = navegador->fotografa();
            if (lampadaSelecao(t) == SEM_SELECAO && lampadaOcupado(t) == PRONTO && reconhecedor.le(t).texto() == texto)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    std::unique_ptr<Navegador> navegador;
    Reconhecedor reconhecedor;
};

// A legal move of one column's top card into free cell 1, as the player
// sees the table after it.
inline std::string depoisDoLance(const MesaLida& antes, int coluna, int celula) {
    Mesa m;
    monta(m, antes.texto());
    EXPECT_TRUE(moveCartas(m.colunas, m.celulas, m.fundacoes, AREA_COLUNA, coluna, 1, AREA_CELULA, celula));
    return descreve(m);
}

// The solver's answer for a table read off the canvas.
inline Resultado resolveALida(const MesaLida& lida) {
    Mesa m;
    monta(m, lida.texto());
    Limites limites;
    limites.maxSegundos = 60;
    return resolve(posicaoDaMesa(m), limites);
}

inline std::pair<int, int> meioDaCelula(int i) {
    return {X_PRIMEIRO_SLOT + PASSO_SLOT * i + LARGURA_CARTA / 2, Y_LINHA_DE_CIMA + ALTURA_CARTA / 2};
}

#endif
