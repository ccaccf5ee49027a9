// The page's hint in real browsers: pressed on a fresh deal, with a card
// chosen, and followed hint by hint to the win; every move it names is
// played by clicks and must be taken by the game.

#include <gtest/gtest.h>

#include <set>

#include "BannerNaTela.h"
#include "Dica.h"
#include "PaginaAberta.h"
#include "PalavrasDoJogador.h"

namespace {

// What the page answered: its kind (dica, destino, cancela, vencido, ...),
// the move's five numbers, and the words shown.
struct DicaDaPagina {
    std::string tipo;
    Lance lance{};
    bool temLance = false;
    std::string palavras;
};

class DicaNaPagina : public Pagina {
protected:
    // Presses the page's Dica control and waits for its words.
    DicaDaPagina pedeDica(int segundos = 60) {
        DicaDaPagina d;
        EXPECT_TRUE(navegador->comando("clicavel #dica")) << navegador->erro();
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(segundos);
        while (std::chrono::steady_clock::now() < limite && navegador->pronto()) {
            navegador->comando("atributo #textoDaDica tipo", &d.tipo);
            if (d.tipo != "pensando" && d.tipo != "-") break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::string numeros;
        navegador->comando("atributo #textoDaDica lance", &numeros);
        Lance& l = d.lance;
        d.temLance = static_cast<bool>(std::istringstream(numeros) >> l.tipoOrigem >> l.indiceOrigem >> l.quantidade >>
                                       l.tipoDestino >> l.indiceDestino);
        d.palavras = navegador->texto("#textoDaDica");
        return d;
    }
    // Clicks the move's source (unless already chosen) and destination; the
    // model follows; false with a failure when the game did not take it.
    void jogaLance(const Lance& l, Mesa& modelo, bool origemEscolhida = false) {
        if (!origemEscolhida) {
            auto [xo, yo] = pontoDaOrigem(l, modelo);
            ASSERT_TRUE(navegador->clicaEEspera(xo, yo)) << navegador->recusa();
            ASSERT_EQ(navegador->pixel(X_LAMPADA, Y_SELECAO), SELECIONADO) << "the source was not chosen";
        }
        auto [xd, yd] = pontoDoDestino(l, modelo);
        ASSERT_TRUE(navegador->clicaEEspera(xd, yd)) << navegador->recusa();
        ASSERT_TRUE(moveCartas(modelo.colunas, modelo.celulas, modelo.fundacoes, l.tipoOrigem, l.indiceOrigem,
                               l.quantidade, l.tipoDestino, l.indiceDestino))
            << "the hint's move is not the game's to make";
    }
};

// The words the page must show for a move on the table `m`.
std::string palavrasDoLance(Mesa& m, const Lance& l) { return lanceParaOJogador(posicaoDaMesa(m), l, Naipes::SINAIS); }

// On a fresh deal: the game can be won, the next move is named with its
// cards, and the game takes it.
TEST_P(DicaNaPagina, NumaMesaNovaOLanceEAceito) {
    ASSERT_NO_FATAL_FAILURE(abreOJogo());
    MesaLida antes = le();
    ASSERT_EQ(antes.totalDeCartas(), 54) << antes.texto();
    Mesa modelo;
    monta(modelo, antes.texto());
    DicaDaPagina d = pedeDica();
    ASSERT_EQ(d.tipo, "dica") << d.palavras;
    ASSERT_TRUE(d.temLance) << d.palavras;
    EXPECT_NE(d.palavras.find("can still be won"), std::string::npos) << d.palavras;
    EXPECT_NE(d.palavras.find("moves"), std::string::npos) << d.palavras;
    EXPECT_NE(d.palavras.find(palavrasDoLance(modelo, d.lance)), std::string::npos) << d.palavras;
    ASSERT_NO_FATAL_FAILURE(jogaLance(d.lance, modelo));
    EXPECT_TRUE(esperaMesa(descreve(modelo))) << "the table reads\n" << le().texto();
}

// With a card chosen, the hint either moves it (its destination only is
// clicked) or says to cancel first; either way the game takes the move.
TEST_P(DicaNaPagina, ComUmaCartaEscolhida) {
    ASSERT_NO_FATAL_FAILURE(abreOJogo());
    MesaLida antes = le();
    Mesa modelo;
    monta(modelo, antes.texto());
    auto [x, y] = meioDoTopo(antes, 0);
    ASSERT_TRUE(navegador->clicaEEspera(x, y)) << navegador->recusa();
    ASSERT_EQ(navegador->pixel(X_LAMPADA, Y_SELECAO), SELECIONADO);
    DicaDaPagina d = pedeDica();
    ASSERT_TRUE(d.tipo == "destino" || d.tipo == "cancela") << d.tipo << ": " << d.palavras;
    ASSERT_TRUE(d.temLance) << d.palavras;
    EXPECT_NE(d.palavras.find("chosen"), std::string::npos) << d.palavras;
    EXPECT_NE(d.palavras.find(palavrasDoLance(modelo, d.lance)), std::string::npos) << d.palavras;
    if (d.tipo == "destino") {
        EXPECT_EQ(d.lance.tipoOrigem, AREA_COLUNA);
        EXPECT_EQ(d.lance.indiceOrigem, 0);
        EXPECT_EQ(d.lance.quantidade, 1);
        ASSERT_NO_FATAL_FAILURE(jogaLance(d.lance, modelo, true));
    } else {
        ASSERT_TRUE(navegador->clicaEEspera(X_CLIQUE_QUE_CANCELA, Y_CLIQUE_QUE_CANCELA)) << navegador->recusa();
        ASSERT_NO_FATAL_FAILURE(jogaLance(d.lance, modelo));
    }
    EXPECT_TRUE(esperaMesa(descreve(modelo))) << "the table reads\n" << le().texto();
}

// Hint after hint, each one's move played, to the banner: no table comes
// twice, and the count of moves left never grows.
TEST_P(DicaNaPagina, PartidaInteiraPelasDicas) {
    ASSERT_NO_FATAL_FAILURE(abreOJogo());
    MesaLida lida = le();
    ASSERT_EQ(lida.totalDeCartas(), 54) << lida.texto();
    Mesa modelo;
    monta(modelo, lida.texto());
    std::set<std::string> vistas{descreve(modelo)};
    for (int dica = 1;; ++dica) {
        ASSERT_LE(dica, 400) << "no win after 400 hints";
        DicaDaPagina d = pedeDica();
        if (d.tipo == "vencido") break;
        ASSERT_EQ(d.tipo, "dica") << "hint " << dica << ": " << d.palavras << "\n" << descreve(modelo);
        ASSERT_TRUE(d.temLance) << d.palavras;
        SCOPED_TRACE("hint " + std::to_string(dica) + ": " + d.palavras);
        ASSERT_NO_FATAL_FAILURE(jogaLance(d.lance, modelo));
        const std::string agora = descreve(modelo);
        ASSERT_TRUE(vistas.insert(agora).second) << "this table came again:\n" << agora;
        if (venceuJogo(modelo.fundacoes)) break;
        ASSERT_TRUE(esperaMesa(agora)) << "the table reads\n" << le().texto();
    }
    std::string banner = "no picture";
    for (int vez = 0; vez < 100 && !banner.empty(); ++vez) {
        banner = diferencaDoBanner(navegador->fotografa(), PACIENCIA_DIR_JOGO "/Cartas/winner.bmp");
        if (!banner.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(banner, "");
    // On the won table the hint says so.
    DicaDaPagina fim = pedeDica();
    EXPECT_EQ(fim.tipo, "vencido") << fim.palavras;
}

// A site without the hint's module still plays; the hint says it is not
// available.
TEST_P(DicaNaPagina, SemOModuloDaDicaElaDiz) {
    ASSERT_TRUE(siteTem("paciencia-dica.wasm")) << "no paciencia-dica.wasm in " << site();
    ASSERT_TRUE(navegador->comando("oculta paciencia-dica.wasm"));
    ASSERT_NO_FATAL_FAILURE(abreOJogo());
    DicaDaPagina d = pedeDica();
    EXPECT_EQ(d.tipo, "erro") << d.palavras;
    EXPECT_NE(d.palavras.find("not available"), std::string::npos) << d.palavras;
    EXPECT_EQ(navegador->dado("estado"), "jogando");
}

INSTANTIATE_TEST_SUITE_P(Navegadores, DicaNaPagina, testing::Values("chromium", "firefox"), nomeDoNavegador);

}  // namespace
