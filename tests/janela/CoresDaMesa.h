#ifndef CORESDAMESA_H
#define CORESDAMESA_H

// The colours the game's picture is read by, and where its columns stand,
// for the tests that look at the real window (the Linux game and the
// Windows one under Wine alike).

#include <cstdint>

#include "ServidorX.h"

const uint32_t MESA = rgb(0, 185, 100);
const uint32_t AMARELO = rgb(255, 255, 0);
const uint32_t VERDE = rgb(0, 255, 0);
const uint32_t AZUL = rgb(0, 0, 255);
const uint32_t BRANCO = rgb(255, 255, 255);
const uint32_t CINZA = rgb(100, 100, 100);

// The left edge of column i.
inline int xColuna(int i) { return 25 + 81 * i; }

#endif
