#ifndef PARTIDA_H
#define PARTIDA_H

// One game driven click by click through the game's own click cycle on
// memory bitmaps, with every click checked against the model: the piles'
// invariants, the choice the first click makes, the move the second click
// makes, and what the drawing leaves on the back buffer. Allegro must have
// been started (memory bitmaps only) before a Partida is made.

#include <allegro.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "InterfaceGrafica.h"
#include "Mesas.h"
#include "Modelo.h"

namespace modelo {

// A game on memory bitmaps. The back buffer is a 700 x 700 window into a
// larger bitmap whose margin holds a marker colour, so that a pixel drawn
// outside the buffer shows; `tela` stands for the screen.
class Partida {
public:
    // `telaInteira` false gives a one-pixel screen: the copies onto it, one
    // per chosen source, then cost next to nothing, and all else is the same.
    Partida(TipoDeMesa tipo, unsigned semente, bool telaInteira)
        : moldura(create_bitmap(700 + 2 * MARGEM, 700 + MARGEM + MARGEM_ABAIXO)),
          buffer(nullptr),
          tela(telaInteira ? create_bitmap(700, 700) : create_bitmap(1, 1)) {
        clear_to_color(moldura, MARCA);
        buffer = create_sub_bitmap(moldura, MARGEM, MARGEM, 700, 700);
        if (tipo == TipoDeMesa::distribuida) distribuiDaSemente(mesa, semente);
        else montaColunasLongas(mesa, semente);
        // The table's first picture, as the game loop sets it up.
        rectfill(buffer, 0, 0, 700, 700, makecol(0, 185, 100));
        visual(buffer, mesa.colunas, mesa.celulas, mesa.fundacoes);
        lampadaOcupado(buffer, false);
        lampadaSelecao(buffer, false);
        blit(buffer, tela, 0, 0, 0, 0, 700, 700);
        venceu = venceuJogo(mesa.fundacoes);
    }
    ~Partida() {
        destroy_bitmap(buffer);
        destroy_bitmap(moldura);
        destroy_bitmap(tela);
    }
    Partida(const Partida&) = delete;
    Partida& operator=(const Partida&) = delete;

    // One handled click at (x, y), checked; empty when all is well.
    std::string clica(int x, int y);

    // The game loop's redraw, checked; empty when all is well. `inteira`
    // looks at the whole margin around the back buffer.
    std::string redesenha(bool inteira = false);

    // What the clicks reached so far, to show the game went somewhere.
    struct Alcance {
        long escolhas = 0;    // first clicks that chose a source
        long movimentos = 0;  // second clicks that changed the table
        int maiorColuna = 0;  // the longest column seen
        bool venceu = false;
    };

    Retrato retrato() { return retrata(mesa); }
    const Selecao& getSelecao() const { return selecao; }
    const Alcance& getAlcance() const { return alcance; }

private:
    static const int MARGEM = 8;
    static const int MARGEM_ABAIXO = 200;  // an erase can reach row 891
    static const int MARCA = 0x010203;

    // `inteira` false looks only at the rows next to the buffer's bottom edge.
    std::string margemIntacta(bool inteira) const;
    // Empty when the pixel at (x, y) of `b` has the colour expected (or lies
    // outside `b`); otherwise `oQue`, a printf format taking `a` and `b`,
    // says what was looked at. The text is made only on a failure.
    std::string cor(BITMAP* b, int x, int y, int esperada, const char* oQue, int i = 0, int j = 0) const;

