// The system-dependent parts of the game: quit signals, the display depth,
// the X window's class and icon, error messages (with a message box on
// Windows) and the path separator. The only file of the game with branches
// for one system or another.

#include "Plataforma.h"

#include <allegro.h>
#ifdef _WIN32
// Windows' own declarations, with its BITMAP kept apart from Allegro's.
#include <winalleg.h>
#endif
#ifdef ALLEGRO_WITH_XWINDOWS
#include <xalleg.h>
#include <X11/Xatom.h>
#endif

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "IconeDaJanela.h"

#ifndef _WIN32
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>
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
void vigiaAJanela(int segundos, const std::string& mensagem) {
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

#ifndef _WIN32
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
    sigemptyset(&acao.sa_mask);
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
    long maximo = XExtendedMaxRequestSize(_xwin.display);
    if (maximo == 0) maximo = XMaxRequestSize(_xwin.display);
    // Both in 4-byte units; the request's own header needs a few of them.
    if (static_cast<long>(icone.size()) + 64 < maximo) {
        XChangeProperty(_xwin.display, janela, XInternAtom(_xwin.display, "_NET_WM_ICON", False),
                        XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<unsigned char*>(icone.data()),
                        static_cast<int>(icone.size()));
        XFlush(_xwin.display);
    }
    XUNLOCK();
#endif
}

}  // namespace

void preparaPlataforma() {
#ifndef _WIN32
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
#ifndef _WIN32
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
           " bits per pixel; the game needs a colour depth of at least " +
           std::to_string(MENOR_PROFUNDIDADE) + " bits per pixel");
    return false;
}

void reenviaSinalDeSaida() {
#ifndef _WIN32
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

#if defined(__GLIBC__) && defined(MADV_POPULATE_WRITE)
namespace {
const std::uintptr_t PAGINA_GRANDE = std::uintptr_t(2) << 20;
}  // namespace
#endif

void liberaSobras() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void trazParaAMemoria(std::size_t bytes) {
#if defined(__GLIBC__) && defined(MADV_POPULATE_WRITE)
    // Large blocks from the heap too, and nothing handed back on the way,
    // so that one growth holds them all.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(2 * bytes));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * bytes));
    const std::uintptr_t inicio = reinterpret_cast<std::uintptr_t>(sbrk(0));
    void* bloco = std::malloc(bytes + PAGINA_GRANDE);
    if (bloco == nullptr) return;
    const std::uintptr_t fim = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // The allocator has written the block's end already.
    const std::uintptr_t fimDoBloco = reinterpret_cast<std::uintptr_t>(bloco) + bytes + PAGINA_GRANDE;
    const std::uintptr_t pagina = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t comeco = (inicio + pagina - 1) & ~(pagina - 1);
    const std::uintptr_t final = fim & ~(pagina - 1);
    if (final > comeco) {
        // The whole large pages of the growth as large pages: where pages are
        // virtual (a virtual machine's), the first write to each small one
        // costs some microseconds even once the system has it, and a large
        // one costs that once for 2 MB. Not the one holding the block's end:
        // a large page cannot back a stretch that has a small one in it.
        const std::uintptr_t grandeDe = (comeco + PAGINA_GRANDE - 1) & ~(PAGINA_GRANDE - 1);
        const std::uintptr_t grandeAte = std::min(final, fimDoBloco) & ~(PAGINA_GRANDE - 1);
        if (grandeAte > grandeDe) madvise(reinterpret_cast<void*>(grandeDe), grandeAte - grandeDe, MADV_HUGEPAGE);
        madvise(reinterpret_cast<void*>(comeco), final - comeco, MADV_POPULATE_WRITE);
    }
    std::free(bloco);
#else
    (void)bytes;
#endif
}
