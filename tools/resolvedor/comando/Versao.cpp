// The tool's version text; the build passes in the project's name, version,
// authors, year and licence from cmake/Metadados.cmake.

#include "Versao.h"

// Three lines, as GNU tools print them.
std::string textoDaVersao() {
    return std::string("paciencia-resolve (" PACIENCIA_NOME ") " PACIENCIA_VERSAO
                       "\n"
                       "Copyright (C) " PACIENCIA_ANO " " PACIENCIA_AUTORES
                       "\n"
                       "Licence " PACIENCIA_LICENCA "\n");
}
