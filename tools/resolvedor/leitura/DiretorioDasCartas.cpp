// The Cartas directory for --janela: given, under the working directory, or
// installed, the installed one found from where the executable lies, so that
// a package built for one prefix and installed under another still finds it.

#include "DiretorioDasCartas.h"

#include <sys/stat.h>

#include <filesystem>

namespace {

// Debian's place for the game's images, tried last whatever the layout.
const char* const CARTAS_DO_DEBIAN = "/usr/share/games/paciencia/Cartas";

bool ehDiretorio(const std::string& caminho) {
    struct stat st;
    return stat(caminho.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// This process's executable with its links resolved, or empty when the
// system does not say.
std::string esteExecutavel() {
    // Through std::filesystem, so that the tool builds where there is no
    // readlink (Windows, which has no /proc either).
    std::error_code erro;
    std::filesystem::path caminho = std::filesystem::read_symlink("/proc/self/exe", erro);
    return erro ? std::string() : caminho.string();
}

}  // namespace

// PACIENCIA_DADOS_DOS_JOGOS is the data directory relative to the
// executables' directory ("../share/games/paciencia" for the games layout),
// or an absolute one when the build was configured with absolute install
// directories.
std::string dadosDoExecutavel(const std::string& executavel) {
    const std::filesystem::path dados(PACIENCIA_DADOS_DOS_JOGOS);
    if (dados.is_absolute()) return dados.lexically_normal().string();
    return (std::filesystem::path(executavel).parent_path() / dados).lexically_normal().string();
}

// Without /proc (or with a deleted executable) only the other two remain.
std::vector<std::string> lugaresDasCartas() {
    std::vector<std::string> lugares = {"Cartas"};
    const std::string executavel = esteExecutavel();
    if (!executavel.empty() && executavel[0] == '/') {
        const std::string instaladas = dadosDoExecutavel(executavel) + "/Cartas";
        if (instaladas != CARTAS_DO_DEBIAN) lugares.push_back(instaladas);
    }
    lugares.push_back(CARTAS_DO_DEBIAN);
    return lugares;
}

bool escolheCartas(const std::string& pedido, std::string& diretorio, std::string& erro) {
    if (!pedido.empty()) {
        if (ehDiretorio(pedido)) {
            diretorio = pedido;
            return true;
        }
        erro = "--cartas " + pedido + " is not a directory";
        return false;
    }
    std::string tentados;
    for (const std::string& d : lugaresDasCartas()) {
        if (ehDiretorio(d)) {
            diretorio = d;
            return true;
        }
        tentados += (tentados.empty() ? "" : ", ") + d;
    }
    erro = "no Cartas directory of the game's images (looked for " + tentados + "); give --cartas DIR";
    return false;
}
