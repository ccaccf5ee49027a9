// Plataforma on Linux: the quit signals (SIGTERM, SIGINT, SIGHUP), the X
// window's class, icon and loss, the display's loss, the input the library
// has yet to take from the display, and glibc's free memory.

#include <allegro.h>
#include <xalleg.h>
#include <X11/Xatom.h>
#include <malloc.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <vector>

#include "IconeDaJanela.h"
#include "Plataforma.h"
#include "PlataformaComum.h"

const char* const DIRETORIO_CARTAS = "Cartas/";

// A terminal's standard error is where a Linux player looks.
void mostraAoJogador(const std::string&, bool) {}

void vigiaAJanela(int segundos, const std::string& mensagem) { vigiaNumaThread(segundos, mensagem); }

namespace {

// The signals that ask the game to end as the player's quit does.
const int SINAIS_DE_SAIDA[] = {SIGTERM, SIGINT, SIGHUP};

// Those signals as a set, for the thread's mask.
sigset_t sinaisDeSaida() {
    sigset_t sinais;
    sigemptyset(&sinais);
    for (int s : SINAIS_DE_SAIDA) sigaddset(&sinais, s);
    return sinais;
}

// Only records the first signal; the game loop does the rest from its wait.
void guardaSinal(int numero) {
    int nenhum = 0;
    sinalDeSaida.compare_exchange_strong(nenhum, numero);
}

// Replaces the library's handlers (which shut the library down from inside
// the signal) with guardaSinal, then lets the signals through.
void instalaSinais() {
    struct sigaction acao = {};
    acao.sa_handler = guardaSinal;
    // The others held back while one is recorded: two arriving together
    // would otherwise have the second's handler run inside the first's,
    // before it, and be taken for the first.
    acao.sa_mask = sinaisDeSaida();
    acao.sa_flags = SA_RESTART;
    for (int s : SINAIS_DE_SAIDA) sigaction(s, &acao, nullptr);
    sigset_t sinais = sinaisDeSaida();
    pthread_sigmask(SIG_UNBLOCK, &sinais, nullptr);
}

// The library's X input step (what its input thread runs), not declared in
// its public headers.
extern "C" void _xwin_handle_input(void);

// The window the player sees: the library's top-level window.
Window janelaDoJogo() { return _xwin.wm_window != None ? _xwin.wm_window : _xwin.window; }

// Set when the window turned out to be gone; read and written only under
// the library's X lock.
bool janelaPerdida = false;
XErrorHandler tratadorAnterior = nullptr;

// Once the window is gone, errors are expected: the library still draws
// into it and, at shut-down, frees what it made for it. Before that, an
// error about the window itself means it is gone; every other error goes
// to the handler that was there before, Xlib's own, which ends the program.
int trataErroDoX(Display* display, XErrorEvent* erro) {
    bool sobreJanela = (erro->error_code == BadWindow || erro->error_code == BadDrawable) &&
                       (erro->resourceid == janelaDoJogo() || erro->resourceid == _xwin.window);
    if (janelaPerdida || sobreJanela) {
        janelaPerdida = true;
        return 0;
    }
    return tratadorAnterior != nullptr ? tratadorAnterior(display, erro) : 0;
}

// The connection to the display is lost: its server ended (as at a logout,
// often together with a SIGTERM) or the link broke. Xlib's own handler
// calls exit(), whose clean-up shuts the library down and waits for its X
// lock, which another thread caught in an X call may hold for ever; this one
// ends the process at once from whichever thread met the loss: by the quit
// signal when one came first, else with status 1 and a line saying why.
int trataPerdaDoDisplay(Display* display) {
    reenviaSinalDeSaida();
    char mensagem[256];
    int n = std::snprintf(mensagem, sizeof mensagem,
                          "paciencia: the connection to the display %s was lost (its X server ended?); the game ends\n",
                          DisplayString(display));
    if (n > 0) (void)!write(STDERR_FILENO, mensagem, std::min(static_cast<std::size_t>(n), sizeof mensagem - 1));
    _exit(1);
}

// Gives the X window the game's icon as _NET_WM_ICON. An extra: on a
// server that cannot take the property the window just keeps the library's.
void poeIconeNaJanela() {
    // The icon goes on the top-level window, the one a window manager sees.
    Window janela = janelaDoJogo();
    if (_xwin.display == nullptr || janela == None || TAMANHO_DO_ICONE_DA_JANELA == 0) return;
    // Xlib takes 32-bit properties as an array of long.
    std::vector<long> icone(ICONE_DA_JANELA, ICONE_DA_JANELA + TAMANHO_DO_ICONE_DA_JANELA);
    XLOCK();
    if (iconeCabeNumPedido(icone.size(), XExtendedMaxRequestSize(_xwin.display), XMaxRequestSize(_xwin.display))) {
        XChangeProperty(_xwin.display, janela, XInternAtom(_xwin.display, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<unsigned char*>(icone.data()),
                        static_cast<int>(icone.size()));
        XFlush(_xwin.display);
    }
    XUNLOCK();
}

}  // namespace

void preparaPlataforma() {
    // After a failure to start they stay held back: the program exits.
    sigset_t sinais = sinaisDeSaida();
    pthread_sigmask(SIG_BLOCK, &sinais, nullptr);
    // The library creates its top-level window in allegro_init with the
    // class it holds then, so that a desktop matches it with the desktop
    // entry (StartupWMClass).
    xwin_set_window_name(PACIENCIA_CLASSE_DA_JANELA, PACIENCIA_CLASSE_DA_JANELA);
    // From the first connection on: the display may go while the library
    // starts.
    XSetIOErrorHandler(trataPerdaDoDisplay);
}

void completaPlataforma() {
    instalaSinais();
    if (_xwin.display != nullptr) {
        XLOCK();
        tratadorAnterior = XSetErrorHandler(trataErroDoX);
        XUNLOCK();
    }
    poeIconeNaJanela();
}

void recolheEntradaPendente() {
    if (_xwin.display == nullptr) return;
    XLOCK();
    XSync(_xwin.display, False);
    XUNLOCK();
    _xwin_handle_input();
}

void descansaNaEspera(unsigned int ms) { rest(ms); }

bool janelaAberta() {
    if (_xwin.display == nullptr) return true;
    XLOCK();
    if (!janelaPerdida) {
        // A round trip: an error about the window has arrived by its end.
        XWindowAttributes atributos;
        if (XGetWindowAttributes(_xwin.display, janelaDoJogo(), &atributos) == 0) janelaPerdida = true;
    }
    bool aberta = !janelaPerdida;
    XUNLOCK();
    return aberta;
}

void reenviaSinalDeSaida() {
    int numero = sinalDeSaida.load();
    if (numero == 0) return;
    signal(numero, SIG_DFL);
    sigset_t sinal;
    sigemptyset(&sinal);
    sigaddset(&sinal, numero);
    pthread_sigmask(SIG_UNBLOCK, &sinal, nullptr);
    raise(numero);
}

void liberaSobras() { malloc_trim(0); }
