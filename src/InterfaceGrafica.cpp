// The game's screen and input: loading the images, starting and stopping
// the library, drawing the table, the hit tests, the click cycle and the
// game loop.

#include "InterfaceGrafica.h"

#include <allegro.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "Aplicacao.h"
#include "ArquivoBmp.h"
#include "BmpNoAllegro.h"
#include "Plataforma.h"
#include "Sistema.h"

std::atomic<int> fecha{0};

namespace {

// Raised by the library's input callbacks when the left button goes down or
// Escape is pressed, so that a press too short for any look at `mouse_b` or
// `key` (a touchpad tap, a remote desktop's click) still counts. Each wait
// clears them as it begins: a press made wholly while a click was being
// handled is not taken.
std::atomic<bool> apertouBotao{false};
std::atomic<bool> apertouEscape{false};

}  // namespace

void aoMexerNoMouse(int eventos) {
    if (eventos & MOUSE_FLAG_LEFT_DOWN) apertouBotao.store(true);
}

void aoMexerNoTeclado(int codigo) {
    if (codigo == KEY_ESC) apertouEscape.store(true);
}

namespace {

// How many polls of the wait go by between two looks at whether the window
// still exists: one a second. Each look is two round trips to the display,
// which five a second made a tenth of what the waiting game's own loop costs.
const int LEITURAS_ENTRE_VERIFICACOES_DA_JANELA = 100;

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

}  // namespace

std::string caminhoImagem(const std::string& arquivo) { return DIRETORIO_CARTAS + arquivo; }

namespace {

const char* const ARQUIVO_VENCEDOR = "winner.bmp";

// The part of an image that is drawn, which the file must fill: a smaller
// one would leave whatever lay beneath showing through, and a table that
// reads wrongly.
// It is kept at `profundidade` bits a pixel: the cards, drawn at every
// redraw, at the screen's 32; the banner, drawn only once the game is won,
// at 24, a quarter less memory for a slower copy.
struct AreaDesenhada {
    int largura;
    int altura;
    const char* nome;
    int profundidade;
};

AreaDesenhada areaDesenhada(const std::string& arquivo) {
    if (arquivo == ARQUIVO_VENCEDOR) return {LARGURA_VENCEDOR, ALTURA_VENCEDOR, "the banner", 24};
    return {LARGURA_CARTA, ALTURA_CARTA, "a card", 32};
}

// Of an image that covers its area, only the area, at its depth: the table
// never draws the rest. The image as it was when there is no memory for
// the copy.
BITMAP* guardaOQueSeDesenha(BITMAP* imagem, const AreaDesenhada& area) {
    if (imagem->w == area.largura && imagem->h == area.altura && bitmap_color_depth(imagem) == area.profundidade)
        return imagem;
    BITMAP* recorte = create_bitmap_ex(area.profundidade, area.largura, area.altura);
    if (recorte == nullptr) return imagem;
    blit(imagem, recorte, 0, 0, 0, 0, area.largura, area.altura);
    destroy_bitmap(imagem);
    return recorte;
}

// Empty when `imagem` covers the area drawn from `arquivo`; else why not.
std::string faltaTamanho(const BITMAP* imagem, const std::string& arquivo) {
    AreaDesenhada area = areaDesenhada(arquivo);
    if (imagem->w >= area.largura && imagem->h >= area.altura) return "";
    return "image too small: " + std::to_string(imagem->w) + " x " + std::to_string(imagem->h) + "; " + area.nome +
           " needs " + std::to_string(area.largura) + " x " + std::to_string(area.altura);
}

}  // namespace

BITMAP* carregaImagem(const std::string& arquivo, std::string* erro) {
    std::string motivo;
    std::vector<std::uint8_t> bytes;
    ImagemRgb pixels;
    BITMAP* imagem = nullptr;
    if (leArquivoDeImagem(caminhoImagem(arquivo), bytes, motivo) && decodificaBmp(bytes, pixels, motivo)) {
        // The check has decoded the file already: pixels of 8-bit channels
        // go straight into the bitmap, and only the other variants (whose
        // colours Allegro's reader rounds its own way) are read again.
        imagem = pixels.oitoBitsPorCanal ? bitmapDosPixels(pixels) : carregaBmpDaMemoria(bytes);
        if (imagem == nullptr) motivo = "the image library could not load it";
    }
    if (imagem == nullptr && erro != nullptr) *erro = motivo;
    return imagem;
}

BITMAP* carregaImagemDaMesa(const std::string& arquivo, std::string* erro) {
    BITMAP* imagem = carregaImagem(arquivo, erro);
    if (imagem == nullptr) return nullptr;
    std::string motivo = faltaTamanho(imagem, arquivo);
    if (motivo.empty()) return guardaOQueSeDesenha(imagem, areaDesenhada(arquivo));
    destroy_bitmap(imagem);
    if (erro != nullptr) *erro = motivo;
    return nullptr;
}

