// The suits' signs or letters, from the console's code page (Windows).

// Windows' own BITMAP is renamed out of the way of Allegro's.
#define WIN32_LEAN_AND_MEAN
#define BITMAP BITMAP_DO_WINDOWS
#include <windows.h>
#undef BITMAP

#include "NaipesDoTerminal.h"

Naipes naipesDoTerminal() { return GetConsoleOutputCP() == CP_UTF8 ? Naipes::SINAIS : Naipes::LETRAS; }
