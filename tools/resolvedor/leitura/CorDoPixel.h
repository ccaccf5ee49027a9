#ifndef CORDOPIXEL_H
#define CORDOPIXEL_H

// A pixel of a true-colour X image (any depth) as 0xRRGGBB: the one
// conversion both the hint tool and the window tests read screens with.

#include <cstdint>

// Each channel is scaled from its mask's bit width to 0-255, rounded to the
// nearest step; a zero mask gives 0.
inline std::uint32_t rgbDoPixel(unsigned long pixel, unsigned long mascaraVermelho, unsigned long mascaraVerde,
                                unsigned long mascaraAzul) {
    auto canal = [pixel](unsigned long mascara) -> std::uint32_t {
        if (!mascara) return 0;
        int desloca = 0;
        while (!((mascara >> desloca) & 1)) ++desloca;
        const unsigned long maximo = mascara >> desloca;
        return static_cast<std::uint32_t>((((pixel & mascara) >> desloca) * 255 + maximo / 2) / maximo);
    };
    return canal(mascaraVermelho) << 16 | canal(mascaraVerde) << 8 | canal(mascaraAzul);
}

#endif
