/* The browser port's mouse and keyboard drivers. The page's events reach
 * the program while it sleeps (relogio.c), and each one wakes its wait for
 * input: pointer events on the canvas, the position scaled from the
 * canvas's box on the page to the screen's size, go to _handle_mouse_input,
 * so the program's mouse callback fires; keydown and keyup on the window go
 * to _handle_key_press and _handle_key_release, by the key's place on the
 * keyboard (KeyboardEvent.code).
 *
 * A mouse is passed on as it is: its buttons held are held for the program,
 * which may repeat a held click. A finger or a pen is not a button: each
 * contact is one tap, a press of the left button at the place it touched,
 * given to the program at once, held for it until it has looked at the
 * input (its wait, al_web_entrada_vista) and let go at its next sleep,
 * however soon or late the finger lifts. A tap landing while the program is
 * busy with another waits its turn. */

#include <string.h>

#include <emscripten.h>

#include "allegro.h"
#include "allegro/internal/aintern.h"

/* ---- Mouse ---- */

/* The names this file shares with the page are listed in web/contrato.md. */

/* liga_ponteiro:
 *  Listens to the canvas's pointer events. A mouse's hands the position,
 *  as a fraction of the canvas's box on the page, and the buttons held (1 left, 2 right, 4 middle: the
 *  browser's order is Allegro's) to _al_web_ponteiro; a finger's or pen's
 *  touching the canvas hands its place to _al_web_toque, and its moves and
 *  lifting nothing. The right button's menu is kept off the canvas. False
 *  when the page has no canvas.
 */
EM_JS(int, liga_ponteiro, (void), {
   var canvas = Module['canvas'];
   if (!canvas || !canvas.addEventListener) return 0;
   var aoPonteiro = function(e) {
      var r = canvas.getBoundingClientRect();
      e.preventDefault();
      if (r.width <= 0 || r.height <= 0) return;
      var x = (e.clientX - r.left) / r.width;
      var y = (e.clientY - r.top) / r.height;
      if (e.pointerType !== 'mouse') {
         if (e.type === 'pointerdown') Module['__al_web_toque'](x, y);
      } else {
         if (e.type === 'pointerdown' && canvas.setPointerCapture) {
            try { canvas.setPointerCapture(e.pointerId); } catch (erro) {}
         }
         Module['__al_web_ponteiro'](x, y, e.buttons & 7);
      }
      if (Module['acordaEspera']) Module['acordaEspera']();
   };
   var semMenu = function(e) { e.preventDefault(); };
   var tipos = ['pointerdown', 'pointerup', 'pointermove', 'pointercancel'];
   for (var i = 0; i < tipos.length; i++) canvas.addEventListener(tipos[i], aoPonteiro);
   canvas.addEventListener('contextmenu', semMenu);
   Module['desligaPonteiro'] = function() {
      for (var i = 0; i < tipos.length; i++) canvas.removeEventListener(tipos[i], aoPonteiro);
      canvas.removeEventListener('contextmenu', semMenu);
   };
   return 1;
});

EM_JS(void, desliga_ponteiro, (void), {
   if (Module['desligaPonteiro']) Module['desligaPonteiro']();
   Module['desligaPonteiro'] = null;
});

static int mouse_instalado = FALSE;

/* The mouse's buttons as the browser last gave them. */
static int botoes_do_mouse = 0;

/* The tap given to the program (its left button down), whether the
 * program has looked at the input since, and the taps waiting their turn,
 * oldest first. More than a few waiting are not a player's: the rest are
 * dropped. */
#define TOQUES_NA_FILA 8
static int toque_dado = FALSE;
static int toque_visto = FALSE;
static int fila_x[TOQUES_NA_FILA], fila_y[TOQUES_NA_FILA];
static int toques_na_fila = 0;

/* na_tela:
 *  A fraction of the canvas's width (or height) as a column (or row) of the
 *  screen's `lado` pixels, kept on the screen.
 */
static int na_tela(double fracao, int lado)
{
   double p = fracao * lado;
   if (!(p >= 0))
      return 0;
   if (p >= lado)
      return lado - 1;
   return (int)p;
}

