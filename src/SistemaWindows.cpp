// Sistema on Windows: no FIFOs, sockets or controlling terminals among its
// files, but binary and text reads told apart; the peak working set for the
// resident size.

// Windows' rand_s, a generator no one can predict, is declared only on request.
#define _CRT_RAND_S

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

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

// The six characters drawn again while something is at the name. (The C
// library's mkstemp draws them from rand(), which any process can replay.)
int criaNovo(std::string& modelo) {
    static const char letras[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int vez = 0; vez < 100; ++vez) {
        for (std::size_t i = modelo.size() - 6; i < modelo.size(); ++i) {
            unsigned int sorteio;
            if (rand_s(&sorteio) != 0) return -1;
            modelo[i] = letras[sorteio % 62];
        }
        const int fd = _open(modelo.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                             _S_IREAD | _S_IWRITE);
        if (fd >= 0) anotaEmEscrita(modelo);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

bool renomeia(const std::string& de, const std::string& para) {
    if (MoveFileExA(de.c_str(), para.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
    errno = GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
    return false;
}

// No signals end a process here; a later write sweeps what is left.
void limpaAoSinal(void (*)()) {}
void soltaAoSinal() {}

bool sobraAntiga(const std::string& caminho, double segundos) {
    struct stat estado;
    // Windows' stat knows no links nor owners; a directory is still told apart.
    if (stat(caminho.c_str(), &estado) != 0 || !S_ISREG(estado.st_mode)) return false;
    return std::difftime(std::time(nullptr), estado.st_mtime) >= segundos;
}
