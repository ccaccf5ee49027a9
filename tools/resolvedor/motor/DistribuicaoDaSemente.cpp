// The deal the game makes from a seed, as a position, with this system's
// rand() or with the generator of a named C library.

#include <mutex>

#include "GeradorDaGlibc.h"
#include "Reproducao.h"
#include "Resolvedor.h"

namespace {

// glibc's rand(), on a state of its own (the generator the browser's game
// makes its rand() of).
class SorteioGlibc {
public:
    explicit SorteioGlibc(std::uint32_t semente) { geradorDaGlibcSemeia(&gerador, semente); }
    int operator()() { return geradorDaGlibcProximo(&gerador); }

private:
    GeradorDaGlibc gerador;
};

// msvcrt's rand(): the linear congruential generator it documents, fifteen
// bits a draw.
class SorteioMsvcrt {
public:
    explicit SorteioMsvcrt(std::uint32_t semente) : estado(semente) {}
    int operator()() {
        estado = estado * 214013u + 2531011u;
        return static_cast<int>((estado >> 16) & 0x7fff);
    }

private:
    std::uint32_t estado;
};

}  // namespace

bool leBaralho(const std::string& nome, Baralho& baralho) {
    if (nome == "glibc") baralho = Baralho::GLIBC;
    else if (nome == "msvcrt") baralho = Baralho::MSVCRT;
    else return false;
    return true;
}

// Deals as the game does; this system's rand() under a lock that keeps the
// shuffle's draws together.
Posicao distribuicaoDaSemente(std::uint32_t semente, Baralho baralho) {
    Carta cartas[NUM_CARTAS];
    criaBaralho(cartas);
    if (baralho == Baralho::GLIBC) {
        embaralhaCom(cartas, NUM_CARTAS, SorteioGlibc(semente));
    } else if (baralho == Baralho::MSVCRT) {
        embaralhaCom(cartas, NUM_CARTAS, SorteioMsvcrt(semente));
    } else {
        // The shuffle seeds and draws from the one generator of the process,
        // as the game does; workers dealing at once would interleave their
        // draws and deal other tables than their seeds'.
        static std::mutex embaralhando;
        std::lock_guard<std::mutex> vez(embaralhando);
        embaralha(cartas, NUM_CARTAS, semente);
    }
    Mesa mesa;
    distribui(cartas, mesa.colunas);
    return posicaoDaMesa(mesa);
}
