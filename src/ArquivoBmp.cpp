// The BMP check the game makes before Allegro reads a file, and the reader
// of the same files into plain pixels for tools; no image library.

#include "ArquivoBmp.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Sistema.h"

namespace {

// The largest image accepted. The game shows at most 448 x 230 pixels of an
// image (71 x 96 of a card), so 4096 a side and 4 Mi pixels (a 16 MB bitmap
// at 32 bits, 880 MB for all 55 files at once) leave room for artwork drawn
// at several times that size, while a header of 23000 x 23000 pixels can no
// longer make the reader ask for gigabytes.
const std::int64_t LADO_MAXIMO = 4096;
const std::int64_t PIXELS_MAXIMOS = std::int64_t(4) << 20;
// The largest file read: the biggest accepted image at 32 bits is 16 MiB of
// rows; run-length data of a sane encoder stays under two bytes a pixel.
const std::int64_t BYTES_MAXIMOS = std::int64_t(32) << 20;

const std::uint32_t SEM_COMPRESSAO = 0, RLE8 = 1, RLE4 = 2, CAMPOS_DE_BITS = 3;
const std::int64_t CABECALHO_DO_ARQUIVO = 14, CABECALHO_OS2 = 12, CABECALHO_WINDOWS = 40;

// Sets erro and gives false, for one-line refusals.
bool falha(std::string& erro, const std::string& texto) {
    erro = texto;
    return false;
}

// Numbers and bit masks as the messages print them.
std::string numero(std::int64_t n) { return std::to_string(n); }

std::string hexadecimal(std::uint32_t n) {
    char texto[16];
    std::snprintf(texto, sizeof texto, "0x%X", n);
    return texto;
}

// The byte at p, a place already checked to lie inside the file (so the
// size_t of every system, 32 bits on the web, holds it).
std::uint8_t em(const std::vector<std::uint8_t>& b, std::int64_t p) { return b[static_cast<std::size_t>(p)]; }

// Little-endian header fields.
std::uint32_t le16(const std::vector<std::uint8_t>& b, std::int64_t p) {
    return em(b, p) | (std::uint32_t(em(b, p + 1)) << 8);
}

std::uint32_t le32(const std::vector<std::uint8_t>& b, std::int64_t p) { return le16(b, p) | (le16(b, p + 2) << 16); }

// A 0xRRGGBB pixel.
std::uint32_t rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r << 16 | g << 8 | b; }

// 5- and 6-bit channels widened to 8 bits by repeating their top bits.
std::uint32_t expande5(std::uint32_t v) { return v << 3 | v >> 2; }
std::uint32_t expande6(std::uint32_t v) { return v << 2 | v >> 4; }

// What the headers say, once every field is known to be in range.
struct Formato {
    std::int64_t largura = 0;
    std::int64_t altura = 0;
    int bits = 0;
    std::uint32_t compressao = SEM_COMPRESSAO;
    bool verde6 = false;  // 16-bit pixels with a 6-bit green (5-6-5)
    std::int64_t inicioDosPixels = 0;
    std::vector<std::uint32_t> paleta;
};

// True for the bit counts whose pixels are palette indices.
bool comPaleta(int bits) { return bits <= 8; }

// The one bit count and compression pair list of the variants Allegro's
// reader draws correctly; a message naming the variant otherwise.
bool confereVariante(bool os2, int bits, std::uint32_t compressao, std::string& erro) {
    const std::string variante = "unsupported BMP variant: ";
    auto bitsEntre = [bits](std::initializer_list<int> aceitos) {
        return std::find(aceitos.begin(), aceitos.end(), bits) != aceitos.end();
    };
    if (os2) {
        if (bitsEntre({1, 4, 8, 24})) return true;
        return falha(erro, variante + numero(bits) + " bits per pixel in an OS/2 file");
    }
    switch (compressao) {
        case SEM_COMPRESSAO:
            if (bitsEntre({1, 4, 8, 16, 24, 32})) return true;
            return falha(erro, variante + numero(bits) + " bits per pixel");
        case RLE8:
            if (bits == 8) return true;
            return falha(erro, variante + "RLE8 compression on " + numero(bits) + "-bit pixels");
        case RLE4:
            if (bits == 4) return true;
            return falha(erro, variante + "RLE4 compression on " + numero(bits) + "-bit pixels");
        case CAMPOS_DE_BITS:
            if (bits == 16 || bits == 32) return true;
            return falha(erro, variante + "bit fields on " + numero(bits) + "-bit pixels");
        default:
            return falha(erro, variante + "compression " + numero(compressao) +
                                   (compressao == 4   ? " (JPEG)"
                                    : compressao == 5 ? " (PNG)"
                                                      : ""));
    }
}

