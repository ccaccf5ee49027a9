/* rand() and srand() for the browser's game, by glibc's algorithm (its
 * default TYPE_3 additive feedback generator), in place of the browser's C
 * library's: a seed deals the same table in the browser as on Linux (so
 * `paciencia-resolve --semente N` names the browser's deals too), and
 * consecutive seeds (the game seeds with the time) deal as well spread.
 *
 * The generator, as glibc documents and publishes it: the state is 34
 * words, r[0] = seed (1 for a seed of 0), r[i] = 16807 * r[i-1] mod
 * (2^31 - 1) for i = 1..30, r[i] = r[i-31] for i = 31..33; from then on
 * r[i] = r[i-31] + r[i-3] (mod 2^32), the first 310 of those are thrown
 * away, and each result is r[i] >> 1 (0 to RAND_MAX = 2^31 - 1). */

#include <stdint.h>
#include <stdlib.h>

enum { GRAU = 34, ATRASO_LONGO = 31, ATRASO_CURTO = 3, DESCARTADOS = 310 };

/* The last GRAU words, the newest at `posicao`. */
static uint32_t estado[GRAU];
static int posicao = 0;
static int semeado = 0;

/* proximo:
 *  The next word of the sequence, kept as the newest.
 */
static uint32_t proximo(void)
{
   int nova = (posicao + 1) % GRAU;
   uint32_t palavra = estado[(nova + GRAU - ATRASO_LONGO) % GRAU] + estado[(nova + GRAU - ATRASO_CURTO) % GRAU];
   estado[nova] = palavra;
   posicao = nova;
   return palavra;
}

void srand(unsigned int semente)
{
   int32_t r = (int32_t)(semente == 0 ? 1 : semente);
   int i;

   estado[0] = (uint32_t)r;
   for (i = 1; i < ATRASO_LONGO; i++) {
      /* 16807 * r mod (2^31 - 1), in 32 bits (Schrage's way, as glibc). */
      int32_t alto = r / 127773;
      int32_t baixo = r % 127773;
      r = 16807 * baixo - 2836 * alto;
      if (r < 0)
         r += 2147483647;
      estado[i] = (uint32_t)r;
   }
   for (i = ATRASO_LONGO; i < GRAU; i++)
      estado[i] = estado[i - ATRASO_LONGO];
   posicao = GRAU - 1;
   for (i = 0; i < DESCARTADOS; i++)
      proximo();
   semeado = 1;
}

int rand(void)
{
   /* Unseeded, it runs as seeded with 1, as the C standard asks. */
   if (!semeado)
      srand(1);
   return (int)(proximo() >> 1);
}
