#include "InterfaceGrafica.h"

#include <allegro.h>

#include "Aplicacao.h"

namespace {
#ifdef _WIN32
const char* const DIRETORIO_CARTAS = "Cartas\\";
#else
const char* const DIRETORIO_CARTAS = "Cartas/";
#endif
}  // namespace

std::string naipe(int codigo) {
    static const char* const letras[] = {"E", "P", "C", "O", "J"};
    if (codigo < 0 || codigo > 4) return "";
    return letras[codigo];
}

std::string caminhoImagem(const std::string& arquivo) { return DIRETORIO_CARTAS + arquivo; }

std::string arquivoDaCarta(const Carta& carta) {
    if (curinga(carta)) return "J" + std::to_string(carta.getNumero()) + ".bmp";
    return naipe(carta.getNaipe()) + std::to_string(carta.getNumero() + 1) + ".bmp";
}

bool iniciaCartas(PilhaInter* colunas, std::string* arquivoFalho) {
    Carta baralho[NUM_CARTAS];
    criaBaralho(baralho);
    for (int k = 0; k < NUM_CARTAS; ++k) {
        std::string caminho = caminhoImagem(arquivoDaCarta(baralho[k]));
        BITMAP* imagem = load_bmp(caminho.c_str(), nullptr);
        if (imagem == nullptr) {
            // No card may go out without its image.
            for (int i = 0; i < k; ++i) destroy_bitmap(baralho[i].getImagem());
            if (arquivoFalho != nullptr) *arquivoFalho = caminho;
            return false;
        }
        baralho[k].setImagem(imagem);
    }
    embaralha(baralho, NUM_CARTAS);
    distribui(baralho, colunas);
    return true;
}
