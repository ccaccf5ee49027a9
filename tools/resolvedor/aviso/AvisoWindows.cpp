// The hint's words in a message box titled for the game.

#include <windows.h>

#include <string>

#include "Aviso.h"

namespace {

// UTF-8 as the UTF-16 Windows' wide functions take.
std::wstring largo(const std::string& texto) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, texto.data(), static_cast<int>(texto.size()), nullptr, 0);
    std::wstring saida(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, texto.data(), static_cast<int>(texto.size()), saida.data(), n);
    return saida;
}

}  // namespace

void mostraAviso(const std::string& titulo, const std::string& texto, bool dada) {
    // In front, as the game's own window is when the player asks.
    MessageBoxW(nullptr, largo(texto).c_str(), largo(titulo).c_str(),
                MB_OK | MB_SETFOREGROUND | (dada ? MB_ICONINFORMATION : MB_ICONWARNING));
}
