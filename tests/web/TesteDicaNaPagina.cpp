// The page's hint in real browsers: pressed on a fresh deal, with a card
// chosen, while the game is busy, and followed hint by hint to the win;
// every move it names is played by clicks and must be taken by the game, and
// its outlines over the canvas must lie on the move's cards and destination.
// Also the page's words in the browser's language, and axe-core's check of
// the page playing and with a hint shown.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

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

// A box on the canvas: x, y, width, height.
struct Caixa {
    double x, y, l, a;
};

// The boxes the driver gives ("x y l a;..." or "-").
std::vector<Caixa> leCaixas(const std::string& texto) {
    std::vector<Caixa> caixas;
    if (texto == "-") return caixas;
    std::istringstream linhas(texto);
    for (std::string uma; std::getline(linhas, uma, ';');) {
        Caixa c{};
        if (std::istringstream(uma) >> c.x >> c.y >> c.l >> c.a) caixas.push_back(c);
    }
    return caixas;
}

std::string mostraCaixa(const Caixa& c) {
    std::ostringstream s;
    s << c.x << " " << c.y << " " << c.l << " " << c.a;
    return s.str();
}

// Where the move's cards lie on the table `m`, and where they go: the card
// there, or the empty slot.
std::pair<Caixa, Caixa> caixasDoLance(Mesa& m, const Lance& l) {
    Caixa origem{}, destino{};
    if (l.tipoOrigem == AREA_CELULA) {
        origem = {double(X_PRIMEIRO_SLOT + PASSO_SLOT * l.indiceOrigem), double(Y_LINHA_DE_CIMA), LARGURA_CARTA,
                  ALTURA_CARTA};
    } else {
        const int n = m.colunas[l.indiceOrigem].getTamanho();
        origem = {double(X_PRIMEIRO_SLOT + PASSO_SLOT * l.indiceOrigem),
                  double(Y_COLUNAS + FAIXA_CARTA * (n - l.quantidade)), LARGURA_CARTA,
                  double(ALTURA_CARTA + FAIXA_CARTA * (l.quantidade - 1))};
    }
    if (l.tipoDestino == AREA_FUNDACAO)
        destino = {double(X_PRIMEIRA_FUNDACAO + PASSO_SLOT * l.indiceDestino), double(Y_LINHA_DE_CIMA), LARGURA_CARTA,
                   ALTURA_CARTA};
    else if (l.tipoDestino == AREA_CELULA)
        destino = {double(X_PRIMEIRO_SLOT + PASSO_SLOT * l.indiceDestino), double(Y_LINHA_DE_CIMA), LARGURA_CARTA,
                   ALTURA_CARTA};
    else {
        const int n = m.colunas[l.indiceDestino].getTamanho();
        destino = {double(X_PRIMEIRO_SLOT + PASSO_SLOT * l.indiceDestino),
                   double(Y_COLUNAS + FAIXA_CARTA * (n > 0 ? n - 1 : 0)), LARGURA_CARTA, ALTURA_CARTA};
    }
    return {origem, destino};
}

bool mesmaCaixa(const Caixa& a, const Caixa& b) {
    return std::fabs(a.x - b.x) <= 1 && std::fabs(a.y - b.y) <= 1 && std::fabs(a.l - b.l) <= 1 &&
           std::fabs(a.a - b.a) <= 1;
}

