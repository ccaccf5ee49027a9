// Reading hostile files within a bound, and the peak resident size, on each
// system the game and its tools run on.

#include "Sistema.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef _WIN32
// The peak working set, from kernel32 (PSAPI 2), stands in for getrusage.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#define PSAPI_VERSION 2
#include <windows.h>
#include <psapi.h>
#else
#include <sys/resource.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Read only, never waiting on a FIFO or a device, nor handing the
// descriptor to a child. Windows has neither flag nor FIFOs, but tells
// binary from text.
#ifdef _WIN32
int modoDeAbertura(ModoDeLeitura modo) { return O_RDONLY | (modo == ModoDeLeitura::TEXTO ? O_TEXT : O_BINARY); }
#else
int modoDeAbertura(ModoDeLeitura) { return O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC; }
#endif

// What kind of file a mode describes, for the refusal.
const char* tipoDoArquivo(unsigned modo) {
    if (S_ISDIR(modo)) return "a directory";
    if (S_ISFIFO(modo)) return "a FIFO";
#ifdef S_ISSOCK
    // Windows has no sockets among its files.
    if (S_ISSOCK(modo)) return "a socket";
#endif
    if (S_ISCHR(modo) || S_ISBLK(modo)) return "a device";
    return "not a regular file";
}

bool falhaDoSistema(FalhaDeLeitura& falha, FalhaDeLeitura::Tipo tipo) {
    falha.tipo = tipo;
    falha.motivo = std::strerror(errno);
    return false;
}

// One read call asks for at most this much (Windows' read counts in an
// unsigned int).
const std::size_t MAIOR_PEDIDO = std::size_t(1) << 20;

// Reads fd to its end into `conteudo`, which starts at `esperado` bytes and
// a byte more to see the end, and grows up to one byte past `limite`.
bool leAteOFim(int fd, std::size_t esperado, std::size_t limite, std::vector<std::uint8_t>& conteudo,
               FalhaDeLeitura& falha) {
    std::size_t lidos = 0;
    conteudo.resize(std::min(esperado, limite) + 1);
    for (;;) {
        if (lidos == conteudo.size()) conteudo.resize(std::min(2 * conteudo.size(), limite + 1));
        // At most MAIOR_PEDIDO: the cast keeps the value.
        const auto pedido = static_cast<unsigned>(std::min(conteudo.size() - lidos, MAIOR_PEDIDO));
        const auto n = read(fd, conteudo.data() + lidos, pedido);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return falhaDoSistema(falha, FalhaDeLeitura::NAO_LE);
        if (n == 0) break;
        lidos += static_cast<std::size_t>(n);
        if (lidos > limite) {
            falha.tipo = FalhaDeLeitura::GRANDE_DEMAIS;
            falha.tamanho = -1;
            return false;
        }
    }
    conteudo.resize(lidos);
    return true;
}

}  // namespace

bool leArquivoRegular(const std::string& caminho, std::size_t limite, ModoDeLeitura modo,
                      std::vector<std::uint8_t>& conteudo, FalhaDeLeitura& falha) {
    conteudo.clear();
    falha = FalhaDeLeitura();
    const int fd = open(caminho.c_str(), modoDeAbertura(modo));
    if (fd < 0) return falhaDoSistema(falha, FalhaDeLeitura::NAO_ABRE);
    struct stat estado;
    bool ok = false;
    if (fstat(fd, &estado) != 0) {
        falhaDoSistema(falha, FalhaDeLeitura::NAO_LE);
    } else if (!S_ISREG(estado.st_mode)) {
        falha.tipo = FalhaDeLeitura::NAO_REGULAR;
        falha.tipoDoArquivo = tipoDoArquivo(static_cast<unsigned>(estado.st_mode));
    } else if (static_cast<std::uint64_t>(estado.st_size) > limite) {
        falha.tipo = FalhaDeLeitura::GRANDE_DEMAIS;
        falha.tamanho = static_cast<std::int64_t>(estado.st_size);
    } else {
        // The size may change while it is read: read to the end, within the
        // bound.
        ok = leAteOFim(fd, static_cast<std::size_t>(estado.st_size), limite, conteudo, falha);
    }
    close(fd);
    if (!ok) conteudo.clear();
    return ok;
}

bool leEntradaPadrao(std::size_t limite, std::vector<std::uint8_t>& conteudo, FalhaDeLeitura& falha) {
    conteudo.clear();
    falha = FalhaDeLeitura();
    struct stat estado;
    if (fstat(0, &estado) != 0) return falhaDoSistema(falha, FalhaDeLeitura::NAO_LE);
    if (S_ISDIR(estado.st_mode)) {
        falha.tipo = FalhaDeLeitura::NAO_REGULAR;
        falha.tipoDoArquivo = "a directory";
        return false;
    }
    // A pipe's or a terminal's size says nothing: start small.
    const bool ok = leAteOFim(0, 8192, limite, conteudo, falha);
    if (!ok) conteudo.clear();
    return ok;
}

double residenciaMaxima() {
#ifdef _WIN32
    PROCESS_MEMORY_COUNTERS contadores;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &contadores, sizeof contadores)) return 0;
    return static_cast<double>(contadores.PeakWorkingSetSize);
#else
    struct rusage uso;
    if (getrusage(RUSAGE_SELF, &uso) != 0) return 0;
    return static_cast<double>(uso.ru_maxrss) * 1024.0;
#endif
}
