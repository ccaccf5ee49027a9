// Plants, in a build of the tool made for the tests alone, the divergence
// between the search's rules and the game's that PACIENCIA_DIVERGENCIA names:
// "ultimo" drops the last move of every path the search finds, as a search
// that counted a table won too soon would; "caminho" makes every path one the
// search cannot carry out.

#include <cstdlib>
#include <cstring>

#include "Divergencia.h"

namespace {

// The path without its last move: the game then refuses to call it won.
bool semOUltimo(std::vector<Lance>& lances) {
    if (!lances.empty()) lances.pop_back();
    return true;
}

// No path can be carried out.
bool semCaminho(std::vector<Lance>&) { return false; }

// Before main, so that every search of the run sees it.
const bool plantada = [] {
    const char* qual = std::getenv("PACIENCIA_DIVERGENCIA");
    if (qual && std::strcmp(qual, "ultimo") == 0) plantaDivergencia(semOUltimo);
    if (qual && std::strcmp(qual, "caminho") == 0) plantaDivergencia(semCaminho);
    return true;
}();

}  // namespace
