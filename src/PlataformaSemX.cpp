// Plataforma where there are neither quit signals to take (a window or a
// page is closed, not signalled) nor an X display to fetch input from or
// lose: Windows and the browser, beside their own file. There the library
// takes its input on the window's own thread, the window's icon comes from
// the executable or the page, and the allocator's free memory is its own.

#include "Plataforma.h"

void preparaPlataforma() {}

void completaPlataforma() {}

bool janelaAberta() { return true; }

void reenviaSinalDeSaida() {}

void liberaSobras() {}
