#ifndef LOTE_H
#define LOTE_H

// Many seeded deals solved by several workers, one CSV line per deal in
// seed order.

#include <cstdint>
#include <string>

#include "Resolvedor.h"

// A closed range of the game's seeds (0 to 4294967295).
struct Sementes {
    std::uint32_t primeira = 0;
    std::uint32_t ultima = 0;
    Baralho baralho = Baralho::DO_SISTEMA;  // whose rand() deals them
};

// The most workers a batch may run.
const int MAX_TAREFAS = 64;

// Parses "A-B" (or a single "A") into a range; false with a message when it
// is not two whole numbers of seeds with A <= B.
bool leSementes(const std::string& texto, Sementes& sementes, std::string& erro);

// Solves every deal of the range with `tarefas` worker threads, writing the
// header, one line per seed in order and a summary to standard output, and a
// progress line to standard error when it is a terminal; each deal that met
// an internal error is named on standard error. The tool's exit status: 0 all
// solved, 1 some proved unwinnable, 2 some given up, 3 when some met an
// internal error or the output could not be written (erro says which).
int resolveLote(const Sementes& sementes, int tarefas, const Limites& limites, std::string& erro);

#endif
