// A whole game won on the Windows build: the Linux paciencia-resolve
// --janela reads the Windows game's window under Wine, and its hint, played
// by clicks, must turn the screen into the table it expected; hint after
// hint until the banner shows.

#include <allegro.h>
#include <gtest/gtest.h>

#include <sstream>

#include "BannerNaTela.h"
#include "Cliques.h"
#include "Comando.h"
#include "JogoNoWine.h"
#include "MesaEmTexto.h"
#include "Reproducao.h"
#include "Resolvedor.h"
#include "Temporarios.h"

namespace {

struct Resposta {
    int status = -1;
    std::string saida;
    std::string erros;
};

// The Linux tool with --janela on the test's display, from the Windows
// build's folder so that it finds ./Cartas by itself; the way its hints
// keep goes to a cache of the test's own.
Resposta pedeDica(const ServidorX& servidor) {
    static PastaTemporaria cache("dica-windows-cache");
    const std::string arquivoErros = arquivoTemporario("dica-windows-erros");
    Saida s = executaComando("cd '" ARVORE_WINDOWS "' && DISPLAY='" + servidor.nome() + "' XDG_CACHE_HOME='" +
                             cache.caminho() + "' '" FERRAMENTA_RESOLVE "' --janela --mostra --segundos 60 2>'" +
                             arquivoErros + "'");
    return {s.status, s.texto, leERemove(arquivoErros)};
}

// The position the hint read (from --mostra) and its one move.
void interpreta(const Resposta& r, Posicao& posicao, Lance& lance) {
    ASSERT_EQ(r.status, 0) << r.saida << r.erros;
    const std::size_t fim = r.saida.find("\n\n");
    ASSERT_NE(fim, std::string::npos) << r.saida;
    std::string erro;
    ASSERT_TRUE(leDistribuicao(r.saida.substr(0, fim + 1), posicao, erro)) << erro << "\n" << r.saida;
    std::istringstream linhas(r.saida.substr(fim + 2));
    std::string linha;
    ASSERT_TRUE(std::getline(linhas, linha));
    ASSERT_EQ(linha.rfind("can still be won: ", 0), 0u) << linha;
    ASSERT_TRUE(std::getline(linhas, linha));
    std::istringstream campos(linha);
    int numero;
    ASSERT_TRUE(campos >> numero >> lance.tipoOrigem >> lance.indiceOrigem >> lance.quantidade >> lance.tipoDestino >>
                lance.indiceDestino)
        << linha;
    EXPECT_EQ(numero, 1);
}

std::string textoDe(const Posicao& p, Mesa& m) {
    EXPECT_TRUE(montaMesa(p, m));
    return descreve(m);
}

using DicasNoWindows = JogoNoWine;

TEST_F(DicasNoWindows, DicaAposDicaAteOBanner) {
    MesaLida lida = le();
    ASSERT_EQ(lida.totalDeCartas(), 54) << lida.texto();
    Mesa modelo;
    monta(modelo, lida.texto());
    for (int vez = 0; !venceuJogo(modelo.fundacoes); ++vez) {
        ASSERT_LT(vez, 400) << "no end in sight";
        SCOPED_TRACE("hint " + std::to_string(vez + 1));
        Posicao posicao;
        Lance l;
        interpreta(pedeDica(servidor), posicao, l);
        ASSERT_FALSE(HasFatalFailure());
        Mesa esperada;
        ASSERT_EQ(textoDe(posicao, esperada), descreve(modelo)) << "the tool read another table";
        auto [xo, yo] = pontoDaOrigem(l, modelo);
        auto [xd, yd] = pontoDoDestino(l, modelo);
        ASSERT_TRUE(jogo->clicaEEspera(xo, yo)) << descreveLance(l);
        ASSERT_TRUE(jogo->clicaEEspera(xd, yd)) << descreveLance(l);
        ASSERT_TRUE(moveCartas(esperada.colunas, esperada.celulas, esperada.fundacoes, l.tipoOrigem, l.indiceOrigem,
                               l.quantidade, l.tipoDestino, l.indiceDestino))
            << descreveLance(l);
        ASSERT_TRUE(moveCartas(modelo.colunas, modelo.celulas, modelo.fundacoes, l.tipoOrigem, l.indiceOrigem,
                               l.quantidade, l.tipoDestino, l.indiceDestino));
        if (!venceuJogo(modelo.fundacoes)) {
            ASSERT_EQ(le().texto(), descreve(modelo)) << "after " << descreveLance(l);
        }
    }
    // Won: the Windows game shows the banner, exactly as its file holds it,
    // and the tool says so.
    Tela t = jogo->fotografa();
    ASSERT_EQ(diferencaDoBanner(t, ARVORE_WINDOWS "/Cartas/winner.bmp"), "");
    Resposta vencido = pedeDica(servidor);
    EXPECT_EQ(vencido.status, 3) << vencido.saida;
    EXPECT_NE(vencido.erros.find("the game is won: the banner is shown"), std::string::npos) << vencido.erros;
    jogo->pedeFechar();
    EXPECT_EQ(jogo->esperaFim(30), 0) << jogo->erros();
}

}  // namespace
