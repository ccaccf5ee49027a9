#ifndef VERSAO_H
#define VERSAO_H

// What paciencia-resolve --version prints, from the project's metadata.

#include <string>

// "paciencia-resolve (Paciência) 1.0.0", then the copyright and the licence.
std::string textoDaVersao();

#endif
