#include "InterfaceGrafica.h"

#include <allegro.h>
#ifdef ALLEGRO_WITH_XWINDOWS
#include <xalleg.h>
#include <X11/Xatom.h>
#endif

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Aplicacao.h"
#include "ArquivoBmp.h"
#include "IconeDaJanela.h"

#ifndef _WIN32
#include <pthread.h>
#endif

std::atomic<int> fecha{0};
std::atomic<int> sinalDeSaida{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler may only touch a lock-free atomic");

namespace {

#ifdef _WIN32
const char* const DIRETORIO_CARTAS = "Cartas\\";
#else
const char* const DIRETORIO_CARTAS = "Cartas/";
#endif

// How long the wait for a click sleeps between polls. Short enough that a
// held button is seen at once, long enough that waiting costs next to no CPU.
const int ESPERA_ENTRE_LEITURAS_MS = 10;
// The pause on each side of a handled click: the game's pacing.
const int PAUSA_DO_CLIQUE_MS = 100;

int cor(const Rgb& c) { return makecol(c.r, c.g, c.b); }

int corMesa() { return cor(RGB_MESA); }

int xDoSlot(int slot) { return X_PRIMEIRO_SLOT + PASSO_SLOT * slot; }

// The last row drawn by a column of n cards (n >= 1): the top card's bottom edge.
int fundoDaColuna(int n) { return Y_COLUNAS + ALTURA_CARTA - 1 + FAIXA_CARTA * (n - 1); }

void desenhaCarta(BITMAP* destino, const Carta& carta, int x, int y) {
    blit(carta.getImagem(), destino, 0, 0, x, y, LARGURA_CARTA, ALTURA_CARTA);
}

void contorno(BITMAP* destino, int x, int y, int alturaAte, int cor) {
    rect(destino, x, y, x + LARGURA_CARTA - 1, alturaAte, cor);
}

// Says what failed, on standard error.
void relata(const std::string& mensagem) { std::fprintf(stderr, "paciencia: %s\n", mensagem.c_str()); }

}  // namespace

std::string caminhoImagem(const std::string& arquivo) { return DIRETORIO_CARTAS + arquivo; }

namespace {

// The bytes of a file already read, served to Allegro's reader as a packfile,
// so it reads exactly what was checked and never opens the path again.
struct Memoria {
    const std::vector<std::uint8_t>* bytes;
    std::size_t posicao;
};

// The packfile calls over a Memoria: reading, ungetting and skipping
// forward; writing fails.
int fechaMemoria(void*) { return 0; }
int proximoDaMemoria(void* dados) {
    Memoria& m = *static_cast<Memoria*>(dados);
    return m.posicao < m.bytes->size() ? (*m.bytes)[m.posicao++] : EOF;
}
int devolveNaMemoria(int c, void* dados) {
    Memoria& m = *static_cast<Memoria*>(dados);
    if (m.posicao == 0) return EOF;
    --m.posicao;
    return c;
}
long leDaMemoria(void* destino, long n, void* dados) {
    Memoria& m = *static_cast<Memoria*>(dados);
    std::size_t k = std::min(static_cast<std::size_t>(std::max(n, 0L)), m.bytes->size() - m.posicao);
    std::memcpy(destino, m.bytes->data() + m.posicao, k);
    m.posicao += k;
    return static_cast<long>(k);
}
int escreveNaMemoria(int, void*) { return EOF; }
long escreveBlocoNaMemoria(const void*, long, void*) { return 0; }
int avancaNaMemoria(void* dados, int deslocamento) {
    Memoria& m = *static_cast<Memoria*>(dados);
    if (deslocamento < 0 || static_cast<std::size_t>(deslocamento) > m.bytes->size() - m.posicao) return -1;
    m.posicao += deslocamento;
    return 0;
}
int fimDaMemoria(void* dados) {
    Memoria& m = *static_cast<Memoria*>(dados);
    return m.posicao >= m.bytes->size();
}
int erroDaMemoria(void*) { return 0; }

const PACKFILE_VTABLE LEITURA_DA_MEMORIA = {fechaMemoria,       proximoDaMemoria,     devolveNaMemoria,
                                            leDaMemoria,        escreveNaMemoria,     escreveBlocoNaMemoria,
                                            avancaNaMemoria,    fimDaMemoria,         erroDaMemoria};

}  // namespace

BITMAP* carregaImagem(const std::string& arquivo, std::string* erro) {
    std::string motivo;
    std::vector<std::uint8_t> bytes;
    BITMAP* imagem = nullptr;
    if (leArquivoRegular(caminhoImagem(arquivo), bytes, motivo) && verificaConteudoBmp(bytes, motivo)) {
        Memoria memoria{&bytes, 0};
        PACKFILE* pacote = pack_fopen_vtable(&LEITURA_DA_MEMORIA, &memoria);
        if (pacote != nullptr) {
            imagem = load_bmp_pf(pacote, nullptr);
            pack_fclose(pacote);
        }
        if (imagem == nullptr) motivo = "the image library could not load it";
    }
    if (imagem == nullptr && erro != nullptr) *erro = motivo;
    return imagem;
}

bool iniciaCartas(PilhaInter* colunas, std::string* arquivoFalho, std::string* motivo) {
    Carta baralho[NUM_CARTAS];
    criaBaralho(baralho);
    for (int k = 0; k < NUM_CARTAS; ++k) {
        BITMAP* imagem = carregaImagem(arquivoDaCarta(baralho[k]), motivo);
        if (imagem == nullptr) {
            // No card may go out without its image.
            for (int i = 0; i < k; ++i) destroy_bitmap(baralho[i].getImagem());
            if (arquivoFalho != nullptr) *arquivoFalho = caminhoImagem(arquivoDaCarta(baralho[k]));
            return false;
        }
        baralho[k].setImagem(imagem);
    }
    embaralha(baralho, NUM_CARTAS);
    distribui(baralho, colunas);
    return true;
}

// ---- Start-up and shut-down ----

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
// the signal) with guardaSinal.
void instalaSinais() {
    struct sigaction acao = {};
    acao.sa_handler = guardaSinal;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    for (int s : SINAIS_DE_SAIDA) sigaction(s, &acao, nullptr);
}
#endif

// False, after saying so, when the display's colours could not be drawn right.
bool profundidadeAceita() {
    int profundidade = desktop_color_depth();
    if (profundidade == 0 || profundidade >= MENOR_PROFUNDIDADE) return true;
    relata("the display has " + std::to_string(profundidade) +
           " bits per pixel; the game needs a colour depth of at least " +
           std::to_string(MENOR_PROFUNDIDADE) + " bits per pixel");
    return false;
}

// Gives the X window the game's class, so that a desktop matches it with the
// desktop entry (StartupWMClass), and, once the window exists, the game's
// icon as _NET_WM_ICON. Both are extras: without X, or on a server that
// cannot take the property, the window just keeps the library's defaults.
void apresentaJanelaAoDesktop(bool janelaCriada) {
#ifdef ALLEGRO_WITH_XWINDOWS
    if (!janelaCriada) {
        // The library creates its top-level window in allegro_init with the
        // class it holds then, so the class is set before that.
        xwin_set_window_name(PACIENCIA_CLASSE_DA_JANELA, PACIENCIA_CLASSE_DA_JANELA);
        return;
    }
    // The icon goes on the top-level window, the one a window manager sees.
    Window janela = _xwin.wm_window != None ? _xwin.wm_window : _xwin.window;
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
#else
    (void)janelaCriada;
#endif
}

}  // namespace

