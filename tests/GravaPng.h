#ifndef GRAVAPNG_H
#define GRAVAPNG_H

// Pictures written as PNG files through libpng, in the variants screenshot
// tools and browsers save, for the tests of the tool's --imagem.

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

enum class VarianteDoPng {
    RGB8,         // 8 bits a channel
    RGBA8,        // with an opaque alpha channel
    RGB16,        // 16 bits a channel, each the 8-bit value times 257
    ENTRELACADA,  // RGB, Adam7 interlaced
    CINZA,        // one grey channel
    PALETA        // indexed: the first 256 colours met, any other as the first
};

// Writes 0xRRGGBB pixels, row-major from the top, as a PNG file; false when
// the file cannot be written.
inline bool gravaPng(const std::string& arquivo, int largura, int altura, const std::vector<std::uint32_t>& pixels,
                     VarianteDoPng variante = VarianteDoPng::RGB8) {
    FILE* f = std::fopen(arquivo.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Rows made before the setjmp: nothing to free is skipped by an error.
    int canais = 3, bits = 8, tipo = PNG_COLOR_TYPE_RGB;
    switch (variante) {
        case VarianteDoPng::RGBA8:
            canais = 4, tipo = PNG_COLOR_TYPE_RGB_ALPHA;
            break;
        case VarianteDoPng::RGB16:
            bits = 16;
            break;
        case VarianteDoPng::CINZA:
            canais = 1, tipo = PNG_COLOR_TYPE_GRAY;
            break;
        case VarianteDoPng::PALETA:
            canais = 1, tipo = PNG_COLOR_TYPE_PALETTE;
            break;
        default:
            break;
    }
    std::vector<png_color> paleta;
    std::vector<std::vector<unsigned char>> linhas(altura, std::vector<unsigned char>(largura * canais * bits / 8));
    for (int y = 0; y < altura; ++y)
        for (int x = 0; x < largura; ++x) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(y) * largura + x];
            const unsigned char c[4] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                        static_cast<unsigned char>(p), 255};
            unsigned char* d = linhas[y].data() + static_cast<std::size_t>(x) * canais * bits / 8;
            if (variante == VarianteDoPng::CINZA) {
                d[0] = static_cast<unsigned char>((c[0] * 3 + c[1] * 6 + c[2]) / 10);
            } else if (variante == VarianteDoPng::PALETA) {
                std::size_t i = 0;
                while (i < paleta.size() &&
                       !(paleta[i].red == c[0] && paleta[i].green == c[1] && paleta[i].blue == c[2]))
                    ++i;
                if (i == paleta.size() && paleta.size() < 256) paleta.push_back({c[0], c[1], c[2]});
                d[0] = static_cast<unsigned char>(i < paleta.size() ? i : 0);
            } else {
                for (int k = 0; k < canais; ++k) {
                    if (bits == 16) {
                        d[2 * k] = d[2 * k + 1] = c[k];
                    } else {
                        d[k] = c[k];
                    }
                }
            }
        }
    std::vector<png_bytep> ponteiros;
    for (auto& l : linhas) ponteiros.push_back(l.data());
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, largura, altura, bits, tipo,
                 variante == VarianteDoPng::ENTRELACADA ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (variante == VarianteDoPng::PALETA) png_set_PLTE(png, info, paleta.data(), static_cast<int>(paleta.size()));
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    png_write_image(png, ponteiros.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

#endif
