/* The browser port's drivers, one of each kind Allegro asks for. The page
 * has no sound and no joystick here: their lists hold no driver, and
 * install_sound and install_joystick fail saying so. */
#ifndef ALWEB_H
#define ALWEB_H

#ifndef ALLEGRO_WEB
#error bad include
#endif

#define SYSTEM_WEB AL_ID('W', 'E', 'B', 'S')
#define GFX_WEB AL_ID('W', 'E', 'B', 'G')
#define KEYBOARD_WEB AL_ID('W', 'E', 'B', 'K')
#define MOUSE_WEB AL_ID('W', 'E', 'B', 'M')
#define TIMER_WEB AL_ID('W', 'E', 'B', 'T')

AL_VAR(SYSTEM_DRIVER, system_web);
AL_VAR(GFX_DRIVER, gfx_web);
AL_VAR(KEYBOARD_DRIVER, keyboard_web);
AL_VAR(MOUSE_DRIVER, mouse_web);
AL_VAR(TIMER_DRIVER, timer_web);

/* The canvas's side: the screen is this size and no other. */
#define ALLEGRO_WEB_LARGURA 700
#define ALLEGRO_WEB_ALTURA 700

/* Copies what changed on the screen since the last call to the canvas
 * (the timer's rest calls it before each wait). */
AL_FUNC(void, _al_web_mostra_tela, (void));

/* rest() and rest_callback(), which Allegro's rest_callback calls directly
 * (descanso-direto.patch): the sleep is then reached by direct calls only,
 * as the program is built to need (relogio.c). */
AL_FUNC(void, _al_web_rest, (unsigned int tempo, AL_METHOD(void, callback, (void))));

#endif