// Reads and bounds every header field, and the palette; says what is wrong
// before any field takes part in arithmetic that could overflow.
bool leFormato(const std::vector<std::uint8_t>& b, Formato& f, std::string& erro) {
    const std::int64_t n = static_cast<std::int64_t>(b.size());
    if (n < 2 || em(b, 0) != 'B' || em(b, 1) != 'M') return falha(erro, "not a BMP file");
    if (n < CABECALHO_DO_ARQUIVO + 4) return falha(erro, "truncated: " + numero(n) + " bytes, less than the headers");
    const std::int64_t cabecalho = le32(b, 14);
    const bool os2 = cabecalho == CABECALHO_OS2;
    if (!os2 && cabecalho != CABECALHO_WINDOWS)
        return falha(erro, "unsupported BMP variant: info header of " + numero(cabecalho) + " bytes");
    const std::int64_t fimDoCabecalho = CABECALHO_DO_ARQUIVO + cabecalho;
    if (n < fimDoCabecalho) return falha(erro, "truncated: " + numero(n) + " bytes, less than the headers");

    std::int64_t largura, altura, planos, usadas = 0;
    std::uint32_t compressao = SEM_COMPRESSAO;
    int bits;
    if (os2) {
        largura = le16(b, 18);
        altura = le16(b, 20);
        planos = le16(b, 22);
        bits = static_cast<int>(le16(b, 24));
    } else {
        largura = static_cast<std::int32_t>(le32(b, 18));
        altura = static_cast<std::int32_t>(le32(b, 22));
        planos = le16(b, 26);
        bits = static_cast<int>(le16(b, 28));
        compressao = le32(b, 30);
        usadas = le32(b, 46);
    }
    if (planos != 1) return falha(erro, "unsupported BMP variant: " + numero(planos) + " colour planes");
    if (!confereVariante(os2, bits, compressao, erro)) return false;
    if (largura <= 0 || altura == 0)
        return falha(erro, "bad header: an image of " + numero(largura) + " x " + numero(altura) + " pixels");
    // A negative height stores the rows from the top; Allegro 4.4's reader
    // refuses such a file (and its run-length readers would start at row
    // height - 1 whatever its sign).
    if (altura < 0) return falha(erro, "unsupported BMP variant: top-down image (negative height)");
    if (largura > LADO_MAXIMO || altura > LADO_MAXIMO || largura * altura > PIXELS_MAXIMOS)
        return falha(erro, "image too large: " + numero(largura) + " x " + numero(altura));
    f.largura = largura;
    f.altura = altura;
    f.bits = bits;
    f.compressao = compressao;

    // Allegro reads the palette (or the bit masks) straight after the info
    // header and the pixels straight after that, wherever the file header
    // says they start.
    const std::int64_t inicio = le32(b, 10);
    std::int64_t fimDasMascaras = fimDoCabecalho;
    if (compressao == CAMPOS_DE_BITS) {
        fimDasMascaras += 12;
        if (n < fimDasMascaras)
            return falha(erro, "truncated: " + numero(n) + " bytes, less than the headers and bit masks");
        const std::uint32_t r = le32(b, fimDoCabecalho), g = le32(b, fimDoCabecalho + 4),
                            a = le32(b, fimDoCabecalho + 8);
        const bool m555 = r == 0x7C00 && g == 0x03E0 && a == 0x001F;
        const bool m565 = r == 0xF800 && g == 0x07E0 && a == 0x001F;
        const bool m888 = r == 0xFF0000 && g == 0xFF00 && a == 0xFF;
        if (!(bits == 16 ? m555 || m565 : m888))
            return falha(erro, "unsupported BMP variant: bit masks " + hexadecimal(r) + " " + hexadecimal(g) + " " +
                                   hexadecimal(a) + " on " + numero(bits) + "-bit pixels");
        f.verde6 = m565;
        if (inicio != fimDasMascaras)
            return falha(
                erro, "unsupported BMP variant: pixels at byte " + numero(inicio) + ", not right after the bit masks");
    }
    if (inicio < fimDasMascaras)
        return falha(erro, "bad header: pixels at byte " + numero(inicio) + ", inside the headers");
    if (inicio > n)
        return falha(erro, "truncated: pixels at byte " + numero(inicio) + " of a " + numero(n) + "-byte file");
    f.inicioDosPixels = inicio;

    if (comPaleta(bits)) {
        const std::int64_t entrada = os2 ? 3 : 4;
        const std::int64_t maximo = std::int64_t(1) << bits;
        const std::int64_t cabem = (inicio - fimDoCabecalho) / entrada;
        // An OS/2 palette has as many colours as fit before the pixels.
        const std::int64_t cores = os2 ? std::min(maximo, cabem) : usadas != 0 ? usadas : maximo;
        if (cores > maximo)
            return falha(erro, "unsupported BMP variant: palette of " + numero(cores) + " colours on " + numero(bits) +
                                   "-bit pixels");
        if (cores == 0 || cores > cabem)
            return falha(erro, "bad header: palette of " + numero(cores) + " colours in " +
                                   numero(inicio - fimDoCabecalho) + " bytes");
        f.paleta.resize(static_cast<std::size_t>(cores));
        for (std::int64_t i = 0; i < cores; ++i) {
            std::int64_t p = fimDoCabecalho + i * entrada;
            f.paleta[static_cast<std::size_t>(i)] = rgb(em(b, p + 2), em(b, p + 1), em(b, p));
        }
    }
    return true;
}

