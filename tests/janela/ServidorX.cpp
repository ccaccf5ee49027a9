// The window tests' harness: a private Xvfb, the game started in it, XTest
// clicks and keys, the close request and screenshots.

#include "ServidorX.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "CorDoPixel.h"
#include "CoresDaMesa.h"
#include "Temporarios.h"

namespace {

using Relogio = std::chrono::steady_clock;

void dorme(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Ends a child process, politely first.
void encerra(pid_t pid) {
    // A pid of 0 or below means nothing was started; kill with 0 or -1 would signal a whole
    // process group or every process.
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    // 100 polls 20 ms apart allow about 2 s after SIGTERM before SIGKILL.
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        dorme(20);
    }
    kill(pid, SIGKILL);
    // The blocking wait reaps the killed child, so no zombie is left.
    waitpid(pid, nullptr, 0);
}

// The wait status of a child, waiting at most `segundos` (`terminou` says
// whether it ended).
int esperaProcesso(pid_t pid, int segundos, bool& terminou) {
    // Polls every 10 ms. On timeout it returns -1 and leaves `terminou` untouched, so the caller
    // must set it to false beforehand.
    auto limite = Relogio::now() + std::chrono::seconds(segundos);
    while (Relogio::now() < limite) {
        int st = 0;
        if (waitpid(pid, &st, WNOHANG) == pid) {
            terminou = true;
            return st;
        }
        dorme(10);
    }
    return -1;
}

// An exit status, or -1 when a signal ended the child.
int statusDeSaida(int st) { return WIFEXITED(st) ? WEXITSTATUS(st) : -1; }

// Starts `executavel` in `diretorio` with DISPLAY set as given (unset when
// null) and standard error sent to `arquivoErros`.
pid_t lanca(const std::string& executavel, const std::string& diretorio, const char* display,
            const std::string& arquivoErros) {
    pid_t pid = fork();
    // The parent gets the pid, or -1 when fork failed; only the child runs past this line.
    if (pid != 0) return pid;
    // Exit code 126 means the directory could not be entered and 127 that exec failed, so the
    // parent can tell them apart.
    if (chdir(diretorio.c_str()) != 0) _exit(126);
    if (display) setenv("DISPLAY", display, 1);
    else unsetenv("DISPLAY");
    // When this open fails, the child keeps the parent's standard error.
    int fd = open(arquivoErros.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) dup2(fd, 2);
    int nulo = open("/dev/null", O_RDWR);
    if (nulo >= 0) {
        dup2(nulo, 0);
        dup2(nulo, 1);
    }
    execl(executavel.c_str(), executavel.c_str(), static_cast<char*>(nullptr));
    // _exit keeps the child from running the parent's atexit handlers and flushing its copied
    // stdio buffers.
    _exit(127);
}

// A file that cannot be read gives an empty string.
std::string leArquivo(const std::string& nome) {
    std::ifstream f(nome);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// One pixel of an X image as 0xRRGGBB.
uint32_t pixelRgb(XImage* img, int x, int y) {
    // Passes the image's own channel masks, so the visual's pixel layout is decoded.
    return rgbDoPixel(XGetPixel(img, x, y), img->red_mask, img->green_mask, img->blue_mask);
}

// X errors (a window gone between two calls) must not end the test program.
int ignoraErro(Display*, XErrorEvent*) { return 0; }

}  // namespace

// Searches depth first, in the order XQueryTree lists the children, and stops at the first window
// accepted. A child without a name, or one that is refused, is still searched below when aFundo is
// set.
Window procuraJanela(Display* x, Window raiz, const char* nome, bool aFundo, const AceitaJanela& aceita) {
    Window r, pai, *filhos = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(x, raiz, &r, &pai, &filhos, &n)) return 0;
    Window achada = 0;
    for (unsigned int i = 0; i < n && !achada; ++i) {
        char* titulo = nullptr;
        if (XFetchName(x, filhos[i], &titulo) && titulo) {
            XWindowAttributes a;
            if (std::strcmp(titulo, nome) == 0 && XGetWindowAttributes(x, filhos[i], &a) && a.map_state == IsViewable &&
                (!aceita || aceita(filhos[i], a)))
                achada = filhos[i];
            XFree(titulo);
        }
        if (!achada && aFundo) achada = procuraJanela(x, filhos[i], nome, aFundo, aceita);
    }
    if (filhos) XFree(filhos);
    return achada;
}

