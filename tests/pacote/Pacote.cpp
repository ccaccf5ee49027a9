#include "Pacote.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

std::string executa(const std::string& comando, int& status) {
    std::string saida;
    status = -1;
    FILE* f = popen(comando.c_str(), "r");
    if (!f) return saida;
    char bloco[4096];
    size_t n;
    while ((n = std::fread(bloco, 1, sizeof bloco, f)) > 0) saida.append(bloco, n);
    int st = pclose(f);
    status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return saida;
}

std::vector<std::string> linhas(const std::string& texto) {
    std::vector<std::string> v;
    std::istringstream s(texto);
    std::string linha;
    while (std::getline(s, linha)) v.push_back(linha);
    return v;
}

std::string valorDoDesktop(const std::string& arquivo, const std::string& chave) {
    std::ifstream f(arquivo);
    std::string linha;
    while (std::getline(f, linha))
        if (linha.rfind(chave + "=", 0) == 0) return linha.substr(chave.size() + 1);
    return "";
}

PacoteDesempacotado::PacoteDesempacotado(const std::string& deb) {
    char modelo[] = "/tmp/paciencia-pacote-XXXXXX";
    if (!mkdtemp(modelo)) {
        mensagem = "cannot make a scratch directory";
        return;
    }
    raiz = modelo;
    int status = 0;
    mensagem = executa("'" DPKG_DEB "' -x '" + deb + "' '" + raiz + "' 2>&1", status);
    desempacotou = status == 0;
}

PacoteDesempacotado::~PacoteDesempacotado() {
    if (!raiz.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(raiz, ec);
    }
}