// The pixels of one decoding, written only when there is an image to fill.
class Destino {
public:
    Destino(const Formato& f, ImagemRgb* imagem) : formato(f), saida(imagem) {
        if (saida == nullptr) return;
        saida->largura = static_cast<int>(f.largura);
        saida->altura = static_cast<int>(f.altura);
        saida->oitoBitsPorCanal = f.bits == 24 || f.bits == 32;
        // What Allegro leaves where run-length data skips: colour index 0.
        saida->pixels.assign(static_cast<std::size_t>(f.largura * f.altura), f.paleta.empty() ? 0 : f.paleta[0]);
    }

    // Row y, counted from the bottom of the image as the file stores it, to
    // be written whole; null when only checking.
    std::uint32_t* linha(std::int64_t y) {
        return saida ? saida->pixels.data() + (formato.altura - 1 - y) * formato.largura : nullptr;
    }

    // Row y counted from the bottom of the image, as the file stores it.
    void poe(std::int64_t x, std::int64_t y, std::uint32_t cor) {
        if (saida) saida->pixels[static_cast<std::size_t>((formato.altura - 1 - y) * formato.largura + x)] = cor;
    }

    // A palette index, refused when the palette has no such colour (Allegro
    // would draw whatever its unread palette entries hold).
    bool poeIndice(std::int64_t x, std::int64_t y, std::uint32_t indice, std::string& erro) {
        if (indice >= formato.paleta.size())
            return falha(erro, "bad pixel data: colour index " + numero(indice) + " outside a palette of " +
                                   numero(formato.paleta.size()) + " colours");
        poe(x, y, formato.paleta[indice]);
        return true;
    }

private:
    const Formato& formato;
    ImagemRgb* saida;
};