bool start() {
#ifndef _WIN32
    // Held back while the library starts: its threads inherit the mask, so
    // these signals reach only this thread, and only once guardaSinal is in
    // place. (After a failure they stay held back: the program exits.)
    sigset_t sinais = sinaisDeSaida();
    pthread_sigmask(SIG_BLOCK, &sinais, nullptr);
#endif
    apresentaJanelaAoDesktop(false);
    if (allegro_init() != 0) {
        // With no display at all Allegro leaves its error text empty.
        relata(std::string("cannot start Allegro: ") +
               (allegro_error[0] ? allegro_error : "no display could be opened (is DISPLAY set?)"));
        return false;
    }
    // Ctrl+Alt+End must not end the game: only Escape and the close button do.
    three_finger_flag = FALSE;
    // Before the window is shown: a close request the library receives with
    // no callback set is dropped.
    set_close_button_callback(botaoDeFecha);
    struct Passo {
        int (*chamada)();
        const char* nome;
    };
    const Passo dispositivos[] = {{install_keyboard, "keyboard"},
                                  {install_mouse, "mouse"},
                                  {install_timer, "timer"}};
    for (const Passo& p : dispositivos) {
        // install_mouse gives the number of buttons, or -1 when there is no mouse.
        if (p.chamada() < 0) {
            relata(std::string("cannot install the ") + p.nome + ": " + allegro_error);
            allegro_exit();
            return false;
        }
    }
    if (!profundidadeAceita()) {
        allegro_exit();
        return false;
    }
    set_color_depth(32);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, LARGURA_JANELA, ALTURA_JANELA, 0, 0) != 0) {
        relata(std::string("cannot open the 700x700 window at 32 bits per pixel: ") + allegro_error);
        allegro_exit();
        return false;
    }
