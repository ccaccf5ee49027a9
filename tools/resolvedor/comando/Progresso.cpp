// The batch's progress line on a terminal, wiped before other output reaches
// the same terminal.

#include "Progresso.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace {

// Whether descriptors a and b are one and the same terminal device.
bool mesmoTerminal(int a, int b) {
    struct stat sa, sb;
    if (!isatty(a) || !isatty(b) || fstat(a, &sa) != 0 || fstat(b, &sb) != 0) return false;
    return sa.st_rdev == sb.st_rdev;
}

}  // namespace

Progresso::Progresso() : ativo(isatty(2) != 0), mesmoTerminal(ativo && ::mesmoTerminal(1, 2)) {}

// Spaces over the old text as well, for a line shorter than the last.
void Progresso::mostra(const std::string& texto) {
    if (!ativo) return;
    std::string linha = "\r" + texto;
    if (texto.size() < largura) linha += std::string(largura - texto.size(), ' ');
    std::fputs(linha.c_str(), stderr);
    largura = texto.size();
}

void Progresso::antesDaSaida() {
    if (mesmoTerminal) apaga();
}

void Progresso::antesDeMensagem() { apaga(); }

void Progresso::termina() {
    if (ativo && largura > 0) std::fputs("\n", stderr);
    largura = 0;
}

// Spaces over the text, and the cursor back at the line's start; plain
// characters, so any terminal shows it right.
void Progresso::apaga() {
    if (!ativo || largura == 0) return;
    std::fputs(("\r" + std::string(largura, ' ') + "\r").c_str(), stderr);
    largura = 0;
}
