#ifndef MEMORIADADICA_H
#define MEMORIADADICA_H

// Where a hint keeps its way for the next one: the tool, called afresh for
// each hint, in a small file of the user's cache; a program that stays (the
// web page's worker) in its own memory. Only text goes in and out: what it
// holds is checked by the hint (leTrilha) whoever kept it.

#include <cstddef>
#include <string>

class MemoriaDaDica {
public:
    virtual ~MemoriaDaDica() = default;
    // The text the last hint kept; false when there is none to read.
    virtual bool le(std::string& texto) = 0;
    // Keeps the text for the next hint; false with erro when it could not.
    virtual bool grava(const std::string& texto, std::string& erro) = 0;
};

// Kept in the process, for as long as the object lives.
class MemoriaNoProcesso : public MemoriaDaDica {
public:
    bool le(std::string& texto) override;
    bool grava(const std::string& texto, std::string& erro) override;

private:
    std::string guardado;
    bool tem = false;
};

// The most bytes a kept way may hold: its longest text is far less.
const std::size_t LIMITE_DA_MEMORIA = 64 * 1024;

// How old a left-over new file of the memory's must be before it is swept:
// far past the milliseconds a write takes.
const double IDADE_DA_SOBRA = 3600;

// Kept in one file: read as a regular file of at most LIMITE_DA_MEMORIA
// bytes; written whole to a new file beside it, then renamed over it
// (substituiArquivo), so a reader never sees half of it. Each write sweeps
// the new files earlier writes left behind (the process killed before the
// rename), once they are IDADE_DA_SOBRA seconds old.
class MemoriaEmArquivo : public MemoriaDaDica {
public:
    explicit MemoriaEmArquivo(std::string arquivo);
    bool le(std::string& texto) override;
    bool grava(const std::string& texto, std::string& erro) override;

private:
    std::string caminho;
};

// The file for the tool's hints: paciencia/dica under $XDG_CACHE_HOME when
// it is an absolute path, else under $HOME/.cache (on Windows under
// %LOCALAPPDATA%). Empty when there is no such place; `porQue` then says
// why (a variable not set, or not an absolute path).
std::string arquivoDaMemoriaDaDica(std::string* porQue = nullptr);

// A path cut to a readable length for a message: its start and its end,
// "..." between them.
std::string caminhoLegivel(const std::string& caminho);

#endif
