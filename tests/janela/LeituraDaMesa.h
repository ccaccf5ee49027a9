#ifndef LEITURADAMESA_H
#define LEITURADAMESA_H

// Reads the table off a screenshot: every card's top 20-pixel band is
// unique, so each visible band names its card.

#include <map>
#include <utility>
#include <string>
#include <vector>

#include "Apoio.h"
#include "ServidorX.h"

// What the screen shows: columns bottom first, cells, and the top card of
// each foundation (rank -1 when empty).
struct MesaLida {
    std::vector<Valor> colunas[8];
    std::vector<Valor> celulas[4];
    Valor fundacoes[4] = {{-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}};
    // In the notation of tests/MesaEmTexto.h, ready for `monta`.
    std::string texto() const;
    int totalDeCartas() const;
};

// The middle of the top card of a column that holds cards.
std::pair<int, int> meioDoTopo(const MesaLida& mesa, int coluna);

class Reconhecedor {
public:
    // Loads the 54 card images of a Cartas directory (Allegro must be
    // started). False, with the failing path in `erro`, when one is missing.
    bool carrega(const std::string& diretorioCartas, std::string& erro);

    // The card whose top band is shown with its top-left corner at (x, y).
    bool identifica(const Tela& tela, int x, int y, Valor& carta) const;

    // The cards whose whole face is shown at (x, y), each pixel within
    // `tolerancia` per channel (for screens of fewer bits per channel).
    std::vector<Valor> parecidas(const Tela& tela, int x, int y, int tolerancia) const;

    MesaLida le(const Tela& tela) const;

    // The picture of a card's face, 71 x 96, as 0xRRGGBB.
    const std::vector<uint32_t>& face(Valor carta) const { return faces.at(carta); }

private:
    std::map<Valor, std::vector<uint32_t>> faces;
};

#endif
