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
#include <functional>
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

const std::vector<std::uint32_t> PALETA = {0x000000, 0xFF0000,        0x00FF00,        0x0000FF,
                                           0xFFFFFF, cor6(8, 16, 32), cor6(63, 40, 1), cor6(10, 50, 20)};

// A palette of n colours that all survive 6 bits a channel.
std::vector<std::uint32_t> paleta(std::size_t n) {
    std::vector<std::uint32_t> p;
    for (std::uint32_t i = 0; i < n; ++i) p.push_back(i < PALETA.size() ? PALETA[i] : cor6(i % 64, 63 - i % 64, i / 4));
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
            // An index below 2^bits, shifted to its place inside the byte.
            l[bit / 8] |= static_cast<std::uint8_t>((*linha)[x] << (8 - bits - bit % 8));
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
                l.push_back(static_cast<std::uint8_t>(b));
                l.push_back(static_cast<std::uint8_t>(g));
                l.push_back(static_cast<std::uint8_t>(r));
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
    Bytes bytes;
    std::string mensagem;  // how the refusal starts; empty: the file loads
    Linhas imagem;         // for a file that loads: what it shows
    Tipo tipo = Tipo::arquivo;
};

// A row of the table: its name, and what makes its case. Each test process
// runs one row, so it makes only that one: some rows are large (up to a
// 2048 x 2048 picture).
struct Linha {
    std::string nome;
    std::function<CasoBmp()> monta;
};

void PrintTo(const Linha& l, std::ostream* os) { *os << l.nome; }

// Cases: a file that loads and what it shows, or one refused with a message.
CasoBmp aceito(const Bmp& b, Linhas imagem) { return {b.bytes(), "", std::move(imagem)}; }
CasoBmp recusado(Bytes bytes, std::string mensagem) { return {std::move(bytes), std::move(mensagem), {}}; }
CasoBmp recusado(const Bmp& b, std::string mensagem) { return {b.bytes(), std::move(mensagem), {}}; }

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
const std::string PREENCHIMENTO = VARIANTE + "run-length rows that encode their padding";

const Linhas CORES_2X3 = {{0xFF0000, 0x00FF00, 0x0000FF}, {0xFFFFFF, 0x000000, 0x123456}};
const Linhas INDICES = {{1, 0, 1, 1, 0, 0, 1, 0, 1, 1}, {0, 1, 1, 0, 1, 0, 0, 1, 1, 0}};

// CORES_2X3 at 32 bits in bit fields with the given masks.
Bmp campos32(std::vector<std::uint32_t> mascaras) {
    Bmp b = colorido(32, CORES_2X3);
    b.compressao = CAMPOS;
    b.mascaras = std::move(mascaras);
    return b;
}

// Small run-length files for codes that go wrong: 4 x 2 and 3 x 2, two colours.
Bmp rle8(Bytes codigos) { return corridas(RLE8, 4, 2, std::move(codigos), 2); }
Bmp rle4(Bytes codigos) { return corridas(RLE4, 4, 2, std::move(codigos), 2); }
Bmp rle8Impar(Bytes codigos) { return corridas(RLE8, 3, 2, std::move(codigos), 2); }

