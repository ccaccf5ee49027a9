#ifndef BMPNOALLEGRO_H
#define BMPNOALLEGRO_H

// Hands Allegro a BMP file that ArquivoBmp has already read and checked:
// its bytes to Allegro's reader, so the reader never opens the path again,
// or the pixels ArquivoBmp decoded, straight into a bitmap.

#include <cstdint>
#include <vector>

#include "ArquivoBmp.h"

struct BITMAP;

// Allegro's BMP reader over `bytes`; null when it cannot make an image.
BITMAP* carregaBmpDaMemoria(const std::vector<std::uint8_t>& bytes);

// A 32-bit bitmap of the pixels; null when Allegro has no memory for it.
BITMAP* bitmapDosPixels(const ImagemRgb& imagem);

#endif
