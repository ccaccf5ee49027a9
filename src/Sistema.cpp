// Reading hostile files within a bound, alike on every system: the open's
// flags and the kinds of file are each system's (SistemaPosix.cpp,
// SistemaWindows.cpp).

#include "Sistema.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "SistemaComum.h"

namespace {

// What kind of file a mode describes, for the refusal.
const char* tipoDoArquivo(unsigned modo) {
    if (S_ISDIR(modo)) return "a directory";
    if (S_ISFIFO(modo)) return "a FIFO";
    if (ehSoquete(modo)) return "a socket";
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
