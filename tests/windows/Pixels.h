#ifndef PIXELS_H
#define PIXELS_H

// Icon pixels compared as cairo holds them: ARGB with the colour
// premultiplied by alpha, rounded as cairo's PNG reader rounds it.

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

inline std::uint32_t premultiplica(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    auto multiplica = [a](std::uint32_t c) {
        std::uint32_t t = a * c + 0x80;
        return (t + (t >> 8)) >> 8;
    };
    return a << 24 | multiplica(r) << 16 | multiplica(g) << 8 | multiplica(b);
}

// The pixels of a cairo image, row by row; empty when it failed.
inline std::vector<std::uint32_t> pixelsDe(cairo_surface_t* s) {
    std::vector<std::uint32_t> p;
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) return p;
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int passo = cairo_image_surface_get_stride(s);
    const unsigned char* d = cairo_image_surface_get_data(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t v;
            std::memcpy(&v, d + y * passo + 4 * x, 4);
            p.push_back(v);
        }
    return p;
}

// The Linux icon theme's PNG of one size (from the host build), as above.
inline std::vector<std::uint32_t> pixelsDoPng(int lado) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(
        (std::string(ICONES_HOSPEDEIROS) + "/paciencia-" + std::to_string(lado) + ".png").c_str());
    std::vector<std::uint32_t> p = pixelsDe(s);
    cairo_surface_destroy(s);
    return p;
}

#endif
