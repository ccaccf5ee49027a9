// The deal the game makes from a seed, as a position, with this system's
// rand() or with the generator of a named C library.

#include <mutex>

#include "Resolvedor.h"

namespace {

// glibc's rand(): the additive feedback generator of random(), r[i] =
// r[i-3] + r[i-31], its table seeded by 16807 times the last modulo 2^31 - 1
// and stirred 310 times; each draw is the sum shifted right by one.
class SorteioGlibc {
public:
    explicit SorteioGlibc(std::uint32_t semente) {
        if (semente == 0) semente = 1;
        std::int32_t palavra = static_cast<std::int32_t>(semente);
        r[0] = static_cast<std::uint32_t>(palavra);
        for (int i = 1; i < 31; ++i) {
            // Schrage's method, as glibc writes it, on the signed word.
            const std::int32_t alto = palavra / 127773, baixo = palavra % 127773;
            palavra = 16807 * baixo - 2836 * alto;
            if (palavra < 0) palavra += 2147483647;
            r[i] = static_cast<std::uint32_t>(palavra);
        }
        for (int i = 31; i < 34; ++i) r[i] = r[i - 31];
        for (int i = 34; i < 344; ++i) r[i] = r[i - 31] + r[i - 3];
        k = 344;
    }
    int operator()() {
        const std::uint32_t v = valor(k - 31) + valor(k - 3);
        r[k % 344] = v;
        ++k;
        return static_cast<int>(v >> 1);
    }

private:
    std::uint32_t valor(std::uint64_t i) const { return r[i % 344]; }
    std::uint32_t r[344];
    std::uint64_t k;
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
    PilhaInter colunas[NUM_COLUNAS];
    distribui(cartas, colunas);
    Pilha celulas[NUM_CELULAS]{Pilha(1), Pilha(1), Pilha(1), Pilha(1)};
    PilhaDef fundacoes[NUM_FUNDACOES];
    return posicaoDasPilhas(colunas, celulas, fundacoes);
}
