#ifndef SISTEMACOMUM_H
#define SISTEMACOMUM_H

// What each system's file of Sistema (SistemaPosix.cpp, SistemaWindows.cpp)
// gives Sistema.cpp's read. Not for the rest of the code, which sees
// Sistema.h.

#include "Sistema.h"

// The flags of open() for a read in `modo` that never blocks where the
// system could.
int modoDeAbertura(ModoDeLeitura modo);

// Whether a file's mode (st_mode) is a socket's.
bool ehSoquete(unsigned modo);

#endif
