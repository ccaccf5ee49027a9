/* What Allegro needs to know of the browser as a platform: the C library
 * emscripten gives (musl, POSIX files, no threads), the byte order, and the
 * header that declares the port's drivers. */
#ifndef ALWEBCFG_H
#define ALWEBCFG_H

#ifndef SCAN_DEPEND
#include <fcntl.h>
#include <unistd.h>
#endif

#define ALLEGRO_PLATFORM_STR "Web"

/* The page calls main itself: no wrapper around it. */
#define ALLEGRO_NO_MAGIC_MAIN
#undef END_OF_MAIN
#define END_OF_MAIN()

#define ALLEGRO_HAVE_DIRENT_H 1
#define ALLEGRO_HAVE_INTTYPES_H 1
#define ALLEGRO_HAVE_STDINT_H 1
#define ALLEGRO_HAVE_SYS_TIME_H 1
#define ALLEGRO_HAVE_SYS_STAT_H 1
#define ALLEGRO_HAVE_MEMCMP 1

/* musl has neither of these. */
#define ALLEGRO_NO_STRICMP
#define ALLEGRO_NO_STRLWR
#define ALLEGRO_NO_STRUPR

/* The colour depths built: the canvas's 32 bits, and 24 for memory
 * bitmaps and image files of that depth. Bitmaps of 8, 15 or 16 bits
 * (and image files with a palette) cannot be made in the browser: their
 * drawing code is left out, which keeps the page's download small. */
#undef ALLEGRO_COLOR8
#undef ALLEGRO_COLOR16

/* WebAssembly is little-endian. No ALLEGRO_MULTITHREADED: the page has one
 * thread, and everything that would run in another runs in rest(). */
#define ALLEGRO_LITTLE_ENDIAN

#define ALLEGRO_EXTRA_HEADER "allegro/platform/alweb.h"

#endif
