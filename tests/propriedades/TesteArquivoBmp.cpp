// Odd and hostile BMP files, one table: each row is a small file written
// from header fields and pixel bytes. The game's loader must refuse the
// file with the row's message, or load it; a loaded file must show exactly
// the pixels the row meant, both through Allegro and through leBmp.

#include <allegro.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ArquivoBmp.h"
#include "Figuras.h"
#include "InterfaceGrafica.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Linhas = std::vector<std::vector<std::uint32_t>>;  // top row first

// Little-endian fields appended to a file being built.
void poe16(Bytes& v, std::uint32_t x) {
    v.push_back(x & 0xFF);
    v.push_back(x >> 8 & 0xFF);
}

void poe32(Bytes& v, std::uint32_t x) {
    poe16(v, x & 0xFFFF);
    poe16(v, x >> 16);
}

// A BMP file from its fields. Whatever is left at its default is what a
// plain writer would put there.
struct Bmp {
    std::uint32_t cabecalho = 40;  // 12: OS/2
    std::int32_t largura = 0;
    std::int32_t altura = 0;
    std::uint32_t planos = 1;
    std::uint32_t bits = 24;
    std::uint32_t compressao = 0;
    std::uint32_t usadas = 0;
    std::vector<std::uint32_t> paleta;    // 0xRRGGBB
    std::vector<std::uint32_t> mascaras;  // bit fields, right after the header
    std::int64_t inicio = -1;             // where the pixels start; -1: right after the palette
    Bytes dados;                          // the pixel bytes as stored

    Bytes bytes() const {
        Bytes cabeca;
        if (cabecalho == 12) {
            poe32(cabeca, 12);
            poe16(cabeca, static_cast<std::uint32_t>(largura));
            poe16(cabeca, static_cast<std::uint32_t>(altura));
            poe16(cabeca, planos);
            poe16(cabeca, bits);
        } else {
            poe32(cabeca, cabecalho);
            poe32(cabeca, static_cast<std::uint32_t>(largura));
            poe32(cabeca, static_cast<std::uint32_t>(altura));
            poe16(cabeca, planos);
            poe16(cabeca, bits);
            poe32(cabeca, compressao);
            poe32(cabeca, static_cast<std::uint32_t>(dados.size()));
            poe32(cabeca, 2835);
            poe32(cabeca, 2835);
            poe32(cabeca, usadas);
            poe32(cabeca, 0);
            while (cabeca.size() < cabecalho) cabeca.push_back(0);
        }
        for (std::uint32_t c : paleta) {
            cabeca.push_back(c & 0xFF);
            cabeca.push_back(c >> 8 & 0xFF);
            cabeca.push_back(c >> 16 & 0xFF);
            if (cabecalho != 12) cabeca.push_back(0);
        }
        for (std::uint32_t m : mascaras) poe32(cabeca, m);
        std::int64_t posicao = inicio >= 0 ? inicio : static_cast<std::int64_t>(14 + cabeca.size());
        Bytes b = {'B', 'M'};
        poe32(b, static_cast<std::uint32_t>(posicao + dados.size()));
        poe32(b, 0);
        poe32(b, static_cast<std::uint32_t>(posicao));
        b.insert(b.end(), cabeca.begin(), cabeca.end());
        while (static_cast<std::int64_t>(b.size()) < posicao) b.push_back(0);
        b.insert(b.end(), dados.begin(), dados.end());
        return b;
    }
};

// A channel value that survives a palette entry kept at 6 bits, as Allegro keeps them.
std::uint32_t canal6(std::uint32_t v) { return v << 2 | v >> 4; }
std::uint32_t cor6(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return canal6(r) << 16 | canal6(g) << 8 | canal6(b);
}

const std::vector<std::uint32_t> PALETA = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF,
                                           cor6(8, 16, 32), cor6(63, 40, 1), cor6(10, 50, 20)};

// A palette of n colours that all survive 6 bits a channel.
std::vector<std::uint32_t> paleta(std::size_t n) {
    std::vector<std::uint32_t> p;
    for (std::size_t i = 0; i < n; ++i) p.push_back(i < PALETA.size() ? PALETA[i] : cor6(i % 64, 63 - i % 64, i / 4));
    return p;
}

