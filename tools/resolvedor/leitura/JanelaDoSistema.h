#ifndef JANELADOSISTEMA_H
#define JANELADOSISTEMA_H

// The game's window on this system's desktop (X11 or Windows), a file per
// system: found by its title, class and size, and its table pictured.

#include <memory>
#include <string>

#include "ArquivoBmp.h"

// The title the game's window has on every system: the executable's name.
inline const char* const NOME_DA_JANELA = "paciencia";

class JanelaDoSistema {
public:
    virtual ~JanelaDoSistema() = default;
    // The window's 700 x 700 client area as 0xRRGGBB pixels; false with a
    // message when it cannot be read.
    virtual bool fotografa(ImagemRgb& tela, std::string& erro) = 0;
};

// The one game window shown on the desktop, not minimised nor covered by
// another; null, with a message naming what was found instead (no desktop,
// no game window, more than one, minimised, hidden, covered and by what).
std::unique_ptr<JanelaDoSistema> achaJanelaDoJogo(std::string& erro);

#endif
