// Reading hostile files within a bound, and the peak resident size, on each
// system the game and its tools run on.

// Windows' rand_s, a generator no one can predict, is declared only on request.
#ifdef _WIN32
#define _CRT_RAND_S
#endif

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
#include <signal.h>
#include <sys/resource.h>
#endif

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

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

namespace {

// The new file's name while it is written, for the signal handler to remove
// (a plain buffer: the handler may touch nothing else).
char emEscrita[4096];
volatile std::sig_atomic_t temEmEscrita = 0;

// Notes the new file's name for the handler.
void anotaEmEscrita(const std::string& nome) {
    std::memcpy(emEscrita, nome.c_str(), nome.size() + 1);
    temEmEscrita = 1;
}

void apagaEmEscrita() {
    if (temEmEscrita) unlink(emEscrita);
}

#ifdef _WIN32
// A new file at `modelo`, whose last six characters become random letters
// and digits, drawn again while something is at the name; -1 with errno
// otherwise. (The C library's mkstemp draws them from rand(), which any
// process can replay.)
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
#else
const int SINAIS_QUE_ENCERRAM[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction acoesAntigas[3];
void (*limpeza)() = nullptr;

// Cleans up, then ends the process by the same signal: the handler was
// reset to the default as it ran, and the signal stays blocked until it
// returns.
void limpaEEncerra(int sinal) {
    if (limpeza) limpeza();
    raise(sinal);
}

// mkostemp: O_CREAT | O_EXCL, mode 0600, names drawn from a random source.
// The signals wait until the handler knows the name, so none finds the
// file unnamed.
int criaNovo(std::string& modelo) {
    sigset_t sinais, antes;
    sigemptyset(&sinais);
    for (int s : SINAIS_QUE_ENCERRAM) sigaddset(&sinais, s);
    sigprocmask(SIG_BLOCK, &sinais, &antes);
    const int fd = mkostemp(&modelo[0], O_CLOEXEC);
    const int erro = errno;
    if (fd >= 0) anotaEmEscrita(modelo);
    sigprocmask(SIG_SETMASK, &antes, nullptr);
    errno = erro;
    return fd;
}
#endif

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

// Over an existing file too (Windows' rename refuses one).
bool renomeia(const std::string& de, const std::string& para) {
#ifdef _WIN32
    if (MoveFileExA(de.c_str(), para.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
    errno = GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
    return false;
#else
    return std::rename(de.c_str(), para.c_str()) == 0;
#endif
}

bool falhaDaEscrita(FalhaDeEscrita& falha, FalhaDeEscrita::Etapa etapa) {
    falha.etapa = etapa;
    falha.motivo = std::strerror(errno);
    return false;
}

}  // namespace

#ifdef _WIN32
void limpaAoSinal(void (*)()) {}
void soltaAoSinal() {}
#else
void limpaAoSinal(void (*limpa)()) {
    limpeza = limpa;
    struct sigaction acao {};
    acao.sa_handler = limpaEEncerra;
    acao.sa_flags = SA_RESETHAND;
    sigemptyset(&acao.sa_mask);
    for (int i = 0; i < 3; ++i) {
        sigaction(SINAIS_QUE_ENCERRAM[i], nullptr, &acoesAntigas[i]);
        if (acoesAntigas[i].sa_handler != SIG_IGN) sigaction(SINAIS_QUE_ENCERRAM[i], &acao, nullptr);
    }
}

void soltaAoSinal() {
    for (int i = 0; i < 3; ++i) sigaction(SINAIS_QUE_ENCERRAM[i], &acoesAntigas[i], nullptr);
    limpeza = nullptr;
}
#endif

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

bool sobraAntiga(const std::string& caminho, double segundos) {
    struct stat estado;
#ifdef _WIN32
    // Windows' stat knows no links nor owners; a directory is still told apart.
    if (stat(caminho.c_str(), &estado) != 0 || !S_ISREG(estado.st_mode)) return false;
#else
    if (lstat(caminho.c_str(), &estado) != 0 || !S_ISREG(estado.st_mode) || estado.st_uid != geteuid()) return false;
#endif
    return std::difftime(std::time(nullptr), estado.st_mtime) >= segundos;
}