// Rows of palette indices, packed and padded as a file stores them, bottom
// row first unless top-down.
Bytes linhasDeIndices(int bits, const Linhas& indices) {
    Bytes v;
    for (auto linha = indices.rbegin(); linha != indices.rend(); ++linha) {
        Bytes l((linha->size() * bits + 31) / 32 * 4, 0);
        for (std::size_t x = 0; x < linha->size(); ++x) {
            std::size_t bit = x * bits;
            l[bit / 8] |= (*linha)[x] << (8 - bits - bit % 8);
        }
        v.insert(v.end(), l.begin(), l.end());
    }
    return v;
}

// Rows of 0xRRGGBB colours at 16 (5-5-5 or 5-6-5), 24 or 32 bits.
Bytes linhasDeCores(int bits, const Linhas& cores, bool deCimaParaBaixo = false, bool verde6 = false) {
    Bytes v;
    for (std::size_t k = 0; k < cores.size(); ++k) {
        const auto& linha = deCimaParaBaixo ? cores[k] : cores[cores.size() - 1 - k];
        Bytes l;
        for (std::uint32_t c : linha) {
            std::uint32_t r = c >> 16 & 0xFF, g = c >> 8 & 0xFF, b = c & 0xFF;
            if (bits == 16) {
                poe16(l, verde6 ? (r >> 3) << 11 | (g >> 2) << 5 | b >> 3 : (r >> 3) << 10 | (g >> 3) << 5 | b >> 3);
            } else {
                l.push_back(b);
                l.push_back(g);
                l.push_back(r);
                if (bits == 32) l.push_back(0x7F);
            }
        }
        while (l.size() % 4) l.push_back(0);
        v.insert(v.end(), l.begin(), l.end());
    }
    return v;
}

// What palette indices show.
Linhas comPaleta(const Linhas& indices, const std::vector<std::uint32_t>& p) {
    Linhas c = indices;
    for (auto& linha : c)
        for (auto& i : linha) i = p[i];
    return c;
}

// A picture with a different colour at every pixel (up to 128 a side).
Linhas gradiente(int largura, int altura) {
    Linhas c(altura, std::vector<std::uint32_t>(largura));
    for (int y = 0; y < altura; ++y)
        for (int x = 0; x < largura; ++x) c[y][x] = (x * 2) << 16 | (y * 2) << 8 | ((x + y) & 0xFF);
    return c;
}

// The first `fim` bytes of a file.
Bytes corte(Bytes b, std::size_t fim) {
    b.resize(fim);
    return b;
}

// How the row's file is put in place.
enum class Tipo { arquivo, fifo, diretorio, ausente, enorme };

struct CasoBmp {
    std::string nome;
    Bytes bytes;
    std::string mensagem;  // how the refusal starts; empty: the file loads
    Linhas imagem;         // for a file that loads: what it shows
    Tipo tipo = Tipo::arquivo;
};

void PrintTo(const CasoBmp& c, std::ostream* os) { *os << c.nome; }

// Rows of the table: a file that loads and what it shows, or one refused
// with a message.
CasoBmp aceito(std::string nome, const Bmp& b, Linhas imagem) { return {nome, b.bytes(), "", imagem}; }
CasoBmp recusado(std::string nome, Bytes bytes, std::string mensagem) { return {nome, bytes, mensagem, {}}; }
CasoBmp recusado(std::string nome, const Bmp& b, std::string mensagem) { return {nome, b.bytes(), mensagem, {}}; }

// A palette file of the given indices.
Bmp indexado(int bits, const Linhas& indices, std::size_t cores, std::uint32_t cabecalho = 40) {
    Bmp b;
    b.cabecalho = cabecalho;
    b.largura = static_cast<std::int32_t>(indices[0].size());
    b.altura = static_cast<std::int32_t>(indices.size());
    b.bits = bits;
    b.paleta = paleta(cores);
    b.usadas = cabecalho == 12 || cores == (1u << bits) ? 0 : static_cast<std::uint32_t>(cores);
    b.dados = linhasDeIndices(bits, indices);
    return b;
}

// A file of direct colours.
Bmp colorido(int bits, const Linhas& cores, std::uint32_t cabecalho = 40) {
    Bmp b;
    b.cabecalho = cabecalho;
    b.largura = static_cast<std::int32_t>(cores[0].size());
    b.altura = static_cast<std::int32_t>(cores.size());
    b.bits = bits;
    b.dados = linhasDeCores(bits, cores);
    return b;
}