// Rows stored whole, bottom row first, each padded to four bytes.
bool decodificaLinhas(const std::vector<std::uint8_t>& b, const Formato& f, Destino& destino, std::string& erro) {
    const std::int64_t linha = (f.largura * f.bits + 31) / 32 * 4;
    const std::int64_t precisa = linha * f.altura;
    const std::int64_t temos = static_cast<std::int64_t>(b.size()) - f.inicioDosPixels;
    if (temos < precisa)
        return falha(erro, "truncated: " + numero(temos) + " bytes of pixel rows, " + numero(precisa) + " needed");
    for (std::int64_t y = 0; y < f.altura; ++y) {
        const std::int64_t p = f.inicioDosPixels + y * linha;
        if (f.bits == 24 || f.bits == 32) {
            // Every byte is a whole channel: a row is copied straight, and a
            // check alone has nothing to look at.
            std::uint32_t* saida = destino.linha(y);
            if (saida == nullptr) continue;
            const std::uint8_t* q = b.data() + p;
            const int passo = f.bits / 8;
            for (std::int64_t x = 0; x < f.largura; ++x, q += passo) saida[x] = rgb(q[2], q[1], q[0]);
            continue;
        }
        for (std::int64_t x = 0; x < f.largura; ++x) {
            switch (f.bits) {
                case 1:
                    if (!destino.poeIndice(x, y, em(b, p + x / 8) >> (7 - x % 8) & 1, erro)) return false;
                    break;
                case 4:
                    if (!destino.poeIndice(x, y, em(b, p + x / 2) >> (x % 2 ? 0 : 4) & 15, erro)) return false;
                    break;
                case 8:
                    if (!destino.poeIndice(x, y, em(b, p + x), erro)) return false;
                    break;
                case 16: {
                    const std::uint32_t v = le16(b, p + 2 * x);
                    destino.poe(x, y,
                                f.verde6 ? rgb(expande5(v >> 11 & 31), expande6(v >> 5 & 63), expande5(v & 31))
                                         : rgb(expande5(v >> 10 & 31), expande5(v >> 5 & 31), expande5(v & 31)));
                    break;
                }
            }
        }
    }
    return true;
}

// Walks run-length codes (RLE8 or RLE4) as Allegro's reader does, refusing
// any code that would write outside the image and a stream that ends before
// its end-of-bitmap mark.
bool decodificaCorridas(const std::vector<std::uint8_t>& b, const Formato& f, Destino& destino, std::string& erro) {
    const bool quatro = f.compressao == RLE4;
    const std::int64_t n = static_cast<std::int64_t>(b.size());
    std::int64_t p = f.inicioDosPixels, x = 0, y = 0;
    auto onde = [&]() { return " at pixel " + numero(x) + " of row " + numero(f.altura - 1 - y); };
    // Some encoders (ImageMagick's among them) also encode the padding that
    // ends each stored row; Allegro's reader would write it over the first
    // pixels of the row below, or past the bitmap's end.
    const std::int64_t comPreenchimento = quatro ? (f.largura + 7) / 8 * 8 : (f.largura + 3) / 4 * 4;
    auto sai = [&](std::int64_t pixels, const std::string& oque) {
        if (x + pixels <= comPreenchimento)
            return falha(erro,
                         "unsupported BMP variant: run-length rows that encode their padding (" + oque + onde() + ")");
        return falha(erro, "bad run-length data: " + oque + onde() + " leaves the image");
    };
    for (;;) {
        if (n - p < 2) return falha(erro, "truncated: run-length data ends without its end-of-bitmap mark");
        const std::uint32_t quantos = em(b, p), valor = em(b, p + 1);
        p += 2;
        if (quantos == 0 && valor == 1) return true;
        if (y == f.altura) return falha(erro, "bad run-length data: codes after the last row");
        if (quantos > 0) {
            if (x + quantos > f.largura) return sai(quantos, "a run of " + numero(quantos) + " pixels");
            for (std::uint32_t i = 0; i < quantos; ++i, ++x) {
                std::uint32_t indice = quatro ? (i % 2 ? valor & 15 : valor >> 4) : valor;
                if (!destino.poeIndice(x, y, indice, erro)) return false;
            }
        } else if (valor == 0) {
            x = 0;
            ++y;
        } else if (valor == 2) {
            if (n - p < 2) return falha(erro, "truncated: run-length data ends without its end-of-bitmap mark");
            const std::int64_t dx = em(b, p), dy = em(b, p + 1);
            p += 2;
            if (x + dx > f.largura || y + dy >= f.altura)
                return falha(erro, "bad run-length data: a move of (" + numero(dx) + ", " + numero(dy) + ")" + onde() +
                                       " leaves the image");
            x += dx;
            y += dy;
        } else {
            // Literal pixels, padded to a 16-bit boundary.
            const std::int64_t bytes = quatro ? (valor + 3) / 4 * 2 : (valor + 1) / 2 * 2;
            if (n - p < bytes) return falha(erro, "truncated: run-length data ends inside a literal run");
            if (x + valor > f.largura) return sai(valor, numero(valor) + " literal pixels");
            for (std::uint32_t i = 0; i < valor; ++i, ++x) {
                std::uint32_t indice = quatro ? (em(b, p + i / 2) >> (i % 2 ? 0 : 4) & 15) : em(b, p + i);
                if (!destino.poeIndice(x, y, indice, erro)) return false;
            }
            p += bytes;
        }
    }
}

