/*
 * Compares a screenshot with the freshly dealt table and gathers one line of text per mismatch, so
 * that every problem is reported instead of only the first. The table is read with
 * Reconhecedor::le. The code then checks each column's count and top-card face, the number of
 * distinct cards, the outlines and empty insides of the cells and foundations, sample points of
 * bare table, both lamps and the absence of the highlight colour. Every colour is an Rgb constant
 * converted by rgbDe and compared exactly, with no tolerance.
 */
#ifndef PRIMEIRAIMAGEM_H
#define PRIMEIRAIMAGEM_H

// What the first picture of a dealt game must show, wherever the game runs:
// every card once, in columns of 7 and 6, each column's top card whole as its
// image, the cell and foundation outlines, bare table elsewhere, the green
// busy lamp and the blue selection lamp, nothing framed.

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CoresDaMesa.h"
#include "Leiaute.h"
#include "LeituraDaMesa.h"

// Packs the channels the same way rgb does, so the result compares directly with Tela pixels.
inline uint32_t rgbDe(Rgb c) { return rgb(c.r, c.g, c.b); }

// The middle of a lamp.
inline uint32_t lampadaOcupado(const Tela& t) { return t.em(X_LAMPADAS + 5, Y_LAMPADA_OCUPADO + 5); }
// Both lamps share X_LAMPADAS; each is sampled 5 pixels right of and below its corner.
inline uint32_t lampadaSelecao(const Tela& t) { return t.em(X_LAMPADAS + 5, Y_LAMPADA_SELECAO + 5); }

// Scans every pixel and stops at the first exact match of the highlight colour.
inline bool temDestaque(const Tela& t) {
    for (uint32_t p : t.pixels)
        if (p == rgbDe(RGB_DESTAQUE)) return true;
    return false;
}

// What differs from the dealt table's picture, one line each; empty when
// the picture is right.
inline std::vector<std::string> diferencasDaPrimeiraImagem(const Tela& t, const Reconhecedor& reconhecedor) {
    std::vector<std::string> erros;
    // This returns at once because every coordinate below assumes a 700 x 700 picture, and em does
    // no bounds checking.
    if (t.largura != LARGURA_JANELA || t.altura != ALTURA_JANELA) return {"the picture is not 700 x 700"};
    const auto onde = [](const char* o, int i, int x, int y) {
        return std::string(o) + " " + std::to_string(i) + " at " + std::to_string(x) + "," + std::to_string(y);
    };
    MesaLida m = reconhecedor.le(t);
    std::set<Valor> cartas;
    for (int i = 0; i < 8; ++i) {
        const size_t n = m.colunas[i].size();
        // Columns 0 to 5 must hold 7 cards and columns 6 and 7 must hold 6. On a wrong count the
        // column is skipped, so an empty column never reaches back() and its cards are not added
        // to the set.
        if (n != (i < 6 ? 7u : 6u)) {
            erros.push_back("column " + std::to_string(i) + " shows " + std::to_string(n) + " cards:\n" + m.texto());
            continue;
        }
        cartas.insert(m.colunas[i].begin(), m.colunas[i].end());
        const std::vector<uint32_t>& face = reconhecedor.face(m.colunas[i].back());
        // With n = 7, topo is Y_COLUNAS + 6 * FAIXA_CARTA: the earlier cards show only their
        // bands.
        const int x0 = X_PRIMEIRO_SLOT + PASSO_SLOT * i, topo = Y_COLUNAS + FAIXA_CARTA * (static_cast<int>(n) - 1);
        int diferentes = 0;
        for (int y = 0; y < ALTURA_CARTA; ++y)
            for (int x = 0; x < LARGURA_CARTA; ++x) diferentes += t.em(x0 + x, topo + y) != face[y * LARGURA_CARTA + x];
        if (diferentes)
            erros.push_back(std::to_string(diferentes) + " pixels of column " + std::to_string(i) +
                            "'s top card differ from its image");
        // The pixel just below the top card, at its middle, must be bare table.
        if (t.em(x0 + LARGURA_CARTA / 2, topo + ALTURA_CARTA) != rgbDe(RGB_MESA))
            erros.push_back("no table below column " + std::to_string(i));
    }
    // The set drops duplicates, so 54 means that all the columns read were distinct cards; a
    // skipped column also lowers this count.
    if (cartas.size() != 54u) erros.push_back(std::to_string(cartas.size()) + " different cards shown, not 54");
    for (int i = 0; i < 4; ++i) {
        const int xc = X_PRIMEIRO_SLOT + PASSO_SLOT * i, xf = X_PRIMEIRA_FUNDACAO + PASSO_SLOT * i;
        // l and a are the last pixel indices of a card, so the six points are two opposite corners
        // and the middles of the four edges.
        const int l = LARGURA_CARTA - 1, a = ALTURA_CARTA - 1, y0 = Y_LINHA_DE_CIMA;
        for (auto [x, y] : {std::pair{0, 0}, {l, a}, {l / 2, 0}, {0, a / 2}, {l, a / 2}, {l / 2, a}}) {
            if (t.em(xc + x, y0 + y) != rgbDe(RGB_CONTORNO_CELULA))
                erros.push_back(onde("no outline of cell", i, x, y));
            if (t.em(xf + x, y0 + y) != rgbDe(RGB_CONTORNO_FUNDACAO))
                erros.push_back(onde("no outline of foundation", i, x, y));
        }
        if (t.em(xc + l / 2, y0 + a / 2) != rgbDe(RGB_MESA)) erros.push_back(onde("cell not empty", i, l / 2, a / 2));
        if (t.em(xf + l / 2, y0 + a / 2) != rgbDe(RGB_MESA))
            erros.push_back(onde("foundation not empty", i, l / 2, a / 2));
    }
    // Fixed spots that only bare table covers, among them both window corners and a point to the
    // right of the lamps.
    for (auto [x, y] : {std::pair{0, 0},
                        {LARGURA_JANELA - 1, ALTURA_JANELA - 1},
                        {5, Y_COLUNAS - 6},
                        {690, 300},
                        {350, 650},
                        {X_LAMPADAS + LADO_LAMPADA + 9, Y_LAMPADA_SELECAO}})
        if (t.em(x, y) != rgbDe(RGB_MESA)) erros.push_back(onde("no table colour at point", 0, x, y));
    if (lampadaOcupado(t) != rgbDe(RGB_PRONTO)) erros.push_back("the busy lamp is not green");
    if (lampadaSelecao(t) != rgbDe(RGB_SEM_SELECAO)) erros.push_back("the selection lamp is not blue");
    if (temDestaque(t)) erros.push_back("something is framed in yellow");
    // Empty when every check passed.
    return erros;
}

#endif
