#ifndef SISTEMACOMUM_H
#define SISTEMACOMUM_H

// What each system's file of Sistema (SistemaPosix.cpp, SistemaWindows.cpp)
// gives Sistema.cpp's read. Not for the rest of the code, which sees
// Sistema.h.

#include <csignal>
#include <string>

#include "Sistema.h"

// The flags of open() for a read in `modo` that never blocks where the
// system could.
int modoDeAbertura(ModoDeLeitura modo);

// Whether a file's mode (st_mode) is a socket's.
bool ehSoquete(unsigned modo);

// The new file's name while it is written, for the signal handler to remove
// (a plain buffer: the handler may touch nothing else).
extern char emEscrita[4096];
extern volatile std::sig_atomic_t temEmEscrita;

// Notes the new file's name for the handler.
void anotaEmEscrita(const std::string& nome);

// A new file at `modelo`, whose last six characters become random letters
// and digits: made only where nothing is at that name, readable and
// writable by the user alone; -1 with errno otherwise.
int criaNovo(std::string& modelo);

// Renames `de` over `para`, an existing file too; false with errno.
bool renomeia(const std::string& de, const std::string& para);

#endif