// The table.
std::vector<Linha> tabela() {
    std::vector<Linha> v;
    auto linha = [&v](std::string nome, std::function<CasoBmp()> monta) {
        v.push_back({std::move(nome), std::move(monta)});
    };

    // ---- What loads, and what each one shows ----
    linha("Rgb24", [] { return aceito(colorido(24, CORES_2X3), CORES_2X3); });
    linha("Rgb32", [] { return aceito(colorido(32, CORES_2X3), CORES_2X3); });
    linha("UmPorUm", [] { return aceito(colorido(24, {{0xABCDEF}}), {{0xABCDEF}}); });
    linha("MaiorQueACarta", [] {
        Linhas grande = gradiente(120, 100);
        return aceito(colorido(24, grande), grande);
    });
    linha("LadoNoLimite", [] {
        Linhas faixa(1, std::vector<std::uint32_t>(4096, 0x336699));
        return aceito(colorido(24, faixa), faixa);
    });
    {
        // 5-bit channels, green only at its ends (Allegro widens green to 6 bits).
        const Linhas c = {{0xFF0000, 0x00FF00, 0x8400FF}, {0x000000, 0xFFFFFF, 0x21FF84}};
        auto campos555 = [c] {
            Bmp b = colorido(16, c);
            b.compressao = CAMPOS;
            b.mascaras = {0x7C00, 0x03E0, 0x001F};
            return b;
        };
        linha("Rgb16", [c] { return aceito(colorido(16, c), c); });
        linha("CamposDeBits555", [c, campos555] { return aceito(campos555(), c); });
        linha("CamposDeBits565", [campos555] {
            Linhas d = {{0xFF0000, 0x00FF00, 0x8482FF}, {0x000000, 0xFFFFFF, 0x21C384}};
            Bmp b = campos555();
            b.dados = linhasDeCores(16, d, false, true);
            b.mascaras = {0xF800, 0x07E0, 0x001F};
            return aceito(b, d);
        });
        linha("CamposDeBits32", [] { return aceito(campos32({0xFF0000, 0xFF00, 0xFF}), CORES_2X3); });
        linha("CamposDeBits32DeCimaParaBaixo", [] {
            Bmp b = campos32({0xFF0000, 0xFF00, 0xFF});
            b.altura = -2;
            b.dados = linhasDeCores(32, CORES_2X3, true);
            return recusado(b, VARIANTE + "top-down image");
        });
    }
    // Allegro 4.4 cannot load rows stored from the top.
    linha("DeCimaParaBaixo", [] {
        Bmp b = colorido(24, CORES_2X3);
        b.altura = -2;
        b.dados = linhasDeCores(24, CORES_2X3, true);
        return recusado(b, VARIANTE + "top-down image");
    });
    linha("Rgb24ComPaleta", [] {
        Bmp b = colorido(24, CORES_2X3);
        b.paleta = paleta(2);
        b.usadas = 2;
        return aceito(b, CORES_2X3);
    });
    linha("PixelsDepoisDeUmVao", [] {
        Bmp b = colorido(24, CORES_2X3);
        b.inicio = 59;
        return aceito(b, CORES_2X3);
    });
    linha("Paleta1Bit", [] { return aceito(indexado(1, INDICES, 2), comPaleta(INDICES, paleta(2))); });
    linha("Paleta1BitMaisDe32", [] {
        Linhas largo = {std::vector<std::uint32_t>(35, 1), std::vector<std::uint32_t>(35, 0)};
        largo[0][0] = largo[0][33] = 0;
        largo[1][31] = largo[1][32] = largo[1][34] = 1;
        return aceito(indexado(1, largo, 2), comPaleta(largo, paleta(2)));
    });
    linha("Paleta4Bits", [] {
        Linhas i4 = {{0, 1, 2, 3, 4}, {15, 14, 13, 12, 11}, {5, 6, 7, 8, 9}};
        return aceito(indexado(4, i4, 16), comPaleta(i4, paleta(16)));
    });
    linha("Paleta4BitsDe3Cores", [] {
        Linhas i3 = {{0, 1, 2, 0, 1}, {2, 2, 1, 1, 0}};
        return aceito(indexado(4, i3, 3), comPaleta(i3, paleta(3)));
    });
    linha("Paleta8BitsDe8Cores", [] {
        Linhas i8 = {{0, 1, 2, 3, 4}, {7, 6, 5, 4, 3}};
        return aceito(indexado(8, i8, 8), comPaleta(i8, paleta(8)));
    });
    linha("Paleta8BitsCheia", [] {
        Linhas i256 = {{0, 255, 128, 77, 200}, {9, 10, 11, 12, 13}};
        return aceito(indexado(8, i256, 256), comPaleta(i256, paleta(256)));
    });
    // OS/2 files, never square, so swapped or shifted fields change what is read.
    linha("Os2Rgb24", [] {
        Linhas c = gradiente(5, 3);
        return aceito(colorido(24, c, 12), c);
    });
    linha("Os2Paleta8BitsDe3Cores", [] {
        Linhas i8 = {{0, 1, 2, 1}, {2, 1, 0, 0}, {1, 1, 2, 2}};
        return aceito(indexado(8, i8, 3, 12), comPaleta(i8, paleta(3)));
    });
    linha("Os2Paleta1Bit", [] { return aceito(indexado(1, INDICES, 2, 12), comPaleta(INDICES, paleta(2))); });
    linha("Os2Paleta4Bits", [] {
        Linhas i4 = {{0, 15, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}, {13, 14, 1}};
        return aceito(indexado(4, i4, 16, 12), comPaleta(i4, paleta(16)));
    });
    // RLE8: a run, literals of odd (padded) and even length, an early end
    // of line, a move, an early end of bitmap; skipped pixels show colour 0.
    linha("Rle8", [] {
        Bytes codigos = {3, 1, 0, 3, 2, 3, 4, 0, 0, 0,  // row 3: run, 3 literals + pad, end of line
                         0, 4, 4, 3, 2, 1, 0, 0,        // row 2: 4 literals, end of line
                         0, 2, 2, 1,                    // move to row 0, pixel 2
                         4, 2, 0, 1};                   // run, end of bitmap
        Linhas i = {{0, 0, 2, 2, 2, 2}, {0, 0, 0, 0, 0, 0}, {4, 3, 2, 1, 0, 0}, {1, 1, 1, 2, 3, 4}};
        return aceito(corridas(RLE8, 6, 4, codigos), comPaleta(i, paleta(5)));
    });
    linha("Rle8FimDeLinhaNoTopo", [] {
        Linhas j = {{2, 2}, {1, 1}};
        return aceito(corridas(RLE8, 2, 2, {2, 1, 0, 0, 2, 2, 0, 0, 0, 1}), comPaleta(j, paleta(5)));
    });
    // The largest accepted image, all skipped.
    linha("Rle8NoLimiteDePixels", [] {
        Linhas vazia(2048, std::vector<std::uint32_t>(2048, paleta(5)[0]));
        return aceito(corridas(RLE8, 2048, 2048, {0, 1}), std::move(vazia));
    });
    // RLE4: runs alternate their two nibbles; a literal of 5 pads to 4 bytes;
    // a one-pixel run uses only its high nibble.
    linha("Rle4", [] {
        Bytes codigos = {5, 0x12, 2,    0x34, 0,    0,           // row 2
                         0, 5,    0x43, 0x21, 0x00, 0x00,        // row 1: 5 literals
                         0, 2,    1,    0,    1,    0x2F, 0, 0,  // move one right, one pixel, end of line
                         3, 0x31, 0,    1};                      // row 0, end of bitmap
        Linhas i = {{3, 1, 3, 0, 0, 0, 0}, {4, 3, 2, 1, 0, 0, 2}, {1, 2, 1, 2, 1, 3, 4}};
        return aceito(corridas(RLE4, 7, 3, codigos), comPaleta(i, paleta(5)));
    });

    // ---- Not a BMP, or cut short ----
    linha("Vazio", [] { return recusado(Bytes{}, "not a BMP file"); });
    linha("Texto", [] { return recusado(Bytes{'h', 'e', 'l', 'l', 'o', '\n'}, "not a BMP file"); });
    linha("SoAssinatura", [] { return recusado(Bytes{'B', 'M'}, "truncated"); });
    auto bom = [] { return colorido(24, gradiente(5, 3)).bytes(); };
    auto bomOs2 = [] { return colorido(24, gradiente(5, 3), 12).bytes(); };
    linha("CabecalhoCortado", [bom] { return recusado(corte(bom(), 40), "truncated"); });
    linha("LinhasCortadas", [bom] { return recusado(corte(bom(), bom().size() - 1), "truncated"); });
    linha("Os2LinhasCortadas", [bomOs2] { return recusado(corte(bomOs2(), bomOs2().size() - 1), "truncated"); });
    linha("Os2CabecalhoCortado", [bomOs2] { return recusado(corte(bomOs2(), 24), "truncated"); });
    linha("PixelsDepoisDoFim", [] {
        Bmp b = colorido(24, CORES_2X3);
        b.inicio = 1000;
        b.dados.clear();
        return recusado(b, "truncated");
    });
    linha("PixelsDentroDoCabecalho", [] {
        Bmp b = colorido(24, CORES_2X3);
        b.inicio = 20;
        return recusado(b, "bad header");
    });

    // ---- Variants the format lacks, or the reader gets wrong ----
    for (std::uint32_t bits : {0u, 2u, 7u, 64u, 0xFFFFu})
        linha("Bits" + std::to_string(bits), [bits] {
            Bmp b = colorido(24, CORES_2X3);
            b.bits = bits;
            return recusado(b, VARIANTE + std::to_string(bits) + " bits per pixel");
        });
    linha("Rle8Em24Bits", [] {
        Bmp b = colorido(24, CORES_2X3);
        b.compressao = RLE8;
        return recusado(b, VARIANTE + "RLE8 compression on 24-bit pixels");
    });
    linha("Rle4Em8Bits", [] {
        Bmp b = indexado(8, {{0, 1}}, 2);
        b.compressao = RLE4;
        return recusado(b, VARIANTE + "RLE4 compression on 8-bit pixels");
    });
    linha("CamposDeBitsEm24Bits", [] {
        Bmp b = colorido(24, CORES_2X3);
        b.compressao = CAMPOS;
        b.mascaras = {0xFF0000, 0xFF00, 0xFF};
        return recusado(b, VARIANTE + "bit fields on 24-bit pixels");
    });
    linha("MascarasTrocadas", [] { return recusado(campos32({0xFF, 0xFF00, 0xFF0000}), VARIANTE + "bit masks"); });
    // Allegro reads green from bits 8 to 15 whatever its mask says.
    linha("MascaraVerdeNoAlfa", [] {
        return recusado(campos32({0xFF0000, 0xFF000000, 0xFF}), VARIANTE + "bit masks");
    });
    linha("Mascaras16Misturadas", [] {
        Bmp m = colorido(16, CORES_2X3);
        m.compressao = CAMPOS;
        m.mascaras = {0xF800, 0x03E0, 0x001F};
        return recusado(m, VARIANTE + "bit masks");
    });
    linha("CamposDeBitsComVao", [] {
        Bmp b = campos32({0xFF0000, 0xFF00, 0xFF});
        b.inicio = 70;
        return recusado(b, VARIANTE + "pixels at byte 70");
    });
    for (std::uint32_t c : {4u, 5u, 6u})
        linha("Compressao" + std::to_string(c), [c] {
            Bmp d = colorido(24, CORES_2X3);
            d.compressao = c;
            return recusado(d, VARIANTE + "compression " + std::to_string(c));
        });
    for (std::uint32_t h : {0u, 13u, 64u, 108u, 124u})
        linha("Cabecalho" + std::to_string(h), [h] {
            Bmp d = colorido(24, CORES_2X3);
            d.cabecalho = h;
            return recusado(d, VARIANTE + "info header of " + std::to_string(h) + " bytes");
        });
    linha("DoisPlanos", [] {
        Bmp d = colorido(24, CORES_2X3);
        d.planos = 2;
        return recusado(d, VARIANTE + "2 colour planes");
    });
    linha("Os2ZeroPlanos", [] {
        Bmp d = colorido(24, CORES_2X3, 12);
        d.planos = 0;
        return recusado(d, VARIANTE + "0 colour planes");
    });
    for (std::uint32_t bits : {16u, 32u})
        linha("Os2Bits" + std::to_string(bits),
              [bits] { return recusado(colorido(bits, CORES_2X3, 12), VARIANTE + std::to_string(bits) + " bits"); });
    linha("Rle8DeCimaParaBaixo", [] {
        Bmp rle = corridas(RLE8, 2, 2, {2, 1, 0, 0, 2, 2, 0, 1});
        rle.altura = -2;
        return recusado(rle, VARIANTE + "top-down image");
    });

    // ---- Sizes: nothing the game could need, or no image at all ----
    for (std::int32_t lado : {23000, 40000})
        linha("Rle8De" + std::to_string(lado), [lado] {
            Bmp b = corridas(RLE8, lado, lado, {0, 1});
            b.dados.resize(1024 - 54 - 20);
            const std::string l = std::to_string(lado);
            return recusado(b, "image too large: " + l + " x " + l);
        });
    auto enorme = [] {
        Bmp c = colorido(32, CORES_2X3);
        c.largura = c.altura = 0x7FFFFFFF;
        return c;
    };
    linha("CamposEnormes32Bits", [enorme] { return recusado(enorme(), "image too large: 2147483647 x 2147483647"); });
    linha("CamposEnormesBitsEnormes", [enorme] {
        Bmp c = enorme();
        c.bits = 0xFFFF;
        return recusado(c, VARIANTE + "65535 bits");
    });
    linha("AlturaMinima", [] {
        Bmp c = colorido(32, CORES_2X3);
        c.bits = 24;
        c.largura = 3;
        c.altura = INT32_MIN;
        return recusado(c, VARIANTE + "top-down image");
    });
    linha("LadoAlemDoLimite", [] { return recusado(corridas(RLE8, 4097, 1, {0, 1}), "image too large: 4097 x 1"); });
    linha("PixelsAlemDoLimite", [] {
        return recusado(corridas(RLE8, 2049, 2048, {0, 1}), "image too large: 2049 x 2048");
    });
    for (auto [w, h] : {std::pair{0, 2}, std::pair{-3, 2}, std::pair{3, 0}})
        linha("Dimensoes" + std::to_string(w + 10) + "x" + std::to_string(h), [w = w, h = h] {
            Bmp d = colorido(24, CORES_2X3);
            d.largura = w;
            d.altura = h;
            return recusado(d, "bad header");
        });

    // ---- Palettes ----
    const Linhas fora = {{0, 1, 5}};
    linha("IndiceForaDaPaleta", [fora] { return recusado(indexado(8, fora, 2), "bad pixel data: colour index 5"); });
    linha("Os2IndiceForaDaPaleta",
          [fora] { return recusado(indexado(8, fora, 2, 12), "bad pixel data: colour index 5"); });
    linha("IndiceForaDaPaleta4Bits", [] {
        return recusado(indexado(4, {{0, 1, 3, 0}}, 3), "bad pixel data: colour index 3");
    });
    linha("IndiceForaDaPaleta1Bit", [] {
        return recusado(indexado(1, {{0, 1}}, 1), "bad pixel data: colour index 1");
    });
    linha("PaletaDe300", [] {
        Bmp b = indexado(8, {{0, 1}}, 2);
        b.usadas = 300;
        return recusado(b, VARIANTE + "palette of 300 colours");
    });
    linha("PaletaQueNaoCabe", [] {
        Bmp b = indexado(8, {{0, 1}}, 2);
        b.usadas = 16;
        return recusado(b, "bad header: palette of 16 colours");
    });
    linha("Os2SemPaleta", [] {
        Bmp b = indexado(8, {{0, 0}}, 2, 12);
        b.paleta.clear();
        return recusado(b, "bad header: palette of 0 colours");
    });

    // ---- Run-length codes that leave the image or never end ----
    struct Corrida {
        const char* nome;
        Bmp (*arquivo)(Bytes);
        Bytes codigos;
        std::string mensagem;
    };
    const Corrida ruins[] = {
        {"Rle8CorridaAlemDaLinha", rle8, {5, 1, 0, 1}, CORRIDAS + "a run of 5"},
        {"Rle8CorridaDepoisDaLinhaCheia", rle8, {4, 1, 1, 1, 0, 1}, CORRIDAS + "a run of 1"},
        {"Rle8LiteraisAlemDaLinha", rle8, {0, 5, 1, 1, 1, 1, 1, 0, 0, 1}, CORRIDAS + "5 literal"},
        {"Rle8MovimentoAlemDaDireita", rle8, {0, 2, 5, 0, 0, 1}, CORRIDAS + "a move of (5, 0)"},
        {"Rle8MovimentoAlemDoTopo", rle8, {0, 2, 0, 2, 0, 1}, CORRIDAS + "a move of (0, 2)"},
        {"Rle8MovimentoGrande", rle8, {2, 1, 0, 2, 255, 255, 0, 1}, CORRIDAS + "a move of (255, 255)"},
        {"Rle8CodigosDepoisDaUltimaLinha",
         rle8,
         {4, 1, 0, 0, 4, 1, 0, 0, 4, 1, 0, 1},
         CORRIDAS + "codes after the last row"},
        {"Rle8SemFimDeImagem", rle8, {4, 1, 0, 0, 4, 1, 0, 0}, "truncated"},
        {"Rle8SemNada", rle8, {}, "truncated"},
        {"Rle8CortadaNumCodigo", rle8, {4}, "truncated"},
        {"Rle8CortadaNosLiterais", rle8, {0, 3, 1}, "truncated"},
        {"Rle8CortadaNoMovimento", rle8, {0, 2, 1}, "truncated"},
        {"Rle8IndiceForaDaPaleta", rle8, {2, 7, 0, 1}, "bad pixel data: colour index 7"},
        {"Rle8LiteralForaDaPaleta", rle8, {0, 3, 1, 9, 1, 0, 0, 1}, "bad pixel data: colour index 9"},
        {"Rle4CorridaAlemDaLinha", rle4, {9, 0x11, 0, 1}, CORRIDAS + "a run of 9"},
        {"Rle4LiteraisAlemDaLinha", rle4, {0, 9, 0x11, 0x11, 0x11, 0x11, 0x10, 0, 0, 1}, CORRIDAS + "9 literal"},
        // Rows that also encode their padding, as ImageMagick writes odd widths.
        {"Rle8QueCodificaOPreenchimento",
         rle8Impar,
         {3, 1, 1, 0, 0, 0, 3, 1, 0, 0, 0, 1},
         PREENCHIMENTO + " (a run of 1 pixels at pixel 3 of row 1)"},
        {"Rle8LiteraisNoPreenchimento",
         rle8Impar,
         {0, 4, 1, 1, 1, 0, 0, 0, 0, 1},
         PREENCHIMENTO + " (4 literal pixels at pixel 0 of row 1)"},
        {"Rle4QueCodificaOPreenchimento",
         rle4,
         {8, 0x10, 0, 0, 0, 1},
         PREENCHIMENTO + " (a run of 8 pixels at pixel 0 of row 1)"},
        {"Rle4MovimentoAlemDoTopo", rle4, {0, 2, 1, 5, 0, 1}, CORRIDAS + "a move of (1, 5)"},
        {"Rle4SemFimDeImagem", rle4, {4, 0x10, 0, 0, 4, 0x01, 0, 0}, "truncated"},
        {"Rle4CortadaNosLiterais", rle4, {0, 4, 0x11}, "truncated"},
        {"Rle4IndiceForaDaPaleta", rle4, {2, 0x17, 0, 1}, "bad pixel data: colour index 7"},
        {"Rle4LiteralForaDaPaleta", rle4, {0, 3, 0x01, 0x20, 0, 1}, "bad pixel data: colour index 2"},
    };
    for (const Corrida& r : ruins) linha(r.nome, [r] { return recusado(r.arquivo(r.codigos), r.mensagem); });

    // ---- Not a regular file ----
    linha("Fifo", [] { return CasoBmp{{}, "not a regular file", {}, Tipo::fifo}; });
    linha("Diretorio", [] { return CasoBmp{{}, "not a regular file", {}, Tipo::diretorio}; });
    linha("Ausente", [] { return CasoBmp{{}, "cannot open", {}, Tipo::ausente}; });
    linha("Enorme", [] { return CasoBmp{colorido(24, CORES_2X3).bytes(), "file too large", {}, Tipo::enorme}; });
    return v;
}

