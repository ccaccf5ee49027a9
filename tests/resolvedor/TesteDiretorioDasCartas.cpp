// Where --janela finds the card images: ./Cartas first, then the data
// directory of the installed layout found from the tool's own place on disk
// (so a package configured for /usr/local and installed under /usr still
// finds its own), then Debian's. The tool is copied into scratch layouts and
// run without a display: the card image it fails to read names the
// directory it chose.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Comando.h"
#include "DiretorioDasCartas.h"
#include "Temporarios.h"

namespace {

namespace fs = std::filesystem;

const bool LEIAUTE_DE_JOGOS = std::string(INSTALA_JOGOS) == "games" &&
                              std::string(INSTALA_DADOS) == "share/games/paciencia";

TEST(DadosDoExecutavel, NoLeiauteDeJogos) {
    if (!LEIAUTE_DE_JOGOS) GTEST_SKIP() << "configured with another install layout";
    const struct {
        const char* executavel;
        const char* dados;
    } casos[] = {
        {"/usr/games/paciencia-resolve", "/usr/share/games/paciencia"},
        {"/usr/local/games/paciencia-resolve", "/usr/local/share/games/paciencia"},
        {"/home/ana/jogos/games/paciencia-resolve", "/home/ana/jogos/share/games/paciencia"},
        {"/games/paciencia-resolve", "/share/games/paciencia"},
    };
    for (const auto& c : casos) EXPECT_EQ(dadosDoExecutavel(c.executavel), c.dados) << c.executavel;
}

// The tool copied to PREFIX/games, its data directory made (empty) or not.
class LeiauteInstalado {
public:
    explicit LeiauteInstalado(bool comDados) : pasta("leiaute") {
        raiz = fs::canonical(pasta.caminho()).string();
        fs::create_directories(raiz + "/usr/games");
        fs::create_directories(raiz + "/vazia");
        fs::copy_file(FERRAMENTA_RESOLVE, raiz + "/usr/games/paciencia-resolve");
        if (comDados) fs::create_directories(raiz + "/usr/share/games/paciencia/Cartas");
    }
    // Runs it from `diretorio` with no display, through `executavel`.
    Saida executa(const std::string& diretorio, const std::string& executavel) const {
        return executaComando("cd '" + diretorio + "' && DISPLAY= '" + executavel + "' --janela 2>&1");
    }

    PastaTemporaria pasta;
    std::string raiz;
};

TEST(CartasInstaladas, AchadasDoLugarDoExecutavel) {
    if (!LEIAUTE_DE_JOGOS) GTEST_SKIP() << "configured with another install layout";
    LeiauteInstalado l(true);
    Saida s = l.executa(l.raiz + "/vazia", l.raiz + "/usr/games/paciencia-resolve");
    EXPECT_EQ(s.status, 3) << s.texto;
    EXPECT_NE(s.texto.find("cannot read the card image " + l.raiz + "/usr/share/games/paciencia/Cartas/E1.bmp"),
              std::string::npos)
        << s.texto;
}

// Started through a link elsewhere, the tool still finds the data beside
// where it really lies.
TEST(CartasInstaladas, AchadasPorUmLink) {
    if (!LEIAUTE_DE_JOGOS) GTEST_SKIP() << "configured with another install layout";
    LeiauteInstalado l(true);
    fs::create_directories(l.raiz + "/bin");
    fs::create_symlink(l.raiz + "/usr/games/paciencia-resolve", l.raiz + "/bin/paciencia-resolve");
    Saida s = l.executa(l.raiz + "/vazia", l.raiz + "/bin/paciencia-resolve");
    EXPECT_NE(s.texto.find("cannot read the card image " + l.raiz + "/usr/share/games/paciencia/Cartas/E1.bmp"),
              std::string::npos)
        << s.texto;
}

// ./Cartas comes before the installed ones.
TEST(CartasInstaladas, CartasDoDiretorioDeTrabalhoPrimeiro) {
    LeiauteInstalado l(true);
    fs::create_directories(l.raiz + "/vazia/Cartas");
    Saida s = l.executa(l.raiz + "/vazia", l.raiz + "/usr/games/paciencia-resolve");
    EXPECT_NE(s.texto.find("cannot read the card image Cartas/E1.bmp"), std::string::npos) << s.texto;
}

// Without either, the message lists the places in the order tried; Debian's
// own comes last, and on a machine where the game is installed it is used.
TEST(CartasInstaladas, SemDadosNomeiaOsLugaresEmOrdem) {
    LeiauteInstalado l(false);
    Saida s = l.executa(l.raiz + "/vazia", l.raiz + "/usr/games/paciencia-resolve");
    EXPECT_EQ(s.status, 3) << s.texto;
    if (fs::is_directory("/usr/share/games/paciencia/Cartas")) {
        EXPECT_EQ(s.texto.find("no Cartas directory"), std::string::npos) << s.texto;
    } else {
        EXPECT_NE(s.texto.find("no Cartas directory of the game's images (looked for Cartas, " + l.raiz +
                               "/usr/share/games/paciencia/Cartas, /usr/share/games/paciencia/Cartas); give "
                               "--cartas DIR"),
                  std::string::npos)
            << s.texto;
    }
}

}  // namespace
