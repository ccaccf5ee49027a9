#ifndef JANELA_H
#define JANELA_H

// The position shown in the running game's window, for hints.

#include <string>

#include "Resolvedor.h"

// Reads the game's window on the X display named by DISPLAY and recognises
// every card in it against the images of a Cartas directory (`cartas`, or
// when empty ./Cartas, then the installed ones). False, with a message, when
// there is no display or no game window, when a slot shows no known card,
// or when the game is already won.
bool posicaoDaJanela(const std::string& cartas, Posicao& posicao, std::string& erro);

#endif
