// Which window the hint tool takes for the game's: only one named like it,
// of its class and its size; a game hidden or covered is named as such,
// with no window manager and under openbox (where the game's window sits in
// a frame, and the frames are what is stacked).

#include <gtest/gtest.h>
// After gtest, whose names X's macros (None) would clash with.
#include <X11/Xutil.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>

#include "JogoAberto.h"
#include "PedeDica.h"

namespace {

using Relogio = std::chrono::steady_clock;

// Waits until `pronto` holds, looking every 20 ms; false after `segundos`.
bool esperaQue(const std::function<bool()>& pronto, int segundos = 10) {
    const auto limite = Relogio::now() + std::chrono::seconds(segundos);
    while (!pronto()) {
        if (Relogio::now() > limite) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Whether a shown window of the given class is on the display.
bool haJanelaDaClasse(Display* x, Window w, const char* classe) {
    XClassHint c;
    bool achou = false;
    if (XGetClassHint(x, w, &c)) {
        XWindowAttributes a;
        achou = c.res_class && std::strcmp(c.res_class, classe) == 0 && XGetWindowAttributes(x, w, &a) &&
                a.map_state == IsViewable;
        XFree(c.res_name);
        XFree(c.res_class);
    }
    Window r, pai, *filhos = nullptr;
    unsigned int n = 0;
    if (!achou && XQueryTree(x, w, &r, &pai, &filhos, &n))
        for (unsigned int i = 0; i < n && !achou; ++i) achou = haJanelaDaClasse(x, filhos[i], classe);
    if (filhos) XFree(filhos);
    return achou;
}

// xlogo shown with the given options, waited for until it is on the screen.
std::unique_ptr<Programa> xlogo(ServidorX& servidor, std::vector<std::string> opcoes) {
    opcoes.insert(opcoes.begin(), "xlogo");
    auto p = std::make_unique<Programa>(servidor, opcoes);
    EXPECT_TRUE(esperaQue([&] { return haJanelaDaClasse(servidor.x(), DefaultRootWindow(servidor.x()), "XLogo"); }))
        << "xlogo did not show";
    XSync(servidor.x(), False);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return p;
}

// The game's picture whole again (its lamp green) after a window over it
// went, or after it was shown again.
void esperaRedesenho(Jogo& jogo) {
    EXPECT_TRUE(esperaQue([&] { return pareceCor(jogo.pixel(X_DAS_LAMPADAS, Y_DO_OCUPADO), rgb(0, 255, 0)); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

// A window of the test's own, beside the game's (at x 720), with a name, a
// class and a size.
struct CasoDeJanela {
    const char* nome;
    const char* titulo;
    const char* classe;
    int largura, altura;
    bool conta;  // whether it passes for a second game
};
void PrintTo(const CasoDeJanela& c, std::ostream* os) { *os << c.nome; }

const CasoDeJanela JANELAS[] = {
    {"OutroTitulo", "paciencia2", "paciencia", 700, 700, false},
    {"OutraClasse", "paciencia", "XLogo", 700, 700, false},
    {"SemClasse", "paciencia", nullptr, 700, 700, false},
    {"OutroTamanho", "paciencia", "paciencia", 300, 300, false},
    {"MaisLarga", "paciencia", "paciencia", 701, 700, false},
    {"MaisEstreita", "paciencia", "paciencia", 699, 700, false},
    {"MaisAlta", "paciencia", "paciencia", 700, 701, false},
    {"MaisBaixa", "paciencia", "paciencia", 700, 699, false},
    {"LarguraDoJogoAlturaOutra", "paciencia", "paciencia", 700, 300, false},
    {"OutroJogo", "paciencia", "paciencia", 700, 700, true},
    {"OJogoSobOWine", "paciencia", "paciencia.exe", 700, 700, true},
};

class JanelasAoLado : public JogoAberto, public testing::WithParamInterface<CasoDeJanela> {};

TEST_P(JanelasAoLado, SoAsDoJogoContam) {
    const CasoDeJanela& c = GetParam();
    Display* x = servidor.x();
    Window w = XCreateSimpleWindow(x, DefaultRootWindow(x), 720, 0, c.largura, c.altura, 0, 0, 0);
    XStoreName(x, w, c.titulo);
    if (c.classe) {
        XClassHint classe;
        classe.res_name = const_cast<char*>(c.classe);
        classe.res_class = const_cast<char*>(c.classe);
        XSetClassHint(x, w, &classe);
    }
    XMapWindow(x, w);
    XSync(x, False);
    const Resposta r = pedeDica(servidor, "");
    XDestroyWindow(x, w);
    XSync(x, False);
    if (c.conta) {
        EXPECT_EQ(r.status, 3) << r.saida;
        EXPECT_NE(r.erros.find("2 game windows are open on the display " + servidor.nome() + "; close all but one"),
                  std::string::npos)
            << r.erros;
    } else {
        EXPECT_EQ(r.status, 0) << r.erros;
        EXPECT_EQ(r.saida.rfind("can still be won: ", 0), 0u) << r.saida;
    }
}

INSTANTIATE_TEST_SUITE_P(Dica, JanelasAoLado, testing::ValuesIn(JANELAS),
                         [](const testing::TestParamInfo<CasoDeJanela>& i) { return std::string(i.param.nome); });

using JanelaDoJogo = JogoAberto;

// A 50 x 50 window of the test's own, stacked above the game's, one pixel
// inside or just outside each edge of its 700 x 700 table (as offsets from
// the table's corner); only one that overlaps it covers it.
struct CasoDeBorda {
    const char* nome;
    int x, y;
    bool cobre;
};

const CasoDeBorda BORDAS[] = {
    {"EncostaNaDireita", 700, 300, false},  {"UmPixelDentroDaDireita", 699, 300, true},
    {"EncostaEmBaixo", 300, 700, false},    {"UmPixelDentroDeBaixo", 300, 699, true},
    {"EncostaNaEsquerda", -50, 300, false}, {"UmPixelDentroDaEsquerda", -49, 300, true},
    {"EncostaEmCima", 300, -50, false},     {"UmPixelDentroDeCima", 300, -49, true},
};

TEST_F(JanelaDoJogo, JanelaNasBordasCobreSoSeEntra) {
    Display* x = servidor.x();
    int gx = 0, gy = 0;
    Window filho;
    ASSERT_TRUE(XTranslateCoordinates(x, jogo->janelaX(), DefaultRootWindow(x), 0, 0, &gx, &gy, &filho));
    // Room on every side of the table for a window just outside it.
    if (gx < 50 || gy < 50) {
        XMoveWindow(x, jogo->janelaX(), 100, 100);
        XSync(x, False);
        esperaRedesenho(*jogo);
        ASSERT_TRUE(XTranslateCoordinates(x, jogo->janelaX(), DefaultRootWindow(x), 0, 0, &gx, &gy, &filho));
    }
    for (const CasoDeBorda& c : BORDAS) {
        SCOPED_TRACE(c.nome);
        Window w = XCreateSimpleWindow(x, DefaultRootWindow(x), gx + c.x, gy + c.y, 50, 50, 0, 0, 0);
        XStoreName(x, w, "borda");
        XMapRaised(x, w);
        XSync(x, False);
        const Resposta r = pedeDica(servidor, "");
        XDestroyWindow(x, w);
        XSync(x, False);
        if (c.cobre) {
            EXPECT_EQ(r.status, 3) << r.saida;
            EXPECT_EQ(r.erros,
                      "paciencia-resolve: the game window is covered by another window (\"borda\", 50 x 50 at " +
                          std::to_string(gx + c.x) + ", " + std::to_string(gy + c.y) +
                          "); bring the game to the front\n");
            esperaRedesenho(*jogo);
        } else {
            EXPECT_EQ(r.status, 0) << r.erros;
        }
    }
}

// `xlogo -title paciencia` beside the game is not a second game.
TEST_F(JanelaDoJogo, XlogoChamadoPacienciaAoLado) {
    auto logo = xlogo(servidor, {"-title", "paciencia", "-geometry", "40x40+740+740"});
    const Resposta r = pedeDica(servidor, "");
    EXPECT_EQ(r.status, 0) << r.erros;
    EXPECT_EQ(r.saida.rfind("can still be won: ", 0), 0u) << r.saida;
}

// Unmapped, the game's window is said to be so; covered by xlogo, it is said
// to be covered, with the window over it named. Shown whole again, it gives
// its hint.
TEST_F(JanelaDoJogo, EscondidaOuCoberta) {
    Display* x = servidor.x();
    XUnmapWindow(x, jogo->janelaX());
    XSync(x, False);
    Resposta r = pedeDica(servidor, "");
    EXPECT_EQ(r.status, 3) << r.saida;
    EXPECT_EQ(r.erros,
              "paciencia-resolve: the game window is not mapped (not shown) on the display " + servidor.nome() + "\n");
    XMapWindow(x, jogo->janelaX());
    XSync(x, False);
    esperaRedesenho(*jogo);
    r = pedeDica(servidor, "");
    EXPECT_EQ(r.status, 0) << r.erros;

    {
        auto logo = xlogo(servidor, {"-geometry", "100x100+100+200"});
        r = pedeDica(servidor, "");
        EXPECT_EQ(r.status, 3) << r.saida;
        EXPECT_EQ(r.erros,
                  "paciencia-resolve: the game window is covered by another window (\"xlogo\", 102 x 102 at 100, "
                  "200); bring the game to the front\n");
    }
    esperaRedesenho(*jogo);
    r = pedeDica(servidor, "");
    EXPECT_EQ(r.status, 0) << r.erros;
}

// Whether the window manager keeps the window minimised.
bool minimizada(Display* x, Window w) {
    const Atom estado = XInternAtom(x, "WM_STATE", False);
    Atom tipo;
    int formato;
    unsigned long n, resto;
    unsigned char* dados = nullptr;
    bool iconica = false;
    if (XGetWindowProperty(x, w, estado, 0, 1, False, estado, &tipo, &formato, &n, &resto, &dados) == Success &&
        dados && n == 1)
        iconica = *reinterpret_cast<long*>(dados) == IconicState;
    if (dados) XFree(dados);
    return iconica;
}

// Under openbox: the hint reads the game in its frame; xlogo over the table
// (its frame stacked above the game's) is said to cover it; minimised, the
// game is said to be so.
TEST(JanelaDoJogoSobOpenbox, DicaCobertaEMinimizada) {
    ServidorX servidor;
    ASSERT_TRUE(servidor.pronto()) << "Xvfb did not start";
    Display* x = servidor.x();
    Programa openbox(servidor, {"openbox"});
    // Openbox announces itself before it takes every window it is asked to
    // show, and a window mapped in between stays unshown: the game is
    // started once a window of the test's own has been framed.
    Window sonda = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 50, 50, 0, 0, 0);
    auto emMoldura = [&](Window w) {
        Window raiz, pai = 0, *filhos = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(x, w, &raiz, &pai, &filhos, &n)) return false;
        if (filhos) XFree(filhos);
        return pai != DefaultRootWindow(x);
    };
    for (int vez = 0; vez < 100 && !emMoldura(sonda); ++vez) {
        XMapWindow(x, sonda);
        XSync(x, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(emMoldura(sonda)) << "openbox did not start";
    XDestroyWindow(x, sonda);
    XSync(x, False);
    Jogo jogo(servidor, PACIENCIA_EXECUTAVEL, PACIENCIA_DIR_JOGO);
    // The first picture is waited for once openbox has framed the window, so
    // that where it lies on the screen is taken after the frame moved it.
    ASSERT_TRUE(jogo.esperaJanela()) << "no game window; stderr: " << jogo.erros();
    ASSERT_TRUE(esperaQue([&] { return emMoldura(jogo.janelaX()); })) << "openbox did not frame the game's window";
    if (!jogo.esperaPrimeiraImagem()) {
        jogo.fotografa().grava("/tmp/paciencia-falha-DicaCobertaEMinimizada.ppm");
        FAIL() << "no first picture (last screen in /tmp/paciencia-falha-DicaCobertaEMinimizada.ppm); stderr: "
               << jogo.erros();
    }

    Resposta r = pedeDica(servidor, "");
    EXPECT_EQ(r.status, 0) << r.erros;
    {
        auto logo = xlogo(servidor, {"-geometry", "100x100+100+200"});
        r = pedeDica(servidor, "");
        EXPECT_EQ(r.status, 3) << r.saida;
        EXPECT_EQ(r.erros.rfind("paciencia-resolve: the game window is covered by another window (\"xlogo\", ", 0), 0u)
            << r.erros;
    }
    esperaRedesenho(jogo);
    r = pedeDica(servidor, "");
    EXPECT_EQ(r.status, 0) << r.erros;

    XIconifyWindow(x, jogo.janelaX(), DefaultScreen(x));
    XSync(x, False);
    ASSERT_TRUE(esperaQue([&] { return minimizada(x, jogo.janelaX()); })) << "openbox did not minimise the game";
    r = pedeDica(servidor, "");
    EXPECT_EQ(r.status, 3) << r.saida;
    EXPECT_EQ(r.erros,
              "paciencia-resolve: the game window is minimised on the display " + servidor.nome() + "; restore it\n");
}

}  // namespace
