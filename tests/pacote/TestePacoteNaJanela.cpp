// The game as the package installs it: unpacked into a scratch root, the
// command its desktop entry names (/usr/games/paciencia under that root)
// started on a private X server from a directory that holds no Cartas, as
// a terminal or a menu starts it. The first picture must be the dealt
// table, and the window must carry the class the entry's StartupWMClass
// names and the icon the package's icon theme holds. The launcher also
// starts the game through a symbolic link and by a relative path.

#include <gtest/gtest.h>
// After gtest: Xlib's None and Bool macros would clash with its names.
#include <X11/Xatom.h>
#include <X11/keysym.h>
#include <X11/Xutil.h>
#include <cairo.h>

#include <unistd.h>

#include <cstring>
#include <iostream>
#include <memory>
#include <set>

#include "JogoAberto.h"
#include "Pacote.h"

namespace {

const std::string ENTRADA = "/usr/share/applications/" ID_DO_JOGO ".desktop";
const std::string DADOS = "/usr/share/games/" ID_DO_JOGO;

// The top-level window with the given name, as the desktop's window
// manager would see it; 0 when none.
Window janelaDeTopo(Display* x, const char* nome) {
    Window raiz, pai, *filhos = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(x, DefaultRootWindow(x), &raiz, &pai, &filhos, &n)) return 0;
    Window achada = 0;
    for (unsigned int i = 0; i < n && !achada; ++i) {
        char* titulo = nullptr;
        if (XFetchName(x, filhos[i], &titulo) && titulo) {
            if (std::strcmp(titulo, nome) == 0) achada = filhos[i];
            XFree(titulo);
        }
    }
    if (filhos) XFree(filhos);
    return achada;
}

}  // namespace

class PacoteNaJanela : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pacote.pronto()) << pacote.erro();
        const std::string executavel = valorDoDesktop(pacote.caminho(ENTRADA), "Exec");
        ASSERT_EQ(executavel, "/usr/games/" ID_DO_JOGO);
        ASSERT_TRUE(servidor.pronto()) << "Xvfb did not start";
        jogo = std::make_unique<Jogo>(servidor, pacote.caminho(executavel), semCartas.caminho());
        ASSERT_TRUE(jogo->esperaPrimeiraImagem()) << "no first picture; stderr: " << jogo->erros();
        janela = janelaDeTopo(servidor.x(), "paciencia");
        ASSERT_NE(janela, 0u);
    }
    // A failing test leaves its last screen in /tmp, as the other window tests do.
    void TearDown() override {
        if (HasFailure()) guardaUltimaTela(jogo.get(), "/tmp/paciencia-falha-pacote-");
    }

    PacoteDesempacotado pacote{PACOTE_DEB};
    PastaTemporaria semCartas{"sem-cartas"};
    ServidorX servidor;
    std::unique_ptr<Jogo> jogo;
    Window janela = 0;
};

// The deal as the unpacked images draw it: 54 different cards in columns
// of 7 and 6, each column's top card shown whole.
TEST_F(PacoteNaJanela, PrimeiraImagemEAMesaDistribuida) {
    iniciaAllegroSemJanela();
    Reconhecedor reconhecedor;
    std::string erro;
    ASSERT_TRUE(reconhecedor.carrega(pacote.caminho(DADOS) + "/Cartas", erro)) << erro;
    Tela tela = jogo->fotografa();
    MesaLida mesa = reconhecedor.le(tela);
    ASSERT_EQ(mesa.totalDeCartas(), 54) << mesa.texto();
    std::set<Valor> diferentes;
    for (int i = 0; i < 8; ++i) {
        const int n = static_cast<int>(mesa.colunas[i].size());
        ASSERT_EQ(n, i < 6 ? 7 : 6) << "column " << i << "\n" << mesa.texto();
        diferentes.insert(mesa.colunas[i].begin(), mesa.colunas[i].end());
        const std::vector<uint32_t>& face = reconhecedor.face(mesa.colunas[i].back());
        const int x0 = 25 + 81 * i, y0 = 116 + 20 * (n - 1);
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 71; ++x) ASSERT_EQ(tela.em(x0 + x, y0 + y), face[y * 71 + x]) << "column " << i;
    }
    EXPECT_EQ(diferentes.size(), 54u);
}

// WM_CLASS is the game's own, which the entry's StartupWMClass names, so a
// desktop can tell the running window belongs to the entry.
TEST_F(PacoteNaJanela, ClasseEAdaEntrada) {
    XClassHint classe;
    ASSERT_TRUE(XGetClassHint(servidor.x(), janela, &classe)) << "no WM_CLASS";
    std::string nome = classe.res_name, grupo = classe.res_class;
    XFree(classe.res_name);
    XFree(classe.res_class);
    EXPECT_EQ(nome, ID_DO_JOGO);
    EXPECT_EQ(grupo, ID_DO_JOGO);
    EXPECT_EQ(valorDoDesktop(pacote.caminho(ENTRADA), "StartupWMClass"), grupo);
}

