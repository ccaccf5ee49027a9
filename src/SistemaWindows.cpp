// Sistema on Windows: no FIFOs, sockets or controlling terminals among its
// files, but binary and text reads told apart; the peak working set for the
// resident size.

#include <fcntl.h>

// The peak working set, from kernel32 (PSAPI 2), stands in for getrusage.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#define PSAPI_VERSION 2
#include <windows.h>
#include <psapi.h>

#include "SistemaComum.h"

int modoDeAbertura(ModoDeLeitura modo) { return O_RDONLY | (modo == ModoDeLeitura::TEXTO ? O_TEXT : O_BINARY); }

bool ehSoquete(unsigned) { return false; }

double residenciaMaxima() {
    PROCESS_MEMORY_COUNTERS contadores;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &contadores, sizeof contadores)) return 0;
    return static_cast<double>(contadores.PeakWorkingSetSize);
}

std::string pastaDeTrabalho() {
    char pasta[MAX_PATH];
    const DWORD n = GetCurrentDirectoryA(sizeof pasta, pasta);
    return n > 0 && n < sizeof pasta ? std::string(pasta, n) : std::string();
}
