// The Windows game under Wine, in an X window of its own: the first
// picture, choosing and moving a card, the right button, the two ways to
// quit, and a missing image.

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <chrono>
#include <set>
#include <thread>

#include "CoresDaMesa.h"
#include "JogoNoWine.h"
#include "MesaEmTexto.h"
#include "MesaNaTela.h"
#include "Pixels.h"

// After gtest: Xlib's None would clash with its own.
#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace {

namespace fs = std::filesystem;

using Windows = JogoNoWine;

// The dealt table: every card once, each column's top card shown whole as
// its image, the cell and foundation outlines, the table colour, the lamps.
TEST_F(Windows, PrimeiraImagemMostraAMesaDistribuida) {
    ASSERT_NO_FATAL_FAILURE(confereMesaDistribuida(jogo->fotografa(), reconhecedor));
}

// A click chooses a column's top card (yellow frame, white lamp); a click
// on a free cell moves it there.
TEST_F(Windows, PrimeiroCliqueEscolheESegundoMove) {
    MesaLida antes = le();
    const int n = static_cast<int>(antes.colunas[2].size());
    const int topo = 116 + 20 * (n - 1);
    ASSERT_TRUE(jogo->clicaEEspera(xColuna(2) + 35, topo + 50));
    Tela t = jogo->fotografa();
    for (auto [dx, dy] : {std::pair{0, 0}, {70, 0}, {0, 95}, {70, 95}})
        EXPECT_EQ(t.em(xColuna(2) + dx, topo + dy), AMARELO) << dx << "," << dy;
    EXPECT_EQ(t.em(X_DAS_LAMPADAS, Y_DA_SELECAO), BRANCO);

    ASSERT_TRUE(jogo->clicaEEspera(25 + 81 * 1 + 35, 58));
    Mesa esperada;
    monta(esperada, antes.texto());
    ASSERT_TRUE(moveCartas(esperada.colunas, esperada.celulas, esperada.fundacoes, 1, 2, 1, 2, 1));
    t = jogo->fotografa();
    EXPECT_EQ(reconhecedor.le(t).texto(), descreve(esperada));
    EXPECT_EQ(t.em(X_DAS_LAMPADAS, Y_DA_SELECAO), AZUL);
    EXPECT_FALSE(temAmarelo(t));
}