// _NET_WM_ICON holds whole images of the icon's sizes, each pixel for
// pixel the package's icon of that size (compared with alpha multiplied
// in, as cairo reads the PNG).
TEST_F(PacoteNaJanela, IconeEODoTemaDeIcones) {
    Display* x = servidor.x();
    Atom tipo = None;
    int formato = 0;
    unsigned long quantos = 0, resta = 0;
    unsigned char* dados = nullptr;
    ASSERT_EQ(XGetWindowProperty(x, janela, XInternAtom(x, "_NET_WM_ICON", False), 0, 1 << 20, False, XA_CARDINAL,
                                 &tipo, &formato, &quantos, &resta, &dados),
              Success);
    std::unique_ptr<unsigned char, int (*)(void*)> libera(dados, XFree);
    ASSERT_EQ(tipo, XA_CARDINAL) << "no _NET_WM_ICON";
    ASSERT_EQ(formato, 32);
    ASSERT_EQ(resta, 0u);
    const long* icone = reinterpret_cast<const long*>(dados);  // Xlib hands 32-bit items as long
    std::set<long> lados;
    for (unsigned long i = 0; i + 2 <= quantos;) {
        const long largura = icone[i], altura = icone[i + 1];
        ASSERT_EQ(largura, altura);
        ASSERT_LE(i + 2 + largura * altura, quantos) << "an image runs past the property's end";
        lados.insert(largura);
        SCOPED_TRACE(std::to_string(largura) + " px");
        const std::string png = pacote.caminho("/usr/share/icons/hicolor/" + std::to_string(largura) + "x" +
                                               std::to_string(largura) + "/apps/" ID_DO_JOGO ".png");
        cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
        ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << png;
        ASSERT_EQ(cairo_image_surface_get_width(s), largura);
        const unsigned char* linhasDoPng = cairo_image_surface_get_data(s);
        int diferentes = 0;
        for (long y = 0; y < altura; ++y)
            for (long xx = 0; xx < largura; ++xx) {
                const uint32_t p = static_cast<uint32_t>(icone[i + 2 + y * largura + xx]), a = p >> 24;
                auto multiplica = [a](uint32_t c) { return (a * c + 127) / 255; };
                const uint32_t esperado = a << 24 | multiplica((p >> 16) & 0xff) << 16 |
                                          multiplica((p >> 8) & 0xff) << 8 | multiplica(p & 0xff);
                uint32_t lido;
                std::memcpy(&lido, linhasDoPng + y * cairo_image_surface_get_stride(s) + 4 * xx, 4);
                diferentes += lido != esperado;
            }
        cairo_surface_destroy(s);
        EXPECT_EQ(diferentes, 0);
        i += 2 + largura * altura;
    }
    for (long lado : {16, 32, 48}) EXPECT_TRUE(lados.count(lado)) << "no " << lado << " px image";
}

// The launcher started through a symbolic link to it (as a user's ~/bin
// link is) and by a path relative to the directory it is started from: it
// still finds the data directory and the game, and the game its images.
TEST(LancadorDoPacote, PorLinkSimbolicoEPorCaminhoRelativo) {
    PacoteDesempacotado pacote{PACOTE_DEB};
    ASSERT_TRUE(pacote.pronto()) << pacote.erro();
    ServidorX servidor;
    ASSERT_TRUE(servidor.pronto()) << "Xvfb did not start";
    PastaTemporaria semCartas{"sem-cartas"};
    const std::string link = semCartas.caminho() + "/" ID_DO_JOGO;
    ASSERT_EQ(symlink(pacote.caminho("/usr/games/" ID_DO_JOGO).c_str(), link.c_str()), 0);
    struct Partida {
        const char* como;
        std::string executavel, diretorio;
    };
    const Partida partidas[] = {
        {"through a symbolic link", link, semCartas.caminho()},
        {"by a relative path", "usr/games/" ID_DO_JOGO, pacote.caminho("")},
        {"by a relative path from its own directory", "./" ID_DO_JOGO, pacote.caminho("/usr/games")},
    };
    for (const Partida& p : partidas) {
        Jogo jogo(servidor, p.executavel, p.diretorio);
        ASSERT_TRUE(jogo.esperaPrimeiraImagem()) << p.como << ": no first picture; stderr: " << jogo.erros();
        jogo.tecla(XK_Escape);
        EXPECT_EQ(jogo.esperaFim(), 0) << p.como << ": " << jogo.erros();
    }
}
