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

/* The port's own functions, which C++ programs call too. */
#ifdef __cplusplus
extern "C" {
#endif

/* A program's wait for input, between two of its looks at the input: shows
 * the screen and sleeps until the page's next input event (a pointer's or a
 * key's), with no time limit: nothing but input changes what a wait for a
 * click looks at. Timer callbacks that fell due meanwhile run as it
 * returns. */
AL_FUNC(void, al_web_espera_entrada, (void));

/* The program is about to look at the input (its wait for a click begins):
 * a finger's tap given to it has then been seen, and is let go at the next
 * sleep (entrada.c). al_web_espera_entrada counts as a look as it returns. */
AL_FUNC(void, al_web_entrada_vista, (void));

/* Before each sleep: lets go of a tap the program has seen and gives it the
 * next one waiting. */
AL_FUNC(void, _al_web_solta_toque_visto, (void));

#ifdef __cplusplus
}
#endif

#endif
