#ifndef ICONEDAJANELA_H
#define ICONEDAJANELA_H

// The window's icon, drawn at build time from the same artwork as the
// desktop icons, in the order X11's _NET_WM_ICON takes: for each size its
// width, its height, then its pixels row by row as straight 0xAARRGGBB.
// Empty (size 0) in a build without the artwork.

#include <cstddef>
#include <cstdint>

extern const std::uint32_t ICONE_DA_JANELA[];
extern const std::size_t TAMANHO_DO_ICONE_DA_JANELA;

#endif