// A run-length file of w x h pixels with the given codes and a palette of n colours.
Bmp corridas(std::uint32_t compressao, std::int32_t w, std::int32_t h, Bytes codigos, std::size_t cores = 5) {
    Bmp b;
    b.largura = w;
    b.altura = h;
    b.bits = compressao == 1 ? 8 : 4;
    b.compressao = compressao;
    b.paleta = paleta(cores);
    b.usadas = static_cast<std::uint32_t>(cores);
    b.dados = std::move(codigos);
    return b;
}

const std::uint32_t RLE8 = 1, RLE4 = 2, CAMPOS = 3;
const std::string VARIANTE = "unsupported BMP variant: ";
const std::string CORRIDAS = "bad run-length data: ";

// The table.
std::vector<CasoBmp> casos() {
    std::vector<CasoBmp> v;
    const Linhas cores2x3 = {{0xFF0000, 0x00FF00, 0x0000FF}, {0xFFFFFF, 0x000000, 0x123456}};
    const Linhas indices = {{1, 0, 1, 1, 0, 0, 1, 0, 1, 1}, {0, 1, 1, 0, 1, 0, 0, 1, 1, 0}};

    // ---- What loads, and what each one shows ----
    v.push_back(aceito("Rgb24", colorido(24, cores2x3), cores2x3));
    v.push_back(aceito("Rgb32", colorido(32, cores2x3), cores2x3));
    v.push_back(aceito("UmPorUm", colorido(24, {{0xABCDEF}}), {{0xABCDEF}}));
    {
        Linhas grande = gradiente(120, 100);
        v.push_back(aceito("MaiorQueACarta", colorido(24, grande), grande));
    }
    {
        Linhas faixa(1, std::vector<std::uint32_t>(4096, 0x336699));
        v.push_back(aceito("LadoNoLimite", colorido(24, faixa), faixa));
    }
    {
        // 5-bit channels, green only at its ends (Allegro widens green to 6 bits).
        Linhas c = {{0xFF0000, 0x00FF00, 0x8400FF}, {0x000000, 0xFFFFFF, 0x21FF84}};
        v.push_back(aceito("Rgb16", colorido(16, c), c));
        Bmp b = colorido(16, c);
        b.compressao = CAMPOS;
        b.mascaras = {0x7C00, 0x03E0, 0x001F};
        v.push_back(aceito("CamposDeBits555", b, c));
        Linhas d = {{0xFF0000, 0x00FF00, 0x8482FF}, {0x000000, 0xFFFFFF, 0x21C384}};
        b.dados = linhasDeCores(16, d, false, true);
        b.mascaras = {0xF800, 0x07E0, 0x001F};
        v.push_back(aceito("CamposDeBits565", b, d));
        b = colorido(32, cores2x3);
        b.compressao = CAMPOS;
        b.mascaras = {0xFF0000, 0xFF00, 0xFF};
        v.push_back(aceito("CamposDeBits32", b, cores2x3));
        b.altura = -2;
        b.dados = linhasDeCores(32, cores2x3, true);
        v.push_back(recusado("CamposDeBits32DeCimaParaBaixo", b, VARIANTE + "top-down image"));
    }
    {
        // Allegro 4.4 cannot load rows stored from the top.
        Bmp b = colorido(24, cores2x3);
        b.altura = -2;
        b.dados = linhasDeCores(24, cores2x3, true);
        v.push_back(recusado("DeCimaParaBaixo", b, VARIANTE + "top-down image"));
        b = colorido(24, cores2x3);
        b.paleta = paleta(2);
        b.usadas = 2;
        v.push_back(aceito("Rgb24ComPaleta", b, cores2x3));
        b = colorido(24, cores2x3);
        b.inicio = 59;
        v.push_back(aceito("PixelsDepoisDeUmVao", b, cores2x3));
    }
    v.push_back(aceito("Paleta1Bit", indexado(1, indices, 2), comPaleta(indices, paleta(2))));
    {
        Linhas largo = {std::vector<std::uint32_t>(35, 1), std::vector<std::uint32_t>(35, 0)};
        largo[0][0] = largo[0][33] = 0;
        largo[1][31] = largo[1][32] = largo[1][34] = 1;
        v.push_back(aceito("Paleta1BitMaisDe32", indexado(1, largo, 2), comPaleta(largo, paleta(2))));
    }
    {
        Linhas i4 = {{0, 1, 2, 3, 4}, {15, 14, 13, 12, 11}, {5, 6, 7, 8, 9}};
        v.push_back(aceito("Paleta4Bits", indexado(4, i4, 16), comPaleta(i4, paleta(16))));
        Linhas i3 = {{0, 1, 2, 0, 1}, {2, 2, 1, 1, 0}};
        v.push_back(aceito("Paleta4BitsDe3Cores", indexado(4, i3, 3), comPaleta(i3, paleta(3))));
        Linhas i8 = {{0, 1, 2, 3, 4}, {7, 6, 5, 4, 3}};
        v.push_back(aceito("Paleta8BitsDe8Cores", indexado(8, i8, 8), comPaleta(i8, paleta(8))));
        Linhas i256 = {{0, 255, 128, 77, 200}, {9, 10, 11, 12, 13}};
        v.push_back(aceito("Paleta8BitsCheia", indexado(8, i256, 256), comPaleta(i256, paleta(256))));
    }
    {
        // OS/2 files, never square, so swapped or shifted fields change what is read.
        Linhas c = gradiente(5, 3);
        v.push_back(aceito("Os2Rgb24", colorido(24, c, 12), c));
        Linhas i8 = {{0, 1, 2, 1}, {2, 1, 0, 0}, {1, 1, 2, 2}};
        v.push_back(aceito("Os2Paleta8BitsDe3Cores", indexado(8, i8, 3, 12), comPaleta(i8, paleta(3))));
        v.push_back(aceito("Os2Paleta1Bit", indexado(1, indices, 2, 12), comPaleta(indices, paleta(2))));
        Linhas i4 = {{0, 15, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}, {13, 14, 1}};
        v.push_back(aceito("Os2Paleta4Bits", indexado(4, i4, 16, 12), comPaleta(i4, paleta(16))));
    }
    {
        // RLE8: a run, literals of odd (padded) and even length, an early end
        // of line, a move, an early end of bitmap; skipped pixels show colour 0.
        Bytes codigos = {3, 1, 0, 3, 2, 3, 4, 0, 0, 0,  // row 3: run, 3 literals + pad, end of line
                         0, 4, 4, 3, 2, 1, 0, 0,        // row 2: 4 literals, end of line
                         0, 2, 2, 1,                    // move to row 0, pixel 2
                         4, 2, 0, 1};                   // run, end of bitmap
        Linhas i = {{0, 0, 2, 2, 2, 2}, {0, 0, 0, 0, 0, 0}, {4, 3, 2, 1, 0, 0}, {1, 1, 1, 2, 3, 4}};
        v.push_back(aceito("Rle8", corridas(RLE8, 6, 4, codigos), comPaleta(i, paleta(5))));
        Linhas j = {{2, 2}, {1, 1}};
        v.push_back(aceito("Rle8FimDeLinhaNoTopo", corridas(RLE8, 2, 2, {2, 1, 0, 0, 2, 2, 0, 0, 0, 1}),
                           comPaleta(j, paleta(5))));
        // The largest accepted image, all skipped.
        Linhas vazia(2048, std::vector<std::uint32_t>(2048, paleta(5)[0]));
        v.push_back(aceito("Rle8NoLimiteDePixels", corridas(RLE8, 2048, 2048, {0, 1}), vazia));
    }
    {
        // RLE4: runs alternate their two nibbles; a literal of 5 pads to 4 bytes;
        // a one-pixel run uses only its high nibble.
        Bytes codigos = {5, 0x12, 2, 0x34, 0, 0,              // row 2
                         0, 5, 0x43, 0x21, 0x00, 0x00,        // row 1: 5 literals
                         0, 2, 1, 0, 1, 0x2F, 0, 0,           // move one right, one pixel, end of line
                         3, 0x31, 0, 1};                      // row 0, end of bitmap
        Linhas i = {{3, 1, 3, 0, 0, 0, 0}, {4, 3, 2, 1, 0, 0, 2}, {1, 2, 1, 2, 1, 3, 4}};
        v.push_back(aceito("Rle4", corridas(RLE4, 7, 3, codigos), comPaleta(i, paleta(5))));
    }

    // ---- Not a BMP, or cut short ----
    v.push_back(recusado("Vazio", Bytes{}, "not a BMP file"));
    v.push_back(recusado("Texto", Bytes{'h', 'e', 'l', 'l', 'o', '\n'}, "not a BMP file"));
    v.push_back(recusado("SoAssinatura", Bytes{'B', 'M'}, "truncated"));
    Bytes bom = colorido(24, gradiente(5, 3)).bytes();
    v.push_back(recusado("CabecalhoCortado", corte(bom, 40), "truncated"));
    v.push_back(recusado("LinhasCortadas", corte(bom, bom.size() - 1), "truncated"));
    Bytes bomOs2 = colorido(24, gradiente(5, 3), 12).bytes();
    v.push_back(recusado("Os2LinhasCortadas", corte(bomOs2, bomOs2.size() - 1), "truncated"));
    v.push_back(recusado("Os2CabecalhoCortado", corte(bomOs2, 24), "truncated"));
    {
        Bmp b = colorido(24, cores2x3);
        b.inicio = 1000;
        b.dados.clear();
        v.push_back(recusado("PixelsDepoisDoFim", b, "truncated"));
        b = colorido(24, cores2x3);
        b.inicio = 20;
        v.push_back(recusado("PixelsDentroDoCabecalho", b, "bad header"));
    }

    // ---- Variants the format lacks, or the reader gets wrong ----
    for (std::uint32_t bits : {0u, 2u, 7u, 64u, 0xFFFFu}) {
        Bmp b = colorido(24, cores2x3);
        b.bits = bits;
        v.push_back(recusado("Bits" + std::to_string(bits), b, VARIANTE + std::to_string(bits) + " bits per pixel"));
    }
    {
        Bmp b = colorido(24, cores2x3);
        b.compressao = RLE8;
        v.push_back(recusado("Rle8Em24Bits", b, VARIANTE + "RLE8 compression on 24-bit pixels"));
        b = indexado(8, {{0, 1}}, 2);
        b.compressao = RLE4;
        v.push_back(recusado("Rle4Em8Bits", b, VARIANTE + "RLE4 compression on 8-bit pixels"));
        b = colorido(24, cores2x3);
        b.compressao = CAMPOS;
        b.mascaras = {0xFF0000, 0xFF00, 0xFF};
        v.push_back(recusado("CamposDeBitsEm24Bits", b, VARIANTE + "bit fields on 24-bit pixels"));
        b.bits = 32;
        b.dados = linhasDeCores(32, cores2x3);
        b.mascaras = {0xFF, 0xFF00, 0xFF0000};
        v.push_back(recusado("MascarasTrocadas", b, VARIANTE + "bit masks"));
        // Allegro reads green from bits 8 to 15 whatever its mask says.
        b.mascaras = {0xFF0000, 0xFF000000, 0xFF};
        v.push_back(recusado("MascaraVerdeNoAlfa", b, VARIANTE + "bit masks"));
        Bmp m = colorido(16, cores2x3);
        m.compressao = CAMPOS;
        m.mascaras = {0xF800, 0x03E0, 0x001F};
        v.push_back(recusado("Mascaras16Misturadas", m, VARIANTE + "bit masks"));
        b.mascaras = {0xFF0000, 0xFF00, 0xFF};
        b.inicio = 70;
        v.push_back(recusado("CamposDeBitsComVao", b, VARIANTE + "pixels at byte 70"));
        for (std::uint32_t c : {4u, 5u, 6u}) {
            Bmp d = colorido(24, cores2x3);
            d.compressao = c;
            v.push_back(recusado("Compressao" + std::to_string(c), d, VARIANTE + "compression " + std::to_string(c)));
        }
        for (std::uint32_t h : {0u, 13u, 64u, 108u, 124u}) {
            Bmp d = colorido(24, cores2x3);
            d.cabecalho = h;
            v.push_back(recusado("Cabecalho" + std::to_string(h), d,
                                 VARIANTE + "info header of " + std::to_string(h) + " bytes"));
        }
        Bmp d = colorido(24, cores2x3);
        d.planos = 2;
        v.push_back(recusado("DoisPlanos", d, VARIANTE + "2 colour planes"));
        d = colorido(24, cores2x3, 12);
        d.planos = 0;
        v.push_back(recusado("Os2ZeroPlanos", d, VARIANTE + "0 colour planes"));
        for (std::uint32_t bits : {16u, 32u}) {
            Bmp e = colorido(bits, cores2x3, 12);
            v.push_back(recusado("Os2Bits" + std::to_string(bits), e, VARIANTE + std::to_string(bits) + " bits"));
        }
        Bmp rle = corridas(RLE8, 2, 2, {2, 1, 0, 0, 2, 2, 0, 1});
        rle.altura = -2;
        v.push_back(recusado("Rle8DeCimaParaBaixo", rle, VARIANTE + "top-down image"));
    }

    // ---- Sizes: nothing the game could need, or no image at all ----
    {
        Bmp b = corridas(RLE8, 23000, 23000, {0, 1});
        b.dados.resize(1024 - 54 - 20);
        v.push_back(recusado("Rle8De23000", b, "image too large: 23000 x 23000"));
        b.largura = b.altura = 40000;
        v.push_back(recusado("Rle8De40000", b, "image too large: 40000 x 40000"));
        Bmp c = colorido(32, cores2x3);
        c.largura = c.altura = 0x7FFFFFFF;
        v.push_back(recusado("CamposEnormes32Bits", c, "image too large: 2147483647 x 2147483647"));
        c.bits = 0xFFFF;
        v.push_back(recusado("CamposEnormesBitsEnormes", c, VARIANTE + "65535 bits"));
        c.bits = 24;
        c.largura = 3;
        c.altura = INT32_MIN;
        v.push_back(recusado("AlturaMinima", c, VARIANTE + "top-down image"));
        c = corridas(RLE8, 4097, 1, {0, 1});
        v.push_back(recusado("LadoAlemDoLimite", c, "image too large: 4097 x 1"));
        c = corridas(RLE8, 2049, 2048, {0, 1});
        v.push_back(recusado("PixelsAlemDoLimite", c, "image too large: 2049 x 2048"));
        for (auto [w, h] : {std::pair{0, 2}, std::pair{-3, 2}, std::pair{3, 0}}) {
            Bmp d = colorido(24, cores2x3);
            d.largura = w;
            d.altura = h;
            v.push_back(recusado("Dimensoes" + std::to_string(w + 10) + "x" + std::to_string(h), d, "bad header"));
        }
    }

    // ---- Palettes ----
    {
        Linhas fora = {{0, 1, 5}};
        v.push_back(recusado("IndiceForaDaPaleta", indexado(8, fora, 2), "bad pixel data: colour index 5"));
        v.push_back(recusado("Os2IndiceForaDaPaleta", indexado(8, fora, 2, 12), "bad pixel data: colour index 5"));
        Linhas fora4 = {{0, 1, 3, 0}};
        v.push_back(recusado("IndiceForaDaPaleta4Bits", indexado(4, fora4, 3), "bad pixel data: colour index 3"));
        v.push_back(recusado("IndiceForaDaPaleta1Bit", indexado(1, {{0, 1}}, 1), "bad pixel data: colour index 1"));
        Bmp b = indexado(8, {{0, 1}}, 2);
        b.usadas = 300;
        v.push_back(recusado("PaletaDe300", b, VARIANTE + "palette of 300 colours"));
        b.usadas = 16;
        v.push_back(recusado("PaletaQueNaoCabe", b, "bad header: palette of 16 colours"));
        b = indexado(8, {{0, 0}}, 2, 12);
        b.paleta.clear();
        v.push_back(recusado("Os2SemPaleta", b, "bad header: palette of 0 colours"));
    }

    // ---- Run-length codes that leave the image or never end ----
    {
        auto rle8 = [](Bytes c) { return corridas(RLE8, 4, 2, std::move(c), 2); };
        auto rle4 = [](Bytes c) { return corridas(RLE4, 4, 2, std::move(c), 2); };
        v.push_back(recusado("Rle8CorridaAlemDaLinha", rle8({5, 1, 0, 1}), CORRIDAS + "a run of 5"));
        v.push_back(recusado("Rle8CorridaDepoisDaLinhaCheia", rle8({4, 1, 1, 1, 0, 1}), CORRIDAS + "a run of 1"));
        v.push_back(recusado("Rle8LiteraisAlemDaLinha", rle8({0, 5, 1, 1, 1, 1, 1, 0, 0, 1}), CORRIDAS + "5 literal"));
        v.push_back(recusado("Rle8MovimentoAlemDaDireita", rle8({0, 2, 5, 0, 0, 1}), CORRIDAS + "a move of (5, 0)"));
        v.push_back(recusado("Rle8MovimentoAlemDoTopo", rle8({0, 2, 0, 2, 0, 1}), CORRIDAS + "a move of (0, 2)"));
        v.push_back(recusado("Rle8MovimentoGrande", rle8({2, 1, 0, 2, 255, 255, 0, 1}), CORRIDAS + "a move of (255, 255)"));
        v.push_back(recusado("Rle8CodigosDepoisDaUltimaLinha", rle8({4, 1, 0, 0, 4, 1, 0, 0, 4, 1, 0, 1}),
                             CORRIDAS + "codes after the last row"));
        v.push_back(recusado("Rle8SemFimDeImagem", rle8({4, 1, 0, 0, 4, 1, 0, 0}), "truncated"));
        v.push_back(recusado("Rle8SemNada", rle8({}), "truncated"));
        v.push_back(recusado("Rle8CortadaNumCodigo", rle8({4}), "truncated"));
        v.push_back(recusado("Rle8CortadaNosLiterais", rle8({0, 3, 1}), "truncated"));
        v.push_back(recusado("Rle8CortadaNoMovimento", rle8({0, 2, 1}), "truncated"));
        v.push_back(recusado("Rle8IndiceForaDaPaleta", rle8({2, 7, 0, 1}), "bad pixel data: colour index 7"));
        v.push_back(recusado("Rle8LiteralForaDaPaleta", rle8({0, 3, 1, 9, 1, 0, 0, 1}), "bad pixel data: colour index 9"));
        v.push_back(recusado("Rle4CorridaAlemDaLinha", rle4({9, 0x11, 0, 1}), CORRIDAS + "a run of 9"));
        v.push_back(recusado("Rle4LiteraisAlemDaLinha", rle4({0, 9, 0x11, 0x11, 0x11, 0x11, 0x10, 0, 0, 1}),
                             CORRIDAS + "9 literal"));
        // Rows that also encode their padding, as ImageMagick writes odd widths.
        const std::string preenchimento = VARIANTE + "run-length rows that encode their padding";
        auto rle8Impar = [](Bytes c) { return corridas(RLE8, 3, 2, std::move(c), 2); };
        v.push_back(recusado("Rle8QueCodificaOPreenchimento", rle8Impar({3, 1, 1, 0, 0, 0, 3, 1, 0, 0, 0, 1}),
                             preenchimento + " (a run of 1 pixels at pixel 3 of row 1)"));
        v.push_back(recusado("Rle8LiteraisNoPreenchimento", rle8Impar({0, 4, 1, 1, 1, 0, 0, 0, 0, 1}),
                             preenchimento + " (4 literal pixels at pixel 0 of row 1)"));
        v.push_back(recusado("Rle4QueCodificaOPreenchimento", rle4({8, 0x10, 0, 0, 0, 1}),
                             preenchimento + " (a run of 8 pixels at pixel 0 of row 1)"));
        v.push_back(recusado("Rle4MovimentoAlemDoTopo", rle4({0, 2, 1, 5, 0, 1}), CORRIDAS + "a move of (1, 5)"));
        v.push_back(recusado("Rle4SemFimDeImagem", rle4({4, 0x10, 0, 0, 4, 0x01, 0, 0}), "truncated"));
        v.push_back(recusado("Rle4CortadaNosLiterais", rle4({0, 4, 0x11}), "truncated"));
        v.push_back(recusado("Rle4IndiceForaDaPaleta", rle4({2, 0x17, 0, 1}), "bad pixel data: colour index 7"));
        v.push_back(recusado("Rle4LiteralForaDaPaleta", rle4({0, 3, 0x01, 0x20, 0, 1}), "bad pixel data: colour index 2"));
    }

    // ---- Not a regular file ----
    v.push_back({"Fifo", {}, "not a regular file", {}, Tipo::fifo});
    v.push_back({"Diretorio", {}, "not a regular file", {}, Tipo::diretorio});
    v.push_back({"Ausente", {}, "cannot open", {}, Tipo::ausente});
    v.push_back({"Enorme", colorido(24, cores2x3).bytes(), "file too large", {}, Tipo::enorme});
    return v;
}

