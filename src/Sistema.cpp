// Reading hostile files within a bound and replacing a file whole, alike on
// every system: the open's flags, the kinds of file, the new file's making
// and renaming and the signals are each system's (SistemaPosix.cpp,
// SistemaWindows.cpp).

#include "Sistema.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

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

char emEscrita[4096];
volatile std::sig_atomic_t temEmEscrita = 0;

void anotaEmEscrita(const std::string& nome) {
    std::memcpy(emEscrita, nome.c_str(), nome.size() + 1);
    temEmEscrita = 1;
}

namespace {

void apagaEmEscrita() {
    if (temEmEscrita) unlink(emEscrita);
}

// Every byte of `conteudo` to fd; false with errno when it could not be.
bool escreveTudo(int fd, const std::string& conteudo) {
    std::size_t escritos = 0;
    while (escritos < conteudo.size()) {
        const auto pedido = static_cast<unsigned>(std::min(conteudo.size() - escritos, MAIOR_PEDIDO));
        const auto n = write(fd, conteudo.data() + escritos, pedido);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        escritos += static_cast<std::size_t>(n);
    }
    return true;
}

bool falhaDaEscrita(FalhaDeEscrita& falha, FalhaDeEscrita::Etapa etapa) {
    falha.etapa = etapa;
    falha.motivo = std::strerror(errno);
    return false;
}

}  // namespace

bool substituiArquivo(const std::string& caminho, const std::string& conteudo, FalhaDeEscrita& falha) {
    falha = FalhaDeEscrita();
    std::string temporario = caminho + ".novo.XXXXXX";
    if (temporario.size() >= sizeof emEscrita) {
        errno = ENAMETOOLONG;
        return falhaDaEscrita(falha, FalhaDeEscrita::CRIA);
    }
    limpaAoSinal(apagaEmEscrita);
    const int fd = criaNovo(temporario);
    if (fd < 0) {
        falhaDaEscrita(falha, FalhaDeEscrita::CRIA);
        soltaAoSinal();
        return false;
    }
    falha.temporario = temporario;
    bool ok = escreveTudo(fd, conteudo);
    if (!ok) falhaDaEscrita(falha, FalhaDeEscrita::ESCREVE);
    if (close(fd) != 0 && ok) ok = falhaDaEscrita(falha, FalhaDeEscrita::ESCREVE);
    if (ok && !renomeia(temporario, caminho)) ok = falhaDaEscrita(falha, FalhaDeEscrita::SUBSTITUI);
    if (!ok) std::remove(temporario.c_str());
    temEmEscrita = 0;
    soltaAoSinal();
    return ok;
}
