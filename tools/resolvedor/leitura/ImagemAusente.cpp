// The tool built without libpng: --imagem says so.

#include "LeituraDaImagem.h"

bool posicaoDaImagem(const std::string&, const std::string&, Posicao&, Escolha&, std::string& erro) {
    erro = "--imagem is not available: paciencia-resolve was built without libpng";
    return false;
}
