// The bare page: Allegro's port for the browser, started as the game starts
// it, the same 700 x 700 canvas filled once with the table's colour, then
// the same wait for input the game's wait for a click makes in a browser,
// forever. What the game's page costs beyond this is the game's own.

#include <allegro.h>

#include "Leiaute.h"

int main() {
    if (allegro_init() != 0 || install_keyboard() != 0 || install_mouse() < 0 || install_timer() != 0) return 1;
    set_color_depth(32);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, LARGURA_JANELA, ALTURA_JANELA, 0, 0) != 0) return 1;
    clear_to_color(screen, makecol(RGB_MESA.r, RGB_MESA.g, RGB_MESA.b));
    for (;;) al_web_espera_entrada();
}
