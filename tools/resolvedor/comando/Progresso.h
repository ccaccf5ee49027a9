#ifndef PROGRESSO_H
#define PROGRESSO_H

// The batch's progress line on a terminal: drawn in place on standard error,
// and wiped before anything else is written to a terminal, so that no other
// line lands behind its text, and when the process is ended by a signal
// (Ctrl-C), so that none is left behind.

#include <cstddef>
#include <string>

class Progresso {
public:
    // Shown only when standard error is a terminal; wiped before the lines
    // of standard output too when that is a terminal (the same one, or one
    // that cannot be told from it: /dev/tty is the terminal of a pts too).
    Progresso();
    // Wipes the line when termina was not reached (an early way out).
    ~Progresso();

    // Draws the line anew in place of the last one.
    void mostra(const std::string& texto);
    // Wipes the line before a line of standard output, when both go to one
    // terminal; it is drawn again by the next mostra.
    void antesDaSaida();
    // Wipes the line before a message on standard error.
    void antesDeMensagem();
    // Leaves the last line drawn on the terminal and moves past it.
    void termina();
    // Wipes the line for good: the batch ends without its summary.
    void desiste();

private:
    void apaga();

    bool ativo;
    bool mesmoTerminal;
    std::size_t largura = 0;  // characters now on the line
};

#endif
