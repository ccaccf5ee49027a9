// PNG pictures through libpng, from a bounded copy of the file in memory.

#include "ArquivoPng.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstring>
#include <fstream>
#include <vector>

#include <sys/stat.h>

namespace {

// The file's bytes as libpng reads them, and how far it has read.
struct Leitura {
    const std::vector<unsigned char>* bytes;
    std::size_t lido = 0;
    std::string problema;  // libpng's last complaint
};

void leBytes(png_structp png, png_bytep destino, png_size_t n) {
    Leitura* l = static_cast<Leitura*>(png_get_io_ptr(png));
    if (n > l->bytes->size() - l->lido) png_error(png, "the file ends early (truncated)");
    std::memcpy(destino, l->bytes->data() + l->lido, n);
    l->lido += n;
}

void erroDoPng(png_structp png, png_const_charp mensagem) {
    Leitura* l = static_cast<Leitura*>(png_get_error_ptr(png));
    l->problema = mensagem;
    png_longjmp(png, 1);
}

void avisoDoPng(png_structp, png_const_charp) {}

// The whole file when it is a regular one of at most LIMITE_DO_PNG bytes.
bool leArquivo(const std::string& caminho, std::vector<unsigned char>& bytes, std::string& erro) {
    struct stat st;
    if (stat(caminho.c_str(), &st) != 0) {
        erro = "cannot read " + caminho + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        erro = caminho + " is not a regular file";
        return false;
    }
    std::ifstream f(caminho, std::ios::binary);
    if (!f) {
        erro = "cannot read " + caminho;
        return false;
    }
    bytes.resize(LIMITE_DO_PNG + 1);
    f.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(f.gcount()));
    if (bytes.size() > LIMITE_DO_PNG) {
        erro = caminho + " is larger than " + std::to_string(LIMITE_DO_PNG >> 20) +
               " MB; a picture of the window is far less";
        return false;
    }
    return true;
}

// Decodes the bytes. A libpng error jumps back to the setjmp here: every
// object that needs freeing is made before it (the rows, here and in the
// caller) or freed on both ways out (libpng's own state).
bool decodifica(const std::vector<unsigned char>& bytes, int largura, int altura, ImagemRgb& imagem,
                std::vector<unsigned char>& linhas, std::vector<png_bytep>& ponteiros, std::string& erro) {
    Leitura leitura{&bytes, 0, {}};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &leitura, erroDoPng, avisoDoPng);
    if (!png) {
        erro = "cannot start the PNG reader";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        erro = leitura.problema.empty() ? "damaged PNG" : "damaged PNG: " + leitura.problema;
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
    }
    png_set_read_fn(png, &leitura, leBytes);
    // Ancillary chunks are bounded (compressed text and colour profiles
    // expand); the picture's size is checked before any row is made.
    png_set_chunk_malloc_max(png, 1u << 20);
    png_set_chunk_cache_max(png, 64);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    if (w != static_cast<png_uint_32>(largura) || h != static_cast<png_uint_32>(altura)) {
        erro = "the picture is " + std::to_string(w) + " x " + std::to_string(h) + "; the game's window is " +
               std::to_string(largura) + " x " + std::to_string(altura);
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // Every variant to 8-bit RGB.
    const int tipo = png_get_color_type(png, info), bits = png_get_bit_depth(png, info);
    if (tipo == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (tipo == PNG_COLOR_TYPE_GRAY && bits < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (tipo == PNG_COLOR_TYPE_GRAY || tipo == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (bits == 16) png_set_strip_16(png);
    png_set_strip_alpha(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(largura) * 3) {
        erro = "unsupported PNG variant";
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_read_image(png, ponteiros.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    imagem.largura = largura;
    imagem.altura = altura;
    imagem.oitoBitsPorCanal = true;
    imagem.pixels.resize(static_cast<std::size_t>(largura) * altura);
    for (std::size_t i = 0; i < imagem.pixels.size(); ++i)
        imagem.pixels[i] = static_cast<std::uint32_t>(linhas[3 * i]) << 16 |
                           static_cast<std::uint32_t>(linhas[3 * i + 1]) << 8 | linhas[3 * i + 2];
    return true;
}

}  // namespace

bool lePng(const std::string& caminho, int largura, int altura, ImagemRgb& imagem, std::string& erro) {
    std::vector<unsigned char> bytes;
    if (!leArquivo(caminho, bytes, erro)) return false;
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        erro = caminho + " is not a PNG file";
        return false;
    }
    // The size, from the header chunk every PNG starts with, before libpng
    // reads on (a huge picture is refused without reading its rows).
    if (bytes.size() >= 24 && std::memcmp(bytes.data() + 12, "IHDR", 4) == 0) {
        auto palavra = [&bytes](std::size_t i) {
            return static_cast<unsigned long>(bytes[i]) << 24 | static_cast<unsigned long>(bytes[i + 1]) << 16 |
                   static_cast<unsigned long>(bytes[i + 2]) << 8 | bytes[i + 3];
        };
        const unsigned long w = palavra(16), h = palavra(20);
        if (w != static_cast<unsigned long>(largura) || h != static_cast<unsigned long>(altura)) {
            erro = caminho + ": the picture is " + std::to_string(w) + " x " + std::to_string(h) +
                   "; the game's window is " + std::to_string(largura) + " x " + std::to_string(altura);
            return false;
        }
    }
    std::vector<unsigned char> linhas(static_cast<std::size_t>(largura) * 3 * altura);
    std::vector<png_bytep> ponteiros(altura);
    for (int y = 0; y < altura; ++y) ponteiros[y] = linhas.data() + static_cast<std::size_t>(y) * largura * 3;
    if (!decodifica(bytes, largura, altura, imagem, linhas, ponteiros, erro)) {
        erro = caminho + ": " + erro;
        return false;
    }
    return true;
}
