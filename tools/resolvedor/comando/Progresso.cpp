// The batch's progress line on a terminal, wiped before other output reaches
// a terminal and when a signal ends the process.

#include "Progresso.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>

#include "Sistema.h"

namespace {

// The characters on the line, for the signal handler to wipe.
volatile std::sig_atomic_t larguraNaTela = 0;

// Spaces over the line with plain write calls: a signal handler may make
// no other.
void apagaNoSinal() {
    static const char espacos[] = "                                                                ";
    const int n = static_cast<int>(larguraNaTela);
    if (n == 0) return;
    auto r = write(2, "\r", 1);
    for (int feitos = 0; r >= 0 && feitos < n; feitos += static_cast<int>(sizeof espacos - 1))
        r = write(2, espacos, static_cast<unsigned>(std::min<int>(n - feitos, sizeof espacos - 1)));
    if (r >= 0) r = write(2, "\r", 1);
}

}  // namespace

Progresso::Progresso() : ativo(isatty(2) != 0), mesmoTerminal(ativo && isatty(1) != 0) {
    if (ativo) limpaAoSinal(apagaNoSinal);
}

Progresso::~Progresso() { desiste(); }

// Spaces over the old text as well, for a line shorter than the last.
void Progresso::mostra(const std::string& texto) {
    if (!ativo) return;
    std::string linha = "\r" + texto;
    if (texto.size() < largura) linha += std::string(largura - texto.size(), ' ');
    std::fputs(linha.c_str(), stderr);
    largura = texto.size();
    larguraNaTela = static_cast<std::sig_atomic_t>(largura);
}

void Progresso::antesDaSaida() {
    if (mesmoTerminal) apaga();
}

void Progresso::antesDeMensagem() { apaga(); }

void Progresso::termina() {
    if (ativo && largura > 0) std::fputs("\n", stderr);
    largura = 0;
    larguraNaTela = 0;
    if (ativo) soltaAoSinal();
    ativo = false;
}

void Progresso::desiste() {
    apaga();
    if (ativo) soltaAoSinal();
    ativo = false;
}

// Spaces over the text, and the cursor back at the line's start; plain
// characters, so any terminal shows it right.
void Progresso::apaga() {
    if (!ativo || largura == 0) return;
    std::fputs(("\r" + std::string(largura, ' ') + "\r").c_str(), stderr);
    largura = 0;
    larguraNaTela = 0;
}