const char* const ARQUIVO = "E1.bmp";

class ArquivoBmp : public testing::TestWithParam<Linha> {
protected:
    void SetUp() override {
        iniciaAllegroSemJanela();
        std::filesystem::create_directory("Cartas");
        caso = GetParam().monta();
        const CasoBmp& c = caso;
        const std::string caminho = caminhoImagem(ARQUIVO);
        switch (c.tipo) {
            case Tipo::arquivo:
                std::ofstream(caminho, std::ios::binary)
                    .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
                break;
            case Tipo::fifo:
                ASSERT_EQ(mkfifo(caminho.c_str(), 0600), 0);
                break;
            case Tipo::diretorio:
                std::filesystem::create_directory(caminho);
                break;
            case Tipo::ausente:
                break;
            case Tipo::enorme: {
                // A good header, then a hole: 64 MiB on disk costs nothing.
                std::ofstream(caminho, std::ios::binary)
                    .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
                std::filesystem::resize_file(caminho, std::uintmax_t(64) << 20);
                break;
            }
        }
    }

    CasoBmp caso;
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
    const CasoBmp& c = caso;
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

INSTANTIATE_TEST_SUITE_P(Tabela, ArquivoBmp, testing::ValuesIn(tabela()),
                         [](const testing::TestParamInfo<Linha>& i) { return i.param.nome; });

}  // namespace