/* poe_ponteiro:
 *  The position and the buttons, the left one held while a tap is given,
 *  to Allegro.
 */
static void poe_ponteiro(int x, int y)
{
   _mouse_x = x;
   _mouse_y = y;
   _mouse_b = botoes_do_mouse | (toque_dado ? 1 : 0);
   _handle_mouse_input();
}

/* _al_web_ponteiro:
 *  A mouse's pointer event: the position (fractions of the canvas's box)
 *  and the buttons held.
 */
EMSCRIPTEN_KEEPALIVE void _al_web_ponteiro(double fx, double fy, int botoes)
{
   if (!mouse_instalado || !gfx_driver)
      return;
   botoes_do_mouse = botoes;
   poe_ponteiro(na_tela(fx, gfx_driver->w), na_tela(fy, gfx_driver->h));
}

/* da_toque:
 *  Gives the program a tap at x, y: its left button goes down there.
 */
static void da_toque(int x, int y)
{
   toque_dado = TRUE;
   toque_visto = FALSE;
   poe_ponteiro(x, y);
}

/* _al_web_toque:
 *  A finger or a pen touched the canvas (at fractions fx, fy of its box): a
 *  tap, given now or, while another is still held for the program, once
 *  that one is let go.
 */
EMSCRIPTEN_KEEPALIVE void _al_web_toque(double fx, double fy)
{
   int x, y;

   if (!mouse_instalado || !gfx_driver)
      return;
   x = na_tela(fx, gfx_driver->w);
   y = na_tela(fy, gfx_driver->h);
   if (!toque_dado) {
      da_toque(x, y);
      return;
   }
   if (toques_na_fila < TOQUES_NA_FILA) {
      fila_x[toques_na_fila] = x;
      fila_y[toques_na_fila] = y;
      toques_na_fila++;
   }
}

/* al_web_entrada_vista:
 *  The program looks at the input now (its wait for a click): the tap
 *  given, if any, has been seen.
 */
void al_web_entrada_vista(void)
{
   if (toque_dado)
      toque_visto = TRUE;
}

/* _al_web_solta_toque_visto:
 *  Before each sleep: a tap the program has seen is let go, and the next
 *  one waiting, if any, is given.
 */
void _al_web_solta_toque_visto(void)
{
   int x, y;

   if (!toque_dado || !toque_visto)
      return;
   toque_dado = FALSE;
   poe_ponteiro(_mouse_x, _mouse_y);
   if (toques_na_fila == 0)
      return;
   x = fila_x[0];
   y = fila_y[0];
   toques_na_fila--;
   memmove(fila_x, fila_x + 1, toques_na_fila * sizeof(fila_x[0]));
   memmove(fila_y, fila_y + 1, toques_na_fila * sizeof(fila_y[0]));
   da_toque(x, y);
}

static int web_mouse_init(void)
{
   if (!liga_ponteiro())
      return -1;
   botoes_do_mouse = 0;
   toque_dado = toque_visto = FALSE;
   toques_na_fila = 0;
   mouse_instalado = TRUE;
   /* Three buttons: what a mouse on a desktop browser has. */
   return 3;
}

static void web_mouse_exit(void)
{
   mouse_instalado = FALSE;
   desliga_ponteiro();
}

/* The browser's pointer is the player's: it cannot be moved from here. */
static int web_select_system_cursor(int cursor)
{
   (void)cursor;
   return TRUE;
}

static void web_enable_hardware_cursor(int mode)
{
   (void)mode;
}

MOUSE_DRIVER mouse_web =
{
   MOUSE_WEB,
   empty_string,
   empty_string,
   "Pointer events",
   web_mouse_init,
   web_mouse_exit,
   NULL,                         /* poll */
   NULL,                         /* timer_poll */
   NULL,                         /* position */
   NULL,                         /* set_range */
   NULL,                         /* set_speed */
   NULL,                         /* get_mickeys */
   NULL,                         /* analyse_data */
   web_enable_hardware_cursor,
   web_select_system_cursor
};

