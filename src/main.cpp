// The program's entry: start, play one game, shut down.

#include <allegro.h>

#include "InterfaceGrafica.h"
#include "Plataforma.h"

// Starts the library, plays one game, shuts the library down. A failure to
// start or to set up the table has already been reported; it exits 1. A game
// ended by a signal ends, once shut down, by that signal.
int main() {
    if (!start()) return 1;
    bool jogou = loop();
    end();
    reenviaSinalDeSaida();
    return jogou ? 0 : 1;
}
END_OF_MAIN()
