// --janela: the game's window found by name on the X display, its picture
// read with XGetImage, and the table recognised in it.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "DiretorioDasCartas.h"
#include "Janela.h"
#include "Leiaute.h"
#include "Reconhecimento.h"

namespace {

// The title Allegro gives the game's window: the executable's name.
const char* const NOME_DA_JANELA = "paciencia";

// A window vanishing between two calls must not end the tool.
int ignoraErro(Display*, XErrorEvent*) { return 0; }

// Every viewable window named like the game's below `raiz`.
void procuraJanelas(Display* x, Window raiz, std::vector<Window>& achadas) {
    Window r, pai, *filhos = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(x, raiz, &r, &pai, &filhos, &n)) return;
    for (unsigned int i = 0; i < n; ++i) {
        char* titulo = nullptr;
        if (XFetchName(x, filhos[i], &titulo) && titulo) {
            XWindowAttributes a;
            if (std::strcmp(titulo, NOME_DA_JANELA) == 0 && XGetWindowAttributes(x, filhos[i], &a) &&
                a.map_state == IsViewable)
                achadas.push_back(filhos[i]);
            XFree(titulo);
        }
        procuraJanelas(x, filhos[i], achadas);
    }
    if (filhos) XFree(filhos);
}

// The picture of the game's window as 0xRRGGBB pixels, whatever the depth.
bool capturaJanela(ImagemRgb& tela, std::string& erro) {
    const char* nome = std::getenv("DISPLAY");
    Display* x = XOpenDisplay(nullptr);
    if (!x) {
        erro = std::string("cannot open the X display") +
               (nome && *nome ? std::string(" ") + nome : std::string(" (DISPLAY is not set)"));
        return false;
    }
    XSetErrorHandler(ignoraErro);
    std::vector<Window> janelas;
    procuraJanelas(x, DefaultRootWindow(x), janelas);
    bool bom = false;
    if (janelas.empty()) {
        erro = std::string("no game window (a window named \"") + NOME_DA_JANELA + "\") on the display " +
               DisplayString(x);
    } else if (janelas.size() > 1) {
        erro = std::to_string(janelas.size()) + " game windows are open on the display " + DisplayString(x) +
               "; close all but one";
    } else {
        XImage* img = XGetImage(x, janelas[0], 0, 0, LARGURA_JANELA, ALTURA_JANELA, AllPlanes, ZPixmap);
        if (!img) {
            erro = "cannot read the game window's picture (is it 700 x 700 and wholly on the screen?)";
        } else {
            tela.largura = img->width;
            tela.altura = img->height;
            tela.pixels.resize(static_cast<std::size_t>(tela.largura) * tela.altura);
            for (int y = 0; y < tela.altura; ++y)
                for (int xx = 0; xx < tela.largura; ++xx)
                    tela.pixels[static_cast<std::size_t>(y) * tela.largura + xx] =
                        rgbDoPixel(XGetPixel(img, xx, y), img->red_mask, img->green_mask, img->blue_mask);
            XDestroyImage(img);
            bom = true;
        }
    }
    XCloseDisplay(x);
    return bom;
}

}  // namespace

bool posicaoDaJanela(const std::string& cartas, Posicao& posicao, std::string& erro) {
    std::string diretorio;
    if (!escolheCartas(cartas, diretorio, erro)) return false;
    ImagensDoJogo imagens;
    if (!carregaImagensDoJogo(diretorio, imagens, erro)) return false;
    // A picture taken while the game handles a click may show the table half
    // drawn: wait a little for the green lamp.
    ImagemRgb tela;
    for (int vez = 0; vez < 40; ++vez) {
        if (!capturaJanela(tela, erro)) return false;
        if (jogoPronto(tela)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!reconheceMesa(tela, imagens, posicao, erro)) {
        erro = "the game window: " + erro;
        return false;
    }
    return true;
}
