// Runs each measured operation a fixed number of times, for callgrind: the
// counters are zeroed before each operation and dumped after it under the
// operation's name and repeat count, so the instruction count per operation
// is the dump's total divided by the count (bench/desempenho/callgrind does
// that). Outside valgrind it just runs the operations.

#include <valgrind/callgrind.h>

#include <cstdio>
#include <string>

#include "Operacoes.h"

namespace {

// Zeroes the counters, runs `operacao` `vezes` times, and dumps the counts
// as "NAME xVEZES". False when the operation did not do what it should.
template <typename Operacao>
bool mede(const std::string& nome, int vezes, Operacao operacao) {
    bool certo = true;
    CALLGRIND_ZERO_STATS;
    for (int i = 0; i < vezes; ++i) certo = operacao() && certo;
    std::string rotulo = nome + " x" + std::to_string(vezes);
    CALLGRIND_DUMP_STATS_AT(rotulo.c_str());
    if (!certo) std::fprintf(stderr, "%s did not do its work\n", nome.c_str());
    return certo;
}

}  // namespace

int main() {
    if (!desempenho::iniciaAllegro()) {
        std::fprintf(stderr, "cannot start Allegro\n");
        return 1;
    }
    bool certo = true;
    {
        desempenho::Desenho d;
        certo = mede("visual", 200,
                     [&] {
                         d.desenha();
                         return true;
                     }) &&
                certo;
        certo = mede("blit700x700", 200,
                     [&] {
                         d.copia();
                         return true;
                     }) &&
                certo;
    }
    {
        desempenho::Desenho vencida(true);
        certo = mede("visual_mesaVencida", 200,
                     [&] {
                         vencida.desenha();
                         return true;
                     }) &&
                certo;
    }
    desempenho::Toques t;
    certo = mede("clicouCerto_corridaDe5", 10000, [&] { return t.escolheCorrida(); }) && certo;
    certo = mede("clicouPosicaoDenovo", 10000, [&] { return t.nomeiaDestino(); }) && certo;
    desempenho::Corrida c;
    certo = mede("moveCartas_corridaDe5_idaEVolta", 10000, [&] { return c.vaiEVolta(); }) && certo;
    for (int k = 1; k <= 13; ++k) {
        desempenho::Fundacao f(k);
        certo = mede("fundacao_carta" + std::to_string(k), 200, [&] { return f.empilhaEDesempilha(); }) && certo;
    }
    return certo ? 0 : 1;
}
