// The built Debian package: its control fields, exactly the files it
// holds (with their modes and owners) and lintian's verdict.

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Pacote.h"

namespace {

std::string campo(const std::string& nome) {
    int status = 0;
    std::string valor = executa("'" DPKG_DEB "' -f '" PACOTE_DEB "' " + nome, status);
    EXPECT_EQ(status, 0) << "dpkg-deb -f " << nome;
    while (!valor.empty() && valor.back() == '\n') valor.pop_back();
    return valor;
}

// Every file the package must hold, by its path in dpkg-deb's listing, and
// its mode; the directories are the parents of these files.
std::map<std::string, std::string> arquivosEsperados() {
    const std::string executavel = "-rwxr-xr-x", dado = "-rw-r--r--";
    std::map<std::string, std::string> esperados = {
        {"./usr/games/paciencia", executavel},  // the launcher
        {"./usr/libexec/" ID_DO_JOGO "/paciencia", executavel},
        {"./usr/share/applications/" ID_DO_JOGO ".desktop", dado},
        {"./usr/share/metainfo/" ID_APPSTREAM ".metainfo.xml", dado},
        {"./usr/share/doc/" ID_DO_JOGO "/copyright", dado},
        {"./usr/share/doc/" ID_DO_JOGO "/changelog.gz", dado},
        {"./usr/share/man/man6/paciencia.6.gz", dado},
    };
    if (COM_RESOLVEDOR) {
        esperados["./usr/games/paciencia-resolve"] = executavel;
        esperados["./usr/share/man/man6/paciencia-resolve.6.gz"] = dado;
        esperados["./usr/games/paciencia-dica"] = executavel;  // the desktop entry's Hint
        esperados["./usr/share/man/man6/paciencia-dica.6.gz"] = dado;
    }
    const std::string cartas = "./usr/share/games/" ID_DO_JOGO "/Cartas/";
    for (const char* naipe : {"E", "P", "C", "O"})
        for (int n = 1; n <= 13; ++n) esperados[cartas + naipe + std::to_string(n) + ".bmp"] = dado;
    for (const char* outra : {"J14.bmp", "J15.bmp", "winner.bmp"}) esperados[cartas + outra] = dado;
    std::istringstream lados(LADOS_DO_ICONE);
    std::string lado;
    while (std::getline(lados, lado, ','))
        esperados["./usr/share/icons/hicolor/" + lado + "x" + lado + "/apps/" ID_DO_JOGO ".png"] = dado;
    std::map<std::string, std::string> comDiretorios = esperados;
    for (const auto& [caminho, modo] : esperados)
        for (size_t barra = caminho.rfind('/'); barra > 1; barra = caminho.rfind('/', barra - 1))
            comDiretorios[caminho.substr(0, barra + 1)] = "drwxr-xr-x";
    return comDiretorios;
}

// Whether the packaged AppStream file lacks nothing but a homepage, while
// the project has none (cmake/Metadados.cmake): lintian from AppStream 1.0
// on tags such a file, as that validator warns of it. It must then pass
// once that lack alone is allowed, the one issue AppStream lets a
// component turn down.
bool soFaltaAPagina() {
    if (!std::string(PAGINA_DO_PROJETO).empty()) return false;
    PacoteDesempacotado pacote(PACOTE_DEB);
    if (!pacote.pronto()) return false;
    int status = 0;
    std::string saida = executa("'" APPSTREAMCLI "' validate --no-net --override=url-homepage-missing=info '" +
                                    pacote.caminho("/usr/share/metainfo/" ID_APPSTREAM ".metainfo.xml") + "' 2>&1",
                                status);
    EXPECT_EQ(status, 0) << saida;
    return status == 0;
}

}  // namespace

// The fields a package manager shows come from the project's metadata; the
// section is Debian's for games.
TEST(Campos, VemDosMetadados) {
    struct Caso {
        const char* nome;
        std::string valor;
    };
    for (const Caso& c : {Caso{"Package", ID_DO_JOGO},
                          {"Version", VERSAO},
                          {"Architecture", ARQUITETURA},
                          {"Section", "games"},
                          {"Priority", "optional"},
                          {"Maintainer", MANTENEDOR},
                          {"Homepage", PAGINA_DO_PROJETO}})
        EXPECT_EQ(campo(c.nome), c.valor) << c.nome;
    std::string descricao = campo("Description");
    EXPECT_EQ(descricao.substr(0, descricao.find('\n')), RESUMO);
    EXPECT_GT(linhas(descricao).size(), 2u) << "no long description:\n" << descricao;
}

