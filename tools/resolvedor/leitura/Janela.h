#ifndef JANELA_H
#define JANELA_H

// The position shown in the running game's window, for hints.

#include <string>

#include "Escolha.h"
#include "Resolvedor.h"

// Reads the game's window on the desktop (on X11 the display named by
// DISPLAY; on Windows the user's own) and recognises every card in it
// against the images of a Cartas directory (`cartas`, or when empty
// ./Cartas, then the installed ones), and the cards chosen on it. The
// game's window is the one named "paciencia", of the game's class, and
// 700 x 700. A picture taken while the game is busy is taken again for up to
// two seconds. False, with a message, when there is no display, no game
// window or more than one, when it is minimised, unmapped or covered, when
// the game stays busy, when a slot shows no known card, or when the game is
// already won.
bool posicaoDaJanela(const std::string& cartas, Posicao& posicao, Escolha& escolha, std::string& erro);

#endif
