// Running dpkg-deb and lintian on the built Debian package, and unpacking it.

#include "Pacote.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

// Forwards to executaComando and splits its result: the exit status goes back through the
// reference and the captured text is returned.
std::string executa(const std::string& comando, int& status) {
    Saida s = executaComando(comando);
    status = s.status;
    return s.texto;
}

// Only lines beginning exactly with "key=" match, and the first one wins, so chave "Path" on
// "Path=/x" gives "/x"; a file that can't be opened reads no lines and gives "".
std::string valorDoDesktop(const std::string& arquivo, const std::string& chave) {
    std::ifstream f(arquivo);
    std::string linha;
    while (std::getline(f, linha))
        if (linha.rfind(chave + "=", 0) == 0) return linha.substr(chave.size() + 1);
    return "";
}

PacoteDesempacotado::PacoteDesempacotado(const std::string& deb) {
    int status = 0;
    // 2>&1 folds dpkg-deb's errors into the text that erro() shows when unpacking fails.
    mensagem = executa("'" DPKG_DEB "' -x '" + deb + "' '" + pasta.caminho() + "' 2>&1", status);
    desempacotou = status == 0;
}
