// Loads libX11 at run time for --janela and looks up each function it uses.

#include "BibliotecaX.h"

#include <dlfcn.h>

namespace {

// The library's run-time name, as its Debian package installs it.
const char* const BIBLIOTECA_DO_X = "libX11.so.6";

}  // namespace

// Loaded once for the process; the library stays loaded until it ends.
const FuncoesDoX* funcoesDoX(std::string& erro) {
    static FuncoesDoX funcoes;
    static bool carregadas = false;
    if (carregadas) return &funcoes;
    void* biblioteca = dlopen(BIBLIOTECA_DO_X, RTLD_NOW | RTLD_LOCAL);
    if (!biblioteca) {
        const char* motivo = dlerror();
        erro = std::string("cannot load the X library ") + BIBLIOTECA_DO_X + (motivo ? std::string(": ") + motivo : "");
        return nullptr;
    }
#define PACIENCIA_CARREGA_DO_X(nome)                                                          \
    funcoes.nome = reinterpret_cast<decltype(funcoes.nome)>(dlsym(biblioteca, #nome));        \
    if (!funcoes.nome) {                                                                      \
        erro = std::string("the X library ") + BIBLIOTECA_DO_X + " has no function " + #nome; \
        dlclose(biblioteca);                                                                  \
        return nullptr;                                                                       \
    }
    PACIENCIA_FUNCOES_DO_X(PACIENCIA_CARREGA_DO_X)
#undef PACIENCIA_CARREGA_DO_X
    carregadas = true;
    return &funcoes;
}
