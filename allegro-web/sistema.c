/* The browser port's system driver and the eight driver lists Allegro
 * chooses from. The page is one window of fixed depth (32 bits), with no
 * console, no threads (so no mutexes: nothing runs beside the program)
 * and no close button of its own. It has no sound and no joystick here:
 * their lists are empty, and installing either fails. */

#include <stdio.h>

#include <emscripten.h>

#include "allegro.h"
#include "allegro/internal/aintern.h"

void _al_web_cede(void);

/* web_sys_init:
 *  Bitmaps are made at 32 bits until the program says otherwise: Allegro's
 *  default of 8 is not built here (install_mouse makes its pointers at the
 *  depth of the moment).
 */
static int web_sys_init(void)
{
   os_type = OSTYPE_UNKNOWN;
   set_color_depth(32);
   return 0;
}

static void web_sys_exit(void)
{
}

static void web_get_executable_name(char *output, int size)
{
   do_uconvert("/paciencia", U_ASCII, output, U_CURRENT, size);
}

/* web_message:
 *  allegro_message: on the browser's console, as standard error.
 */
static void web_message(AL_CONST char *msg)
{
   char texto[4096];
   fputs(uconvert(msg, U_CURRENT, texto, U_UTF8, sizeof(texto)), stderr);
   fflush(stderr);
}

/* web_set_window_title:
 *  The page's title is the page's: the program's is left out of it.
 */
static void web_set_window_title(AL_CONST char *name)
{
   (void)name;
}

/* web_set_close_button_callback:
 *  Accepted and never called: closing the tab ends the page, and the
 *  program with it.
 */
static int web_set_close_button_callback(void (*proc)(void))
{
   (void)proc;
   return 0;
}

static int web_desktop_color_depth(void)
{
   return 32;
}

/* web_get_desktop_resolution:
 *  The screen a program may ask for: the canvas's size.
 */
static int web_get_desktop_resolution(int *width, int *height)
{
   *width = ALLEGRO_WEB_LARGURA;
   *height = ALLEGRO_WEB_ALTURA;
   return 0;
}

static void web_get_gfx_safe_mode(int *driver, struct GFX_MODE *mode)
{
   *driver = GFX_WEB;
   mode->width = ALLEGRO_WEB_LARGURA;
   mode->height = ALLEGRO_WEB_ALTURA;
   mode->bpp = 32;
}

SYSTEM_DRIVER system_web =
{
   SYSTEM_WEB,
   empty_string,
   empty_string,
   "Web browser",
   web_sys_init,
   web_sys_exit,
   web_get_executable_name,
   NULL,                         /* find_resource */
   web_set_window_title,
   web_set_close_button_callback,
   web_message,
   NULL,                         /* assert */
   NULL,                         /* save_console_state */
   NULL,                         /* restore_console_state */
   NULL,                         /* create_bitmap */
   NULL,                         /* created_bitmap */
   NULL,                         /* create_sub_bitmap */
   NULL,                         /* created_sub_bitmap */
   NULL,                         /* destroy_bitmap */
   NULL,                         /* read_hardware_palette */
   NULL,                         /* set_palette_range */
   NULL,                         /* get_vtable */
   NULL,                         /* set_display_switch_mode */
   NULL,                         /* display_switch_lock */
   web_desktop_color_depth,
   web_get_desktop_resolution,
   web_get_gfx_safe_mode,
   _al_web_cede,                 /* yield_timeslice */
   NULL,                         /* create_mutex */
   NULL,                         /* destroy_mutex */
   NULL,                         /* lock_mutex */
   NULL,                         /* unlock_mutex */
   NULL,                         /* gfx_drivers: the list below */
   NULL,                         /* digi_drivers */
   NULL,                         /* midi_drivers */
   NULL,                         /* keyboard_drivers */
   NULL,                         /* mouse_drivers */
   NULL,                         /* joystick_drivers */
   NULL                          /* timer_drivers */
};

_DRIVER_INFO _system_driver_list[] =
{
   { SYSTEM_WEB,   &system_web,   TRUE  },
   { SYSTEM_NONE,  &system_none,  FALSE },
   { 0,            NULL,          0     }
};

_DRIVER_INFO _gfx_driver_list[] =
{
   { GFX_WEB,      &gfx_web,      TRUE  },
   { 0,            NULL,          0     }
};

_DRIVER_INFO _keyboard_driver_list[] =
{
   { KEYBOARD_WEB, &keyboard_web, TRUE  },
   { 0,            NULL,          0     }
};

_DRIVER_INFO _mouse_driver_list[] =
{
   { MOUSE_WEB,    &mouse_web,    TRUE  },
   { 0,            NULL,          0     }
};

_DRIVER_INFO _timer_driver_list[] =
{
   { TIMER_WEB,    &timer_web,    TRUE  },
   { 0,            NULL,          0     }
};

/* No sound and no joystick in the browser here. */
_DRIVER_INFO _digi_driver_list[] =
{
   { 0,            NULL,          0     }
};

_DRIVER_INFO _midi_driver_list[] =
{
   { 0,            NULL,          0     }
};

_DRIVER_INFO _joystick_driver_list[] =
{
   { JOY_TYPE_NONE, &joystick_none, TRUE },
   { 0,            NULL,          0     }
};