#ifndef _WIN32
    instalaSinais();
    pthread_sigmask(SIG_UNBLOCK, &sinais, nullptr);
#endif
    apresentaJanelaAoDesktop(true);
    return true;
}

void end() {
    remove_timer();
    remove_mouse();
    remove_keyboard();
    allegro_exit();
}

void botaoDeFecha() { fecha.store(1); }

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

// ---- Drawing ----

void visual(BITMAP* destino, PilhaInter* colunas, Pilha* celulas, PilhaDef* fundacoes) {
    Carta carta;
    for (int i = 0; i < NUM_COLUNAS; ++i) {
        int x = xDoSlot(i);
        if (colunas[i].vazio()) {
            contorno(destino, x, Y_COLUNAS, Y_COLUNAS + ALTURA_CARTA - 1, cor(RGB_CONTORNO_COLUNA));
            continue;
        }
        // Walk the column bottom first, so each card covers the lower part
        // of the one beneath it.
        PilhaInter temporaria;
        while (colunas[i].desempilha(carta)) temporaria.empilhaSempre(carta);
        for (int k = 0; temporaria.desempilha(carta); ++k) {
            colunas[i].empilhaSempre(carta);
            desenhaCarta(destino, carta, x, Y_COLUNAS + FAIXA_CARTA * k);
        }
    }
    for (int i = 0; i < NUM_CELULAS; ++i) {
        int x = xDoSlot(i);
        if (celulas[i].desempilha(carta)) {
            celulas[i].empilha(carta);
            desenhaCarta(destino, carta, x, Y_LINHA_DE_CIMA);
        } else {
            contorno(destino, x, Y_LINHA_DE_CIMA, Y_LINHA_DE_CIMA + ALTURA_CARTA - 1,
                     cor(RGB_CONTORNO_CELULA));
        }
    }
    for (int i = 0; i < NUM_FUNDACOES; ++i) {
        int x = X_PRIMEIRA_FUNDACAO + PASSO_SLOT * i;
        if (fundacoes[i].desempilha(carta)) {
            fundacoes[i].empilha(carta);
            desenhaCarta(destino, carta, x, Y_LINHA_DE_CIMA);
        } else {
            contorno(destino, x, Y_LINHA_DE_CIMA, Y_LINHA_DE_CIMA + ALTURA_CARTA - 1,
                     cor(RGB_CONTORNO_FUNDACAO));
        }
    }
}

void moveuCarta(PilhaInter* colunas, BITMAP* destino, int tipo, int indice, int quantidade) {
    int x = xDoSlot(indice);
    if (tipo == AREA_COLUNA) {
        int n = colunas[indice].getTamanho();
        rectfill(destino, x, Y_COLUNAS + FAIXA_CARTA * n, x + LARGURA_CARTA - 1,
                 fundoDaColuna(n + quantidade), corMesa());
    } else if (tipo == AREA_CELULA) {
        rectfill(destino, x, Y_LINHA_DE_CIMA, x + LARGURA_CARTA - 1,
                 Y_LINHA_DE_CIMA + ALTURA_CARTA - 1, corMesa());
    }
}

