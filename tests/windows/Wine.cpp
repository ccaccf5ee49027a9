#include "Wine.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Comando.h"

std::string usaPrefixoWine(std::string& erro) {
    std::ifstream f(PREFIXO_WINE_ARQUIVO);
    std::string prefixo;
    if (!std::getline(f, prefixo) || prefixo.empty()) {
        erro = "no Wine prefix: the fixture windows.PrefixoWine writes it into " PREFIXO_WINE_ARQUIVO;
        return "";
    }
    struct stat st;
    if (stat((prefixo + "/drive_c").c_str(), &st) != 0) {
        erro = "the Wine prefix " + prefixo + " has no drive_c";
        return "";
    }
    setenv("WINEPREFIX", prefixo.c_str(), 1);
    setenv("WINEDEBUG", "-all", 1);
    setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 1);
    return prefixo;
}

void esperaOWine() { executaComando("wineserver -w"); }

namespace {
// winepath's answer, its line end left off.
std::string winepath(const char* opcao, const std::string& caminho) {
    std::string aspas;
    for (char c : caminho) aspas += c == '\'' ? std::string("'\\''") : std::string(1, c);
    Saida s = executaComando(std::string("winepath ") + opcao + " '" + aspas + "' 2>/dev/null");
    while (!s.texto.empty() && (s.texto.back() == '\n' || s.texto.back() == '\r')) s.texto.pop_back();
    return s.texto;
}
}  // namespace

std::string caminhoUnix(const std::string& w) { return winepath("-u", w); }
std::string caminhoWindows(const std::string& u) { return winepath("-w", u); }

Lancador::Lancador(const std::string& exe) : script(pasta.caminho() + "/lanca") {
    std::ofstream f(script);
    f << "#!/bin/sh\nexec wine '" << exe << "' \"$@\"\n";
    f.close();
    chmod(script.c_str(), 0755);
}

void defineAmbiente(const char* nome, const char* valor) { setenv(nome, valor, 1); }