namespace {

// The Cartas directory's own name, without the separator after it.
std::string nomeDaPastaDasCartas() {
    const std::string caminho = DIRETORIO_CARTAS;
    return caminho.substr(0, caminho.size() - 1);
}

// A game started from another folder (a shortcut with no working folder, a
// command prompt elsewhere, the game itself and not its launcher) finds no
// Cartas at all: not one missing file, but the wrong place.
bool semPastaDasCartas() {
    std::error_code erro;
    return !std::filesystem::is_directory(nomeDaPastaDasCartas(), erro);
}

std::string mensagemSemPastaDasCartas() {
    const std::string pasta = pastaDeTrabalho();
    return "no " + nomeDaPastaDasCartas() + " folder in the folder the game was started in" +
           (pasta.empty() ? std::string() : ", " + pasta) +
           ". Start the game from its menu entry (on Windows, in the Start menu), or in its own folder, where " +
           nomeDaPastaDasCartas() + " is.";
}

}  // namespace

bool iniciaCartas(PilhaInter* colunas, std::string* arquivoFalho, std::string* motivo) {
    Carta baralho[NUM_CARTAS];
    criaBaralho(baralho);
    for (int k = 0; k < NUM_CARTAS; ++k) {
        BITMAP* imagem = carregaImagemDaMesa(arquivoDaCarta(baralho[k]), motivo);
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

// How long the table may take to appear: Wine on a loaded machine takes
// seconds to bring a window up. The tests give a shorter time in
// PACIENCIA_ESPERA_DA_JANELA_S; no player sets it.
int esperaDaJanela() {
    const char* dada = std::getenv("PACIENCIA_ESPERA_DA_JANELA_S");
    if (dada != nullptr && dada[0] >= '1' && dada[0] <= '9') return std::atoi(dada);
    return 30;
}

}  // namespace

bool start() {
    preparaPlataforma();
    const int espera = esperaDaJanela();
    vigiaAJanela(espera, "the game's table did not appear within " + std::to_string(espera) +
                             " seconds: the display (or Wine) did not answer; the game gives up");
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
    const Passo dispositivos[] = {{install_keyboard, "keyboard"}, {install_mouse, "mouse"}, {install_timer, "timer"}};
    for (const Passo& p : dispositivos) {
        // install_mouse gives the number of buttons, or -1 when there is no mouse.
        if (p.chamada() < 0) {
            relata(std::string("cannot install the ") + p.nome + ": " + allegro_error);
            allegro_exit();
            return false;
        }
    }
    mouse_callback = aoMexerNoMouse;
    keyboard_lowlevel_callback = aoMexerNoTeclado;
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
    completaPlataforma();
    return true;
}

void end() {
    remove_timer();
    remove_mouse();
    remove_keyboard();
    allegro_exit();
}

void botaoDeFecha() { fecha.store(1); }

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
            contorno(destino, x, Y_LINHA_DE_CIMA, Y_LINHA_DE_CIMA + ALTURA_CARTA - 1, cor(RGB_CONTORNO_CELULA));
        }
    }
    for (int i = 0; i < NUM_FUNDACOES; ++i) {
        int x = X_PRIMEIRA_FUNDACAO + PASSO_SLOT * i;
        if (fundacoes[i].desempilha(carta)) {
            fundacoes[i].empilha(carta);
            desenhaCarta(destino, carta, x, Y_LINHA_DE_CIMA);
        } else {
            contorno(destino, x, Y_LINHA_DE_CIMA, Y_LINHA_DE_CIMA + ALTURA_CARTA - 1, cor(RGB_CONTORNO_FUNDACAO));
        }
    }
}

