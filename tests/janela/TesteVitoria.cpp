// A whole game won through the real window: the dealt table is read off the
// screen, solved, and the solution played with real clicks; the screen must
// show the expected table after every move, and the banner at the end.

#include <allegro.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include "BannerNaTela.h"
#include "Cliques.h"
#include "JogoAberto.h"
#include "MesaEmTexto.h"
#include "Resolvedor.h"

namespace {

using Vitoria = JogoAberto;

TEST_F(Vitoria, PartidaInteiraPelaJanela) {
    MesaLida lida;
    Resultado r = distribuiAteResolver(servidor, jogo, reconhecedor, lida);
    ASSERT_EQ(r.desfecho, Desfecho::RESOLVIDO) << r.motivo << "\n" << lida.texto();
    SCOPED_TRACE("deal: " + lida.texto());
    Jogo& aberto = *jogo;
    Mesa modelo;
    monta(modelo, lida.texto());

    for (size_t i = 0; i < r.lances.size(); ++i) {
        const Lance& l = r.lances[i];
        SCOPED_TRACE("move " + std::to_string(i + 1) + " of " + std::to_string(r.lances.size()) + ": " +
                     descreveLance(l));
        auto [xo, yo] = pontoDaOrigem(l, modelo);
        auto [xd, yd] = pontoDoDestino(l, modelo);
        ASSERT_TRUE(aberto.clicaEEspera(xo, yo));
        ASSERT_EQ(aberto.fotografa().em(X_DAS_LAMPADAS, Y_DA_SELECAO), rgb(255, 255, 255))
            << "the source was not chosen";
        ASSERT_TRUE(aberto.clicaEEspera(xd, yd));
        ASSERT_TRUE(moveCartas(modelo.colunas, modelo.celulas, modelo.fundacoes, l.tipoOrigem, l.indiceOrigem,
                               l.quantidade, l.tipoDestino, l.indiceDestino));
        Tela t = aberto.fotografa();
        if (i + 1 < r.lances.size()) {
            ASSERT_EQ(reconhecedor.le(t).texto(), descreve(modelo));
        }
        ASSERT_EQ(t.em(X_DAS_LAMPADAS, Y_DA_SELECAO), rgb(0, 0, 255));
    }

    // The banner, exactly as its file holds it, at (126, 235).
    Tela t = aberto.fotografa();
    ASSERT_EQ(diferencaDoBanner(t, PACIENCIA_DIR_JOGO "/Cartas/winner.bmp"), "");
    MesaLida fim = reconhecedor.le(t);
    for (const Valor& f : fim.fundacoes) EXPECT_EQ(f.numero, 12);

    // Play goes on after the win: a click is still taken up, and the
    // banner stays; then Escape ends the game normally.
    ASSERT_TRUE(aberto.clicaEEspera(X_CLIQUE_QUE_CANCELA, Y_CLIQUE_QUE_CANCELA));
    EXPECT_EQ(aberto.fotografa().em(X_MEIO_DO_VENCEDOR, Y_MEIO_DO_VENCEDOR),
              t.em(X_MEIO_DO_VENCEDOR, Y_MEIO_DO_VENCEDOR));
    aberto.movePonteiro(X_PONTEIRO_PARADO, Y_PONTEIRO_PARADO);
    aberto.tecla(XK_Escape, 80);
    EXPECT_EQ(aberto.esperaFim(), 0) << aberto.erros();
}

}  // namespace
