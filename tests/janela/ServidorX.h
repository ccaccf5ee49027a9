#ifndef SERVIDORX_H
#define SERVIDORX_H

// The end-to-end harness: a private Xvfb, the real game started in it, and
// the X calls a player's hand makes (clicks held like a real press, keys,
// the close button) plus screenshots of the game's window.

#include <X11/Xlib.h>

#include <cstdint>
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

// An Xvfb server on a free display number, started with -noreset, stopped
// (with everything connected to it) when the object goes.
class ServidorX {
public:
    ServidorX();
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

    // Waits for the window named "paciencia" to be mapped and for the first
    // picture (the green busy lamp). False on timeout or early exit.
    bool esperaPrimeiraImagem(int segundos = 20);

    Tela fotografa();

    // A left click at window coordinates, the button held about 60 ms;
    // `assenta` is the pause between moving the pointer and pressing.
    void clica(int x, int y, int seguraMs = 60, int assentaMs = 15);
    // The pointer moved to window coordinates without clicking.
    void movePonteiro(int x, int y);
    void aperta(int x, int y, int assentaMs = 15);
    void solta();
    // A click that the game takes up: waits for the busy lamp to turn red
    // and then green again, and for the game to be back in its wait. False
    // when the game did not react in time.
    bool clicaEEspera(int x, int y);
    // Presses and releases a key (an X keysym such as XK_Escape).
    void tecla(unsigned long keysym, int seguraMs = 60);
    // The window manager's close request, as a click on the close button sends it.
    void pedeFechar();

    // Waits for the process to end; its exit status, or -1 on timeout / by signal.
    int esperaFim(int segundos = 10);
    bool rodando();
    std::string erros();
    pid_t processo() const { return pid; }

private:
    ServidorX& servidor;
    pid_t pid = -1;
    Window janela = 0;
    int origemX = 0;
    int origemY = 0;
    int status = -1;
    bool terminou = false;
    std::string arquivoErros;
};

// Runs the executable with a given DISPLAY (or none) and working directory
// until it ends; its exit status and standard error.
int rodaAteOFim(const std::string& executavel, const std::string& diretorio, const char* display,
                std::string& erros, int segundos = 20);

#endif