// Uses an explicit stack, so the root itself is checked first and each window's last child is
// visited before its earlier ones. The title is compared byte for byte, length included.
Window janelaDeTituloUtf8(Display* x, const std::string& nome) {
    const Atom nomeNet = XInternAtom(x, "_NET_WM_NAME", False), utf8 = XInternAtom(x, "UTF8_STRING", False);
    std::vector<Window> pendentes = {DefaultRootWindow(x)};
    while (!pendentes.empty()) {
        const Window w = pendentes.back();
        pendentes.pop_back();
        Atom tipo;
        int formato;
        unsigned long quantos, resta;
        unsigned char* dados = nullptr;
        bool igual = false;
        if (XGetWindowProperty(x, w, nomeNet, 0, 256, False, utf8, &tipo, &formato, &quantos, &resta, &dados) ==
                Success &&
            dados) {
            igual = std::string(reinterpret_cast<char*>(dados), quantos) == nome;
            XFree(dados);
        }
        XWindowAttributes a;
        if (igual && XGetWindowAttributes(x, w, &a) && a.map_state == IsViewable) return w;
        Window r, pai, *filhos = nullptr;
        unsigned int n = 0;
        if (XQueryTree(x, w, &r, &pai, &filhos, &n))
            for (unsigned int i = 0; i < n; ++i) pendentes.push_back(filhos[i]);
        if (filhos) XFree(filhos);
    }
    return 0;
}

void teclaNaJanela(Display* x, Window janela, unsigned long keysym) {
    // The sync makes the focus change reach the server before the key events.
    XSetInputFocus(x, janela, RevertToParent, CurrentTime);
    XSync(x, False);
    const unsigned int codigo = XKeysymToKeycode(x, keysym);
    XTestFakeKeyEvent(x, codigo, True, 0);
    // The release carries a 30 ms XTest delay after the press.
    XTestFakeKeyEvent(x, codigo, False, 30);
    XSync(x, False);
}

// With the default tolerance of 9, 0x00FF00 against 0x08F700 differs by 8, 8 and 0, so it counts
// as the same colour.
bool pareceCor(uint32_t a, uint32_t b, int tolerancia) {
    for (int desloca : {16, 8, 0}) {
        int ca = static_cast<int>((a >> desloca) & 0xFF), cb = static_cast<int>((b >> desloca) & 0xFF);
        if (std::abs(ca - cb) > tolerancia) return false;
    }
    return true;
}

// Writes a P6 header and then 3 bytes per pixel in row order; pixels must hold largura * altura
// entries. The result is false only when the file cannot be opened, since write errors are not
// checked.
bool Tela::grava(const std::string& arquivo) const {
    FILE* f = std::fopen(arquivo.c_str(), "wb");
    if (!f) return false;
    std::fprintf(f, "P6\n%d %d\n255\n", largura, altura);
    for (uint32_t p : pixels) {
        unsigned char c[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                              static_cast<unsigned char>(p)};
        std::fwrite(c, 1, 3, f);
    }
    std::fclose(f);
    return true;
}

