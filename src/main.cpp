#include <allegro.h>

#include "InterfaceGrafica.h"

// Starts the library, plays one game, shuts the library down. A failure to
// start or to set up the table has already been reported; it exits 1.
int main() {
    if (!start()) return 1;
    bool jogou = loop();
    end();
    return jogou ? 0 : 1;
}
END_OF_MAIN()
