// The fallback notice: an X window sized to its lines, drawn with cairo.

#include "QuadroDeAviso.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <cairo-xlib.h>
#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

// Used for both measuring and drawing, so the measured lines fit the drawn ones only while both
// places set this size.
const double TAMANHO_DA_LETRA = 15;
const int MARGEM = 16;
// The whole window's width limit, margins included: text wraps at 900 − 2·16 = 868 pixels.
const int LARGURA_MAXIMA = 900;

// The lines of a text, each wrapped to fit LARGURA_MAXIMA when measured
// with the context's font.
std::vector<std::string> linhasDe(cairo_t* cr, const std::string& texto) {
    std::vector<std::string> linhas;
    std::istringstream entrada(texto);
    std::string paragrafo;
    // Each line of the text is a paragraph; words inside it are split on whitespace, so runs of
    // spaces collapse to one.
    while (std::getline(entrada, paragrafo)) {
        std::istringstream palavras(paragrafo);
        std::string palavra, linha;
        while (palavras >> palavra) {
            const std::string maior = linha.empty() ? palavra : linha + " " + palavra;
            cairo_text_extents_t medida;
            cairo_text_extents(cr, maior.c_str(), &medida);
            // A word goes to a new line only when the current line already has one; a single word
            // wider than 868 pixels stays whole and unbroken.
            if (!linha.empty() && medida.x_advance > LARGURA_MAXIMA - 2 * MARGEM) {
                linhas.push_back(linha);
                linha = palavra;
            } else {
                linha = maior;
            }
        }
        // Pushed even when empty, so a blank line in the text stays a blank line in the window.
        linhas.push_back(linha);
    }
    return linhas;
}

// The window's title, for window managers old (WM_NAME) and new
// (_NET_WM_NAME, in UTF-8).
void daTitulo(Display* x, Window w, const std::string& titulo) {
    XStoreName(x, w, titulo.c_str());
    XChangeProperty(x, w, XInternAtom(x, "_NET_WM_NAME", False), XInternAtom(x, "UTF8_STRING", False), 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(titulo.data()),
                    static_cast<int>(titulo.size()));
    XClassHint classe;
    // A writable array because XClassHint's fields are non-const char pointers.
    char nome[] = "paciencia-dica";
    classe.res_name = nome;
    classe.res_class = nome;
    XSetClassHint(x, w, &classe);
}

}  // namespace

bool mostraQuadro(const std::string& titulo, const std::string& texto, std::string& erro) {
    Display* x = XOpenDisplay(nullptr);
    // Fails with a reason naming the DISPLAY value tried, or saying it is unset, so the caller can
    // print why no window appeared.
    if (!x) {
        const char* nome = std::getenv("DISPLAY");
        erro = std::string("cannot open the X display") +
               (nome && *nome ? std::string(" ") + nome : " (DISPLAY is not set)");
        return false;
    }
    const int tela = DefaultScreen(x);
    // The lines are measured on a scratch surface before the window's size is known.
    cairo_surface_t* rascunho = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    cairo_t* medidor = cairo_create(rascunho);
    cairo_select_font_face(medidor, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(medidor, TAMANHO_DA_LETRA);
    const std::vector<std::string> linhas = linhasDe(medidor, texto);
    cairo_font_extents_t fonte;
    cairo_font_extents(medidor, &fonte);
    double largura = 0;
    for (const std::string& l : linhas) {
        cairo_text_extents_t medida;
        cairo_text_extents(medidor, l.c_str(), &medida);
        largura = std::max(largura, medida.x_advance);
    }
    cairo_destroy(medidor);
    cairo_surface_destroy(rascunho);
    // Sized to the widest wrapped line and the line count: three lines with a font height of 18
    // give 3·18 + 32 = 86 pixels high.
    const int w = static_cast<int>(largura) + 2 * MARGEM;
    const int h = static_cast<int>(fonte.height * static_cast<double>(linhas.size())) + 2 * MARGEM;

    Window janela = XCreateSimpleWindow(x, RootWindow(x, tela), 0, 0, static_cast<unsigned>(w),
                                        static_cast<unsigned>(h), 0, BlackPixel(x, tela), WhitePixel(x, tela));
    daTitulo(x, janela, titulo);
    // Asking for WM_DELETE_WINDOW makes the close button send a ClientMessage instead of the
    // window manager cutting the connection.
    Atom fechar = XInternAtom(x, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(x, janela, &fechar, 1);
    XSelectInput(x, janela, ExposureMask | KeyPressMask | ButtonPressMask | StructureNotifyMask);
    XMapRaised(x, janela);
    // Made once at the window's fixed size and reused for every redraw.
    cairo_surface_t* superficie = cairo_xlib_surface_create(x, janela, DefaultVisual(x, tela), w, h);
    for (bool aberto = true; aberto;) {
        XEvent e;
        XNextEvent(x, &e);
        switch (e.type) {
            case Expose: {
                // A count above zero means more Expose events follow; the whole window is
                // repainted only at the last one.
                if (e.xexpose.count > 0) break;
                cairo_t* cr = cairo_create(superficie);
                cairo_set_source_rgb(cr, 1, 1, 1);
                cairo_paint(cr);
                cairo_set_source_rgb(cr, 0, 0, 0);
                cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
                cairo_set_font_size(cr, TAMANHO_DA_LETRA);
                for (std::size_t i = 0; i < linhas.size(); ++i) {
                    // The first baseline sits one ascent below the top margin; each further line
                    // is one font height lower.
                    cairo_move_to(cr, MARGEM, MARGEM + fonte.ascent + fonte.height * static_cast<double>(i));
                    cairo_show_text(cr, linhas[i].c_str());
                }
                cairo_destroy(cr);
                // Pushes cairo's pending drawing to the X server before waiting for the next
                // event.
                cairo_surface_flush(superficie);
                break;
            }
            case KeyPress: {
                // Index 0 takes the unshifted keysym, so Enter, Escape and space close the window
                // whatever modifiers are held; any other key leaves it open.
                const KeySym tecla = XLookupKeysym(&e.xkey, 0);
                aberto = !(tecla == XK_Return || tecla == XK_KP_Enter || tecla == XK_Escape || tecla == XK_space);
                break;
            }
            case ButtonPress:
                aberto = false;
                break;
            case ClientMessage:
                // Only the delete-window protocol closes it; other client messages are ignored.
                aberto = static_cast<Atom>(e.xclient.data.l[0]) != fechar;
                break;
            case DestroyNotify:
                aberto = false;
                break;
            default:
                break;
        }
    }
    // Closing the display also destroys the window; once the display opened, the result is always
    // true.
    cairo_surface_destroy(superficie);
    XCloseDisplay(x);
    return true;
}
