// The fuzzer's bytes as a game: which table, then a run of clicks through
// the game's click cycle, every click and redraw checked against the model
// shared with the random-play test. A broken check aborts with the table,
// the click and what went wrong.
//
// Input: 4 bytes of table seed (little end first); 1 byte whose bit 0 picks
// a hand-built table with long columns over a dealt one, and whose bits 1-3
// all set pick a full screen over a one-pixel one; then 3 bytes per click,
// read as a 24-bit number: x in bits 0-9 and y in bits 10-19 (each taken
// modulo 700), and bits 20-23 all set asking for the game's redraw before
// the click. Full screens and redraws are made rare because drawing costs
// far more than the rest of a click.

#include <allegro.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "Partida.h"

namespace {

// Stops the run with what failed, so that libFuzzer keeps the input.
void falhou(unsigned semente, modelo::TipoDeMesa tipo, size_t clique, const std::string& falha) {
    std::fprintf(stderr, "%s table, seed %u, click %zu: %s\n", modelo::nome(tipo), semente, clique, falha.c_str());
    std::abort();
}

}  // namespace

// Allegro with memory bitmaps only, once for the whole run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "cannot start Allegro: %s\n", allegro_error);
        std::abort();
    }
    set_color_depth(32);
    return 0;
}

// One input, one game.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    if (tamanho < 5) return 0;
    unsigned semente = dados[0] | dados[1] << 8 | dados[2] << 16 | static_cast<unsigned>(dados[3]) << 24;
    modelo::TipoDeMesa tipo = dados[4] & 1 ? modelo::TipoDeMesa::colunasLongas : modelo::TipoDeMesa::distribuida;
    modelo::Partida partida(tipo, semente, (dados[4] & 0x0e) == 0x0e);
    size_t clique = 0;
    for (size_t i = 5; i + 3 <= tamanho; i += 3, ++clique) {
        uint32_t v = dados[i] | dados[i + 1] << 8 | dados[i + 2] << 16;
        int x = static_cast<int>(v & 0x3ff) % 700, y = static_cast<int>((v >> 10) & 0x3ff) % 700;
        if ((v >> 20) == 0xf && !partida.getSelecao().selecionado) {
            std::string f = partida.redesenha();
            if (!f.empty()) falhou(semente, tipo, clique, "redraw: " + f);
        }
        std::string f = partida.clica(x, y);
        if (!f.empty()) falhou(semente, tipo, clique, f);
    }
    std::string f = partida.redesenha(true);
    if (!f.empty()) falhou(semente, tipo, clique, "last redraw: " + f);
    return 0;
}
