/* glibc's rand() generator (its default TYPE_3 additive feedback one) on a
 * state the caller holds: the browser's game makes its rand() and srand()
 * of one such state, so a seed deals there as on Linux, and the solver
 * deals as the Linux game does on any system with its own. Plain C, for
 * the browser's C library and for C++ alike. */

#ifndef GERADOR_DA_GLIBC_H
#define GERADOR_DA_GLIBC_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The generator's last 34 words, the newest at `posicao`. */
typedef struct GeradorDaGlibc {
    uint32_t palavras[34];
    int posicao;
} GeradorDaGlibc;

/* geradorDaGlibcSemeia:
 *  Makes the state as glibc's srand(semente) does (a seed of 0 as 1).
 */
void geradorDaGlibcSemeia(GeradorDaGlibc* gerador, unsigned int semente);

/* geradorDaGlibcProximo:
 *  The next number, as glibc's rand() gives it: 0 to 2^31 - 1.
 */
int geradorDaGlibcProximo(GeradorDaGlibc* gerador);

#ifdef __cplusplus
}
#endif

#endif