    Mesa mesa;
    Selecao selecao;
    BITMAP* moldura;
    BITMAP* buffer;
    BITMAP* tela;
    bool venceu = false;
    Alcance alcance;
};

inline std::string Partida::cor(BITMAP* b, int x, int y, int esperada, const char* oQue, int i, int j) const {
    if (x < 0 || y < 0 || x >= b->w || y >= b->h) return "";
    int achada = getpixel(b, x, y);
    if (achada == esperada) return "";
    char nome[80], texto[240];
    std::snprintf(nome, sizeof nome, oQue, i, j);
    std::snprintf(texto, sizeof texto, "%s at (%d, %d) is (%d, %d, %d), expected (%d, %d, %d)", nome, x, y,
                  getr(achada), getg(achada), getb(achada), getr(esperada), getg(esperada), getb(esperada));
    return texto;
}

inline std::string Partida::margemIntacta(bool inteira) const {
    // Whole rows compared at once: this runs often, and under the fuzzer
    // every comparison of a pixel loop would be traced.
    static const std::vector<uint32_t> marcas(700 + 2 * MARGEM, static_cast<uint32_t>(MARCA));
    auto limpa = [](const uint8_t* de, int pixels) {
        return std::memcmp(de, marcas.data(), pixels * sizeof(uint32_t)) == 0;
    };
    int primeira = inteira ? 0 : MARGEM + 690, ultima = inteira ? moldura->h : MARGEM + 716;
    for (int y = primeira; y < ultima; ++y) {
        const uint8_t* linha = moldura->line[y];
        bool certa = y >= MARGEM && y < MARGEM + 700
                         ? limpa(linha, MARGEM) && limpa(linha + (MARGEM + 700) * sizeof(uint32_t), MARGEM)
                         : limpa(linha, moldura->w);
        if (!certa) return "a pixel outside the back buffer was drawn, in row " + std::to_string(y - MARGEM);
    }
    return "";
}

inline std::string Partida::clica(int x, int y) {
    Retrato antes = retrata(mesa);
    const Selecao selecaoAntes = selecao;
    const bool primeiro = !selecao.selecionado;
    Escolha esperada;
    const bool acerta = primeiro ? origemEm(antes, x, y, esperada) : destinoEm(antes, x, y, esperada);

    // The table as it was, for replaying a move on it.
    Mesa mesaAntes;
    if (!primeiro) copia(mesa, mesaAntes);

    cicloDoClique(mesa.colunas, mesa.celulas, mesa.fundacoes, buffer, tela, x, y, selecao);

    Retrato depois = retrata(mesa);
    std::string falha = confere(depois, mesa, imagens().cartas);
    auto contexto = [&] {
        char t[200];
        std::snprintf(t, sizeof t, " [%s click at (%d, %d); selection was %d/%d/%d]", primeiro ? "first" : "second", x,
                      y, selecaoAntes.tipoOrigem, selecaoAntes.indiceOrigem, selecaoAntes.quantidade);
        return std::string(t) + "\n  before: " + texto(antes) + "\n  after:  " + texto(depois);
    };
    if (!falha.empty()) return falha + contexto();
    for (const Monte& coluna : depois.colunas) alcance.maiorColuna = std::max(alcance.maiorColuna, coluna.n);

    const int branco = makecol(255, 255, 255), azul = makecol(0, 0, 255), mesaCor = makecol(0, 185, 100);
    if (primeiro) {
        if (!(depois == antes)) return "a first click changed the table" + contexto();
        if (selecao.selecionado != acerta)
            return std::string(acerta ? "a valid source was not chosen" : "a source was chosen where there is none") +
                   contexto();
        if (!acerta) {
            if (selecao.indiceOrigem != selecaoAntes.indiceOrigem || selecao.quantidade != selecaoAntes.quantidade)
                return "a first click that chose nothing changed the selection" + contexto();
            return "";
        }
        ++alcance.escolhas;
        if (selecao.tipoOrigem != esperada.tipo || selecao.indiceOrigem != esperada.indice ||
            selecao.quantidade != esperada.quantidade)
            return "chose " + std::to_string(selecao.tipoOrigem) + "/" + std::to_string(selecao.indiceOrigem) + "/" +
                   std::to_string(selecao.quantidade) + " instead of " + std::to_string(esperada.tipo) + "/" +
                   std::to_string(esperada.indice) + "/" + std::to_string(esperada.quantidade) + contexto();
        int xs = xSlot(esperada.indice);
        int ys = esperada.tipo == AREA_CELULA ? 10
                                              : 116 + 20 * (antes.colunas[esperada.indice].n - esperada.quantidade);
        falha = cor(buffer, xs, ys, makecol(255, 255, 0), "the highlight's corner");
        if (falha.empty()) falha = cor(buffer, 15, 665, branco, "the selection lamp on the back buffer");
        if (falha.empty()) falha = cor(tela, 15, 665, branco, "the selection lamp on the screen");
        return falha.empty() ? "" : falha + contexto();
    }

    if (selecao.selecionado) return "a second click did not end the selection" + contexto();
    const Escolha origem{selecaoAntes.tipoOrigem, selecaoAntes.indiceOrigem, selecaoAntes.quantidade};
    if (!acerta) {
        if (!(depois == antes)) return "a second click on no destination changed the table" + contexto();
    } else {
        if (selecao.tipoDestino != esperada.tipo || selecao.indiceDestino != esperada.indice)
            return "the destination was taken as " + std::to_string(selecao.tipoDestino) + "/" +
                   std::to_string(selecao.indiceDestino) + contexto();
        // The same selection replayed on a copy of the table must give the same table.
        moveCartas(mesaAntes.colunas, mesaAntes.celulas, mesaAntes.fundacoes, origem.tipo, origem.indice,
                   origem.quantidade, esperada.tipo, esperada.indice);
        Retrato repetido = retrata(mesaAntes);
        if (!(repetido == depois))
            return "the table differs from moveCartas replayed on a copy" + contexto() +
                   "\n  replay: " + texto(repetido);
        Retrato previsto = move(antes, origem, esperada);
        if (!(previsto == depois))
            return std::string(previsto == antes ? "a refused move changed the table"
                                                 : "the move is not the legal one") +
                   contexto() + "\n  legal:  " + texto(previsto);
        if (!(depois == antes)) ++alcance.movimentos;
        // The place the chosen cards left takes the table colour.
        int xs = xSlot(origem.indice);
        if (origem.tipo == AREA_CELULA) {
            falha = cor(buffer, xs + 70, 105, mesaCor, "the erased cell");
        } else {
            int n = depois.colunas[origem.indice].n, fim = 191 + 20 * (n + origem.quantidade);
            falha = cor(buffer, xs + 70, fim < 699 ? fim : 699, mesaCor, "the erased column area");
            if (falha.empty() && fim > 699) falha = margemIntacta(true);
        }
        if (!falha.empty()) return falha + contexto();
    }
    falha = cor(buffer, 15, 665, azul, "the selection lamp after a second click");
    if (!falha.empty()) return falha + contexto();
    venceu = venceu || venceuJogo(mesa.fundacoes);
    alcance.venceu = venceu;
    return "";
}

inline std::string Partida::redesenha(bool inteira) {
    Retrato r = retrata(mesa);
    ::redesenha(buffer, tela, mesa.colunas, mesa.celulas, mesa.fundacoes, imagens().vencedor, venceu);
    if (!(retrata(mesa) == r)) return "redrawing changed the table:\n  " + texto(r) + "\n  " + texto(retrata(mesa));
    auto debaixoDoVencedor = [this](int x, int y) {
        return venceu && x >= 126 && x < 126 + 448 && y >= 235 && y < 235 + 230;
    };
    auto confereCarta = [&](const Face& c, int x, int y, const char* oQue, int i, int k = 0) {
        return debaixoDoVencedor(x, y) ? std::string() : cor(buffer, x, y, getpixel(c.imagem, 0, 0), oQue, i, k);
    };
    std::string falha;
    for (int i = 0; i < NUM_COLUNAS && falha.empty(); ++i) {
        const Monte& coluna = r.colunas[i];
        int x = xSlot(i);
        if (coluna.n == 0) {
            falha = cor(buffer, x, 116, makecol(0, 255, 255), "column %d's empty outline", i);
            continue;
        }
        // Each card's visible band, and the whole top card down to its last row.
        for (int k = 0; k < coluna.n && falha.empty(); ++k)
            falha = confereCarta(coluna.cartas[k], x + 1 + (k % 69), 117 + 20 * k, "column %d card %d", i, k);
        if (falha.empty()) falha = confereCarta(coluna.topo(), x + 70, 191 + 20 * coluna.n, "column %d's top card", i);
    }
    for (int i = 0; i < NUM_CELULAS && falha.empty(); ++i) {
        falha = r.celulas[i].n ? confereCarta(r.celulas[i].topo(), xSlot(i) + 35, 60, "cell %d", i)
                               : cor(buffer, xSlot(i), 10, makecol(100, 100, 100), "cell %d's empty outline", i);
    }
    for (int i = 0; i < NUM_FUNDACOES && falha.empty(); ++i) {
        int x = 349 + 81 * i;
        falha = r.fundacoes[i].n ? confereCarta(r.fundacoes[i].topo(), x + 35, 60, "foundation %d", i)
                                 : cor(buffer, x, 10, makecol(255, 255, 255), "foundation %d's empty outline", i);
    }
    if (falha.empty() && venceu) falha = cor(buffer, 573, 464, makecol(250, 200, 0), "the banner's corner");
    // The screen shows the back buffer as it now is.
    for (int y = 0; y < tela->h && falha.empty(); y += 23)
        for (int x = 0; x < tela->w && falha.empty(); x += 7)
            falha = cor(tela, x, y, getpixel(buffer, x, y), "the screen");
    if (falha.empty()) falha = margemIntacta(inteira);
    return falha.empty() ? "" : falha + "\n  table: " + texto(r);
}

}  // namespace modelo

#endif
