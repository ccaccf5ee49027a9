#ifndef BMPNOALLEGRO_H
#define BMPNOALLEGRO_H

// Hands Allegro's BMP reader the bytes of a file that ArquivoBmp has
// already read and checked, so the reader never opens the path again.

#include <cstdint>
#include <vector>

struct BITMAP;

// Allegro's BMP reader over `bytes`; null when it cannot make an image.
BITMAP* carregaBmpDaMemoria(const std::vector<std::uint8_t>& bytes);

#endif