const char* const ARQUIVO = "E1.bmp";

class ArquivoBmp : public testing::TestWithParam<CasoBmp> {
protected:
    void SetUp() override {
        iniciaAllegroSemJanela();
        std::filesystem::create_directory("Cartas");
        const CasoBmp& c = GetParam();
        const std::string caminho = caminhoImagem(ARQUIVO);
        switch (c.tipo) {
            case Tipo::arquivo:
                std::ofstream(caminho, std::ios::binary)
                    .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
                break;
            case Tipo::fifo: ASSERT_EQ(mkfifo(caminho.c_str(), 0600), 0); break;
            case Tipo::diretorio: std::filesystem::create_directory(caminho); break;
            case Tipo::ausente: break;
            case Tipo::enorme: {
                // A good header, then a hole: 64 MiB on disk costs nothing.
                std::ofstream(caminho, std::ios::binary)
                    .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
                std::filesystem::resize_file(caminho, std::uintmax_t(64) << 20);
                break;
            }
        }
    }

    DiretorioTemporario dir;
};

// Where a bitmap Allegro loaded differs from the meant pixels (size first,
// then the first pixel off), in words; empty when it matches.
std::string comparaAllegro(BITMAP* b, const Linhas& esperada) {
    if (b->h != static_cast<int>(esperada.size()) || b->w != static_cast<int>(esperada[0].size()))
        return "Allegro loaded " + std::to_string(b->w) + " x " + std::to_string(b->h);
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x) {
            int p = getpixel(b, x, y);
            std::uint32_t achada = getr32(p) << 16 | getg32(p) << 8 | getb32(p);
            if (achada != esperada[y][x]) {
                char texto[96];
                std::snprintf(texto, sizeof texto, "Allegro: pixel (%d, %d) is %06X, meant %06X", x, y, achada,
                              esperada[y][x]);
                return texto;
            }
        }
    return "";
}

