// Times of the game's costly or frequent operations, with Google Benchmark.
// The redraw is set beside a plain copy of a whole 700 x 700 bitmap, the
// least any redraw costs; the foundation push is timed for every k, since
// its cost doubles with each card already there.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "Operacoes.h"

namespace {

void BM_visual(benchmark::State& estado) {
    desempenho::Desenho d;
    for (auto _ : estado) d.desenha();
}
BENCHMARK(BM_visual);

void BM_visual_mesaVencida(benchmark::State& estado) {
    desempenho::Desenho d(true);
    for (auto _ : estado) d.desenha();
}
BENCHMARK(BM_visual_mesaVencida);

void BM_blit700x700(benchmark::State& estado) {
    desempenho::Desenho d;
    for (auto _ : estado) d.copia();
}
BENCHMARK(BM_blit700x700);

void BM_clicouCerto_corridaDe5(benchmark::State& estado) {
    desempenho::Toques t;
    for (auto _ : estado) benchmark::DoNotOptimize(t.escolheCorrida());
}
BENCHMARK(BM_clicouCerto_corridaDe5);

void BM_clicouPosicaoDenovo(benchmark::State& estado) {
    desempenho::Toques t;
    for (auto _ : estado) benchmark::DoNotOptimize(t.nomeiaDestino());
}
BENCHMARK(BM_clicouPosicaoDenovo);

// Two moves per iteration: there and back.
void BM_moveCartas_corridaDe5_idaEVolta(benchmark::State& estado) {
    desempenho::Corrida c;
    for (auto _ : estado) benchmark::DoNotOptimize(c.vaiEVolta());
}
BENCHMARK(BM_moveCartas_corridaDe5_idaEVolta);

// The k-th card onto a foundation (k = 13: the last, 8191 rule pushes).
void BM_fundacao_kEsimaCarta(benchmark::State& estado) {
    desempenho::Fundacao f(static_cast<int>(estado.range(0)));
    for (auto _ : estado) benchmark::DoNotOptimize(f.empilhaEDesempilha());
}
BENCHMARK(BM_fundacao_kEsimaCarta)->DenseRange(1, 13);

}  // namespace

// Allegro first (memory bitmaps only), then the benchmarks.
int main(int argc, char** argv) {
    if (!desempenho::iniciaAllegro()) {
        std::fprintf(stderr, "cannot start Allegro\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