// Depends lists the packages of the shared libraries the binaries link,
// as dpkg-shlibdeps names them (with a version where it derives one): the
// packages that hold those libraries here, whatever the release calls them
// (Allegro's is liballegro4.4 on Debian 12, liballegro4.4t64 on 13);
// with the solver, libnotify and cairo, which the desktop entry's Hint
// shows its words with (a notification, or a window of its own); nothing
// only the build uses (without the solver cairo only draws the artwork, at
// build time), and not the C++ runtime, which the binaries carry.
TEST(Campos, DependenciasVemDosBinarios) {
    std::string depende = campo("Depends");
    std::vector<const char*> bibliotecas = {"liballeg.so.4.4", "libc.so.6", "libX11.so.6"};
    std::vector<const char*> naoPrecisam = {"freetype", "gtest", "benchmark", "libxtst", "libstdc++", "libgcc"};
    if (COM_RESOLVEDOR) bibliotecas.insert(bibliotecas.end(), {"libnotify.so.4", "libcairo.so.2"});
    else naoPrecisam.push_back("cairo");
    for (const char* biblioteca : bibliotecas) {
        int status = 0;
        std::string dono = executa("'" DPKG "' -S '*/" + std::string(biblioteca) +
                                       "' 2>/dev/null | sed -n 's/^\\([^:, ]*\\):" ARQUITETURA ": .*/\\1/p' | sort -u",
                                   status);
        ASSERT_EQ(linhas(dono).size(), 1u) << "the package holding " << biblioteca << ": " << dono;
        dono = linhas(dono)[0];
        EXPECT_TRUE(std::regex_search(
            depende, std::regex("(^|, )" + std::regex_replace(dono, std::regex("[.+]"), "\\$&") + "( |,|$)")))
            << dono << " (which holds " << biblioteca << ") missing from: " << depende;
    }
    for (const char* naoPrecisa : naoPrecisam) EXPECT_EQ(depende.find(naoPrecisa), std::string::npos) << depende;
    const std::regex comVersao(R"re(\s*[a-z0-9][a-z0-9.+-]*( \(>= [^)]+\))?)re");
    std::istringstream lista(depende);
    std::string item;
    while (std::getline(lista, item, ','))
        EXPECT_TRUE(std::regex_match(item, comVersao))
            << "'" << item << "' is not a package as dpkg-shlibdeps writes one";
}

// The package holds exactly the game's files, owned by root, executables
// and directories 755, everything else 644.
TEST(Conteudo, ExatamenteOsArquivosEsperados) {
    int status = 0;
    std::string listagem = executa("'" DPKG_DEB "' --contents '" PACOTE_DEB "'", status);
    ASSERT_EQ(status, 0);
    std::map<std::string, std::string> achados;
    for (const std::string& linha : linhas(listagem)) {
        std::istringstream campos(linha);
        std::string modo, dono, tamanho, data, hora, caminho;
        campos >> modo >> dono >> tamanho >> data >> hora >> caminho;
        EXPECT_EQ(dono, "root/root") << linha;
        if (caminho != "./") achados[caminho] = modo;
    }
    std::map<std::string, std::string> esperados = arquivosEsperados();
    for (const auto& [caminho, modo] : esperados) {
        auto achado = achados.find(caminho);
        if (achado == achados.end()) ADD_FAILURE() << "missing from the package: " << caminho;
        else EXPECT_EQ(achado->second, modo) << caminho;
    }
    for (const auto& [caminho, modo] : achados)
        EXPECT_TRUE(esperados.count(caminho)) << "not expected in the package: " << caminho;
}

// lintian has nothing to say: no error, no warning, and none of its
// informational or pedantic tags either.
TEST(Lintian, SemErrosNemAvisos) {
    int status = 0;
    std::string relatorio = executa("'" LINTIAN "' --pedantic --display-info '" PACOTE_DEB "' 2>&1", status);
    const std::string soSemPagina = "W: " ID_DO_JOGO ": appstream-metadata-validation-failed";
    std::ostringstream marcas;
    for (const std::string& linha : linhas(relatorio))
        if (linha.size() > 2 && linha[1] == ':' && linha[2] == ' ' && linha[0] != 'N' &&
            !(linha.rfind(soSemPagina, 0) == 0 && soFaltaAPagina()))
            marcas << linha << "\n";
    EXPECT_EQ(marcas.str(), "");
    EXPECT_EQ(status, 0) << relatorio;
}
