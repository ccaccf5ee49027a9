// The hint's memory in the process and in the user's cache.

#include "MemoriaDaDica.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "Sistema.h"

bool MemoriaNoProcesso::le(std::string& texto) {
    if (tem) texto = guardado;
    return tem;
}

bool MemoriaNoProcesso::grava(const std::string& texto, std::string&) {
    guardado = texto;
    tem = true;
    return true;
}

MemoriaEmArquivo::MemoriaEmArquivo(std::string arquivo) : caminho(std::move(arquivo)) {}

// A kept way is a few hundred bytes; anything larger is no way of ours.
const std::size_t LIMITE_DA_MEMORIA = 64 * 1024;

bool MemoriaEmArquivo::le(std::string& texto) {
    std::vector<std::uint8_t> bytes;
    FalhaDeLeitura falha;
    if (caminho.empty() || !leArquivoRegular(caminho, LIMITE_DA_MEMORIA, ModoDeLeitura::TEXTO, bytes, falha))
        return false;
    texto.assign(bytes.begin(), bytes.end());
    return true;
}

bool MemoriaEmArquivo::grava(const std::string& texto, std::string& erro) {
    namespace fs = std::filesystem;
    if (caminho.empty()) {
        erro = "no cache directory (neither XDG_CACHE_HOME nor HOME is set)";
        return false;
    }
    std::error_code ec;
    const fs::path destino(caminho);
    fs::create_directories(destino.parent_path(), ec);
    // One temporary name a process: two hints at once never share one.
    const std::string temporario = caminho + "." + std::to_string(getpid()) + ".novo";
    {
        std::ofstream saida(temporario, std::ios::binary | std::ios::trunc);
        saida << texto;
        saida.close();
        if (!saida) {
            fs::remove(temporario, ec);
            erro = "cannot write " + temporario;
            return false;
        }
    }
    fs::rename(temporario, destino, ec);
    if (ec) {
        fs::remove(temporario, ec);
        erro = "cannot replace " + caminho + ": " + ec.message();
        return false;
    }
    return true;
}

std::string arquivoDaMemoriaDaDica() {
    auto absoluto = [](const char* nome) -> std::string {
        const char* v = std::getenv(nome);
        return v && *v && std::filesystem::path(v).is_absolute() ? v : "";
    };
    std::string base = absoluto("XDG_CACHE_HOME");
#ifdef _WIN32
    if (base.empty()) base = absoluto("LOCALAPPDATA");
#endif
    if (base.empty() && !absoluto("HOME").empty()) base = absoluto("HOME") + "/.cache";
    return base.empty() ? "" : base + "/paciencia/dica";
}
