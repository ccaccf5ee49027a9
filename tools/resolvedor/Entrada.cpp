// Bounded reading of deal files and checked writing of the tool's output.

#include "Entrada.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

// Windows (mingw) has no sockets among its files and neither open flag: its
// open never waits for a FIFO's writer nor hands descriptors to children.
#ifndef S_ISSOCK
#define S_ISSOCK(modo) 0
#endif
#ifndef O_NONBLOCK
#define O_NONBLOCK 0
#endif
#ifndef O_CLOEXEC
#define O_CLOEXEC 0
#endif

namespace {

// What kind of file a mode describes, for the refusal message.
const char* tipoDoArquivo(mode_t modo) {
    if (S_ISDIR(modo)) return "a directory";
    if (S_ISFIFO(modo)) return "a FIFO";
    if (S_ISSOCK(modo)) return "a socket";
    if (S_ISCHR(modo) || S_ISBLK(modo)) return "a device";
    return "not a regular file";
}

// Reads fd to its end or one byte past the limit, whichever comes first.
bool leAteOLimite(int fd, const std::string& nome, std::string& texto, std::string& erro) {
    char bloco[8192];
    texto.clear();
    for (;;) {
        ssize_t n = read(fd, bloco, sizeof bloco);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            erro = "cannot read " + nome + ": " + std::strerror(errno);
            return false;
        }
        if (n == 0) return true;
        texto.append(bloco, static_cast<std::size_t>(n));
        if (texto.size() > LIMITE_DA_ENTRADA) {
            erro = nome + " is larger than " + std::to_string(LIMITE_DA_ENTRADA / 1024) +
                   " kB; a deal or position is a few hundred bytes";
            texto.clear();
            return false;
        }
    }
}

}  // namespace

bool leEntrada(const std::string& caminho, std::string& texto, std::string& erro) {
    if (caminho == "-") {
        struct stat st;
        if (fstat(0, &st) != 0) {
            erro = std::string("cannot read standard input: ") + std::strerror(errno);
            return false;
        }
        if (S_ISDIR(st.st_mode)) {
            erro = "standard input is a directory, not a deal";
            return false;
        }
        return leAteOLimite(0, "standard input", texto, erro);
    }
    // O_NONBLOCK keeps the open itself from waiting for a FIFO's writer;
    // such a file is refused just after.
    int fd = open(caminho.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        erro = "cannot read " + caminho + ": " + std::strerror(errno);
        return false;
    }
    struct stat st;
    bool bom = false;
    if (fstat(fd, &st) != 0) {
        erro = "cannot read " + caminho + ": " + std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        erro = caminho + " is " + tipoDoArquivo(st.st_mode) + ", not a deal file" +
               (S_ISDIR(st.st_mode) ? "" : " (a pipe can be given on standard input as '-')");
    } else {
        bom = leAteOLimite(fd, caminho, texto, erro);
    }
    close(fd);
    return bom;
}

bool terminaSaida(std::string& erro) {
    errno = 0;
    std::cout.flush();
    bool bom = std::cout.good() && std::fflush(stdout) == 0 && !std::ferror(stdout);
    if (!bom) erro = std::string("cannot write the output: ") + (errno ? std::strerror(errno) : "write error");
    return bom;
}
