// The part of Plataforma alike on every system: the quit signal's record,
// messages to the player, the watch over a table that never shows, the
// icon's request size and the display depth. What differs between systems
// is in a file per system, the one the build picks: PlataformaPosix.cpp
// (Linux: signals and the X window), PlataformaWindows.cpp and
// PlataformaWeb.cpp (the browser).

#include "Plataforma.h"

#include <allegro.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "PlataformaComum.h"

std::atomic<int> sinalDeSaida{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler may only touch a lock-free atomic");

namespace {

std::mutex vigia;
std::condition_variable vigiaAcordada;
bool vigiaDesarmada = false;

void desarmaAVigia() {
    std::lock_guard<std::mutex> trava(vigia);
    vigiaDesarmada = true;
    vigiaAcordada.notify_all();
}

// The library's X driver draws the 32-bit table wrongly on screens of fewer
// bits per pixel (garbage at 8 bits, 16-bit packing on 15-bit screens), so
// the game refuses them.
const int MENOR_PROFUNDIDADE = 16;

}  // namespace

void relataAoJogador(const std::string& mensagem, bool sobreAJanela) {
    std::fprintf(stderr, "paciencia: %s\n", mensagem.c_str());
    std::fflush(stderr);
    mostraAoJogador(mensagem, sobreAJanela);
}

// Something reported: the game is not sitting there silently.
void relata(const std::string& mensagem) {
    desarmaAVigia();
    relataAoJogador(mensagem, true);
}

// A thread of its own, started after the quit signals are held back so that
// it never takes them; its message has no window, since the window's thread
// may be the one that hangs.
void vigiaNumaThread(int segundos, const std::string& mensagem) {
    std::thread([segundos, mensagem] {
        std::unique_lock<std::mutex> trava(vigia);
        if (vigiaAcordada.wait_for(trava, std::chrono::seconds(segundos), [] { return vigiaDesarmada; })) return;
        trava.unlock();
        relataAoJogador(mensagem, false);
        std::_Exit(1);
    }).detach();
}

void primeiraFiguraMostrada() { desarmaAVigia(); }

bool iconeCabeNumPedido(std::size_t valores, long maximoEstendido, long maximoDoNucleo) {
    // Without the big-requests extension the extended size is 0.
    long maximo = maximoEstendido != 0 ? maximoEstendido : maximoDoNucleo;
    // Both in 4-byte units; the request's own header needs a few of them.
    return static_cast<long>(valores) + 64 < maximo;
}

bool profundidadeAceita() {
    int profundidade = desktop_color_depth();
    if (profundidade == 0 || profundidade >= MENOR_PROFUNDIDADE) return true;
    relata("the display has " + std::to_string(profundidade) +
           " bits per pixel; the game needs a colour depth of at least " + std::to_string(MENOR_PROFUNDIDADE) +
           " bits per pixel");
    return false;
}
