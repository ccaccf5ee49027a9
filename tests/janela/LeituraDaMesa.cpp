// Reading the table off a screenshot of the real window by the top band
// each card shows.

#include "LeituraDaMesa.h"

#include <allegro.h>

#include "InterfaceGrafica.h"
#include "MesaEmTexto.h"

// Builds a Mesa from what was read and passes it to descreve. Columns are pushed bottom first with
// empilhaSempre and cells with empilha. A foundation is filled only when its top card has a numero
// of at least 0, with numero + 1 cards of its suit: a top of numero 3 gives 4 cards.
std::string MesaLida::texto() const {
    Mesa m;
    for (int i = 0; i < 8; ++i)
        for (Valor v : colunas[i]) m.colunas[i].empilhaSempre(carta(v));
    for (int i = 0; i < 4; ++i)
        for (Valor v : celulas[i]) m.celulas[i].empilha(carta(v));
    for (int i = 0; i < 4; ++i)
        if (fundacoes[i].numero >= 0) enche(m.fundacoes[i], fundacoes[i].naipe, fundacoes[i].numero + 1);
    return descreve(m);
}

// Each foundation counts numero + 1 cards, so an empty one (numero -1) adds 0 and one topped by
// numero 12 adds 13.
int MesaLida::totalDeCartas() const {
    int n = 0;
    for (const auto& c : colunas) n += static_cast<int>(c.size());
    for (const auto& c : celulas) n += static_cast<int>(c.size());
    for (const Valor& f : fundacoes) n += f.numero + 1;
    return n;
}

// Stops at the first file that does not load. The face buffer is always LARGURA_CARTA x
// ALTURA_CARTA; it is clipped to the image, so pixels beyond a smaller image stay 0.
bool Reconhecedor::carrega(const std::string& diretorio, std::string& erro) {
    Carta baralho[NUM_CARTAS];
    criaBaralho(baralho);
    for (const Carta& c : baralho) {
        std::string caminho = diretorio + "/" + arquivoDaCarta(c);
        BITMAP* imagem = load_bmp(caminho.c_str(), nullptr);
        if (!imagem) {
            erro = caminho;
            return false;
        }
        std::vector<uint32_t> px(LARGURA_CARTA * ALTURA_CARTA, 0);
        for (int y = 0; y < ALTURA_CARTA && y < imagem->h; ++y)
            for (int x = 0; x < LARGURA_CARTA && x < imagem->w; ++x) {
                int p = getpixel(imagem, x, y);
                // Each pixel is stored as 0xRRGGBB from its channels, so the faces compare with
                // Tela pixels whatever colour depth Allegro uses.
                px[y * LARGURA_CARTA + x] = rgb(getr(p), getg(p), getb(p));
            }
        destroy_bitmap(imagem);
        faces[valor(c)] = px;
    }
    return true;
}

bool Reconhecedor::identifica(const Tela& tela, int x, int y, Valor& carta) const {
    // Bounds are checked first because Tela::em does no checking.
    if (x + LARGURA_CARTA > tela.largura || y + FAIXA_CARTA > tela.altura) return false;
    // The comparison is exact and covers only the top FAIXA_CARTA rows; the first face in map
    // order that matches wins.
    for (const auto& [v, px] : faces) {
        bool igual = true;
        for (int dy = 0; dy < FAIXA_CARTA && igual; ++dy)
            for (int dx = 0; dx < LARGURA_CARTA && igual; ++dx)
                igual = tela.em(x + dx, y + dy) == px[dy * LARGURA_CARTA + dx];
        if (igual) {
            carta = v;
            return true;
        }
    }
    return false;
}

// Unlike identifica, this compares the whole face within a per-channel tolerance and returns every
// match, so the result may be empty or hold several cards.
std::vector<Valor> Reconhecedor::parecidas(const Tela& tela, int x, int y, int tolerancia) const {
    std::vector<Valor> achadas;
    if (x + LARGURA_CARTA > tela.largura || y + ALTURA_CARTA > tela.altura) return achadas;
    for (const auto& [v, px] : faces) {
        bool igual = true;
        for (int dy = 0; dy < ALTURA_CARTA && igual; ++dy)
            for (int dx = 0; dx < LARGURA_CARTA && igual; ++dx)
                igual = pareceCor(tela.em(x + dx, y + dy), px[dy * LARGURA_CARTA + dx], tolerancia);
        if (igual) achadas.push_back(v);
    }
    return achadas;
}

// The column must hold cards. For column 0 holding 7 cards this gives (25 + 35, 116 + 120 + 50) =
// (60, 286).
std::pair<int, int> meioDoTopo(const MesaLida& mesa, int coluna) {
    int n = static_cast<int>(mesa.colunas[coluna].size());
    return {25 + 81 * coluna + 35, 116 + 20 * (n - 1) + 50};
}

MesaLida Reconhecedor::le(const Tela& tela) const {
    MesaLida m;
    Valor v;
    for (int i = 0; i < 8; ++i)
        for (int k = 0; identifica(tela, 25 + 81 * i, 116 + 20 * k, v); ++k) m.colunas[i].push_back(v);
    for (int i = 0; i < 4; ++i)
        if (identifica(tela, 25 + 81 * i, 10, v)) m.celulas[i].push_back(v);
    for (int i = 0; i < 4; ++i)
        if (identifica(tela, 349 + 81 * i, 10, v)) m.fundacoes[i] = v;
    return m;
}
