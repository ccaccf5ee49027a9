// Reading generated files back for the art tests: bytes, text, PNG headers.

#include "Arquivos.h"

#include <fstream>
#include <iterator>

// A file that cannot be opened leaves the stream failed, so the iterators meet at once and the
// vector comes back empty.
std::vector<std::uint8_t> leBytes(const std::string& caminho) {
    std::ifstream arquivo(caminho, std::ios::binary);
    return {std::istreambuf_iterator<char>(arquivo), std::istreambuf_iterator<char>()};
}

std::string leTexto(const std::string& caminho) {
    std::ifstream arquivo(caminho, std::ios::binary);
    return {std::istreambuf_iterator<char>(arquivo), std::istreambuf_iterator<char>()};
}

// Bytes 0x34, 0x12 give 0x1234; the vector is indexed without checks, so i + 1 must be inside it.
std::uint32_t le16(const std::vector<std::uint8_t>& v, std::size_t i) { return v[i] | v[i + 1] << 8; }

std::uint32_t le32(const std::vector<std::uint8_t>& v, std::size_t i) { return le16(v, i) | le16(v, i + 2) << 16; }

std::uint32_t be32(const std::vector<std::uint8_t>& v, std::size_t i) {
    // The first byte is widened before the shift by 24, so a byte of 0x80 or more does not reach
    // an int's sign bit.
    return std::uint32_t(v[i]) << 24 | v[i + 1] << 16 | v[i + 2] << 8 | v[i + 3];
}

bool leCabecalhoPng(const std::vector<std::uint8_t>& v, std::size_t inicio, CabecalhoPng& c) {
    static const std::uint8_t assinatura[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 33 bytes cover the 8-byte signature, the length and type fields (4 each), the 13 bytes of
    // IHDR data and its 4-byte CRC.
    if (v.size() < inicio + 33) return false;
    for (int i = 0; i < 8; ++i)
        if (v[inicio + i] != assinatura[i]) return false;
    // The first chunk must be IHDR, 13 bytes long.
    if (be32(v, inicio + 8) != 13 || std::string(v.begin() + inicio + 12, v.begin() + inicio + 16) != "IHDR")
        return false;
    // The data starts 16 bytes in: width, height, then bit depth at 24 and colour type at 25.
    c.largura = be32(v, inicio + 16);
    c.altura = be32(v, inicio + 20);
    c.bits = v[inicio + 24];
    c.tipoDeCor = v[inicio + 25];
    return true;
}
