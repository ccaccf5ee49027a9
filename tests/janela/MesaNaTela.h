#ifndef MESANATELA_H
#define MESANATELA_H

// The checks of a picture of the dealt table that the Linux game's window
// tests and the Windows game's under Wine both make.

#include <gtest/gtest.h>

#include <set>

#include "Apoio.h"
#include "CoresDaMesa.h"
#include "LeituraDaMesa.h"

// The bottom row a column of n cards draws.
inline int fundoDaColuna(int n) { return Y_COLUNAS + FAIXA_CARTA * (n - 1) + ALTURA_CARTA - 1; }

// Whether any pixel is the frame's yellow.
inline bool temAmarelo(const Tela& t) {
    for (uint32_t p : t.pixels)
        if (p == AMARELO) return true;
    return false;
}

// The dealt table: 700 x 700, every card once in columns of 7 and 6, each
// column's top card shown whole as its image with the table below it, the
// cell and foundation outlines, the bare table, the lamps green and blue,
// no frame. (Call through ASSERT_NO_FATAL_FAILURE.)
inline void confereMesaDistribuida(const Tela& t, const Reconhecedor& reconhecedor) {
    ASSERT_EQ(t.largura, LARGURA_JANELA);
    ASSERT_EQ(t.altura, ALTURA_JANELA);
    MesaLida m = reconhecedor.le(t);
    std::set<Valor> cartas;
    for (int i = 0; i < 8; ++i) {
        const int n = i < 6 ? 7 : 6;
        ASSERT_EQ(m.colunas[i].size(), static_cast<size_t>(n)) << "column " << i << "\n" << m.texto();
        cartas.insert(m.colunas[i].begin(), m.colunas[i].end());
        const std::vector<uint32_t>& face = reconhecedor.face(m.colunas[i].back());
        const int topo = Y_COLUNAS + FAIXA_CARTA * (n - 1);
        for (int y = 0; y < ALTURA_CARTA; ++y)
            for (int x = 0; x < LARGURA_CARTA; ++x)
                ASSERT_EQ(t.em(xColuna(i) + x, topo + y), face[y * LARGURA_CARTA + x]) << "column " << i;
        EXPECT_EQ(t.em(xColuna(i) + LARGURA_CARTA / 2, fundoDaColuna(n) + 1), MESA) << "column " << i;
    }
    EXPECT_EQ(cartas.size(), 54u);
    for (int i = 0; i < 4; ++i) {
        const int xc = xColuna(i), xf = X_PRIMEIRA_FUNDACAO + PASSO_SLOT * i;
        for (auto [x, y] : {std::pair{0, 0}, {70, 95}, {35, 0}, {0, 50}, {70, 50}, {35, 95}}) {
            EXPECT_EQ(t.em(xc + x, Y_LINHA_DE_CIMA + y), CINZA) << "cell " << i;
            EXPECT_EQ(t.em(xf + x, Y_LINHA_DE_CIMA + y), BRANCO) << "foundation " << i;
        }
        EXPECT_EQ(t.em(xc + 35, 55), MESA);
        EXPECT_EQ(t.em(xf + 35, 55), MESA);
    }
    for (auto [x, y] : PONTOS_DA_MESA_VAZIA) EXPECT_EQ(t.em(x, y), MESA) << x << "," << y;
    EXPECT_EQ(t.em(X_DAS_LAMPADAS, Y_DO_OCUPADO), VERDE);
    EXPECT_EQ(t.em(X_DAS_LAMPADAS, Y_DA_SELECAO), AZUL);
    EXPECT_FALSE(temAmarelo(t));
}

#endif
