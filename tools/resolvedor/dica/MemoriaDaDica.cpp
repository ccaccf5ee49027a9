// The hint's memory in the process and in the user's cache.

#include "MemoriaDaDica.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "Sistema.h"

namespace {

namespace fs = std::filesystem;

// The most entries of the cache folder one sweep looks at: a folder
// crammed by someone else costs a write no more than this.
const int MAX_ENTRADAS_VARRIDAS = 1000;
// The most characters of a path a message shows.
const std::size_t MAX_CAMINHO_NA_MENSAGEM = 100;

// Whether `nome` is one of the names only this memory gives its new files:
// the file's name, ".novo." and six letters or digits (substituiArquivo),
// or the file's name, a process number and ".novo" (earlier versions).
bool nomeDeSobra(const std::string& nome, const std::string& arquivo) {
    if (nome.compare(0, arquivo.size() + 1, arquivo + ".") != 0) return false;
    const std::string resto = nome.substr(arquivo.size() + 1);
    auto so = [](const std::string& s, bool letras) {
        for (char c : s)
            if (!((c >= '0' && c <= '9') || (letras && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))))
                return false;
        return !s.empty();
    };
    if (resto.size() == 11 && resto.compare(0, 5, "novo.") == 0) return so(resto.substr(5), true);
    const std::size_t ponto = resto.find('.');
    return ponto != std::string::npos && resto.substr(ponto) == ".novo" && so(resto.substr(0, ponto), false);
}

// Removes the left-overs of earlier writes: only names of its own making,
// only regular files of the user's, only old ones (sobraAntiga).
void varreSobras(const fs::path& destino) {
    std::error_code ec;
    fs::directory_iterator it(destino.parent_path(), ec), fim;
    const std::string arquivo = destino.filename().string();
    for (int vistas = 0; !ec && it != fim && vistas < MAX_ENTRADAS_VARRIDAS; it.increment(ec), ++vistas) {
        const std::string nome = it->path().filename().string();
        if (nomeDeSobra(nome, arquivo) && sobraAntiga(it->path().string(), IDADE_DA_SOBRA))
            std::remove(it->path().string().c_str());
    }
}

// What the environment says of one variable, for the message when there is
// no cache folder.
std::string estadoDaVariavel(const char* nome) {
    const char* v = std::getenv(nome);
    if (!v) return std::string(nome) + " is not set";
    if (!*v) return std::string(nome) + " is empty";
    return std::string(nome) + " (" + caminhoLegivel(v) + ") is not an absolute path";
}

}  // namespace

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

bool MemoriaEmArquivo::le(std::string& texto) {
    std::vector<std::uint8_t> bytes;
    FalhaDeLeitura falha;
    if (caminho.empty() || !leArquivoRegular(caminho, LIMITE_DA_MEMORIA, ModoDeLeitura::TEXTO, bytes, falha))
        return false;
    texto.assign(bytes.begin(), bytes.end());
    return true;
}

bool MemoriaEmArquivo::grava(const std::string& texto, std::string& erro) {
    if (caminho.empty()) {
        arquivoDaMemoriaDaDica(&erro);
        return false;
    }
    const fs::path destino(caminho);
    std::error_code ec;
    fs::create_directories(destino.parent_path(), ec);
    if (ec) {
        erro = "cannot make the folder " + caminhoLegivel(destino.parent_path().string()) + ": " + ec.message();
        return false;
    }
    varreSobras(destino);
    FalhaDeEscrita falha;
    if (substituiArquivo(caminho, texto, falha)) return true;
    switch (falha.etapa) {
        case FalhaDeEscrita::CRIA:
            erro = "cannot make a new file beside " + caminhoLegivel(caminho) + ": " + falha.motivo;
            break;
        case FalhaDeEscrita::ESCREVE:
            erro = "cannot write " + caminhoLegivel(falha.temporario) + ": " + falha.motivo;
            break;
        default:
            if (fs::is_directory(fs::symlink_status(destino, ec)))
                erro = caminhoLegivel(caminho) +
                       " is a directory; remove it (or move it away) so that hints can keep their way";
            else erro = "cannot replace " + caminhoLegivel(caminho) + ": " + falha.motivo;
            break;
    }
    return false;
}

std::string arquivoDaMemoriaDaDica(std::string* porQue) {
    auto absoluto = [](const char* nome) -> std::string {
        const char* v = std::getenv(nome);
        return v && *v && fs::path(v).is_absolute() ? v : "";
    };
    std::string base = absoluto("XDG_CACHE_HOME");
#ifdef _WIN32
    if (base.empty()) base = absoluto("LOCALAPPDATA");
#endif
    if (base.empty() && !absoluto("HOME").empty()) base = absoluto("HOME") + "/.cache";
    if (!base.empty()) return base + "/paciencia/dica";
    if (porQue) {
        *porQue = "no cache folder: " + estadoDaVariavel("XDG_CACHE_HOME") +
#ifdef _WIN32
                  ", " + estadoDaVariavel("LOCALAPPDATA") +
#endif
                  " and " + estadoDaVariavel("HOME");
    }
    return "";
}

std::string caminhoLegivel(const std::string& caminho) {
    if (caminho.size() <= MAX_CAMINHO_NA_MENSAGEM) return caminho;
    // Cut between characters, never inside one's UTF-8 bytes.
    auto continuacao = [&](std::size_t i) { return (static_cast<unsigned char>(caminho[i]) & 0xc0) == 0x80; };
    std::size_t inicio = MAX_CAMINHO_NA_MENSAGEM / 3, fim = caminho.size() - MAX_CAMINHO_NA_MENSAGEM * 2 / 3;
    while (inicio > 0 && continuacao(inicio)) --inicio;
    while (fim < caminho.size() && continuacao(fim)) ++fim;
    return caminho.substr(0, inicio) + "..." + caminho.substr(fim);
}
