/* glibc's rand() generator on a state the caller holds (GeradorDaGlibc.h).
 *
 * The generator, as glibc documents and publishes it: the state is 34
 * words, r[0] = seed (1 for a seed of 0), r[i] = 16807 * r[i-1] mod
 * (2^31 - 1) for i = 1..30, r[i] = r[i-31] for i = 31..33; from then on
 * r[i] = r[i-31] + r[i-3] (mod 2^32), the first 310 of those are thrown
 * away, and each result is r[i] >> 1 (0 to RAND_MAX = 2^31 - 1). */

#include "GeradorDaGlibc.h"

enum { GRAU = 34, ATRASO_LONGO = 31, ATRASO_CURTO = 3, DESCARTADOS = 310 };

/* proximaPalavra:
 *  The next word of the sequence, kept as the newest.
 */
static uint32_t proximaPalavra(GeradorDaGlibc* gerador)
{
   int nova = (gerador->posicao + 1) % GRAU;
   uint32_t palavra = gerador->palavras[(nova + GRAU - ATRASO_LONGO) % GRAU] +
                      gerador->palavras[(nova + GRAU - ATRASO_CURTO) % GRAU];
   gerador->palavras[nova] = palavra;
   gerador->posicao = nova;
   return palavra;
}

/* geradorDaGlibcSemeia:
 *  The table of the seed, stirred as glibc's srand() leaves it.
 */
void geradorDaGlibcSemeia(GeradorDaGlibc* gerador, unsigned int semente)
{
   /* The seed's words are made in signed 32 bits, so seeds from 2^31 up
    * are negative, as in glibc. */
   int32_t r = (int32_t)(semente == 0 ? 1 : semente);
   int i;

   gerador->palavras[0] = (uint32_t)r;
   for (i = 1; i < ATRASO_LONGO; i++) {
      /* 16807 * r mod (2^31 - 1), in 32 bits (Schrage's way, as glibc). */
      int32_t alto = r / 127773;
      int32_t baixo = r % 127773;
      r = 16807 * baixo - 2836 * alto;
      if (r < 0)
         r += 2147483647;
      gerador->palavras[i] = (uint32_t)r;
   }
   for (i = ATRASO_LONGO; i < GRAU; i++)
      gerador->palavras[i] = gerador->palavras[i - ATRASO_LONGO];
   gerador->posicao = GRAU - 1;
   for (i = 0; i < DESCARTADOS; i++)
      proximaPalavra(gerador);
}

/* geradorDaGlibcProximo:
 *  The next word, less its lowest bit, as glibc's rand() gives it.
 */
int geradorDaGlibcProximo(GeradorDaGlibc* gerador)
{
   return (int)(proximaPalavra(gerador) >> 1);
}
