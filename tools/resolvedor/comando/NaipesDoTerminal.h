#ifndef NAIPESDOTERMINAL_H
#define NAIPESDOTERMINAL_H

// Whether the terminal the tool writes to can show the suits' signs.

#include "PalavrasDoJogador.h"

// Signs when the locale's character set is UTF-8 (on Windows, when the
// console's output code page is), letters otherwise.
Naipes naipesDoTerminal();

#endif
