#ifndef INTERFACEGRAFICA_H
#define INTERFACEGRAFICA_H

// Everything that touches the screen, the input devices or the image files:
// loading the deck, starting and stopping the library, drawing the table,
// turning pointer positions into choices, and the game loop.

#include <atomic>
#include <string>

#include "Carta.h"
#include "Leiaute.h"
#include "Pilha.h"
#include "PilhaDef.h"
#include "PilhaInter.h"

// Set to 1 by the window's close button (from the library's own thread);
// read by the game loop's wait.
extern std::atomic<int> fecha;

// The path of an image file inside the Cartas directory, with this
// platform's separator.
std::string caminhoImagem(const std::string& arquivo);

// Loads an image of the Cartas directory (e.g. "winner.bmp"). Null, with
// what is wrong in *erro (when given), unless the file is a regular file
// holding a BMP that Allegro's reader draws correctly and safely: the reader
// trusts every field, so a truncated, oversized or corrupt file, or a variant
// it gets wrong, is refused before it reads a byte.
BITMAP* carregaImagem(const std::string& arquivo, std::string* erro = nullptr);

// carregaImagem for an image the table draws, which must also be at least
// as large as the area drawn from it: 448 x 230 for the banner
// ("winner.bmp"), 71 x 96 for a card. A larger image is accepted and cut
// down to that area. The banner is kept at 24 bits a pixel, the cards at 32.
BITMAP* carregaImagemDaMesa(const std::string& arquivo, std::string* erro = nullptr);

// Builds the deck, loads every card's image, shuffles and deals it onto the
// eight empty columns. When an image cannot be loaded nothing is dealt, the
// images already loaded are released, the path that failed is written to
// *arquivoFalho and what is wrong with it to *motivo (when given), and the
// result is false.
bool iniciaCartas(PilhaInter* colunas, std::string* arquivoFalho = nullptr, std::string* motivo = nullptr);

// Starts the library, keyboard, mouse and timer, and opens the 700 x 700
// window at 32 bits per pixel. Refuses displays of fewer than 16 bits per
// pixel. Turns the library's Ctrl+Alt+End exit off, hands the close button
// to botaoDeFecha before the window shows, and SIGTERM, SIGINT and SIGHUP to
// `sinalDeSaida` (Plataforma.h). On failure it says what
// failed, shuts down what was started and returns false.
bool start();

// Shuts the library down.
void end();

// The close-button callback: only raises `fecha`.
void botaoDeFecha();

// Draws every pile onto `destino` over what it already holds: card images,
// and outlines for empty slots. The piles are unchanged afterwards.
void visual(BITMAP* destino, PilhaInter* colunas, Pilha* celulas, PilhaDef* fundacoes);

// Fills with the table colour the area a source selection (tipo, indice,
// quantidade) occupied, once its move has been attempted.
void moveuCarta(PilhaInter* colunas, BITMAP* destino, int tipo, int indice, int quantidade);

// Source hit tests. A miss writes no out-parameter.
bool taNaPilha(PilhaInter* colunas, Pilha* celulas, int y, int& tipo, int coluna, int& quantidade);
bool clicouPosicao(PilhaInter* colunas, Pilha* celulas, int x, int y, int& tipo, int& indice, int& quantidade);

// The source choice the game uses: a hit whose cards form a run the column
// rule accepts. A refused run leaves tipo at 1 and the column unchanged.
bool clicouCerto(PilhaInter* colunas, Pilha* celulas, int x, int y, int& tipo, int& indice, int& quantidade);

// clicouCerto, and on success frames the chosen cards in yellow on `destino`.
bool destaca(PilhaInter* colunas, Pilha* celulas, BITMAP* destino, int x, int y, int& tipo, int& indice,
             int& quantidade);

// Destination hit tests: a column's top card, a free cell or a foundation.
bool taNaPilhaDenovo(PilhaInter* colunas, Pilha* celulas, PilhaDef* fundacoes, int y, int& tipo, int coluna);
bool clicouPosicaoDenovo(PilhaInter* colunas, Pilha* celulas, PilhaDef* fundacoes, int x, int y, int& tipo,
                         int& indice);

// The state of the two-click cycle between clicks.
struct Selecao {
    bool selecionado = false;
    int tipoOrigem = 0;
    int indiceOrigem = 0;
    int quantidade = 0;
    int tipoDestino = 0;
    int indiceDestino = 0;
};

// One handled click: the first chooses and frames a source (and shows the
// back buffer on `tela` at once), the second moves it or cancels.
void cicloDoClique(PilhaInter* colunas, Pilha* celulas, PilhaDef* fundacoes, BITMAP* buffer, BITMAP* tela, int x, int y,
                   Selecao& selecao);

// The redraw at the start of a pass: the table (and the banner once won)
// into the back buffer, then the back buffer onto `tela`.
void redesenha(BITMAP* buffer, BITMAP* tela, PilhaInter* colunas, Pilha* celulas, PilhaDef* fundacoes,
               BITMAP* imagemVencedor, bool venceu);

// The two lamps at the lower left.
void lampadaOcupado(BITMAP* destino, bool ocupado);
void lampadaSelecao(BITMAP* destino, bool selecionado);

// The library's input callbacks (called from its input thread): a mouse
// event's flags, and a key's scancode with bit 7 set when it is released.
// They raise what the wait for a click looks at besides `mouse_b` and `key`.
void aoMexerNoMouse(int eventos);
void aoMexerNoTeclado(int codigo);

// The steps the wait for a click takes from the platform and the library:
// having the library take in the input it has yet to handle, looking
// whether the window still exists, and sleeping. Passed in so that the
// wait can be tried with a library that is late or a window that is gone.
struct PassosDaEspera {
    void (*recolheEntrada)();
    bool (*janelaAberta)();
    void (*descansa)(unsigned int ms);
};

// The game's own: Plataforma's.
extern const PassosDaEspera PASSOS_DO_JOGO;

// Waits until the left button is down or has been pressed since the wait
// began, or, while it is up, a quit is asked for (then `sair` is set). A
// signal ends the game even with the button held: nobody need be at the
// mouse. So does the window's destruction by another program, however the
// button stands: there is nothing left to play in.
void esperaClique(bool& sair, const PassosDaEspera& passos = PASSOS_DO_JOGO);

// The whole game: sets up the table, then handles clicks until Escape or the
// close button. False (after a message on standard error) when the table
// could not be set up.
bool loop();

#endif
