#ifndef SISTEMA_H
#define SISTEMA_H

// What differs between systems below the window, for the game and its
// tools alike (no Allegro): reading a file that may be hostile (a FIFO or a
// device named like one, or one far too large) without blocking and within
// a bound, and the process's peak resident size. With Plataforma, the only
// code with branches for one system or another.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Why a read failed; the caller words the message for its own reader.
struct FalhaDeLeitura {
    enum Tipo { NENHUMA, NAO_ABRE, NAO_LE, NAO_REGULAR, GRANDE_DEMAIS };
    Tipo tipo = NENHUMA;
    // The system's reason, for NAO_ABRE and NAO_LE (strerror's text).
    std::string motivo;
    // For NAO_REGULAR: "a directory", "a FIFO", "a socket", "a device" or
    // "not a regular file".
    const char* tipoDoArquivo = "";
    // For GRANDE_DEMAIS: the file's size, or -1 when it grew past the bound
    // while it was read.
    std::int64_t tamanho = -1;
};

// How the bytes are read: as they are, or as text (on Windows, with its
// line ends made \n; elsewhere the same).
enum class ModoDeLeitura { BINARIO, TEXTO };

// The whole of a regular file of at most `limite` bytes, opened without
// blocking (a FIFO never stalls the open) and sized by the file, so that no
// large buffer is touched for nothing. False, with `falha` said, for
// anything else; `conteudo` is then empty.
bool leArquivoRegular(const std::string& caminho, std::size_t limite, ModoDeLeitura modo,
                      std::vector<std::uint8_t>& conteudo, FalhaDeLeitura& falha);

// Standard input to its end, at most `limite` bytes (a pipe or a terminal
// is read as it comes; a directory is refused).
bool leEntradaPadrao(std::size_t limite, std::vector<std::uint8_t>& conteudo, FalhaDeLeitura& falha);

// The largest resident size of this process so far, in bytes; 0 when the
// system does not say.
double residenciaMaxima();

// Until soltaAoSinal, a signal that would end the process (an interrupt, a
// termination, a hang-up) first calls `limpa`, which may make only
// async-signal-safe calls, then ends the process by that signal as it
// would have; a signal ignored (nohup) stays ignored. One at a time;
// nothing on Windows.
void limpaAoSinal(void (*limpa)());
void soltaAoSinal();

// Why a file could not be replaced: at which step, and the system's reason.
struct FalhaDeEscrita {
    enum Etapa { NENHUMA, CRIA, ESCREVE, SUBSTITUI };
    Etapa etapa = NENHUMA;
    std::string motivo;      // strerror's text
    std::string temporario;  // the new file's name, once it was made
};

// Replaces the file `caminho` with `conteudo`, so that no reader ever sees
// half of it: the bytes go to a new file beside it, named `caminho` +
// ".novo." and six random letters and digits, made only where nothing is
// at that name (a link or a FIFO planted there is never opened: another
// name is drawn), readable by the user alone; then it is renamed over
// `caminho`. An interrupt, a hang-up or a termination during the write
// removes the new file before the process ends by it (not on Windows). False, with `falha`
// said, when a step fails; the new file is then removed.
bool substituiArquivo(const std::string& caminho, const std::string& conteudo, FalhaDeEscrita& falha);

// Whether `caminho` is a regular file (not a link, not a directory) owned
// by this process's user and last changed at least `segundos` ago: a
// left-over of its own that may be removed.
bool sobraAntiga(const std::string& caminho, double segundos);

#endif
