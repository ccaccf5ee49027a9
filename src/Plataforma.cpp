// The system-dependent parts of the game: quit signals, the display depth,
// the X window's class and icon, error messages (with a message box on
// Windows, on the page in a browser) and the path separator. The only file of the game with branches
// for one system or another.

#include "Plataforma.h"

#include <allegro.h>
#ifdef _WIN32
// Windows' own declarations, with its BITMAP kept apart from Allegro's.
#include <winalleg.h>
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#ifdef ALLEGRO_WITH_XWINDOWS
#include <xalleg.h>
#include <X11/Xatom.h>
#endif

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "IconeDaJanela.h"

// The browser has no signals to hold back or handle: a page is closed,
// not signalled.
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
#define PACIENCIA_SINAIS
#endif

#ifdef PACIENCIA_SINAIS
#include <pthread.h>
#endif

#ifdef _WIN32
const char* const DIRETORIO_CARTAS = "Cartas\\";
#else
const char* const DIRETORIO_CARTAS = "Cartas/";
#endif

std::string pastaDeTrabalho() {
#ifdef _WIN32
    char pasta[MAX_PATH];
    const DWORD n = GetCurrentDirectoryA(sizeof pasta, pasta);
    return n > 0 && n < sizeof pasta ? std::string(pasta, n) : std::string();
#else
    std::vector<char> pasta(4096);
    return getcwd(pasta.data(), pasta.size()) ? std::string(pasta.data()) : std::string();
#endif
}

