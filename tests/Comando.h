#ifndef COMANDO_H
#define COMANDO_H

// Runs a command line through the shell, as the tests of command-line tools
// do, and reads back what it wrote.

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct Saida {
    int status;         // the exit status, or -1 when a signal ended it
    std::string texto;  // what it wrote on standard output
};

inline Saida executaComando(const std::string& comando) {
    Saida s{-1, ""};
    FILE* f = popen(comando.c_str(), "r");
    if (!f) return s;
    char bloco[4096];
    std::size_t n;
    while ((n = std::fread(bloco, 1, sizeof bloco, f)) > 0) s.texto.append(bloco, n);
    int estado = pclose(f);
    s.status = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    return s;
}

// The text split into lines, without their line ends.
inline std::vector<std::string> linhas(const std::string& texto) {
    std::vector<std::string> v;
    std::istringstream s(texto);
    std::string linha;
    while (std::getline(s, linha)) v.push_back(linha);
    return v;
}

// The whole of a small text file, then removes it.
inline std::string leERemove(const std::string& arquivo) {
    std::ifstream f(arquivo);
    std::stringstream s;
    s << f.rdbuf();
    std::remove(arquivo.c_str());
    return s.str();
}

#endif