// Checks a whole file and, when imagem is given, fills it.
bool decodifica(const std::vector<std::uint8_t>& conteudo, ImagemRgb* imagem, std::string& erro) {
    Formato f;
    if (!leFormato(conteudo, f, erro)) return false;
    Destino destino(f, imagem);
    if (f.compressao == RLE8 || f.compressao == RLE4) return decodificaCorridas(conteudo, f, destino, erro);
    return decodificaLinhas(conteudo, f, destino, erro);
}

}  // namespace

bool leArquivoDeImagem(const std::string& caminho, std::vector<std::uint8_t>& conteudo, std::string& erro) {
    FalhaDeLeitura porQue;
    if (leArquivoRegular(caminho, static_cast<std::size_t>(BYTES_MAXIMOS), ModoDeLeitura::BINARIO, conteudo, porQue))
        return true;
    switch (porQue.tipo) {
        case FalhaDeLeitura::NAO_ABRE:
            return falha(erro, "cannot open: " + porQue.motivo);
        case FalhaDeLeitura::NAO_REGULAR:
            return falha(erro, "not a regular file");
        case FalhaDeLeitura::GRANDE_DEMAIS:
            return falha(erro, porQue.tamanho < 0 ? "file too large: more than " + numero(BYTES_MAXIMOS) + " bytes"
                                                  : "file too large: " + numero(porQue.tamanho) + " bytes");
        default:
            return falha(erro, "cannot read: " + porQue.motivo);
    }
}

bool verificaConteudoBmp(const std::vector<std::uint8_t>& conteudo, std::string& erro) {
    return decodifica(conteudo, nullptr, erro);
}

bool decodificaBmp(const std::vector<std::uint8_t>& conteudo, ImagemRgb& imagem, std::string& erro) {
    ImagemRgb lida;
    if (!decodifica(conteudo, &lida, erro)) return false;
    imagem = std::move(lida);
    return true;
}

bool verificaBmp(const std::string& caminho, std::string& erro) {
    std::vector<std::uint8_t> conteudo;
    return leArquivoDeImagem(caminho, conteudo, erro) && verificaConteudoBmp(conteudo, erro);
}

bool leBmp(const std::string& caminho, ImagemRgb& imagem, std::string& erro) {
    std::vector<std::uint8_t> conteudo;
    return leArquivoDeImagem(caminho, conteudo, erro) && decodificaBmp(conteudo, imagem, erro);
}