// ---- Pointer hit tests ----

namespace {

// A slot is one pixel wider than the card drawn in it.
bool noSlot(int x, int slot) { return x >= xDoSlot(slot) && x <= xDoSlot(slot) + LARGURA_CARTA; }

// The top-row band of the hit tests, a row taller than the slot drawn.
bool naLinhaDeCima(int y) { return y >= Y_LINHA_DE_CIMA && y <= Y_LINHA_DE_CIMA + ALTURA_CARTA; }

}  // namespace

bool taNaPilha(PilhaInter* colunas, Pilha* celulas, int y, int& tipo, int coluna, int& quantidade) {
    if (y <= Y_COLUNAS) {
        if (!naLinhaDeCima(y) || coluna >= NUM_CELULAS || celulas[coluna].vazio()) return false;
        tipo = AREA_CELULA;
        quantidade = 1;
        return true;
    }
    if (colunas[coluna].vazio()) return false;
    int n = colunas[coluna].getTamanho();
    if (y > fundoDaColuna(n) + 1) return false;
    // Only the top five cards of a long column can be picked.
    if (n > MAX_CORRIDA && y < Y_COLUNAS + FAIXA_CARTA * (n - MAX_CORRIDA)) return false;
    // Deeper cards first, so a boundary row picks the larger run.
    for (int k = std::min(n, static_cast<int>(MAX_CORRIDA)); k >= 2; --k) {
        int topoDaFaixa = Y_COLUNAS + FAIXA_CARTA * (n - k);
        if (y >= topoDaFaixa && y <= topoDaFaixa + FAIXA_CARTA) {
            tipo = AREA_COLUNA;
            quantidade = k;
            return true;
        }
    }
    int topoDaCarta = Y_COLUNAS + FAIXA_CARTA * (n - 1);
    if (y >= topoDaCarta && y <= topoDaCarta + ALTURA_CARTA) {
        tipo = AREA_COLUNA;
        quantidade = 1;
        return true;
    }
    return false;
}

bool clicouPosicao(PilhaInter* colunas, Pilha* celulas, int x, int y, int& tipo, int& indice,
                   int& quantidade) {
    for (int slot = 0; slot < NUM_COLUNAS; ++slot) {
        if (noSlot(x, slot) && taNaPilha(colunas, celulas, y, tipo, slot, quantidade)) {
            indice = slot;
            return true;
        }
    }
    return false;
}

bool clicouCerto(PilhaInter* colunas, Pilha* celulas, int x, int y, int& tipo, int& indice,
                 int& quantidade) {
    int slot = 0, cartas = 0;
    if (!clicouPosicao(colunas, celulas, x, y, tipo, slot, cartas)) return false;
    if (tipo == AREA_CELULA) {
        indice = slot;
        quantidade = 1;
        return true;
    }

    // Lift the chosen cards, put the deepest back unchecked, and let the
    // column's own rule take the others back one by one.
    PilhaInter& coluna = colunas[slot];
    PilhaInter temporaria;
    Carta carta;
    for (int i = 0; i < cartas; ++i) {
        coluna.desempilha(carta);
        temporaria.empilhaSempre(carta);
    }
    temporaria.desempilha(carta);
    coluna.empilhaSempre(carta);
    int devolvidas = 1;
    while (temporaria.desempilha(carta)) {
        if (!coluna.empilha(carta)) {
            temporaria.empilhaSempre(carta);
            for (int i = 0; i < devolvidas; ++i) {
                coluna.desempilha(carta);
                temporaria.empilhaSempre(carta);
            }
            while (temporaria.desempilha(carta)) coluna.empilhaSempre(carta);
            return false;
        }
        ++devolvidas;
    }
    indice = slot;
    quantidade = cartas;
    return true;
}

