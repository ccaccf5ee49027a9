// Bounded reading of deal files and checked writing of the tool's output.

#include "Entrada.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <vector>

#include "Sistema.h"

namespace {

// The refusal of a deal read from `nome` (a path, or "standard input").
std::string mensagem(const std::string& nome, const FalhaDeLeitura& falha, bool ehArquivo) {
    // For standard input, the hint to pass a pipe as '-' is left out, and for a named path it is
    // also left out when the path is a directory.
    switch (falha.tipo) {
        case FalhaDeLeitura::NAO_REGULAR:
            if (!ehArquivo) return nome + " is " + falha.tipoDoArquivo + ", not a deal";
            return nome + " is " + falha.tipoDoArquivo + ", not a deal file" +
                   (std::strcmp(falha.tipoDoArquivo, "a directory") == 0
                        ? ""
                        : " (a pipe can be given on standard input as '-')");
        case FalhaDeLeitura::GRANDE_DEMAIS:
            // With LIMITE_DA_ENTRADA at 64 * 1024, 65536 / 1024 gives "larger than 64 kB".
            return nome + " is larger than " + std::to_string(LIMITE_DA_ENTRADA / 1024) +
                   " kB; a deal or position is a few hundred bytes";
        default:
            return "cannot read " + nome + ": " + falha.motivo;
    }
}

}  // namespace

bool leEntrada(const std::string& caminho, std::string& texto, std::string& erro) {
    std::vector<std::uint8_t> bytes;
    FalhaDeLeitura falha;
    const bool ehArquivo = caminho != "-";
    const bool ok = ehArquivo ? leArquivoRegular(caminho, LIMITE_DA_ENTRADA, ModoDeLeitura::TEXTO, bytes, falha)
                              : leEntradaPadrao(LIMITE_DA_ENTRADA, bytes, falha);
    // texto takes whatever bytes are in the buffer even when reading failed, so callers test the
    // return first.
    texto.assign(bytes.begin(), bytes.end());
    if (!ok) erro = mensagem(ehArquivo ? caminho : "standard input", falha, ehArquivo);
    return ok;
}

bool soDigitos(const std::string& texto) {
    // An empty argument is not a number.
    if (texto.empty()) return false;
    for (char c : texto)
        if (c < '0' || c > '9') return false;
    return true;
}

bool terminaSaida(std::string& erro, const std::string& texto) {
    // Cleared so that a reason left by an earlier call is not reported as this write's.
    errno = 0;
    std::cout.flush();
    std::fwrite(texto.data(), 1, texto.size(), stdout);
    // fflush pushes out stdout's buffer so a failure shows now, and ferror also catches earlier
    // buffered writes that failed.
    bool bom = std::cout.good() && std::fflush(stdout) == 0 && !std::ferror(stdout);
    if (!bom) erro = std::string("cannot write the output: ") + (errno ? std::strerror(errno) : "write error");
    return bom;
}