// The child sends its standard output and error to /dev/null and runs Xvfb. Xvfb writes the
// display number on the pipe's write end. The 800 x 800 screen is larger than the 700 x 700
// window.
ServidorX::ServidorX(int profundidade) {
    int canal[2];
    // When the pipe fails, pid stays -1 and conexao stays null, so pronto() is false.
    if (pipe(canal) != 0) return;
    pid = fork();
    if (pid == 0) {
        close(canal[0]);
        int nulo = open("/dev/null", O_RDWR);
        dup2(nulo, 1);
        dup2(nulo, 2);
        std::string fd = std::to_string(canal[1]);
        std::string tela = "800x800x" + std::to_string(profundidade);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-noreset", "-nolisten", "tcp", "-screen", "0", tela.c_str(),
               static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent closes its write end so that read sees end of file if Xvfb dies without writing;
    // otherwise the loop below would block forever.
    close(canal[1]);
    // Xvfb writes its display number once it accepts connections.
    std::string numero;
    char c;
    while (read(canal[0], &c, 1) == 1 && c != '\n') numero += c;
    close(canal[0]);
    // Without a number there is no connection and pronto() is false, but pid stays set, so the
    // destructor still stops the child.
    if (numero.empty()) return;
    display = ":" + numero;
    // The handler applies to the whole process and is installed before any X request is made.
    XSetErrorHandler(ignoraErro);
    conexao = XOpenDisplay(display.c_str());
}

// The connection is closed before the server it talks to is stopped.
ServidorX::~ServidorX() {
    if (conexao) XCloseDisplay(conexao);
    encerra(pid);
}

Jogo::Jogo(ServidorX& s, const std::string& executavel, const std::string& diretorio)
    : servidor(s), arquivoErros(arquivoTemporario()) {
    // The game gets the server's display name as its DISPLAY.
    pid = lanca(executavel, diretorio, servidor.nome().c_str(), arquivoErros);
}

Jogo::~Jogo() {
    // Only a child that has not been reaped is stopped; the error file is removed either way.
    if (!terminou) encerra(pid);
    std::remove(arquivoErros.c_str());
}

void Jogo::anota(int st) {
    status = statusDeSaida(st);
    // sinal stays 0 when the game exited normally; status is -1 when a signal ended it.
    sinal = WIFSIGNALED(st) ? WTERMSIG(st) : 0;
    core = WIFSIGNALED(st) && WCOREDUMP(st);
}

// Reaps the child at most once; after that `terminou` short-circuits, so waitpid is never called
// on a pid that may have been reused.
bool Jogo::rodando() {
    if (terminou) return false;
    int st = 0;
    if (waitpid(pid, &st, WNOHANG) == pid) {
        terminou = true;
        anota(st);
        return false;
    }
    return true;
}

void Jogo::sinaliza(int numero) {
    // Once the child is reaped, its pid may belong to another process, so no signal is sent.
    if (!terminou) kill(pid, numero);
}

bool Jogo::esperaJanela(int segundos, int intervaloMs) {
    Display* x = servidor.x();
    auto limite = Relogio::now() + std::chrono::seconds(segundos);
    // Stops at whichever comes first: the window is found, the time runs out, or the game ends.
    // Once janela is set, later calls return true at once.
    while (!janela && Relogio::now() < limite && rodando()) {
        janela = procuraJanela(x, DefaultRootWindow(x), "paciencia", true);
        if (!janela) dorme(intervaloMs);
    }
    return janela != 0;
}

bool Jogo::esperaPrimeiraImagem(int segundos) {
    Display* x = servidor.x();
    // The deadline is taken before esperaJanela, so waiting for the window and for the picture
    // share the same `segundos`.
    auto limite = Relogio::now() + std::chrono::seconds(segundos);
    if (!esperaJanela(segundos)) return false;
    Window filho;
    // The window's origin in root coordinates, which movePonteiro uses to turn window coordinates
    // into screen ones.
    XTranslateCoordinates(x, janela, DefaultRootWindow(x), 0, 0, &origemX, &origemY, &filho);
    // Keys go to the window under the pointer: keep the pointer inside,
    // clear of the cards and the lamps.
    movePonteiro(X_PONTEIRO_PARADO, Y_PONTEIRO_PARADO);
    XSetInputFocus(x, janela, RevertToPointerRoot, CurrentTime);
    XSync(x, False);
    while (Relogio::now() < limite && rodando()) {
        Tela t = fotografa();
        // The width check rejects the empty Tela that a failed capture gives, before em indexes
        // it.
        if (t.largura == LARGURA_JANELA && pareceCor(t.em(X_DAS_LAMPADAS, Y_DO_OCUPADO), rgb(0, 255, 0)) &&
            pareceCor(t.em(X_DAS_LAMPADAS, Y_DA_SELECAO), rgb(0, 0, 255)))
            return true;
        dorme(20);
    }
    return false;
}

Tela Jogo::fotografa() {
    Tela t;
    Display* x = servidor.x();
    // When the window is missing or smaller than 700 x 700, XGetImage gives null and the Tela
    // returned stays 0 x 0 with no pixels.
    XImage* img = XGetImage(x, janela, 0, 0, 700, 700, AllPlanes, ZPixmap);
    if (!img) return t;
    t.largura = img->width;
    t.altura = img->height;
    t.pixels.resize(static_cast<size_t>(t.largura) * t.altura);
    for (int y = 0; y < t.altura; ++y)
        for (int xx = 0; xx < t.largura; ++xx) t.pixels[static_cast<size_t>(y) * t.largura + xx] = pixelRgb(img, xx, y);
    XDestroyImage(img);
    return t;
}

void Jogo::movePonteiro(int px, int py) {
    Display* x = servidor.x();
    // Screen -1 means the current screen. Before esperaPrimeiraImagem the origin is still 0,0, so
    // the coordinates are taken as screen coordinates.
    XTestFakeMotionEvent(x, -1, origemX + px, origemY + py, CurrentTime);
    XSync(x, False);
}

void Jogo::aperta(int px, int py, int assentaMs, unsigned botao) {
    movePonteiro(px, py);
    // The pause lets the game see the motion before the press.
    dorme(assentaMs);
    XTestFakeButtonEvent(servidor.x(), botao, True, CurrentTime);
    XSync(servidor.x(), False);
}

void Jogo::solta(unsigned botao) {
    XTestFakeButtonEvent(servidor.x(), botao, False, CurrentTime);
    XSync(servidor.x(), False);
}

void Jogo::clica(int px, int py, int seguraMs, int assentaMs) {
    aperta(px, py, assentaMs);
    dorme(seguraMs);
    solta();
}

namespace {
// One pixel of a window, fetched alone (cheap enough to poll).
uint32_t umPixel(Display* x, Window w, int px, int py) {
    // A failed read returns 0, which cannot be told apart from a black pixel.
    XImage* img = XGetImage(x, w, px, py, 1, 1, AllPlanes, ZPixmap);
    if (!img) return 0;
    uint32_t p = pixelRgb(img, 0, 0);
    XDestroyImage(img);
    return p;
}
}  // namespace

uint32_t Jogo::pixel(int px, int py) { return umPixel(servidor.x(), janela, px, py); }

bool Jogo::clicaEEspera(int px, int py) {
    const uint32_t vermelho = rgb(255, 0, 0), verde = rgb(0, 255, 0);
    auto lampada = [&] { return pixel(X_DAS_LAMPADAS, Y_DO_OCUPADO); };
    // Hold the button at least 60 ms, and on until the busy lamp turns red,
    // so that a game slow to reach its wait still sees the press.
    aperta(px, py);
    auto inicio = Relogio::now();
    auto limite = inicio + std::chrono::seconds(3);
    bool viuVermelho = false;
    // The loop ends after 3 s, or once red has been seen and at least 60 ms have passed. If red
    // shows at 20 ms, the button is held until 60 ms; if it shows at 100 ms, the button is
    // released right away.
    while (Relogio::now() < limite && (!viuVermelho || Relogio::now() - inicio < std::chrono::milliseconds(60))) {
        viuVermelho = viuVermelho || pareceCor(lampada(), vermelho);
        dorme(2);
    }
    solta();
    if (!viuVermelho) return false;
    limite = Relogio::now() + std::chrono::seconds(5);
    // After the release, the lamp has up to 5 s to turn back green, polled every 3 ms.
    while (!pareceCor(lampada(), verde)) {
        if (Relogio::now() > limite) return false;
        dorme(3);
    }
    // The second pause and the redraw follow before the game waits again.
    dorme(130);
    return true;
}

void Jogo::tecla(unsigned long keysym, int seguraMs) { combinacao({keysym}, seguraMs); }

// Each key is pressed and synced with 5 ms before the next, so the game receives them in order;
// they are released in reverse order.
void Jogo::combinacao(std::initializer_list<unsigned long> keysyms, int seguraMs) {
    Display* x = servidor.x();
    std::vector<KeyCode> codigos;
    for (unsigned long k : keysyms) {
        codigos.push_back(XKeysymToKeycode(x, k));
        XTestFakeKeyEvent(x, codigos.back(), True, CurrentTime);
        XSync(x, False);
        dorme(5);
    }
    dorme(seguraMs);
    for (auto c = codigos.rbegin(); c != codigos.rend(); ++c) {
        XTestFakeKeyEvent(x, *c, False, CurrentTime);
        XSync(x, False);
    }
}

// Builds the WM_PROTOCOLS client message with WM_DELETE_WINDOW in the first data word. An event
// mask of 0 delivers it to the client that created the window.
void Jogo::pedeFechar() {
    Display* x = servidor.x();
    XEvent ev;
    std::memset(&ev, 0, sizeof ev);
    ev.xclient.type = ClientMessage;
    ev.xclient.window = janela;
    ev.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(x, janela, False, NoEventMask, &ev);
    XSync(x, False);
}

void Jogo::destroiJanela() {
    // The window is destroyed from the test's own connection.
    XDestroyWindow(servidor.x(), janela);
    XSync(servidor.x(), False);
}

// Once the game has ended, later calls return the stored status without waiting. The result is -1
// after a timeout or when a signal ended the game.
int Jogo::esperaFim(int segundos) {
    if (!terminou) {
        int st = esperaProcesso(pid, segundos, terminou);
        if (terminou) anota(st);
    }
    return status;
}

// The file is read again on each call, so it holds whatever the game has written so far.
std::string Jogo::erros() { return leArquivo(arquivoErros); }

int rodaAteOFim(const std::string& executavel, const std::string& diretorio, const char* display, std::string& erros,
                int segundos) {
    std::string arquivo = arquivoTemporario();
    pid_t pid = lanca(executavel, diretorio, display, arquivo);
    bool terminou = false;
    int st = esperaProcesso(pid, segundos, terminou);
    // A child still running at the deadline is killed, and the function then returns -1.
    if (!terminou) encerra(pid);
    erros = leArquivo(arquivo);
    std::remove(arquivo.c_str());
    return terminou ? statusDeSaida(st) : -1;
}

// In the child, standard input, output and error all go to /dev/null. execvp looks argv[0] up in
// PATH. The argv pointers point into `argumentos`, which the child's copy of memory keeps valid
// until exec.
Programa::Programa(ServidorX& servidor, const std::vector<std::string>& argumentos) {
    pid = fork();
    if (pid != 0) return;
    setenv("DISPLAY", servidor.nome().c_str(), 1);
    int nulo = open("/dev/null", O_RDWR);
    if (nulo >= 0) {
        dup2(nulo, 0);
        dup2(nulo, 1);
        dup2(nulo, 2);
    }
    std::vector<char*> argv;
    for (const std::string& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

// encerra does nothing when fork failed and pid is -1.
Programa::~Programa() { encerra(pid); }

// A return of 0 from waitpid means the child is still running. A child that has ended gets reaped
// here, and every call after that returns false.
bool Programa::rodando() { return pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0; }