bool destaca(PilhaInter* colunas, Pilha* celulas, BITMAP* destino, int x, int y, int& tipo,
             int& indice, int& quantidade) {
    if (!clicouCerto(colunas, celulas, x, y, tipo, indice, quantidade)) return false;
    int esquerda = xDoSlot(indice);
    int direita = esquerda + LARGURA_CARTA - 1;
    int amarelo = cor(RGB_DESTAQUE);
    if (tipo == AREA_COLUNA) {
        int n = colunas[indice].getTamanho();
        rect(destino, esquerda, Y_COLUNAS + FAIXA_CARTA * (n - quantidade), direita,
             fundoDaColuna(n), amarelo);
    } else {
        rect(destino, esquerda, Y_LINHA_DE_CIMA, direita, Y_LINHA_DE_CIMA + ALTURA_CARTA - 1, amarelo);
    }
    return true;
}

bool taNaPilhaDenovo(PilhaInter* colunas, Pilha*, PilhaDef*, int y, int& tipo, int coluna) {
    if (y > Y_COLUNAS) {
        int n = colunas[coluna].getTamanho();
        int topo = Y_COLUNAS - FAIXA_CARTA + FAIXA_CARTA * n;
        if (y < topo || y > topo + ALTURA_CARTA) return false;
        tipo = AREA_COLUNA;
        return true;
    }
    if (!naLinhaDeCima(y)) return false;
    tipo = coluna < NUM_CELULAS ? AREA_CELULA : AREA_FUNDACAO;
    return true;
}

bool clicouPosicaoDenovo(PilhaInter* colunas, Pilha* celulas, PilhaDef* fundacoes, int x, int y,
                         int& tipo, int& indice) {
    for (int slot = 0; slot < NUM_COLUNAS; ++slot) {
        if (noSlot(x, slot) && taNaPilhaDenovo(colunas, celulas, fundacoes, y, tipo, slot)) {
            indice = tipo == AREA_FUNDACAO ? slot - NUM_CELULAS : slot;
            return true;
        }
    }
    return false;
}

// ---- The click cycle and the game loop ----

namespace {

void lampada(BITMAP* destino, int y, const Rgb& c) {
    rectfill(destino, X_LAMPADAS, y, X_LAMPADAS + LADO_LAMPADA - 1, y + LADO_LAMPADA - 1, cor(c));
}

}  // namespace

void lampadaOcupado(BITMAP* destino, bool ocupado) {
    lampada(destino, Y_LAMPADA_OCUPADO, ocupado ? RGB_OCUPADO : RGB_PRONTO);
}

void lampadaSelecao(BITMAP* destino, bool selecionado) {
    lampada(destino, Y_LAMPADA_SELECAO, selecionado ? RGB_SELECIONADO : RGB_SEM_SELECAO);
}

void cicloDoClique(PilhaInter* colunas, Pilha* celulas, PilhaDef* fundacoes, BITMAP* buffer,
                   BITMAP* tela, int x, int y, Selecao& s) {
    if (!s.selecionado) {
        if (destaca(colunas, celulas, buffer, x, y, s.tipoOrigem, s.indiceOrigem, s.quantidade)) {
            lampadaSelecao(buffer, true);
            blit(buffer, tela, 0, 0, 0, 0, LARGURA_JANELA, ALTURA_JANELA);
            s.selecionado = true;
        }
        return;
    }
    // Any second click ends the choice, whether or not it moves anything.
    if (clicouPosicaoDenovo(colunas, celulas, fundacoes, x, y, s.tipoDestino, s.indiceDestino)) {
        moveCartas(colunas, celulas, fundacoes, s.tipoOrigem, s.indiceOrigem, s.quantidade,
                   s.tipoDestino, s.indiceDestino);
        moveuCarta(colunas, buffer, s.tipoOrigem, s.indiceOrigem, s.quantidade);
    }
    lampadaSelecao(buffer, false);
    s.selecionado = false;
}

void redesenha(BITMAP* buffer, BITMAP* tela, PilhaInter* colunas, Pilha* celulas,
               PilhaDef* fundacoes, BITMAP* imagemVencedor, bool venceu) {
    visual(buffer, colunas, celulas, fundacoes);
    if (venceu)
        blit(imagemVencedor, buffer, 0, 0, X_VENCEDOR, Y_VENCEDOR, LARGURA_VENCEDOR, ALTURA_VENCEDOR);
    blit(buffer, tela, 0, 0, 0, 0, LARGURA_JANELA, ALTURA_JANELA);
}

