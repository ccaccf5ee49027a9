#ifndef ARTE_IMAGEM_H
#define ARTE_IMAGEM_H

// Writing cairo surfaces out as the files the game and the desktop read:
// BMP for Allegro, PNG for the icon theme, ICO for Windows.

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

// Writes an opaque image surface as an uncompressed 24-bit bottom-up BMP,
// the plainest form every BMP reader (Allegro's load_bmp among them) takes.
// On failure *erro says why and the result is false.
bool gravaBmp(cairo_surface_t* superficie, const std::string& caminho, std::string* erro);

// The PNG encoding of a surface, in memory. Empty when cairo fails.
std::vector<std::uint8_t> pngEmMemoria(cairo_surface_t* superficie);

// Writes a PNG file. On failure *erro says why and the result is false.
bool gravaPng(cairo_surface_t* superficie, const std::string& caminho, std::string* erro);

// Writes one .ico holding every given square ARGB surface: 256 px and larger
// as PNG entries, smaller ones as 32-bit DIBs with an AND mask, which every
// Windows version reads.
bool gravaIco(const std::vector<cairo_surface_t*>& superficies, const std::string& caminho, std::string* erro);

// Writes a C++ source defining the window icon the game hands to X11 as
// _NET_WM_ICON: for each given square ARGB surface its width, its height and
// its pixels row by row as straight (not premultiplied) 0xAARRGGBB, under
// the names IconeDaJanela.h declares.
bool gravaIconeDaJanela(const std::vector<cairo_surface_t*>& superficies, const std::string& caminho,
                        std::string* erro);

#endif
