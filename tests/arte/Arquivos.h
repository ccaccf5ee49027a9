#ifndef ARTE_ARQUIVOS_H
#define ARTE_ARQUIVOS_H

// Reading the generated files back in the tests.

#include <cstdint>
#include <string>
#include <vector>

// The whole file as bytes; empty when it cannot be read.
std::vector<std::uint8_t> leBytes(const std::string& caminho);

// The whole file as text.
std::string leTexto(const std::string& caminho);

// Little-endian and big-endian integers at an offset (PNG is big-endian,
// BMP and ICO little-endian).
std::uint32_t le16(const std::vector<std::uint8_t>& v, std::size_t i);
std::uint32_t le32(const std::vector<std::uint8_t>& v, std::size_t i);
std::uint32_t be32(const std::vector<std::uint8_t>& v, std::size_t i);

// Width, height, bit depth and colour type from a PNG's IHDR chunk, read
// from the bytes at `inicio`. False when they are not a PNG.
struct CabecalhoPng {
    std::uint32_t largura = 0, altura = 0;
    int bits = 0, tipoDeCor = 0;
};
bool leCabecalhoPng(const std::vector<std::uint8_t>& v, std::size_t inicio, CabecalhoPng& cabecalho);

#endif