// The same for leBmp's pixels.
std::string comparaLeBmp(const ImagemRgb& i, const Linhas& esperada) {
    if (i.altura != static_cast<int>(esperada.size()) || i.largura != static_cast<int>(esperada[0].size()))
        return "leBmp read " + std::to_string(i.largura) + " x " + std::to_string(i.altura);
    for (int y = 0; y < i.altura; ++y)
        for (int x = 0; x < i.largura; ++x)
            if (i.pixels[y * i.largura + x] != esperada[y][x]) {
                char texto[96];
                std::snprintf(texto, sizeof texto, "leBmp: pixel (%d, %d) is %06X, meant %06X", x, y,
                              i.pixels[y * i.largura + x], esperada[y][x]);
                return texto;
            }
    return "";
}

// The game's loader refuses the file with the row's message and never
// hands it to Allegro, or loads it; then Allegro and leBmp both show what
// the row meant.
TEST_P(ArquivoBmp, CarregaOuRecusaComMotivo) {
    const CasoBmp& c = GetParam();
    std::string erro = "(none)";
    BITMAP* b = carregaImagem(ARQUIVO, &erro);
    std::string erroDaVerificacao, erroDaLeitura;
    bool verificado = verificaBmp(caminhoImagem(ARQUIVO), erroDaVerificacao);
    ImagemRgb lida;
    bool lido = leBmp(caminhoImagem(ARQUIVO), lida, erroDaLeitura);
    if (c.mensagem.empty()) {
        ASSERT_NE(b, nullptr) << erro;
        EXPECT_EQ(bitmap_color_depth(b), 32);
        EXPECT_EQ(comparaAllegro(b, c.imagem), "");
        destroy_bitmap(b);
        EXPECT_TRUE(verificado) << erroDaVerificacao;
        ASSERT_TRUE(lido) << erroDaLeitura;
        EXPECT_EQ(comparaLeBmp(lida, c.imagem), "");
    } else {
        EXPECT_EQ(b, nullptr) << "loaded as " << b->w << " x " << b->h;
        if (b) destroy_bitmap(b);
        EXPECT_EQ(erro.rfind(c.mensagem, 0), 0u) << "message: " << erro;
        EXPECT_FALSE(verificado);
        EXPECT_EQ(erroDaVerificacao, erro);
        EXPECT_FALSE(lido);
        EXPECT_EQ(erroDaLeitura, erro);
    }
}

INSTANTIATE_TEST_SUITE_P(Tabela, ArquivoBmp, testing::ValuesIn(casos()),
                         [](const testing::TestParamInfo<CasoBmp>& i) { return i.param.nome; });

}  // namespace
