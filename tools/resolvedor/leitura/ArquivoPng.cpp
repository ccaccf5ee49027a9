// PNG pictures through libpng, from a bounded copy of the file in memory.

#include "ArquivoPng.h"

#include <png.h>
#include <zlib.h>

#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Sistema.h"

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

// The whole file when it is a regular one of at most LIMITE_DO_PNG bytes,
// opened without blocking and checked as opened (a FIFO swapped in after
// a check would stall a read).
bool leArquivo(const std::string& caminho, std::vector<unsigned char>& bytes, std::string& erro) {
    FalhaDeLeitura falha;
    if (leArquivoRegular(caminho, LIMITE_DO_PNG, ModoDeLeitura::BINARIO, bytes, falha)) return true;
    switch (falha.tipo) {
        case FalhaDeLeitura::NAO_REGULAR:
            erro = caminho + " is " + falha.tipoDoArquivo + ", not a picture file";
            break;
        case FalhaDeLeitura::GRANDE_DEMAIS:
            erro = caminho + " is larger than " + std::to_string(LIMITE_DO_PNG >> 20) +
                   " MB; a picture of the window is far less";
            break;
        default:
            erro = "cannot read " + caminho + ": " + falha.motivo;
            break;
    }
    return false;
}

std::uint32_t palavra(const std::vector<unsigned char>& b, std::size_t i) {
    return static_cast<std::uint32_t>(b[i]) << 24 | static_cast<std::uint32_t>(b[i + 1]) << 16 |
           static_cast<std::uint32_t>(b[i + 2]) << 8 | b[i + 3];
}

// The bytes of image data, filter bytes included, that a picture of w x h
// pixels of `bits` bits each holds: a row per line, or per line of each of
// the seven interlace passes.
std::uint64_t bytesDaImagem(std::uint32_t w, std::uint32_t h, unsigned bits, bool entrelacada) {
    struct Passo {
        unsigned x0, dx, y0, dy;
    };
    const Passo adam7[] = {{0, 8, 0, 8}, {4, 8, 0, 8}, {0, 4, 4, 8}, {2, 4, 0, 4},
                           {0, 2, 2, 4}, {1, 2, 0, 2}, {0, 1, 1, 2}};
    const Passo inteira[] = {{0, 1, 0, 1}};
    std::uint64_t total = 0;
    for (const Passo& p :
         entrelacada ? std::vector<Passo>(adam7, adam7 + 7) : std::vector<Passo>(inteira, inteira + 1)) {
        const std::uint64_t largura = w > p.x0 ? (w - p.x0 + p.dx - 1) / p.dx : 0;
        const std::uint64_t linhas = h > p.y0 ? (h - p.y0 + p.dy - 1) / p.dy : 0;
        if (largura > 0) total += linhas * (1 + (largura * bits + 7) / 8);
    }
    return total;
}

// Whether the image data fills exactly the rows the header declares,
// inflated once before libpng reads it, and at most a byte past those rows:
// libpng would inflate any excess to its end before it complained, however
// far (a few megabytes of it can inflate to gigabytes). The chunks' layout
// and the header's fields are checked by libpng after.
bool dadosCabem(const std::vector<unsigned char>& bytes, std::string& erro) {
    erro = "damaged PNG: its image data does not fill exactly the rows it declares";
    const std::uint32_t w = palavra(bytes, 16), h = palavra(bytes, 20);
    const unsigned profundidade = bytes[24], tipo = bytes[25];
    const unsigned canais = tipo == 2 ? 3 : tipo == 4 ? 2 : tipo == 6 ? 4 : 1;
    const std::uint64_t esperados = bytesDaImagem(w, h, profundidade * canais, bytes[28] != 0);
    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
        erro = "cannot start the PNG reader";
        return false;
    }
    std::vector<unsigned char> saida(64 * 1024);
    std::uint64_t inflados = 0;
    int r = Z_OK;
    bool sobra = false;
    for (std::size_t i = 8; i + 12 <= bytes.size();) {
        const std::uint32_t n = palavra(bytes, i);
        if (n > bytes.size() - i - 12) break;
        if (std::memcmp(bytes.data() + i + 4, "IDAT", 4) == 0) {
            if (r == Z_STREAM_END) sobra = sobra || n > 0;
            z.next_in = const_cast<unsigned char*>(bytes.data() + i + 8);
            z.avail_in = n;
            while (z.avail_in > 0 && r == Z_OK) {
                z.next_out = saida.data();
                z.avail_out = static_cast<uInt>(saida.size());
                r = inflate(&z, Z_NO_FLUSH);
                inflados += saida.size() - z.avail_out;
                if (r == Z_BUF_ERROR) r = Z_OK;
                if (inflados > esperados) {
                    inflateEnd(&z);
                    return false;
                }
            }
            if (r == Z_STREAM_END && z.avail_in > 0) sobra = true;
        }
        i += 12 + std::size_t(n);
    }
    inflateEnd(&z);
    if (r != Z_STREAM_END && r != Z_OK) {
        erro = "damaged PNG: its image data is not a valid compressed stream";
        return false;
    }
    return r == Z_STREAM_END && !sobra && inflados == esperados;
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
    // reads on (a huge picture is refused without reading its rows); then
    // how much image data there is. Without that chunk first, libpng says
    // what is wrong.
    if (bytes.size() >= 33 && std::memcmp(bytes.data() + 12, "IHDR", 4) == 0) {
        const std::uint32_t w = palavra(bytes, 16), h = palavra(bytes, 20);
        if (w != static_cast<std::uint32_t>(largura) || h != static_cast<std::uint32_t>(altura)) {
            erro = caminho + ": the picture is " + std::to_string(w) + " x " + std::to_string(h) +
                   "; the game's window is " + std::to_string(largura) + " x " + std::to_string(altura);
            return false;
        }
        if (!dadosCabem(bytes, erro)) {
            erro = caminho + ": " + erro;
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
