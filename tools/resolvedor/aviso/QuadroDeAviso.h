#ifndef QUADRODEAVISO_H
#define QUADRODEAVISO_H

// A small X window of its own showing a few lines of text, for a desktop
// with no notification service: closed by Enter, Escape, a click or its
// close button.

#include <string>

// Shows the window titled `titulo` until it is closed; false, with a
// message, when no X display could be opened.
bool mostraQuadro(const std::string& titulo, const std::string& texto, std::string& erro);

#endif
