#ifndef PACOTE_H
#define PACOTE_H

// Reading the built Debian package back in the tests: running dpkg-deb and
// lintian on it, and unpacking it into a scratch root.

#include <string>
#include <vector>

#include "Comando.h"
#include "Temporarios.h"

// Runs a shell command; its standard output, and its exit status in `status`.
std::string executa(const std::string& comando, int& status);

// A key's value in a desktop entry's file ("Path" gives the text after
// "Path="); empty when the key is absent.
std::string valorDoDesktop(const std::string& arquivo, const std::string& chave);

// The package unpacked with dpkg-deb -x into a fresh directory under /tmp,
// removed when the object goes.
class PacoteDesempacotado {
public:
    explicit PacoteDesempacotado(const std::string& deb);

    bool pronto() const { return desempacotou; }
    // An absolute path of the package ("/usr/games/paciencia") under the scratch root.
    std::string caminho(const std::string& noPacote) const { return pasta.caminho() + noPacote; }
    const std::string& erro() const { return mensagem; }

private:
    PastaTemporaria pasta{"pacote"};
    std::string mensagem;
    bool desempacotou = false;
};

#endif
