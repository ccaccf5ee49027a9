/* The platform header Allegro's own build would generate from
 * alplatf.h.cmake, written here for the browser: it names the platform,
 * which alconfig.h (with the port's two added lines) turns into
 * alwebcfg.h. Allegro's C code only: there is no assembler in a browser. */
#define ALLEGRO_WEB
#define ALLEGRO_NO_ASM
#define ALLEGRO_USE_C
