// The web build's page in real headless browsers, Chromium and Firefox
// alike: the first picture, clicks and taps, the held button, the ways the
// game ends, a site that lacks its module, play with the network cut, and a
// whole game won by clicks.

#include <gtest/gtest.h>

#include "BannerNaTela.h"
#include "PaginaAberta.h"

namespace {

TEST_P(Pagina, PrimeiraImagemMostraAMesaDistribuida) {
    ASSERT_NO_FATAL_FAILURE(abreOJogo());
    std::vector<std::string> erros = diferencasDaPrimeiraImagem(navegador->fotografa(), reconhecedor);
    std::string todos;
    for (const std::string& e : erros) todos += e + "\n";
    EXPECT_TRUE(erros.empty()) << todos;
}

// A click chooses a column's top card (yellow frame, white lamp); a click
// on a free cell moves it there.
TEST_P(Pagina, PrimeiroCliqueEscolheESegundoMove) {
    ASSERT_NO_FATAL_FAILURE(abreOJogo());
    MesaLida antes = le();
    auto [x, y] = meioDoTopo(antes, 2);
    ASSERT_TRUE(navegador->clicaEEspera(x, y)) << navegador->recusa();
    Tela t = navegador->fotografa();
    EXPECT_EQ(lampadaSelecao(t), SELECIONADO) << "the click chose nothing";
    const int x0 = X_PRIMEIRO_SLOT + PASSO_SLOT * 2,
              topo = Y_COLUNAS + FAIXA_CARTA * (int(antes.colunas[2].size()) - 1);
    for (auto [dx, dy] :
         {std::pair{0, 0}, {LARGURA_CARTA - 1, 0}, {0, ALTURA_CARTA - 1}, {LARGURA_CARTA - 1, ALTURA_CARTA - 1}})
        EXPECT_EQ(t.em(x0 + dx, topo + dy), rgbDe(RGB_DESTAQUE)) << dx << "," << dy;
    auto [xc, yc] = meioDaCelula(1);
    ASSERT_TRUE(navegador->clicaEEspera(xc, yc)) << navegador->recusa();
    EXPECT_TRUE(esperaMesa(depoisDoLance(antes, 2, 1))) << "the card did not move; the table reads\n" << le().texto();
    EXPECT_FALSE(temDestaque(navegador->fotografa()));
}

// The right button on a card does nothing: nothing chosen, the table as
// it was, the busy lamp never lit; the same spot takes a left click.
TEST_P(Pagina, BotaoDireitoNaoFazNada) {
    ASSERT_NO_FATAL_FAILURE(abreOJogo());
    MesaLida antes = le();
    auto [x, y] = meioDoTopo(antes, 4);
    for (int botao : {2, 1}) {
        std::string selecao, ocupado;
        ASSERT_TRUE(
            navegador->comando("aperta " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(botao)))
            << navegador->erro();
        ASSERT_TRUE(navegador->comando(
            "observa " + std::to_string(X_LAMPADA) + " " + std::to_string(Y_SELECAO) + " 500", &selecao));
        navegador->solta(botao);
        ASSERT_TRUE(navegador->comando(
            "observa " + std::to_string(X_LAMPADA) + " " + std::to_string(Y_OCUPADO) + " 300", &ocupado));
        EXPECT_EQ(selecao, "-") << "button " << botao << " changed the selection lamp at (ms) " << selecao;
        EXPECT_EQ(ocupado, "-") << "button " << botao << " was handled as a click";
        Tela t = navegador->fotografa();
        EXPECT_EQ(reconhecedor.le(t).texto(), antes.texto());
        EXPECT_FALSE(temDestaque(t));
    }
    ASSERT_TRUE(navegador->clicaEEspera(x, y)) << navegador->recusa();
    EXPECT_EQ(navegador->pixel(X_LAMPADA, Y_SELECAO), SELECIONADO) << "a left click on the same card chose nothing";
}

// Held on a card, the button repeats the click about every 200 ms: the
// card is chosen and let go in turn.
TEST_P(Pagina, BotaoSeguroRepeteOClique) {
    ASSERT_NO_FATAL_FAILURE(abreOJogo());
    MesaLida antes = le();
    auto [x, y] = meioDoTopo(antes, 5);
    ASSERT_TRUE(navegador->comando("aperta " + std::to_string(x) + " " + std::to_string(y) + " 0"));
    std::string trocas;
    ASSERT_TRUE(navegador->comando("observa " + std::to_string(X_LAMPADA) + " " + std::to_string(Y_SELECAO) + " 1500",
                                   &trocas));
    navegador->solta();
    std::vector<long> t;
    std::istringstream numeros(trocas == "-" ? "" : trocas);
    for (long ms; numeros >> ms;) t.push_back(ms);
    EXPECT_GE(t.size(), 4u) << "changes of the selection lamp at (ms): " << trocas;
    EXPECT_LE(t.size(), 8u) << "changes of the selection lamp at (ms): " << trocas;
    for (size_t i = 2; i < t.size(); ++i)
        EXPECT_GE(t[i] - t[i - 2], 370) << "two handled clicks shorter than their four pauses; at (ms): " << trocas;
    // What was chosen still moves as usual; the table is otherwise as dealt.
    ASSERT_TRUE(navegador->clicaEEspera(600, 600)) << navegador->recusa();
    EXPECT_TRUE(esperaMesa(antes.texto()));
}

// At a phone's width the whole table is in view, the page does not pan or
// zoom under a finger, and taps choose and move.
TEST_P(Pagina, ToquesNaLarguraDeUmTelefone) {
    ASSERT_NO_FATAL_FAILURE(abreOJogo(360, 740, true));
    std::string caixa;
    ASSERT_TRUE(navegador->comando("retangulo", &caixa)) << navegador->erro();
    double x, y, l, a, janelaL, janelaA, rolaL, rolaA;
    std::istringstream(caixa) >> x >> y >> l >> a >> janelaL >> janelaA >> rolaL >> rolaA;
    EXPECT_GE(x, 0) << caixa;
    EXPECT_GE(y, 0) << caixa;
    EXPECT_LE(x + l, janelaL + 0.5) << caixa;
    EXPECT_LE(y + a, janelaA + 0.5) << caixa;
    EXPECT_GE(l, 300) << "the table is shown too small: " << caixa;
    EXPECT_LE(rolaL, janelaL) << "the page scrolls sideways: " << caixa;
    std::string gesto;
    ASSERT_TRUE(navegador->comando("estilo #tela touch-action", &gesto));
    EXPECT_EQ(gesto, "none") << "a finger on the table pans or zooms the page";

    MesaLida antes = le();
    auto [xt, yt] = meioDoTopo(antes, 6);
    ASSERT_TRUE(navegador->clicaEEspera(xt, yt, true)) << navegador->recusa();
    ASSERT_EQ(navegador->pixel(X_LAMPADA, Y_SELECAO), SELECIONADO) << "the tap chose nothing";
    auto [xc, yc] = meioDaCelula(3);
    ASSERT_TRUE(navegador->clicaEEspera(xc, yc, true)) << navegador->recusa();
    EXPECT_TRUE(esperaMesa(depoisDoLance(antes, 6, 3))) << "the tap did not move the card; the table reads\n"
                                                        << le().texto();
}

// Escape ends the game with status 0; the page says so and offers a new
// deal, which starts a new game.
TEST_P(Pagina, EscapeTerminaEAPaginaDiz) {
    ASSERT_NO_FATAL_FAILURE(abreOJogo());
    const std::string duranteOJogo = navegador->texto("#mensagem");
    navegador->tecla("Escape");
    ASSERT_EQ(navegador->espera("terminou", 10), "terminou") << navegador->erro();
    EXPECT_EQ(navegador->dado("saida"), "0");
    const std::string fim = navegador->texto("#mensagem");
    EXPECT_NE(fim, "-");
    EXPECT_NE(fim, "");
    EXPECT_NE(fim, duranteOJogo) << "the page does not say the game ended";
    std::string visivel;
    ASSERT_TRUE(navegador->comando("visivel #novoJogo", &visivel)) << navegador->erro();
    EXPECT_EQ(visivel, "sim") << "no new-deal button shown";
    ASSERT_TRUE(navegador->comando("clicavel #novoJogo")) << navegador->erro();
    EXPECT_TRUE(navegador->esperaPrimeiraImagem()) << "the new deal shows no table";
}

// A site whose WebAssembly module is missing says so on the page.
TEST_P(Pagina, SemOModuloAPaginaDiz) {
    const std::string modulo = "paciencia.wasm";
    ASSERT_TRUE(siteTem(modulo)) << "no " << modulo << " in " << site();
    ASSERT_TRUE(navegador->comando("oculta " + modulo));
    ASSERT_TRUE(navegador->abre(900, 800)) << navegador->erro();
    ASSERT_EQ(navegador->espera("erro", 30), "erro") << navegador->texto("#mensagem");
    const std::string mensagem = navegador->texto("#mensagem");
    EXPECT_NE(mensagem.find(modulo), std::string::npos) << "the message does not name " << modulo << ": " << mensagem;
}

// Once loaded, the page comes back and plays with the server stopped.
TEST_P(Pagina, SemRedeDepoisDeCarregada) {
    ASSERT_NO_FATAL_FAILURE(abreOJogo());
    ASSERT_TRUE(navegador->comando("controlado 30")) << "no service worker took the page: " << navegador->erro();
    ASSERT_TRUE(navegador->comando("corta")) << navegador->erro();
    ASSERT_TRUE(navegador->comando("recarrega")) << navegador->erro();
    ASSERT_TRUE(navegador->esperaPrimeiraImagem())
        << "offline, no first picture; state " << navegador->dado("estado") << ": " << navegador->texto("#mensagem");
    MesaLida antes = le();
    ASSERT_EQ(antes.totalDeCartas(), 54) << antes.texto();
    auto [x, y] = meioDoTopo(antes, 0);
    ASSERT_TRUE(navegador->clicaEEspera(x, y)) << navegador->recusa();
    ASSERT_EQ(navegador->pixel(X_LAMPADA, Y_SELECAO), SELECIONADO);
    auto [xc, yc] = meioDaCelula(0);
    ASSERT_TRUE(navegador->clicaEEspera(xc, yc)) << navegador->recusa();
    EXPECT_TRUE(esperaMesa(depoisDoLance(antes, 0, 0)));
}

// The dealt table read off the canvas and solved; its solution played with
// clicks, the table read back after every move, and the banner at the end.
TEST_P(Pagina, PartidaInteiraPorCliques) {
    ASSERT_NO_FATAL_FAILURE(abreOJogo());
    MesaLida lida = le();
    ASSERT_EQ(lida.totalDeCartas(), 54) << lida.texto();
    Resultado r = resolveALida(lida);
    // About one deal in a thousand is beyond the solver's limits: a new one.
    for (int tentativa = 0; tentativa < 2 && r.desfecho != Desfecho::RESOLVIDO; ++tentativa) {
        ASSERT_TRUE(navegador->comando("recarrega"));
        ASSERT_TRUE(navegador->esperaPrimeiraImagem());
        lida = le();
        r = resolveALida(lida);
    }
    ASSERT_EQ(r.desfecho, Desfecho::RESOLVIDO) << r.motivo << "\n" << lida.texto();
    SCOPED_TRACE("deal: " + lida.texto());
    Mesa modelo;
    monta(modelo, lida.texto());
    for (size_t i = 0; i < r.lances.size(); ++i) {
        const Lance& l = r.lances[i];
        SCOPED_TRACE("move " + std::to_string(i + 1) + " of " + std::to_string(r.lances.size()) + ": " +
                     descreveLance(l));
        auto [xo, yo] = pontoDaOrigem(l, modelo);
        auto [xd, yd] = pontoDoDestino(l, modelo);
        ASSERT_TRUE(navegador->clicaEEspera(xo, yo)) << navegador->recusa();
        ASSERT_EQ(navegador->pixel(X_LAMPADA, Y_SELECAO), SELECIONADO) << "the source was not chosen";
        ASSERT_TRUE(navegador->clicaEEspera(xd, yd)) << navegador->recusa();
        ASSERT_TRUE(moveCartas(modelo.colunas, modelo.celulas, modelo.fundacoes, l.tipoOrigem, l.indiceOrigem,
                               l.quantidade, l.tipoDestino, l.indiceDestino));
        if (i + 1 < r.lances.size()) {
            ASSERT_TRUE(esperaMesa(descreve(modelo))) << "the table reads\n" << le().texto();
        }
    }
    ASSERT_TRUE(esperaLampada(Y_SELECAO, SEM_SELECAO));
    Tela t;
    std::string banner = "no picture";
    for (int vez = 0; vez < 100 && !banner.empty(); ++vez) {
        t = navegador->fotografa();
        banner = diferencaDoBanner(t, PACIENCIA_DIR_JOGO "/Cartas/winner.bmp");
        if (!banner.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(banner, "");
    for (const Valor& f : reconhecedor.le(t).fundacoes) EXPECT_EQ(f.numero, 12);
}

INSTANTIATE_TEST_SUITE_P(Navegadores, Pagina, testing::Values("chromium", "firefox", "webkit"), nomeDoNavegador);

}  // namespace
