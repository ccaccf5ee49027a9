/* The browser port's timer, with no thread of its own: the page runs the
 * program on its one thread, and the program waits only in rest() and in
 * al_web_espera_entrada. There the port shows what changed on the screen,
 * gives the thread back to the browser (emscripten_sleep or a sleep of its
 * own, which need the program linked with -sASYNCIFY), so the page's
 * events come in, for the time asked or until the next input event, and
 * then moves Allegro's timer queue on by the time that really went by: the
 * timer callbacks (the mouse pointer's among them) run there.
 *
 * The program is linked so that only functions reaching the sleep by
 * direct calls can sleep (-sASYNCIFY_IGNORE_INDIRECT): Allegro's
 * rest_callback calls _al_web_rest directly, and nothing called through
 * a pointer here (a rest callback, a timer callback) may call rest(). */

#include <emscripten.h>

#include "allegro.h"
#include "allegro/internal/aintern.h"

/* When the queue was last moved on, in the browser's milliseconds. */
static double ultimo_avanco = 0;

/* avanca_fila:
 *  Runs the timer callbacks that fell due since the last call.
 */
static void avanca_fila(void)
{
   double agora = emscripten_get_now();
   double passou = agora - ultimo_avanco;

   /* MSEC_TO_TIMER would overflow past about 30 minutes: a long sleep (a
    * page in the background) counts as that much. */
   if (passou > 1000000.0)
      passou = 1000000.0;
   if (passou >= 1.0) {
      long tiques = (long)(passou * (TIMERS_PER_SECOND / 1000.0));
      ultimo_avanco = agora;
      _handle_timer_tick(tiques);
   }
}

/* espera:
 *  Shows the screen and sleeps ms milliseconds (0: only lets the page's
 *  events in), then moves the queue on. A tap the program has seen is let
 *  go first (entrada.c).
 */
static void espera(unsigned int ms)
{
   _al_web_solta_toque_visto();
   _al_web_mostra_tela();
   emscripten_sleep(ms);
   avanca_fila();
}

/* dorme_ate_entrada:
 *  Gives the thread back to the browser until the page's next input event
 *  (the input drivers call Module.acordaEspera after each). The wait is
 *  woken as emscripten_sleep wakes its own, from a timer through the
 *  runtime's callback wrapper: once the program has returned from main
 *  there, the wrapper ends the runtime (Module.onExit). Woken from a
 *  promise, main's return would reach no one and the page would never
 *  learn that the game ended. Its name is in the link's ASYNCIFY_IMPORTS.
 */
EM_JS(void, dorme_ate_entrada, (void), {
   Asyncify.handleSleep(function(acorda) {
      Module['acordaEspera'] = function() {
         Module['acordaEspera'] = null;
         safeSetTimeout(acorda, 0);
      };
   });
});

/* al_web_espera_entrada:
 *  A program's wait for input, between two of its looks at it: shows the
 *  screen and sleeps until the page's next input event, however long, so
 *  a page left waiting costs nothing; then moves the queue on by the time
 *  that went by.
 */
void al_web_espera_entrada(void)
{
   _al_web_solta_toque_visto();
   _al_web_mostra_tela();
   dorme_ate_entrada();
   avanca_fila();
   al_web_entrada_vista();
}

/* _al_web_rest:
 *  rest() and rest_callback(): with a callback, it is called about every
 *  millisecond until the time is up, as Allegro's own rest does; rest(0)
 *  only lets the page's events in.
 */
void _al_web_rest(unsigned int tempo, void (*callback)(void))
{
   double fim = emscripten_get_now() + tempo;

   if (!callback || tempo == 0) {
      espera(tempo);
      return;
   }
   do {
      callback();
      espera(1);
   } while (emscripten_get_now() < fim);
}

/* _al_web_cede:
 *  The system driver's yield, which Allegro calls through a pointer: the
 *  page's events wait for the next rest().
 */
void _al_web_cede(void)
{
}

static int web_timer_init(void)
{
   ultimo_avanco = emscripten_get_now();
   return 0;
}

static void web_timer_exit(void)
{
}

TIMER_DRIVER timer_web =
{
   TIMER_WEB,
   empty_string,
   empty_string,
   "Sleep in rest()",
   web_timer_init,
   web_timer_exit,
   NULL,                         /* install_int: Allegro's queue */
   NULL,                         /* remove_int */
   NULL,                         /* install_param_int */
   NULL,                         /* remove_param_int */
   NULL,                         /* can_simulate_retrace */
   NULL,                         /* simulate_retrace */
   _al_web_rest
};