namespace {

bool pedidoDeSaida() { return key[KEY_ESC] || fecha.load() != 0; }

// Waits until the left button is down or, while it is up, a quit is asked
// for (then `sair` is set). It looks at the button's current state only. A
// signal ends the game even with the button held: nobody need be at the mouse.
void esperaClique(bool& sair) {
    for (;;) {
        if (sinalDeSaida.load() != 0) {
            sair = true;
            return;
        }
        if (mouse_b & 1) return;
        if (pedidoDeSaida()) {
            sair = true;
            return;
        }
        rest(ESPERA_ENTRE_LEITURAS_MS);
    }
}

// Releases every card image still held by the piles.
void liberaCartas(PilhaInter* colunas, Pilha* celulas, PilhaDef* fundacoes) {
    Carta carta;
    for (int i = 0; i < NUM_COLUNAS; ++i)
        while (colunas[i].desempilha(carta)) destroy_bitmap(carta.getImagem());
    for (int i = 0; i < NUM_CELULAS; ++i)
        while (celulas[i].desempilha(carta)) destroy_bitmap(carta.getImagem());
    for (int i = 0; i < NUM_FUNDACOES; ++i)
        while (fundacoes[i].desempilha(carta)) destroy_bitmap(carta.getImagem());
}

}  // namespace

bool loop() {
    BITMAP* buffer = create_bitmap(LARGURA_JANELA, ALTURA_JANELA);
    if (buffer == nullptr) {
        relata("cannot create the 700x700 back buffer");
        return false;
    }
    PilhaInter colunas[NUM_COLUNAS];
    Pilha celulas[NUM_CELULAS] = {Pilha(1), Pilha(1), Pilha(1), Pilha(1)};
    PilhaDef fundacoes[NUM_FUNDACOES];

    // The X server draws the pointer, so redrawing the screen never leaves
    // a stale copy of it behind.
    enable_hardware_cursor();
    show_mouse(screen);

    std::string falhou, motivo;
    if (!iniciaCartas(colunas, &falhou, &motivo)) {
        relata("cannot load the card image " + falhou + ": " + motivo);
        destroy_bitmap(buffer);
        return false;
    }
    bool sair = false, venceu = false;
    Selecao selecao;
    BITMAP* imagemVencedor = carregaImagem("winner.bmp", &motivo);
    if (imagemVencedor == nullptr) {
        relata("cannot load the image " + caminhoImagem("winner.bmp") + ": " + motivo);
        liberaCartas(colunas, celulas, fundacoes);
        destroy_bitmap(buffer);
        return false;
    }

    rectfill(screen, 0, 0, LARGURA_JANELA, ALTURA_JANELA, corMesa());
    lampadaOcupado(screen, true);
    visual(screen, colunas, celulas, fundacoes);
    lampadaOcupado(screen, false);
    lampadaSelecao(screen, false);
    blit(screen, buffer, 0, 0, 0, 0, LARGURA_JANELA, ALTURA_JANELA);

    while (!sair) {
        // While a source is chosen the screen keeps showing its frame.
        if (!selecao.selecionado)
            redesenha(buffer, screen, colunas, celulas, fundacoes, imagemVencedor, venceu);
        esperaClique(sair);
        if (sair) break;
        int x = mouse_x;
        int y = mouse_y;
        lampadaOcupado(screen, true);
        rest(PAUSA_DO_CLIQUE_MS);
        cicloDoClique(colunas, celulas, fundacoes, buffer, screen, x, y, selecao);
        rest(PAUSA_DO_CLIQUE_MS);
        lampadaOcupado(buffer, false);
        if (venceuJogo(fundacoes)) venceu = true;
    }

    show_mouse(nullptr);
    liberaCartas(colunas, celulas, fundacoes);
    destroy_bitmap(imagemVencedor);
    destroy_bitmap(buffer);
    return true;
}
