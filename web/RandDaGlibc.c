/* rand() and srand() for the browser's game, by glibc's algorithm
 * (src/GeradorDaGlibc.c), in place of the browser's C library's: a seed
 * deals the same table in the browser as on Linux (so
 * `paciencia-resolve --semente N` names the browser's deals too), and
 * consecutive seeds (the game seeds with the time) deal as well spread. */

#include <stdlib.h>

#include "GeradorDaGlibc.h"

/* The one generator of the process, as the C library's. */
static GeradorDaGlibc gerador;
static int semeado = 0;

/* srand:
 *  Seeds the process's generator.
 */
void srand(unsigned int semente)
{
   geradorDaGlibcSemeia(&gerador, semente);
   semeado = 1;
}

/* rand:
 *  The next number of the process's generator.
 */
int rand(void)
{
   /* Unseeded, it runs as seeded with 1, as the C standard asks. */
   if (!semeado)
      srand(1);
   return geradorDaGlibcProximo(&gerador);
}
