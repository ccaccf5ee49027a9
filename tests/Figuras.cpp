// The headless tests' fixture images: plain-coloured cards and banner.

#include "Figuras.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "Aplicacao.h"
#include "InterfaceGrafica.h"

// Repeat calls, one per fixture SetUp, return at once. The flag is set only after install_allegro
// succeeds, because a failed ASSERT_EQ returns early. Depth 32 is set before any bitmap is made,
// so makecol and getpixel share one pixel format.
void iniciaAllegroSemJanela() {
    static bool iniciado = false;
    if (iniciado) return;
    ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0) << allegro_error;
    set_color_depth(32);
    iniciado = true;
}

DiretorioTemporario::DiretorioTemporario() {
    anterior = std::filesystem::current_path();
    std::filesystem::current_path(pasta.caminho());
}

// Leaves the directory before the scratch directory is removed.
DiretorioTemporario::~DiretorioTemporario() { std::filesystem::current_path(anterior); }

// Red steps 10 a rank and green 40 a suit: rank 3 of suit 2 gives makecol(50, 80, 200).
int corDaCarta(int numero, int naipe) { return makecol(20 + 10 * numero, 40 * naipe, 200); }

// One bitmap is cleared and saved again for each card, under the name arquivoDaCarta gives it,
// inside Cartas.
void gravaCartas(const std::string& diretorio, int largura, int altura) {
    std::filesystem::create_directories(diretorio + "/Cartas");
    Carta baralho[NUM_CARTAS];
    criaBaralho(baralho);
    BITMAP* imagem = create_bitmap(largura, altura);
    for (const Carta& c : baralho) {
        clear_to_color(imagem, corDaCarta(c.getNumero(), c.getNaipe()));
        std::string nome = diretorio + "/Cartas/" + arquivoDaCarta(c);
        ASSERT_EQ(save_bmp(nome.c_str(), imagem, nullptr), 0) << nome;
    }
    destroy_bitmap(imagem);
    BITMAP* banner = create_bitmap(448, 230);
    clear_to_color(banner, makecol(250, 200, 0));
    ASSERT_EQ(save_bmp((diretorio + "/Cartas/winner.bmp").c_str(), banner, nullptr), 0);
    destroy_bitmap(banner);
}
