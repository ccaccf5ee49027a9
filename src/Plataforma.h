#ifndef PLATAFORMA_H
#define PLATAFORMA_H

// What differs between the systems the game runs on, kept out of the game's
// screen and input code: the quit signals, the display depth the drawing
// needs, how the window presents itself to the desktop, where an error
// message goes and the directory separator of the image paths. Each system
// has its own file behind this interface, the one the build picks
// (PlataformaPosix.cpp for Linux and its X window, PlataformaWindows.cpp,
// PlataformaWeb.cpp for the browser, the last two with PlataformaSemX.cpp,
// what neither has); Plataforma.cpp holds what all share.

#include <atomic>
#include <cstddef>
#include <string>

// The directory of the card images, with this system's separator.
extern const char* const DIRETORIO_CARTAS;

// The first of SIGTERM, SIGINT or SIGHUP received (0 for none): set by the
// signal handler, read by the game loop's wait, which then ends the game.
extern std::atomic<int> sinalDeSaida;

// Says what failed where the player can see it: on standard error, on
// Windows in a message box too (unless PACIENCIA_SEM_CAIXA_DE_MENSAGEM is
// set, for the tests), and in a browser on the page.
void relata(const std::string& mensagem);

// From now until the first picture is up (primeiraFiguraMostrada) or
// something is reported: a game still without its table after `segundos`
// (a display or a Wine that never answers) reports `mensagem` and ends the
// process with status 1 instead of sitting there silently.
void vigiaAJanela(int segundos, const std::string& mensagem);
void primeiraFiguraMostrada();

// Before the library starts: holds the quit signals back (the library's
// threads inherit the mask, so they reach only this thread once
// instalaSinaisDeSaida runs) and gives the window the game's class.
void preparaPlataforma();

// Once the window is open: the quit signals go to `sinalDeSaida`, and the
// window gets the game's icon.
void completaPlataforma();

// Whether the window's icon, `valores` 32-bit values, goes to the display
// in one request: the display's largest request is `maximoEstendido` 4-byte
// units with the big-requests extension, 0 on a server without it, which
// takes at most `maximoDoNucleo`.
bool iconeCabeNumPedido(std::size_t valores, long maximoEstendido, long maximoDoNucleo);

// Has the library take in every input event the display has sent so far,
// so that its callbacks have seen every press made before this moment (its
// own input thread may be lagging behind). The wait for a click calls it as
// it begins, just before its first look at the input; in a browser the
// port then counts a finger's tap given to the game as seen.
void recolheEntradaPendente();

// The wait for a click's sleep between two looks at the input. On a desktop
// the library's input thread fills in the input meanwhile: `ms` of rest. In
// a browser nothing the wait looks at changes but by a page's input event:
// the page sleeps until the next one, however long, so a waiting game costs
// no CPU.
void descansaNaEspera(unsigned int ms);

// False once the game's window has been destroyed by another program (an
// XDestroyWindow, not the close request the game handles itself); from then
// on the library's own calls on that window are let fail quietly, so the
// game can still shut down as a close does.
bool janelaAberta();

// False, after saying so, when the display has too few bits per pixel for
// the table's colours to be drawn right.
bool profundidadeAceita();

// Once the library is shut down: when a signal ended the game, ends the
// process by that same signal with its default action, so that whoever
// started the game sees it. Returns only when no signal was received.
void reenviaSinalDeSaida();

// Hands the free memory the allocator holds back to the system where it
// can (glibc's malloc_trim); elsewhere it does nothing.
void liberaSobras();

#endif
