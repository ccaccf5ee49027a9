// --janela on X11: the game's window found on the X display by its name,
// class and size, and its picture read with XGetImage.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "BibliotecaX.h"
#include "CorDoPixel.h"
#include "JanelaDoSistema.h"
#include "Leiaute.h"

namespace {

// Its class: the game's own, or the Windows build's under Wine.
const char* const CLASSES_DA_JANELA[] = {"paciencia", "paciencia.exe"};

// The X library, loaded once --janela is asked for.
const FuncoesDoX* xlib = nullptr;

// A window vanishing between two calls must not end the tool.
int ignoraErro(Display*, XErrorEvent*) { return 0; }

// The connection to the display, closed when it goes.
struct Conexao {
    Display* x = xlib->XOpenDisplay(nullptr);
    ~Conexao() {
        if (x) xlib->XCloseDisplay(x);
    }
};

std::string nomeDe(Display* x, Window w) {
    char* titulo = nullptr;
    if (!xlib->XFetchName(x, w, &titulo) || !titulo) return "";
    std::string nome = titulo;
    xlib->XFree(titulo);
    return nome;
}

bool classeDoJogo(Display* x, Window w) {
    XClassHint classe;
    if (!xlib->XGetClassHint(x, w, &classe)) return false;
    bool doJogo = false;
    for (const char* c : CLASSES_DA_JANELA)
        doJogo = doJogo || (classe.res_class && std::strcmp(classe.res_class, c) == 0);
    if (classe.res_name) xlib->XFree(classe.res_name);
    if (classe.res_class) xlib->XFree(classe.res_class);
    return doJogo;
}

// Whether the window manager keeps the window minimised (WM_STATE iconic).
bool minimizada(Display* x, Window w) {
    const Atom estado = xlib->XInternAtom(x, "WM_STATE", True);
    if (estado == None) return false;
    Atom tipo;
    int formato;
    unsigned long n, resto;
    unsigned char* dados = nullptr;
    if (xlib->XGetWindowProperty(x, w, estado, 0, 1, False, estado, &tipo, &formato, &n, &resto, &dados) != Success)
        return false;
    const bool iconica = dados && n == 1 && formato == 32 && *reinterpret_cast<long*>(dados) == IconicState;
    if (dados) xlib->XFree(dados);
    return iconica;
}

// The game's windows below `raiz`, each with whether it is shown.
struct Achada {
    Window janela;
    bool visivel;
    bool minimizada;
};

void procuraJanelas(Display* x, Window raiz, std::vector<Achada>& achadas) {
    Window r, pai, *filhos = nullptr;
    unsigned int n = 0;
    if (!xlib->XQueryTree(x, raiz, &r, &pai, &filhos, &n)) return;
    for (unsigned int i = 0; i < n; ++i) {
        XWindowAttributes a;
        if (nomeDe(x, filhos[i]) == NOME_DA_JANELA && classeDoJogo(x, filhos[i]) &&
            xlib->XGetWindowAttributes(x, filhos[i], &a) && a.width == LARGURA_JANELA && a.height == ALTURA_JANELA)
            achadas.push_back({filhos[i], a.map_state == IsViewable, minimizada(x, filhos[i])});
        procuraJanelas(x, filhos[i], achadas);
    }
    if (filhos) xlib->XFree(filhos);
}

// The one shown game window; false with a message naming what was found.
bool janelaDoJogo(Display* x, Window& janela, std::string& erro) {
    std::vector<Achada> achadas;
    procuraJanelas(x, DefaultRootWindow(x), achadas);
    int visiveis = 0, minimizadas = 0;
    for (const Achada& a : achadas) {
        if (a.visivel) {
            janela = a.janela;
            ++visiveis;
        }
        minimizadas += !a.visivel && a.minimizada;
    }
    const std::string display = DisplayString(x);
    if (visiveis == 1) return true;
    if (visiveis > 1)
        erro = std::to_string(visiveis) + " game windows are open on the display " + display + "; close all but one";
    else if (minimizadas > 0) erro = "the game window is minimised on the display " + display + "; restore it";
    else if (!achadas.empty()) erro = "the game window is not mapped (not shown) on the display " + display;
    else
        erro = std::string("no game window (a window named \"") + NOME_DA_JANELA + "\" of class " +
               CLASSES_DA_JANELA[0] + ", 700 x 700) on the display " + display;
    return false;
}

// A window's own name, or the first one among the windows inside it (a
// window manager's frame has none of its own).
std::string nomeDentro(Display* x, Window w) {
    std::string nome = nomeDe(x, w);
    if (!nome.empty()) return nome;
    Window r, pai, *filhos = nullptr;
    unsigned int n = 0;
    if (!xlib->XQueryTree(x, w, &r, &pai, &filhos, &n)) return "";
    for (unsigned int i = 0; i < n && nome.empty(); ++i) nome = nomeDentro(x, filhos[i]);
    if (filhos) xlib->XFree(filhos);
    return nome;
}

// The window below the root that holds `w` (under a window manager, its
// frame); the root's children are what the stacking order ranks.
Window doTopo(Display* x, Window w) {
    const Window raiz = DefaultRootWindow(x);
    for (;;) {
        Window r, pai, *filhos = nullptr;
        unsigned int n = 0;
        if (!xlib->XQueryTree(x, w, &r, &pai, &filhos, &n)) return w;
        if (filhos) xlib->XFree(filhos);
        if (pai == raiz || pai == None) return w;
        w = pai;
    }
}

// Whether a shown window stacked above the game's overlaps its 700 x 700
// table; `erro` then names it.
bool coberta(Display* x, Window janela, std::string& erro) {
    const Window raiz = DefaultRootWindow(x);
    int gx = 0, gy = 0;
    Window filho;
    if (!xlib->XTranslateCoordinates(x, janela, raiz, 0, 0, &gx, &gy, &filho)) return false;
    const Window topo = doTopo(x, janela);
    Window r, pai, *filhos = nullptr;
    unsigned int n = 0;
    if (!xlib->XQueryTree(x, raiz, &r, &pai, &filhos, &n)) return false;
    // The root's children come bottom first.
    unsigned int i = 0;
    while (i < n && filhos[i] != topo) ++i;
    bool achou = false;
    for (++i; i < n && !achou; ++i) {
        XWindowAttributes a;
        if (!xlib->XGetWindowAttributes(x, filhos[i], &a) || a.map_state != IsViewable || a.c_class != InputOutput)
            continue;
        const int largura = a.width + 2 * a.border_width, altura = a.height + 2 * a.border_width;
        if (a.x >= gx + LARGURA_JANELA || a.x + largura <= gx || a.y >= gy + ALTURA_JANELA || a.y + altura <= gy)
            continue;
        const std::string nome = nomeDentro(x, filhos[i]);
        char id[32];
        std::snprintf(id, sizeof id, "0x%lx", static_cast<unsigned long>(filhos[i]));
        erro = "the game window is covered by another window (" +
               (nome.empty() ? std::string(id) : "\"" + nome + "\"") + ", " + std::to_string(largura) + " x " +
               std::to_string(altura) + " at " + std::to_string(a.x) + ", " + std::to_string(a.y) +
               "); bring the game to the front";
        achou = true;
    }
    if (filhos) xlib->XFree(filhos);
    return achou;
}

// The image's pixels as 0xRRGGBB into tela, already sized. A 32-bit image
// of 8-bit channels in this machine's byte order (the usual true-colour
// screen) is read straight from its rows; any other goes pixel by pixel
// through XGetPixel, which is far slower.
void copiaPixels(XImage* img, ImagemRgb& tela) {
    const std::uint16_t um = 1;
    const int ordemDaMaquina = *reinterpret_cast<const unsigned char*>(&um) == 1 ? LSBFirst : MSBFirst;
    if (img->bits_per_pixel == 32 && img->byte_order == ordemDaMaquina && img->red_mask == 0xff0000 &&
        img->green_mask == 0xff00 && img->blue_mask == 0xff) {
        for (int y = 0; y < tela.altura; ++y) {
            const char* linha = img->data + static_cast<std::size_t>(y) * img->bytes_per_line;
            std::uint32_t* saida = tela.pixels.data() + static_cast<std::size_t>(y) * tela.largura;
            std::memcpy(saida, linha, static_cast<std::size_t>(tela.largura) * 4);
            for (int xx = 0; xx < tela.largura; ++xx) saida[xx] &= 0xffffff;
        }
        return;
    }
    for (int y = 0; y < tela.altura; ++y)
        for (int xx = 0; xx < tela.largura; ++xx)
            tela.pixels[static_cast<std::size_t>(y) * tela.largura + xx] = rgbDoPixel(
                XGetPixel(img, xx, y), img->red_mask, img->green_mask, img->blue_mask);
}

// The picture of the game's window as 0xRRGGBB pixels, whatever the depth.
bool capturaJanela(Display* x, Window janela, ImagemRgb& tela, std::string& erro) {
    XImage* img = xlib->XGetImage(x, janela, 0, 0, LARGURA_JANELA, ALTURA_JANELA, AllPlanes, ZPixmap);
    if (!img) {
        erro = "cannot read the game window's picture (is it wholly on the screen?)";
        return false;
    }
    tela.largura = img->width;
    tela.altura = img->height;
    tela.pixels.resize(static_cast<std::size_t>(tela.largura) * tela.altura);
    copiaPixels(img, tela);
    XDestroyImage(img);
    return true;
}

// The game's window on an open display, pictured whole each time.
class JanelaX11 : public JanelaDoSistema {
public:
    JanelaX11(std::unique_ptr<Conexao> aberta, Window achada) : conexao(std::move(aberta)), janela(achada) {}
    bool fotografa(ImagemRgb& tela, std::string& erro) override {
        return capturaJanela(conexao->x, janela, tela, erro);
    }

private:
    std::unique_ptr<Conexao> conexao;
    Window janela;
};

}  // namespace

std::unique_ptr<JanelaDoSistema> achaJanelaDoJogo(std::string& erro) {
    if (!(xlib = funcoesDoX(erro))) return nullptr;
    auto c = std::make_unique<Conexao>();
    if (!c->x) {
        const char* nome = std::getenv("DISPLAY");
        erro = std::string("cannot open the X display") +
               (nome && *nome ? std::string(" ") + nome : std::string(" (DISPLAY is not set)"));
        return nullptr;
    }
    xlib->XSetErrorHandler(ignoraErro);
    Window janela = 0;
    if (!janelaDoJogo(c->x, janela, erro) || coberta(c->x, janela, erro)) return nullptr;
    return std::make_unique<JanelaX11>(std::move(c), janela);
}