std::atomic<int> sinalDeSaida{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler may only touch a lock-free atomic");

#ifdef _WIN32
// A Windows player starts the game from a menu and has no terminal to read
// standard error in: the message is also shown in a message box, which
// waits for the player. The environment variable lets the tests, which have
// no one to close the box, go without it; no player sets it.
const char* const SEM_CAIXA_DE_MENSAGEM = "PACIENCIA_SEM_CAIXA_DE_MENSAGEM";
#endif

namespace {

std::mutex vigia;
std::condition_variable vigiaAcordada;
bool vigiaDesarmada = false;

void desarmaAVigia() {
    std::lock_guard<std::mutex> trava(vigia);
    vigiaDesarmada = true;
    vigiaAcordada.notify_all();
}

// Standard error, and on Windows a message box: over the game's window
// when there is one and it answers, else on its own.
void relataAoJogador(const std::string& mensagem, bool sobreAJanela) {
    std::fprintf(stderr, "paciencia: %s\n", mensagem.c_str());
#ifdef _WIN32
    std::fflush(stderr);
    const char* semCaixa = std::getenv(SEM_CAIXA_DE_MENSAGEM);
    if (semCaixa != nullptr && semCaixa[0] != '\0') return;
    if (sobreAJanela && system_driver != nullptr) {
        // Allegro's box, over the game's window.
        allegro_message("%s\n", mensagem.c_str());
    } else {
        // Before the library has started there is no window to put it on.
        MessageBoxA(nullptr, mensagem.c_str(), "paciencia", MB_OK | MB_ICONERROR);
    }
#else
    (void)sobreAJanela;
#endif
#ifdef __EMSCRIPTEN__
    // The player sees the page, not the browser's console: the page shows
    // it (Module.mensagemDoJogo, set by the page: web/contrato.md) where its
    // text goes.
    EM_ASM(
        {
            if (Module['mensagemDoJogo']) Module['mensagemDoJogo'](UTF8ToString($0));
        },
        mensagem.c_str());
#endif
}

}  // namespace

// Something reported: the game is not sitting there silently.
void relata(const std::string& mensagem) {
    desarmaAVigia();
    relataAoJogador(mensagem, true);
}

// A thread of its own, started after the quit signals are held back so that
// it never takes them; its message box has no owner, since the window's
// thread may be the one that hangs.
// The page has no second thread to watch with, and no window that can hang
// before the table: the browser shows the canvas itself.
void vigiaAJanela(int segundos, const std::string& mensagem) {
#ifdef __EMSCRIPTEN__
    (void)segundos;
    (void)mensagem;
    return;
#endif
    std::thread([segundos, mensagem] {
        std::unique_lock<std::mutex> trava(vigia);
        if (vigiaAcordada.wait_for(trava, std::chrono::seconds(segundos), [] { return vigiaDesarmada; })) return;
        trava.unlock();
        relataAoJogador(mensagem, false);
        std::_Exit(1);
    }).detach();
}

void primeiraFiguraMostrada() { desarmaAVigia(); }

namespace {

// The library's X driver draws the 32-bit table wrongly on screens of fewer
// bits per pixel (garbage at 8 bits, 16-bit packing on 15-bit screens), so
// the game refuses them.
const int MENOR_PROFUNDIDADE = 16;

#ifdef PACIENCIA_SINAIS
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
#endif

#ifdef ALLEGRO_WITH_XWINDOWS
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
#endif

// Gives the X window the game's icon as _NET_WM_ICON. An extra: without X,
// or on a server that cannot take the property, the window just keeps the
// library's.
void poeIconeNaJanela() {
#ifdef ALLEGRO_WITH_XWINDOWS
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
#endif
}

}  // namespace

bool iconeCabeNumPedido(std::size_t valores, long maximoEstendido, long maximoDoNucleo) {
    // Without the big-requests extension the extended size is 0.
    long maximo = maximoEstendido != 0 ? maximoEstendido : maximoDoNucleo;
    // Both in 4-byte units; the request's own header needs a few of them.
    return static_cast<long>(valores) + 64 < maximo;
}

void preparaPlataforma() {
#ifdef PACIENCIA_SINAIS
    // After a failure to start they stay held back: the program exits.
    sigset_t sinais = sinaisDeSaida();
    pthread_sigmask(SIG_BLOCK, &sinais, nullptr);
#endif
#ifdef ALLEGRO_WITH_XWINDOWS
    // The library creates its top-level window in allegro_init with the
    // class it holds then, so that a desktop matches it with the desktop
    // entry (StartupWMClass).
    xwin_set_window_name(PACIENCIA_CLASSE_DA_JANELA, PACIENCIA_CLASSE_DA_JANELA);
#endif
}

void completaPlataforma() {
#ifdef PACIENCIA_SINAIS
    instalaSinais();
#endif
#ifdef ALLEGRO_WITH_XWINDOWS
    if (_xwin.display != nullptr) {
        XLOCK();
        tratadorAnterior = XSetErrorHandler(trataErroDoX);
        XUNLOCK();
    }
#endif
    poeIconeNaJanela();
}

void recolheEntradaPendente() {
#ifdef ALLEGRO_WITH_XWINDOWS
    if (_xwin.display == nullptr) return;
    XLOCK();
    XSync(_xwin.display, False);
    XUNLOCK();
    _xwin_handle_input();
#endif
#ifdef __EMSCRIPTEN__
    al_web_entrada_vista();
#endif
}

void descansaNaEspera(unsigned int ms) {
#ifdef __EMSCRIPTEN__
    (void)ms;
    al_web_espera_entrada();
#else
    rest(ms);
#endif
}

bool janelaAberta() {
#ifdef ALLEGRO_WITH_XWINDOWS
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
#else
    return true;
#endif
}

bool profundidadeAceita() {
    int profundidade = desktop_color_depth();
    if (profundidade == 0 || profundidade >= MENOR_PROFUNDIDADE) return true;
    relata("the display has " + std::to_string(profundidade) +
           " bits per pixel; the game needs a colour depth of at least " + std::to_string(MENOR_PROFUNDIDADE) +
           " bits per pixel");
    return false;
}

void reenviaSinalDeSaida() {
#ifdef PACIENCIA_SINAIS
    int numero = sinalDeSaida.load();
    if (numero == 0) return;
    signal(numero, SIG_DFL);
    sigset_t sinal;
    sigemptyset(&sinal);
    sigaddset(&sinal, numero);
    pthread_sigmask(SIG_UNBLOCK, &sinal, nullptr);
    raise(numero);
#endif
}

void liberaSobras() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}
