#ifndef ARQUIVOBMP_H
#define ARQUIVOBMP_H

// The BMP files of the Cartas directory, read without any image library:
// the check the game makes before it hands a file to Allegro's reader
// (which trusts every header field and every run-length code), and a
// reader of the same files into plain pixels for tools.

#include <cstdint>
#include <string>
#include <vector>

// 0xRRGGBB pixels, row-major from the top row.
struct ImagemRgb {
    int largura = 0;
    int altura = 0;
    std::vector<std::uint32_t> pixels;
    // The file held 8-bit channels (24- or 32-bit pixels): these are then
    // exactly the colours Allegro's reader makes of it too.
    bool oitoBitsPorCanal = false;
};

// True when the file is a regular file holding a BMP variant that the loader
// draws correctly and safely; otherwise false with erro saying what is
// wrong, e.g. "not a regular file", "not a BMP file", "truncated",
// "unsupported BMP variant: ...", "image too large: W x H".
bool verificaBmp(const std::string& caminho, std::string& erro);

// Reads a file that verificaBmp accepts into pixels (false with erro
// otherwise). Colours are the file's own: palette entries at 8 bits a
// channel, 5- and 6-bit channels widened by repeating their top bits, and
// colour index 0 where run-length data skips pixels, as Allegro leaves them.
// (Allegro itself keeps palette entries at 6 bits a channel, so the two
// readers differ on palette colours that 6 bits cannot hold.)
bool leBmp(const std::string& caminho, ImagemRgb& imagem, std::string& erro);

// The whole of a regular file, opened without blocking (a FIFO or a device
// named like an image never stalls the caller) and no longer than a BMP this
// module accepts can need. False with erro otherwise.
bool leArquivoDeImagem(const std::string& caminho, std::vector<std::uint8_t>& conteudo, std::string& erro);

// verificaBmp and leBmp on the bytes of a file already read.
bool verificaConteudoBmp(const std::vector<std::uint8_t>& conteudo, std::string& erro);
bool decodificaBmp(const std::vector<std::uint8_t>& conteudo, ImagemRgb& imagem, std::string& erro);

#endif
