#include "Wine.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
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
    // Quiet, unless whoever runs the test asks Wine for its traces.
    setenv("WINEDEBUG", "-all", 0);
    setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 1);
    // Wine reads file names in the locale's encoding: the game's folder,
    // Paciência, needs UTF-8 whatever the caller's locale.
    setenv("LC_ALL", "C.UTF-8", 1);
    return prefixo;
}

void esperaOWine() { executaComando("wineserver -w"); }

// Through the prefix's dosdevices links, without starting a Wine program:
// one started without the display (winepath would be) leaves the session's
// desktop process without it, and the next game in that session gets no
// window.
std::string caminhoUnix(const std::string& w) {
    const char* prefixo = std::getenv("WINEPREFIX");
    if (prefixo == nullptr || w.size() < 3 || w[1] != ':' || w[2] != '\\') return "";
    std::string u = std::string(prefixo) + "/dosdevices/" + static_cast<char>(std::tolower(w[0])) + ":";
    for (std::size_t i = 2; i < w.size(); ++i) u += w[i] == '\\' ? '/' : w[i];
    while (u.size() > 1 && u.back() == '/') u.pop_back();
    return u;
}

std::string caminhoWindows(const std::string& u) {
    const char* prefixo = std::getenv("WINEPREFIX");
    if (prefixo == nullptr) return "";
    for (const std::string& raiz : {std::string(prefixo) + "/dosdevices/c:", std::string(prefixo) + "/drive_c"})
        if (u.rfind(raiz + "/", 0) == 0) {
            std::string w = "C:";
            for (std::size_t i = raiz.size(); i < u.size(); ++i) w += u[i] == '/' ? '\\' : u[i];
            return w;
        }
    return "";
}

Lancador::Lancador(const std::string& exe) : script(pasta.caminho() + "/lanca") {
    std::ofstream f(script);
    f << "#!/bin/sh\nexec wine '" << exe << "' \"$@\"\n";
    f.close();
    chmod(script.c_str(), 0755);
}

void defineAmbiente(const char* nome, const char* valor) { setenv(nome, valor, 1); }

std::string semCr(const std::string& texto) {
    std::string s;
    for (char c : texto)
        if (c != '\r') s += c;
    return s;
}

void esqueceADicaDoWindows() {
    const char* prefixo = std::getenv("WINEPREFIX");
    if (prefixo == nullptr) return;
    std::error_code ec;
    for (const auto& u : std::filesystem::directory_iterator(std::string(prefixo) + "/drive_c/users", ec))
        std::filesystem::remove_all(u.path() / "AppData/Local/paciencia", ec);
}
