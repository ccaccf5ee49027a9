#ifndef AVISO_H
#define AVISO_H

// Shows a hint's words beside the game, a file per system: a message box
// on Windows; on Linux a desktop notification, or a small window of its own
// when no notification service answers.

#include <string>

// Shows `texto` under `titulo`; `dada` when it is a hint (not why there is
// none). Returns once the words were handed over (the message box closed).
void mostraAviso(const std::string& titulo, const std::string& texto, bool dada);

#endif
