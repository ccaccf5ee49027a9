#ifndef BANNERNATELA_H
#define BANNERNATELA_H

// Whether a picture of the won table shows the banner exactly as its file
// holds it, at (126, 235).

#include <allegro.h>

#include <cstdio>
#include <string>

#include "ServidorX.h"

// Empty when every one of the banner's 448 x 230 pixels is on the picture;
// else the first that is not, or that the file could not be read.
inline std::string diferencaDoBanner(const Tela& t, const char* arquivo) {
    BITMAP* banner = load_bmp(arquivo, nullptr);
    if (banner == nullptr) return std::string("cannot load ") + arquivo;
    std::string diferenca;
    for (int y = 0; y < 230 && diferenca.empty(); ++y)
        for (int x = 0; x < 448 && diferenca.empty(); ++x) {
            const int p = getpixel(banner, x, y);
            const uint32_t esperada = rgb(getr(p), getg(p), getb(p)), achada = t.em(126 + x, 235 + y);
            if (achada != esperada) {
                char texto[96];
                std::snprintf(texto, sizeof texto, "pixel %d,%d of the banner is %06X, the file's %06X", x, y, achada,
                              esperada);
                diferenca = texto;
            }
        }
    destroy_bitmap(banner);
    return diferenca;
}

#endif
