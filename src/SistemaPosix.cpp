// Sistema on Linux, and in the browser, whose C library is POSIX-like.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <vector>

#include "SistemaComum.h"

// Read only, never waiting on a FIFO or a device, nor handing the
// descriptor to a child.
int modoDeAbertura(ModoDeLeitura) { return O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC; }

bool ehSoquete(unsigned modo) { return S_ISSOCK(modo); }

double residenciaMaxima() {
    struct rusage uso;
    if (getrusage(RUSAGE_SELF, &uso) != 0) return 0;
    return static_cast<double>(uso.ru_maxrss) * 1024.0;
}

std::string pastaDeTrabalho() {
    std::vector<char> pasta(4096);
    return getcwd(pasta.data(), pasta.size()) ? std::string(pasta.data()) : std::string();
}

namespace {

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

}  // namespace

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

bool renomeia(const std::string& de, const std::string& para) { return std::rename(de.c_str(), para.c_str()) == 0; }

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

bool sobraAntiga(const std::string& caminho, double segundos) {
    struct stat estado;
    if (lstat(caminho.c_str(), &estado) != 0 || !S_ISREG(estado.st_mode) || estado.st_uid != geteuid()) return false;
    return std::difftime(std::time(nullptr), estado.st_mtime) >= segundos;
}
