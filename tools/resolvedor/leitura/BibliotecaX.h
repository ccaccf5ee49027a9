#ifndef BIBLIOTECA_X_H
#define BIBLIOTECA_X_H

// The X library's functions --janela calls, loaded only when it is asked
// for: every other use of the tool starts without loading libX11 and the
// libraries it pulls in.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string>

// The formatter cannot settle on a layout of this list (it moves it each run).
// clang-format off
#define PACIENCIA_FUNCOES_DO_X(F)                                                                             \
    F(XOpenDisplay) F(XCloseDisplay) F(XSetErrorHandler) F(XFetchName) F(XGetClassHint) F(XFree) F(XInternAtom) \
    F(XGetWindowProperty) F(XQueryTree) F(XGetWindowAttributes) F(XTranslateCoordinates) F(XGetImage)
// clang-format on

struct FuncoesDoX {
// NOLINTNEXTLINE(bugprone-macro-parentheses): the argument names a member, not a value.
#define PACIENCIA_MEMBRO_DO_X(nome) decltype(&::nome) nome;
    PACIENCIA_FUNCOES_DO_X(PACIENCIA_MEMBRO_DO_X)
#undef PACIENCIA_MEMBRO_DO_X
};

// The functions, loaded on the first call; nullptr, with a message naming
// the library or the function missing, when they cannot be.
const FuncoesDoX* funcoesDoX(std::string& erro);

#endif
