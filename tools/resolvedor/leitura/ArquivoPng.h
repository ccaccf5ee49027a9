#ifndef ARQUIVOPNG_H
#define ARQUIVOPNG_H

// A picture of the game's window from a PNG file, as browsers and
// screenshot tools save it, read as hostile input: the file is bounded in
// size, the picture must be the window's size before any pixel is decoded,
// and every libpng complaint becomes a message.

#include <cstddef>
#include <string>

#include "ArquivoBmp.h"

// The most bytes a picture file may hold: a 700 x 700 picture is far less
// even uncompressed.
const std::size_t LIMITE_DO_PNG = 8u << 20;

// Reads a regular PNG file of `largura` x `altura` pixels into 8-bit RGB
// (palette, grey, 16-bit, interlaced and alpha variants converted). False
// with a message for anything else: not a regular file, too large, not a
// PNG, another size, truncated or damaged.
bool lePng(const std::string& caminho, int largura, int altura, ImagemRgb& imagem, std::string& erro);

#endif