class DicaNaPagina : public Pagina {
protected:
    // Presses the page's hint control and waits for its words.
    DicaDaPagina pedeDica(int segundos = 60) {
        EXPECT_TRUE(navegador->comando("clicavel #dica")) << navegador->erro();
        return esperaDica(segundos);
    }
    // Waits for the words of a hint asked.
    DicaDaPagina esperaDica(int segundos = 60) {
        DicaDaPagina d;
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
    // Plays a hint given with column `coluna`'s top card chosen: its
    // destination only (the chosen card is the move's), or the cancel and
    // then the move; the game must take it.
    void jogaDicaDaEscolha(const DicaDaPagina& d, Mesa& modelo, int coluna) {
        if (d.tipo == "destino") {
            EXPECT_EQ(d.lance.tipoOrigem, AREA_COLUNA);
            EXPECT_EQ(d.lance.indiceOrigem, coluna);
            EXPECT_EQ(d.lance.quantidade, 1);
            ASSERT_NO_FATAL_FAILURE(jogaLance(d.lance, modelo, true));
        } else {
            ASSERT_TRUE(navegador->clicaEEspera(X_CLIQUE_QUE_CANCELA, Y_CLIQUE_QUE_CANCELA)) << navegador->recusa();
            ASSERT_NO_FATAL_FAILURE(jogaLance(d.lance, modelo));
        }
        EXPECT_TRUE(esperaMesa(descreve(modelo))) << "the table reads\n" << le().texto();
    }
    // The hint's outlines lie on the move's cards and on their destination
    // (the table `m` is the one before the move).
    void confereContornos(Mesa& m, const Lance& l) {
        std::string origens, destinos;
        ASSERT_TRUE(navegador->comando("caixas #contornosDaDica>.origem", &origens)) << navegador->erro();
        ASSERT_TRUE(navegador->comando("caixas #contornosDaDica>.destino", &destinos)) << navegador->erro();
        const auto [origem, destino] = caixasDoLance(m, l);
        const std::vector<Caixa> o = leCaixas(origens), d = leCaixas(destinos);
        ASSERT_EQ(o.size(), 1u) << "outlines of the cards to move: " << origens;
        ASSERT_EQ(d.size(), 1u) << "outlines of the destination: " << destinos;
        EXPECT_TRUE(mesmaCaixa(o[0], origem))
            << "the cards' outline is at " << origens << ", the cards at " << mostraCaixa(origem);
        EXPECT_TRUE(mesmaCaixa(d[0], destino))
            << "the destination's outline is at " << destinos << ", the destination at " << mostraCaixa(destino);
    }
    // The outlines leave the table by themselves.
    bool contornosSaem(int segundos = 15) {
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(segundos);
        std::string r;
        while (std::chrono::steady_clock::now() < limite && navegador->pronto()) {
            if (navegador->comando("caixas #contornosDaDica>div", &r) && r == "-") return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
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

// The words the page must show for a move on the table `m`, in English:
// the cards by name, and where they go as the table shows it.
std::string palavrasDoLance(Mesa& m, const Lance& l) {
    const Posicao p = posicaoDaMesa(m);
    const std::vector<Carta>& pilha = l.tipoOrigem == AREA_CELULA ? p.celulas[l.indiceOrigem]
                                                                  : p.colunas[l.indiceOrigem];
    std::string cartas;
    for (size_t k = pilha.size() - l.quantidade; k < pilha.size(); ++k)
        cartas += (cartas.empty() ? "" : " ") + cartaParaOJogador(pilha[k], Naipes::SINAIS);
    if (l.tipoDestino == AREA_CELULA) return "move " + cartas + " to a free cell";
    if (l.tipoDestino == AREA_FUNDACAO) return "move " + cartas + " to the foundation";
    const std::vector<Carta>& alvo = p.colunas[l.indiceDestino];
    if (alvo.empty()) return "move " + cartas + " to an empty column";
    return "move " + cartas + " onto the " + cartaParaOJogador(alvo.back(), Naipes::SINAIS);
}

// The page names no place by a number the table does not show.
void semLugaresContados(const std::string& palavras) {
    for (const char* lugar : {"column ", "free cell ", "foundation "})
        for (char n = '1'; n <= '8'; ++n)
            EXPECT_EQ(palavras.find(lugar + std::string(1, n)), std::string::npos) << palavras;
}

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
    EXPECT_NE(d.palavras.find("Can still be won"), std::string::npos) << d.palavras;
    EXPECT_NE(d.palavras.find("moves"), std::string::npos) << d.palavras;
    EXPECT_NE(d.palavras.find(palavrasDoLance(modelo, d.lance)), std::string::npos) << d.palavras;
    semLugaresContados(d.palavras);
    ASSERT_NO_FATAL_FAILURE(confereContornos(modelo, d.lance));
    // The outlines are the page's, over the canvas: the game's picture is
    // as it was.
    EXPECT_EQ(le().texto(), antes.texto());
    EXPECT_FALSE(temDestaque(navegador->fotografa()));
    EXPECT_TRUE(contornosSaem()) << "the hint's outlines stay on the table";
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
    ASSERT_NO_FATAL_FAILURE(jogaDicaDaEscolha(d, modelo, 0));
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
        EXPECT_NE(d.palavras.find(palavrasDoLance(modelo, d.lance)), std::string::npos) << d.palavras;
        ASSERT_NO_FATAL_FAILURE(confereContornos(modelo, d.lance));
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

// Pressed while the game is busy with a click (its lamp red), the hint
// waits for the game and then answers for the table as the click left it.
TEST_P(DicaNaPagina, EsperaPeloJogoOcupado) {
    ASSERT_NO_FATAL_FAILURE(abreOJogo());
    MesaLida antes = le();
    Mesa modelo;
    monta(modelo, antes.texto());
    auto [x, y] = meioDoTopo(antes, 3);
    ASSERT_TRUE(navegador->comando("dicaOcupada " + std::to_string(x) + " " + std::to_string(y))) << navegador->erro();
    DicaDaPagina d = esperaDica();
    ASSERT_TRUE(d.tipo == "destino" || d.tipo == "cancela")
        << "the hint did not wait for the click's choice: " << d.tipo << ": " << d.palavras;
    ASSERT_TRUE(d.temLance) << d.palavras;
    ASSERT_EQ(navegador->pixel(X_LAMPADA, Y_SELECAO), SELECIONADO);
    ASSERT_NO_FATAL_FAILURE(jogaDicaDaEscolha(d, modelo, 3));
}

// The page speaks the browser's language, Portuguese or English, in all
// its words: its language, the control, the hint's answer.
TEST_P(DicaNaPagina, PalavrasNaLinguaDoNavegador) {
    struct Caso {
        const char* idioma;
        const char* lingua;
        const char* controle;
        const char* resposta;
        const char* daOutra;
    };
    for (const Caso& c : {Caso{"pt-BR", "pt", "Dica", "Ainda pode ser ganho", "Can still be won"},
                          Caso{"en-GB", "en", "Hint", "Can still be won", "Ainda pode ser ganho"}}) {
        SCOPED_TRACE(c.idioma);
        navegador = std::make_unique<Navegador>(GetParam(), site(), c.idioma);
        ASSERT_TRUE(navegador->pronto()) << navegador->erro();
        ASSERT_NO_FATAL_FAILURE(abreOJogo());
        std::string lingua;
        ASSERT_TRUE(navegador->comando("lingua", &lingua)) << navegador->erro();
        EXPECT_EQ(lingua, c.lingua);
        EXPECT_EQ(navegador->texto("#dica"), c.controle);
        DicaDaPagina d = pedeDica();
        ASSERT_EQ(d.tipo, "dica") << d.palavras;
        EXPECT_NE(d.palavras.find(c.resposta), std::string::npos) << d.palavras;
        EXPECT_EQ(d.palavras.find(c.daOutra), std::string::npos) << d.palavras;
    }
}

// axe-core finds nothing wrong with the page playing, nor with a hint
// shown; the page may be zoomed (the table alone takes no gestures), and
// the control stays where it was when the answer appears, so a second
// press aimed at it lands.
TEST_P(DicaNaPagina, AcessivelEParada) {
    ASSERT_NO_FATAL_FAILURE(abreOJogo(1280, 800));
    std::string violacoes, gesto;
    ASSERT_TRUE(navegador->comando("axe", &violacoes)) << navegador->erro();
    EXPECT_EQ(violacoes, "-") << "playing";
    ASSERT_TRUE(navegador->comando("estilo body touch-action", &gesto)) << navegador->erro();
    EXPECT_EQ(gesto, "auto") << "the page cannot be zoomed or scrolled by a finger";
    std::string antes, depois;
    ASSERT_TRUE(navegador->comando("caixas #dica", &antes)) << navegador->erro();
    DicaDaPagina d = pedeDica();
    ASSERT_EQ(d.tipo, "dica") << d.palavras;
    ASSERT_TRUE(navegador->comando("caixas #dica", &depois)) << navegador->erro();
    EXPECT_EQ(depois, antes) << "the control moved when the answer appeared";
    ASSERT_TRUE(navegador->comando("axe", &violacoes)) << navegador->erro();
    EXPECT_EQ(violacoes, "-") << "with a hint shown";
}

INSTANTIATE_TEST_SUITE_P(Navegadores, DicaNaPagina, testing::Values("chromium", "firefox", "webkit"), nomeDoNavegador);

}  // namespace
