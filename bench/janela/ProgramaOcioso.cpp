// The floor for the waiting game's CPU use: Allegro started as the game
// starts it, the same window opened, and then nothing but sleep until
// Escape or the close button.

#include <allegro.h>

#include <atomic>

namespace {
std::atomic<int> fechou{0};
void aoFechar() { fechou.store(1); }
}  // namespace

int main() {
    if (allegro_init() != 0 || install_keyboard() != 0 || install_mouse() < 0 || install_timer() != 0) return 1;
    set_color_depth(32);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, 700, 700, 0, 0) != 0) return 1;
    set_window_title("ocioso");
    set_close_button_callback(aoFechar);
    enable_hardware_cursor();
    show_mouse(screen);
    clear_to_color(screen, makecol(0, 185, 100));
    while (!key[KEY_ESC] && !fechou.load()) rest(1000);
    allegro_exit();
    return 0;
}
END_OF_MAIN()