/* ---- Keyboard ---- */

/* The keys by their place on the keyboard, as the browser names them. */
static const struct {
   const char *codigo;
   int tecla;
} TECLAS[] = {
   { "KeyA", KEY_A }, { "KeyB", KEY_B }, { "KeyC", KEY_C }, { "KeyD", KEY_D }, { "KeyE", KEY_E },
   { "KeyF", KEY_F }, { "KeyG", KEY_G }, { "KeyH", KEY_H }, { "KeyI", KEY_I }, { "KeyJ", KEY_J },
   { "KeyK", KEY_K }, { "KeyL", KEY_L }, { "KeyM", KEY_M }, { "KeyN", KEY_N }, { "KeyO", KEY_O },
   { "KeyP", KEY_P }, { "KeyQ", KEY_Q }, { "KeyR", KEY_R }, { "KeyS", KEY_S }, { "KeyT", KEY_T },
   { "KeyU", KEY_U }, { "KeyV", KEY_V }, { "KeyW", KEY_W }, { "KeyX", KEY_X }, { "KeyY", KEY_Y },
   { "KeyZ", KEY_Z }, { "Digit0", KEY_0 }, { "Digit1", KEY_1 }, { "Digit2", KEY_2 },
   { "Digit3", KEY_3 }, { "Digit4", KEY_4 }, { "Digit5", KEY_5 }, { "Digit6", KEY_6 },
   { "Digit7", KEY_7 }, { "Digit8", KEY_8 }, { "Digit9", KEY_9 }, { "Numpad0", KEY_0_PAD },
   { "Numpad1", KEY_1_PAD }, { "Numpad2", KEY_2_PAD }, { "Numpad3", KEY_3_PAD },
   { "Numpad4", KEY_4_PAD }, { "Numpad5", KEY_5_PAD }, { "Numpad6", KEY_6_PAD },
   { "Numpad7", KEY_7_PAD }, { "Numpad8", KEY_8_PAD }, { "Numpad9", KEY_9_PAD }, { "F1", KEY_F1 },
   { "F2", KEY_F2 }, { "F3", KEY_F3 }, { "F4", KEY_F4 }, { "F5", KEY_F5 }, { "F6", KEY_F6 },
   { "F7", KEY_F7 }, { "F8", KEY_F8 }, { "F9", KEY_F9 }, { "F10", KEY_F10 }, { "F11", KEY_F11 },
   { "F12", KEY_F12 }, { "Escape", KEY_ESC }, { "Backquote", KEY_TILDE }, { "Minus", KEY_MINUS },
   { "Equal", KEY_EQUALS }, { "Backspace", KEY_BACKSPACE }, { "Tab", KEY_TAB },
   { "BracketLeft", KEY_OPENBRACE }, { "BracketRight", KEY_CLOSEBRACE }, { "Enter", KEY_ENTER },
   { "Semicolon", KEY_COLON }, { "Quote", KEY_QUOTE }, { "Backslash", KEY_BACKSLASH },
   { "IntlBackslash", KEY_BACKSLASH2 }, { "Comma", KEY_COMMA }, { "Period", KEY_STOP },
   { "Slash", KEY_SLASH }, { "Space", KEY_SPACE }, { "Insert", KEY_INSERT }, { "Delete", KEY_DEL },
   { "Home", KEY_HOME }, { "End", KEY_END }, { "PageUp", KEY_PGUP }, { "PageDown", KEY_PGDN },
   { "ArrowLeft", KEY_LEFT }, { "ArrowRight", KEY_RIGHT }, { "ArrowUp", KEY_UP },
   { "ArrowDown", KEY_DOWN }, { "NumpadDivide", KEY_SLASH_PAD },
   { "NumpadMultiply", KEY_ASTERISK }, { "NumpadSubtract", KEY_MINUS_PAD },
   { "NumpadAdd", KEY_PLUS_PAD }, { "NumpadDecimal", KEY_DEL_PAD },
   { "NumpadEnter", KEY_ENTER_PAD }, { "PrintScreen", KEY_PRTSCR }, { "Pause", KEY_PAUSE },
   { "NumpadEqual", KEY_EQUALS_PAD }, { "ShiftLeft", KEY_LSHIFT }, { "ShiftRight", KEY_RSHIFT },
   { "ControlLeft", KEY_LCONTROL }, { "ControlRight", KEY_RCONTROL }, { "AltLeft", KEY_ALT },
   { "AltRight", KEY_ALTGR }, { "MetaLeft", KEY_LWIN }, { "MetaRight", KEY_RWIN },
   { "ContextMenu", KEY_MENU }, { "ScrollLock", KEY_SCRLOCK }, { "NumLock", KEY_NUMLOCK },
   { "CapsLock", KEY_CAPSLOCK },
};

