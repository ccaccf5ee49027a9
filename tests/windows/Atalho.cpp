#include "Atalho.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t le16(const Bytes& v, std::size_t i) { return i + 2 <= v.size() ? v[i] | v[i + 1] << 8 : 0; }
std::uint32_t le32(const Bytes& v, std::size_t i) { return le16(v, i) | le16(v, i + 2) << 16; }

// One UTF-16 code unit (or Latin-1 byte) as UTF-8.
void poeUtf8(std::string& s, std::uint32_t c) {
    if (c < 0x80) s += static_cast<char>(c);
    else if (c < 0x800) s += {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
    else
        s += {static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
              static_cast<char>(0x80 | (c & 0x3F))};
}

// A NUL-terminated string at i, UTF-16 or single-byte.
std::string terminada(const Bytes& v, std::size_t i, bool unicode) {
    std::string s;
    for (; i < v.size(); i += unicode ? 2 : 1) {
        std::uint32_t c = unicode ? le16(v, i) : v[i];
        if (c == 0) break;
        poeUtf8(s, c);
    }
    return s;
}

// Flags of the link header, and the order of its counted strings.
enum : std::uint32_t {
    TEM_LISTA_DE_IDS = 1u << 0,
    TEM_INFORMACAO = 1u << 1,
    TEM_NOME = 1u << 2,
    TEM_CAMINHO_RELATIVO = 1u << 3,
    TEM_DIRETORIO = 1u << 4,
    TEM_ARGUMENTOS = 1u << 5,
    TEM_ICONE = 1u << 6,
    E_UNICODE = 1u << 7,
};

}  // namespace

bool leAtalho(const std::string& arquivo, Atalho& atalho, std::string& erro) {
    std::ifstream f(arquivo, std::ios::binary);
    Bytes v((std::istreambuf_iterator<char>(f)), {});
    if (v.size() < 76 || le32(v, 0) != 0x4C || le32(v, 4) != 0x00021401) {
        erro = arquivo + " is not a shell link";
        return false;
    }
    const std::uint32_t bandeiras = le32(v, 20);
    const bool unicode = bandeiras & E_UNICODE;
    std::size_t i = 76;
    if (bandeiras & TEM_LISTA_DE_IDS) i += 2 + le16(v, i);
    atalho = Atalho{};
    if (bandeiras & TEM_INFORMACAO) {
        const std::size_t inicio = i, tamanho = le32(v, i), cabecalho = le32(v, i + 4);
        if ((le32(v, i + 8) & 1) != 0) {
            // The local path, in UTF-16 when the header is long enough to
            // say where, else in the system's code page.
            if (cabecalho >= 0x24 && le32(v, i + 28) != 0) atalho.alvo = terminada(v, inicio + le32(v, i + 28), true);
            else atalho.alvo = terminada(v, inicio + le32(v, i + 16), false);
        }
        i = inicio + tamanho;
    }
    std::string textos[5];
    const std::uint32_t ordem[5] = {TEM_NOME, TEM_CAMINHO_RELATIVO, TEM_DIRETORIO, TEM_ARGUMENTOS, TEM_ICONE};
    for (int k = 0; k < 5; ++k) {
        if (!(bandeiras & ordem[k])) continue;
        const std::size_t n = le16(v, i);
        i += 2;
        for (std::size_t c = 0; c < n && i < v.size(); ++c, i += unicode ? 2 : 1)
            poeUtf8(textos[k], unicode ? le16(v, i) : v[i]);
    }
    // Some writers count the terminating zero in the length.
    for (std::string& t : textos)
        while (!t.empty() && t.back() == '\0') t.pop_back();
    atalho.diretorio = textos[2];
    atalho.icone = textos[4];
    if (atalho.alvo.empty()) {
        erro = arquivo + " names no local target";
        return false;
    }
    return true;
}