void moveuCarta(PilhaInter* colunas, BITMAP* destino, int tipo, int indice, int quantidade) {
    int x = xDoSlot(indice);
    if (tipo == AREA_COLUNA) {
        int n = colunas[indice].getTamanho();
        rectfill(destino, x, Y_COLUNAS + FAIXA_CARTA * n, x + LARGURA_CARTA - 1, fundoDaColuna(n + quantidade),
                 corMesa());
    } else if (tipo == AREA_CELULA) {
        rectfill(destino, x, Y_LINHA_DE_CIMA, x + LARGURA_CARTA - 1, Y_LINHA_DE_CIMA + ALTURA_CARTA - 1, corMesa());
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

bool clicouPosicao(PilhaInter* colunas, Pilha* celulas, int x, int y, int& tipo, int& indice, int& quantidade) {
    for (int slot = 0; slot < NUM_COLUNAS; ++slot) {
        if (noSlot(x, slot) && taNaPilha(colunas, celulas, y, tipo, slot, quantidade)) {
            indice = slot;
            return true;
        }
    }
    return false;
}

bool clicouCerto(PilhaInter* colunas, Pilha* celulas, int x, int y, int& tipo, int& indice, int& quantidade) {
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

bool destaca(PilhaInter* colunas, Pilha* celulas, BITMAP* destino, int x, int y, int& tipo, int& indice,
             int& quantidade) {
    if (!clicouCerto(colunas, celulas, x, y, tipo, indice, quantidade)) return false;
    int esquerda = xDoSlot(indice);
    int direita = esquerda + LARGURA_CARTA - 1;
    int amarelo = cor(RGB_DESTAQUE);
    if (tipo == AREA_COLUNA) {
        int n = colunas[indice].getTamanho();
        rect(destino, esquerda, Y_COLUNAS + FAIXA_CARTA * (n - quantidade), direita, fundoDaColuna(n), amarelo);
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

bool clicouPosicaoDenovo(PilhaInter* colunas, Pilha* celulas, PilhaDef* fundacoes, int x, int y, int& tipo,
                         int& indice) {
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

void cicloDoClique(PilhaInter* colunas, Pilha* celulas, PilhaDef* fundacoes, BITMAP* buffer, BITMAP* tela, int x, int y,
                   Selecao& s) {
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
        moveCartas(colunas, celulas, fundacoes, s.tipoOrigem, s.indiceOrigem, s.quantidade, s.tipoDestino,
                   s.indiceDestino);
        moveuCarta(colunas, buffer, s.tipoOrigem, s.indiceOrigem, s.quantidade);
    }
    lampadaSelecao(buffer, false);
    s.selecionado = false;
}

void redesenha(BITMAP* buffer, BITMAP* tela, PilhaInter* colunas, Pilha* celulas, PilhaDef* fundacoes,
               BITMAP* imagemVencedor, bool venceu) {
    visual(buffer, colunas, celulas, fundacoes);
    if (venceu) blit(imagemVencedor, buffer, 0, 0, X_VENCEDOR, Y_VENCEDOR, LARGURA_VENCEDOR, ALTURA_VENCEDOR);
    blit(buffer, tela, 0, 0, 0, 0, LARGURA_JANELA, ALTURA_JANELA);
}

namespace {

bool pedidoDeSaida() { return key[KEY_ESC] || apertouEscape.load() || fecha.load() != 0; }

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

const PassosDaEspera PASSOS_DO_JOGO = {recolheEntradaPendente, janelaAberta, descansaNaEspera};

void esperaClique(bool& sair, const PassosDaEspera& passos) {
    // Presses the library has yet to take in belong to the click just
    // handled, not to this wait.
    passos.recolheEntrada();
    apertouBotao.store(false);
    apertouEscape.store(false);
    for (int leitura = 0;; ++leitura) {
        if (sinalDeSaida.load() != 0) {
            sair = true;
            return;
        }
        // At the first look too, before the button's: while it is held
        // every wait ends at its first look.
        if (leitura % LEITURAS_ENTRE_VERIFICACOES_DA_JANELA == 0 && !passos.janelaAberta()) {
            sair = true;
            return;
        }
        if ((mouse_b & 1) || apertouBotao.exchange(false)) return;
        if (pedidoDeSaida()) {
            sair = true;
            return;
        }
        // The game's own sleep is called by name: in a browser it gives the
        // thread back to the page, which only a function reached by direct
        // calls may do, however the compiler inlines this wait.
        const auto ms = static_cast<unsigned int>(ESPERA_ENTRE_LEITURAS_MS);
        if (passos.descansa == descansaNaEspera) descansaNaEspera(ms);
        else passos.descansa(ms);
    }
}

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
        relata(semPastaDasCartas() ? mensagemSemPastaDasCartas()
                                   : "cannot load the card image " + falhou + ": " + motivo);
        destroy_bitmap(buffer);
        return false;
    }
    bool sair = false, venceu = false;
    Selecao selecao;
    BITMAP* imagemVencedor = carregaImagemDaMesa(ARQUIVO_VENCEDOR, &motivo);
    if (imagemVencedor == nullptr) {
        relata("cannot load the image " + caminhoImagem(ARQUIVO_VENCEDOR) + ": " + motivo);
        liberaCartas(colunas, celulas, fundacoes);
        destroy_bitmap(buffer);
        return false;
    }

    // The first picture is made in the back buffer and reaches the screen in
    // the loop's first copy: every drawing call on the screen is a request
    // to the display, so drawing it there piece by piece costs more than the
    // whole picture once.
    rectfill(buffer, 0, 0, LARGURA_JANELA, ALTURA_JANELA, corMesa());
    lampadaOcupado(buffer, false);
    lampadaSelecao(buffer, false);

    bool primeiraFigura = true;
    while (!sair) {
        // While a source is chosen the screen keeps showing its frame.
        if (!selecao.selecionado) redesenha(buffer, screen, colunas, celulas, fundacoes, imagemVencedor, venceu);
        // The image files' buffers and the library's decoding left free
        // memory behind among the images; give it back, since the game keeps
        // only the images from here on, once the first picture is up (the
        // picture need not wait for it).
        if (primeiraFigura) {
            primeiraFiguraMostrada();
            liberaSobras();
            primeiraFigura = false;
        }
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
