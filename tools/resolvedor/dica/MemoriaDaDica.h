#ifndef MEMORIADADICA_H
#define MEMORIADADICA_H

// Where a hint keeps its way for the next one: the tool, called afresh for
// each hint, in a small file of the user's cache; a program that stays (the
// web page's worker) in its own memory. Only text goes in and out: what it
// holds is checked by the hint (leTrilha) whoever kept it.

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

// Kept in one file: read as a regular file of at most the tool's input
// limit; written whole to a file beside it, then renamed over it, so a
// reader never sees half of it.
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
// %LOCALAPPDATA%). Empty when there is no such place.
std::string arquivoDaMemoriaDaDica();

#endif
