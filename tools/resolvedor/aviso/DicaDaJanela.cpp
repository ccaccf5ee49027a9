// The hint for the game open on the desktop, as words for a notice.

#include "DicaDaJanela.h"

#include <new>

#include "Dica.h"
#include "Janela.h"
#include "MemoriaDaDica.h"

namespace {

// A sentence's first letter in capitals (the tool's messages start in
// lower case, to follow "paciencia-resolve: ").
std::string frase(std::string texto) {
    if (!texto.empty() && texto[0] >= 'a' && texto[0] <= 'z') texto[0] = static_cast<char>(texto[0] - 'a' + 'A');
    return texto;
}

}  // namespace

bool dicaDaJanela(std::string& palavras) {
    Posicao posicao;
    Escolha escolha;
    std::string erro;
    if (!posicaoDaJanela("", posicao, escolha, erro)) {
        palavras = "No hint: " + erro + ".";
        return false;
    }
    MemoriaEmArquivo memoria(arquivoDaMemoriaDaDica());
    Dica dica;
    try {
        dica = calculaDica(posicao, escolha, Limites(), &memoria);
    } catch (const std::bad_alloc&) {
        palavras = "No hint: the search ran out of memory before it found a way; the game may still be winnable.";
        return false;
    }
    palavras = frase(palavrasDaDica(dica, escolha));
    if (!dica.erroDaMemoria.empty())
        palavras += "\n(The next hint may not keep this one's way: " + dica.erroDaMemoria + ".)";
    return dica.resultado.desfecho == Desfecho::RESOLVIDO;
}
