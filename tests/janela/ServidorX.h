#ifndef SERVIDORX_H
#define SERVIDORX_H

// The end-to-end harness: a private Xvfb, the real game started in it, and
// the X calls a player's hand makes (clicks held like a real press, keys,
// the close button) plus screenshots of the game's window.

#include <X11/Xlib.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <sys/types.h>
#include <vector>

// A 700 x 700 picture of the window, as 0xRRGGBB pixels.
struct Tela {
    int largura = 0;
    int altura = 0;
    std::vector<uint32_t> pixels;
    uint32_t em(int x, int y) const { return pixels[static_cast<size_t>(y) * largura + x]; }
    // Saves the picture as a binary PPM (viewable, and convertible to PNG).
    bool grava(const std::string& arquivo) const;
};

constexpr uint32_t rgb(int r, int g, int b) {
    return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}

// True when every channel of two 0xRRGGBB colours differs by at most
// `tolerancia` (a screen of fewer bits per channel rounds what was drawn).
bool pareceCor(uint32_t a, uint32_t b, int tolerancia = 9);

// Whether a viewable window of the name sought (its attributes given) is
// the one wanted.
using AceitaJanela = std::function<bool(Window, const XWindowAttributes&)>;

// The first viewable window named `nome` that `aceita` (when given) takes,
// among the children of `raiz` and, when `aFundo`, their descendants; 0
// for none.
Window procuraJanela(Display* x, Window raiz, const char* nome, bool aFundo, const AceitaJanela& aceita = nullptr);

// The first viewable window whose _NET_WM_NAME (the UTF-8 title newer
// programs and Wine give) is `nome`, among the root's descendants; 0 for
// none.
Window janelaDeTituloUtf8(Display* x, const std::string& nome);

// Gives a window the keyboard focus and presses and releases a key in it,
// as a player's hand does.
void teclaNaJanela(Display* x, Window janela, unsigned long keysym);

// An Xvfb server on a free display number, started with -noreset and a
// screen of the given colour depth, stopped (with everything connected to
// it) when the object goes.
class ServidorX {
public:
    explicit ServidorX(int profundidade = 24);
    ~ServidorX();
    ServidorX(const ServidorX&) = delete;
    ServidorX& operator=(const ServidorX&) = delete;

    bool pronto() const { return conexao != nullptr; }
    const std::string& nome() const { return display; }
    Display* x() const { return conexao; }

private:
    pid_t pid = -1;
    std::string display;
    Display* conexao = nullptr;
};

// The game's executable running on a ServidorX, in a working directory of
// the test's choosing, with its standard error kept.
class Jogo {
public:
    Jogo(ServidorX& servidor, const std::string& executavel, const std::string& diretorio);
    ~Jogo();
    Jogo(const Jogo&) = delete;
    Jogo& operator=(const Jogo&) = delete;

    // Waits for the window named "paciencia" to be mapped, looking every
    // `intervaloMs`. False on timeout or early exit.
    bool esperaJanela(int segundos = 20, int intervaloMs = 20);
    // Waits for the window named "paciencia" to be mapped and for the first
    // picture (the green busy lamp). False on timeout or early exit.
    bool esperaPrimeiraImagem(int segundos = 20);

    Tela fotografa();

    // A left click at window coordinates, the button held about 60 ms;
    // `assenta` is the pause between moving the pointer and pressing.
    void clica(int x, int y, int seguraMs = 60, int assentaMs = 15);
    // The pointer moved to window coordinates without clicking.
    void movePonteiro(int x, int y);
    // Presses (and releases) a mouse button: 1 left, 2 middle, 3 right.
    void aperta(int x, int y, int assentaMs = 15, unsigned botao = 1);
    void solta(unsigned botao = 1);
    // A click that the game takes up: waits for the busy lamp to turn red
    // and then green again, and for the game to be back in its wait. False
    // when the game did not react in time.
    bool clicaEEspera(int x, int y);
    // Presses and releases a key (an X keysym such as XK_Escape).
    void tecla(unsigned long keysym, int seguraMs = 60);
    // Presses the keys in order, holds them, and releases them in reverse
    // (e.g. Control, Alt, End).
    void combinacao(std::initializer_list<unsigned long> keysyms, int seguraMs = 60);
    // One pixel of the window, read alone (cheap enough to poll a lamp).
    uint32_t pixel(int x, int y);
    // The window manager's close request, as a click on the close button sends it.
    void pedeFechar();
    // The window destroyed by another client (XDestroyWindow), as
    // `xdotool windowclose` does: no request, the window is just gone.
    void destroiJanela();

    // Waits for the process to end; its exit status, or -1 on timeout / by signal.
    int esperaFim(int segundos = 10);
    // Once ended: the signal that ended it, 0 when it exited; whether it dumped core.
    int sinalDoFim() const { return sinal; }
    bool deixouCore() const { return core; }
    void sinaliza(int numero);
    bool rodando();
    std::string erros();
    pid_t processo() const { return pid; }
    // The game's window (0 until esperaJanela found it).
    Window janelaX() const { return janela; }

private:
    ServidorX& servidor;
    pid_t pid = -1;
    Window janela = 0;
    int origemX = 0;
    int origemY = 0;
    int status = -1;
    int sinal = 0;
    bool core = false;
    bool terminou = false;
    void anota(int st);
    std::string arquivoErros;
};

// Another program on a ServidorX (a window manager, xlogo), its output
// discarded, ended when the object goes.
class Programa {
public:
    Programa(ServidorX& servidor, const std::vector<std::string>& argumentos);
    ~Programa();
    Programa(const Programa&) = delete;
    Programa& operator=(const Programa&) = delete;
    bool rodando();

private:
    pid_t pid = -1;
};

// Runs the executable with a given DISPLAY (or none) and working directory
// until it ends; its exit status and standard error.
int rodaAteOFim(const std::string& executavel, const std::string& diretorio, const char* display, std::string& erros,
                int segundos = 20);

#endif
