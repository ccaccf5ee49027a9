#ifndef TEMPORARIOS_H
#define TEMPORARIOS_H

// Scratch files and directories for the tests. ctest runs many test
// programs at once, so every name is made fresh (mkdtemp, mkstemp): a fixed
// name under /tmp is shared by every test that runs beside it, and one test
// removes what another is still reading.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

// The pattern of a fresh name under the system's scratch directory.
inline std::string modeloTemporario(const std::string& prefixo) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    return (base / ("paciencia-" + prefixo + "-XXXXXX")).string();
}

// A directory of its own, removed with all it holds when the object goes.
class PastaTemporaria {
public:
    explicit PastaTemporaria(const std::string& prefixo = "teste") {
        std::string modelo = modeloTemporario(prefixo);
        if (!mkdtemp(modelo.data())) throw std::runtime_error("cannot make a scratch directory from " + modelo);
        dir = modelo;
    }
    ~PastaTemporaria() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    PastaTemporaria(const PastaTemporaria&) = delete;
    PastaTemporaria& operator=(const PastaTemporaria&) = delete;

    const std::string& caminho() const { return dir; }

private:
    std::string dir;
};

// The name of a new empty file; the caller removes it (leERemove does).
inline std::string arquivoTemporario(const std::string& prefixo = "erros") {
    std::string modelo = modeloTemporario(prefixo);
    int fd = mkstemp(modelo.data());
    if (fd < 0) throw std::runtime_error("cannot make a scratch file from " + modelo);
    close(fd);
    return modelo;
}

#endif