// The right button on a card does nothing: no busy lamp, nothing chosen.
TEST_F(Windows, BotaoDireitoNaoFazNada) {
    MesaLida antes = le();
    auto [x, y] = meioDoTopo(antes, 4);
    jogo->aperta(x, y, 15, 3);
    bool ocupado = false, escolhido = false;
    for (int i = 0; i < 60; ++i) {
        ocupado = ocupado || jogo->pixel(X_DAS_LAMPADAS, Y_DO_OCUPADO) != VERDE;
        escolhido = escolhido || jogo->pixel(X_DAS_LAMPADAS, Y_DA_SELECAO) != AZUL;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    jogo->solta(3);
    for (int i = 0; i < 40; ++i) {
        ocupado = ocupado || jogo->pixel(X_DAS_LAMPADAS, Y_DO_OCUPADO) != VERDE;
        escolhido = escolhido || jogo->pixel(X_DAS_LAMPADAS, Y_DA_SELECAO) != AZUL;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(ocupado) << "the right button was handled as a click";
    EXPECT_FALSE(escolhido) << "the right button chose a card";
    Tela t = jogo->fotografa();
    EXPECT_EQ(reconhecedor.le(t).texto(), antes.texto());
    EXPECT_FALSE(temAmarelo(t));
    // The same spot does take a left click.
    ASSERT_TRUE(jogo->clicaEEspera(x, y));
    EXPECT_EQ(jogo->pixel(X_DAS_LAMPADAS, Y_DA_SELECAO), BRANCO);
}

TEST_F(Windows, EscapeTerminaComZero) {
    jogo->tecla(XK_Escape, 100);
    EXPECT_EQ(jogo->esperaFim(30), 0) << jogo->erros();
}

// Under Wine the press and the release reach the game together: an Escape
// with no hold at all still ends it.
TEST_F(Windows, EscapeSemSegurarTerminaComZero) {
    jogo->tecla(XK_Escape, 0);
    EXPECT_EQ(jogo->esperaFim(30), 0) << jogo->erros();
}

TEST_F(Windows, BotaoDeFecharTerminaComZero) {
    jogo->pedeFechar();
    EXPECT_EQ(jogo->esperaFim(30), 0) << jogo->erros();
}

// A missing image: the message names it on standard error and the game
// exits 1, under Wine as on Linux.
TEST(WindowsSemImagem, ImagemFaltandoSaiComUmENomeada) {
    std::string erro;
    ASSERT_FALSE(usaPrefixoWine(erro).empty()) << erro;
    ServidorX servidor;
    ASSERT_TRUE(servidor.pronto());
    PastaTemporaria pasta("windows-sem-imagem");
    fs::copy(ARVORE_WINDOWS "/Cartas", pasta.caminho() + "/Cartas");
    fs::remove(pasta.caminho() + "/Cartas/O7.bmp");
    Lancador lancador(JOGO_EXE);
    std::string erros;
    defineAmbiente("PACIENCIA_SEM_CAIXA_DE_MENSAGEM", "1");
    int st = rodaAteOFim(lancador.caminho(), pasta.caminho(), servidor.nome().c_str(), erros, ESPERA_DO_WINE_S);
    EXPECT_EQ(st, 1) << erros;
    EXPECT_NE(erros.find("cannot load the card image Cartas\\O7.bmp"), std::string::npos) << erros;
}

// Started from a folder with no Cartas (a shortcut with no working folder,
// a command prompt elsewhere), the game names that folder as Windows writes
// it and says how to start it, and exits 1.
TEST(WindowsSemImagem, SemPastaDasCartasDizOndeEComoIniciar) {
    std::string erro;
    ASSERT_FALSE(usaPrefixoWine(erro).empty()) << erro;
    ServidorX servidor;
    ASSERT_TRUE(servidor.pronto());
    PastaTemporaria pasta("windows-sem-cartas");
    Lancador lancador(JOGO_EXE);
    std::string erros;
    defineAmbiente("PACIENCIA_SEM_CAIXA_DE_MENSAGEM", "1");
    int st = rodaAteOFim(lancador.caminho(), pasta.caminho(), servidor.nome().c_str(), erros, ESPERA_DO_WINE_S);
    EXPECT_EQ(st, 1) << erros;
    std::string pastaNoWindows = "Z:" + fs::canonical(pasta.caminho()).string();
    std::replace(pastaNoWindows.begin(), pastaNoWindows.end(), '/', '\\');
    EXPECT_NE(erros.find("no Cartas folder in the folder the game was started in, " + pastaNoWindows +
                         ". Start the game from its menu entry (on Windows, in the Start menu), or in its own folder"),
              std::string::npos)
        << erros;
}

// A viewable window of the game under Wine below `raiz`: named paciencia, of
// the class Wine gives the game's windows, and 700 x 700 (the table) when
// `daMesa`, any other size (a message box) when not.
Window janelaNoWine(Display* x, Window raiz, bool daMesa) {
    return procuraJanela(x, raiz, "paciencia", false, [x, daMesa](Window w, const XWindowAttributes& a) {
        XClassHint classe{};
        const bool doJogo = XGetClassHint(x, w, &classe) && classe.res_class &&
                            std::strcmp(classe.res_class, "paciencia.exe") == 0;
        if (classe.res_name) XFree(classe.res_name);
        if (classe.res_class) XFree(classe.res_class);
        return doJogo && (a.width == LARGURA_JANELA && a.height == ALTURA_JANELA) == daMesa;
    });
}

// Allegro gives its window the icon resource named allegro_icon, and Wine
// hands that window's icon to the desktop as _NET_WM_ICON: every image
// there is the icon theme's PNG of its size, pixel for pixel.
TEST_F(Windows, JanelaMostraOIconeDoExecutavel) {
    Display* x = servidor.x();
    Window janela = janelaNoWine(x, DefaultRootWindow(x), true);
    ASSERT_NE(janela, 0u);
    Atom tipo;
    int formato;
    unsigned long n = 0, resta = 0;
    unsigned char* dados = nullptr;
    ASSERT_EQ(XGetWindowProperty(x, janela, XInternAtom(x, "_NET_WM_ICON", False), 0, 1 << 20, False, XA_CARDINAL,
                                 &tipo, &formato, &n, &resta, &dados),
              Success);
    ASSERT_NE(dados, nullptr) << "no _NET_WM_ICON";
    std::vector<unsigned long> v(reinterpret_cast<unsigned long*>(dados), reinterpret_cast<unsigned long*>(dados) + n);
    XFree(dados);
    int imagens = 0;
    for (std::size_t i = 0; i + 2 <= v.size();) {
        const unsigned long w = v[i], h = v[i + 1];
        ASSERT_EQ(w, h);
        ASSERT_LE(i + 2 + w * h, v.size());
        SCOPED_TRACE("image of " + std::to_string(w) + " px");
        std::vector<std::uint32_t> doPng = pixelsDoPng(static_cast<int>(w));
        ASSERT_EQ(doPng.size(), w * h) << "no PNG of this size";
        std::size_t diferentes = 0;
        for (std::size_t k = 0; k < w * h; ++k) {
            const unsigned long p = v[i + 2 + k];
            if (premultiplica(p >> 24 & 0xFF, p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF) != doPng[k]) ++diferentes;
        }
        EXPECT_EQ(diferentes, 0u);
        ++imagens;
        i += 2 + w * h;
    }
    EXPECT_GE(imagens, 1);
}

// The same missing image for a player: the message waits in a box, and the
// game exits 1 only once the box is closed.
TEST(WindowsSemImagem, CaixaDeMensagemEsperaOJogador) {
    std::string erro;
    ASSERT_FALSE(usaPrefixoWine(erro).empty()) << erro;
    unsetenv("PACIENCIA_SEM_CAIXA_DE_MENSAGEM");
    ServidorX servidor;
    ASSERT_TRUE(servidor.pronto());
    PastaTemporaria pasta("windows-caixa");
    fs::copy(ARVORE_WINDOWS "/Cartas", pasta.caminho() + "/Cartas");
    fs::remove(pasta.caminho() + "/Cartas/winner.bmp");
    Lancador lancador(JOGO_EXE);
    Jogo jogo(servidor, lancador.caminho(), pasta.caminho());
    Window caixa = 0;
    for (int i = 0; i < ESPERA_DO_WINE_S * 10 && !caixa && jogo.rodando(); ++i) {
        caixa = janelaNoWine(servidor.x(), DefaultRootWindow(servidor.x()), false);
        if (!caixa) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_NE(caixa, 0u) << "no message box; stderr: " << jogo.erros();
    EXPECT_NE(jogo.erros().find("cannot load the image Cartas\\winner.bmp"), std::string::npos) << jogo.erros();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_TRUE(jogo.rodando()) << "the game did not wait for the box to be closed";
    XEvent ev;
    std::memset(&ev, 0, sizeof ev);
    ev.xclient.type = ClientMessage;
    ev.xclient.window = caixa;
    ev.xclient.message_type = XInternAtom(servidor.x(), "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(servidor.x(), "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(servidor.x(), caixa, False, NoEventMask, &ev);
    XSync(servidor.x(), False);
    EXPECT_EQ(jogo.esperaFim(30), 1) << jogo.erros();
}

}  // namespace