/* tecla_do_codigo:
 *  Allegro's scancode for a KeyboardEvent.code, 0 for a key it lacks.
 */
static int tecla_do_codigo(const char *codigo)
{
   unsigned int i;
   for (i = 0; i < sizeof(TECLAS) / sizeof(TECLAS[0]); i++)
      if (strcmp(TECLAS[i].codigo, codigo) == 0)
         return TECLAS[i].tecla;
   return 0;
}

static int teclado_instalado = FALSE;

/* _al_web_tecla:
 *  A keydown (apertou) or keyup: the key's code and, for a key that types
 *  one character, that character. True when Allegro knows the key, for the
 *  page to keep the browser's own action off it.
 */
EMSCRIPTEN_KEEPALIVE int _al_web_tecla(const char *codigo, int caractere, int apertou)
{
   int tecla;

   if (!teclado_instalado)
      return FALSE;
   tecla = tecla_do_codigo(codigo);
   if (!tecla)
      return FALSE;
   if (apertou)
      _handle_key_press(caractere, tecla);
   else
      _handle_key_release(tecla);
   return TRUE;
}

/* liga_teclado:
 *  Listens to the window's keydown and keyup. A key pressed with Control,
 *  Alt or Meta keeps its browser meaning too (reload, close, ...).
 */
EM_JS(void, liga_teclado, (void), {
   var aoTeclar = function(e) {
      var caractere = e.key && e.key.length === 1 ? e.key.charCodeAt(0) : 0;
      if (e.key === 'Enter') caractere = 13;
      else if (e.key === 'Escape') caractere = 27;
      else if (e.key === 'Backspace') caractere = 8;
      else if (e.key === 'Tab') caractere = 9;
      var codigo = allocateUTF8(e.code || '');
      var conhecida = Module['__al_web_tecla'](codigo, caractere, e.type === 'keydown' ? 1 : 0);
      _free(codigo);
      if (conhecida && !e.ctrlKey && !e.altKey && !e.metaKey) e.preventDefault();
      if (conhecida && Module['acordaEspera']) Module['acordaEspera']();
   };
   window.addEventListener('keydown', aoTeclar);
   window.addEventListener('keyup', aoTeclar);
   Module['desligaTeclado'] = function() {
      window.removeEventListener('keydown', aoTeclar);
      window.removeEventListener('keyup', aoTeclar);
   };
});

EM_JS(void, desliga_teclado, (void), {
   if (Module['desligaTeclado']) Module['desligaTeclado']();
   Module['desligaTeclado'] = null;
});

static int web_keyboard_init(void)
{
   liga_teclado();
   teclado_instalado = TRUE;
   return 0;
}

static void web_keyboard_exit(void)
{
   teclado_instalado = FALSE;
   desliga_teclado();
}

KEYBOARD_DRIVER keyboard_web =
{
   KEYBOARD_WEB,
   empty_string,
   empty_string,
   "Keyboard events",
   TRUE,                         /* autorepeat: the browser repeats a held key */
   web_keyboard_init,
   web_keyboard_exit,
   NULL,                         /* poll */
   NULL,                         /* set_leds */
   NULL,                         /* set_rate */
   NULL,                         /* wait_for_input */
   NULL,                         /* stop_waiting_for_input */
   NULL,                         /* scancode_to_ascii */
   NULL                          /* scancode_to_name */
};
