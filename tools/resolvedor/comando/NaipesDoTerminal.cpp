// The suits' signs or letters, from the locale's character set.

#ifdef _WIN32
// Windows' own BITMAP is renamed out of the way of Allegro's.
#define WIN32_LEAN_AND_MEAN
#define BITMAP BITMAP_DO_WINDOWS
#include <windows.h>
#undef BITMAP
#else
#include <langinfo.h>

#include <clocale>
#include <cstring>
#include <string>
#endif

#include "NaipesDoTerminal.h"

Naipes naipesDoTerminal() {
#ifdef _WIN32
    return GetConsoleOutputCP() == CP_UTF8 ? Naipes::SINAIS : Naipes::LETRAS;
#else
    // The user's character set is looked at, then the C locale put back:
    // nothing else in the tool depends on the locale.
    const char* antes = std::setlocale(LC_CTYPE, nullptr);
    const std::string guardado = antes ? antes : "C";
    Naipes n = Naipes::LETRAS;
    if (std::setlocale(LC_CTYPE, "")) {
        const char* conjunto = nl_langinfo(CODESET);
        if (conjunto && (std::strcmp(conjunto, "UTF-8") == 0 || std::strcmp(conjunto, "utf8") == 0)) n = Naipes::SINAIS;
    }
    std::setlocale(LC_CTYPE, guardado.c_str());
    return n;
#endif
}
