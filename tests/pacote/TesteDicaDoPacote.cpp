// The desktop entry's Hint action as the package installs it: unpacked into
// a scratch root, the game started from it on a private X server, and the
// command of the entry's [Desktop Action dica] run as a desktop runs it, on
// a private session bus. With a notification service on that bus (the
// test's own, servico-de-avisos), exactly one notification comes, titled
// for the game, whose words are the hint paciencia-resolve --janela gives;
// with none, the words show in a window of the program's own, which Enter
// closes; with no game open, the notification says so.

#include <gtest/gtest.h>
// After gtest: Xlib's None and Bool macros would clash with its names.
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "JogoAberto.h"
#include "Pacote.h"

namespace {

const std::string ENTRADA = "/usr/share/applications/" ID_DO_JOGO ".desktop";
const std::string TITULO = NOME_DO_JOGO " \u2014 hint";

// A key's value in one group of a desktop entry ("[Desktop Action dica]");
// empty when the group or the key is absent.
std::string valorNoGrupo(const std::string& arquivo, const std::string& grupo, const std::string& chave) {
    std::ifstream f(arquivo);
    std::string linha;
    bool dentro = false;
    while (std::getline(f, linha)) {
        if (!linha.empty() && linha[0] == '[') dentro = linha == "[" + grupo + "]";
        else if (dentro && linha.rfind(chave + "=", 0) == 0) return linha.substr(chave.size() + 1);
    }
    return "";
}

std::string leArquivo(const std::string& arquivo) {
    std::ifstream f(arquivo);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Waits up to `segundos` for `feito`.
template <typename F>
bool espera(F feito, int segundos) {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(segundos);
    while (!feito()) {
        if (std::chrono::steady_clock::now() > limite) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// A session bus of the test's own: dbus-daemon with a configuration that
// names no service directory, so that nothing answers unless the test
// starts it. Ended with the object.
class Barramento {
public:
    Barramento() {
        const std::string conf = pasta.caminho() + "/sessao.conf";
        std::ofstream(conf) << "<busconfig><type>session</type><listen>unix:dir=" << pasta.caminho()
                            << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                               "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                               "<allow own=\"*\"/></policy></busconfig>\n";
        Saida s = executaComando("dbus-daemon --config-file='" + conf + "' --fork --print-address=1 --print-pid=1");
        std::istringstream linhas(s.texto);
        std::getline(linhas, endereco);
        linhas >> pid;
    }
    ~Barramento() {
        if (pid > 0) kill(pid, SIGTERM);
    }
    bool pronto() const { return !endereco.empty() && pid > 0; }
    std::string ambiente() const { return "DBUS_SESSION_BUS_ADDRESS='" + endereco + "' "; }

private:
    PastaTemporaria pasta{"barramento"};
    std::string endereco;
    pid_t pid = -1;
};

// The test's notification service on a bus, writing what it gets to a file.
class ServicoDeAvisos {
public:
    explicit ServicoDeAvisos(const Barramento& barramento) {
        const std::string pronto = pasta.caminho() + "/pronto";
        Saida s = executaComando(barramento.ambiente() + "'" SERVICO_DE_AVISOS "' '" + arquivo() + "' >'" + pronto +
                                 "' 2>&1 & echo $!");
        pid = std::atoi(s.texto.c_str());
        espera([&] { return leArquivo(pronto).find("ready") != std::string::npos; }, 20);
        iniciou = leArquivo(pronto) == "ready\n";
    }
    ~ServicoDeAvisos() {
        if (pid > 0) kill(pid, SIGTERM);
    }
    bool pronto() const { return iniciou; }
    std::string arquivo() const { return pasta.caminho() + "/avisos"; }
    std::string avisos() const { return leArquivo(arquivo()); }

private:
    PastaTemporaria pasta{"avisos"};
    pid_t pid = -1;
    bool iniciou = false;
};

// The hint's first line and the next move's words, from
// paciencia-resolve's answer: "can still be won: ...\n   1  t i q t i  words".
std::string palavrasDoResolvedor(const std::string& saida) {
    std::istringstream linhas(saida);
    std::string cabecalho, lance;
    std::getline(linhas, cabecalho);
    std::getline(linhas, lance);
    std::istringstream campos(lance);
    int numero;
    for (int i = 0; i < 6; ++i) campos >> numero;
    std::string palavras;
    std::getline(campos >> std::ws, palavras);
    if (!cabecalho.empty()) cabecalho[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(cabecalho[0])));
    return cabecalho + "\n" + palavras;
}

class DicaDoPacote : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pacote.pronto()) << pacote.erro();
        ASSERT_TRUE(barramento.pronto()) << "dbus-daemon did not start";
        acao = valorNoGrupo(pacote.caminho(ENTRADA), "Desktop Action dica", "Exec");
        ASSERT_EQ(valorNoGrupo(pacote.caminho(ENTRADA), "Desktop Entry", "Actions"), "dica;");
        ASSERT_EQ(valorNoGrupo(pacote.caminho(ENTRADA), "Desktop Action dica", "Name"), "Hint");
        ASSERT_FALSE(acao.empty()) << "no Exec in the entry's Hint action";
        ASSERT_TRUE(servidor.pronto()) << "Xvfb did not start";
        jogo = std::make_unique<Jogo>(servidor, pacote.caminho("/usr/games/" ID_DO_JOGO), semCartas.caminho());
        ASSERT_TRUE(jogo->esperaPrimeiraImagem()) << "no first picture; stderr: " << jogo->erros();
    }
    void TearDown() override {
        if (HasFailure()) guardaUltimaTela(jogo.get(), "/tmp/paciencia-falha-dica-pacote-");
    }

    // The action's command line, its program under the scratch root, run
    // from a directory with no Cartas, as a desktop runs it; `depois` ends
    // the shell command (e.g. "&" to leave it running).
    std::string comandoDaAcao(const std::string& saida, const std::string& erros) const {
        return "cd '" + semCartas.caminho() + "' && DISPLAY='" + servidor.nome() + "' " + barramento.ambiente() +
               "XDG_CACHE_HOME='" + cache.caminho() + "' " + pacote.caminho(acao) + " >'" + saida + "' 2>'" + erros +
               "'";
    }
    // The hint paciencia-resolve --janela gives, from a cache of its own.
    std::string dicaDoResolvedor() {
        PastaTemporaria outroCache("dica-pacote-resolvedor");
        Saida s = executaComando("DISPLAY='" + servidor.nome() + "' XDG_CACHE_HOME='" + outroCache.caminho() + "' '" +
                                 pacote.caminho("/usr/games/paciencia-resolve") + "' --janela --naipes sinais");
        EXPECT_EQ(s.status, 0) << s.texto;
        return palavrasDoResolvedor(s.texto);
    }

    PacoteDesempacotado pacote{PACOTE_DEB};
    PastaTemporaria semCartas{"sem-cartas"};
    PastaTemporaria cache{"dica-pacote-cache"};
    PastaTemporaria saidas{"dica-pacote-saidas"};
    Barramento barramento;
    ServidorX servidor;
    std::unique_ptr<Jogo> jogo;
    std::string acao;
};

// One notification, titled for the game, with the hint's words; the way
// it gave kept in the user's cache, where paciencia-resolve keeps its own.
TEST_F(DicaDoPacote, UmAvisoComAsPalavrasDaDica) {
    ServicoDeAvisos servico(barramento);
    ASSERT_TRUE(servico.pronto()) << "the test's notification service did not start";
    const std::string esperadas = dicaDoResolvedor();
    const std::string saida = saidas.caminho() + "/saida", erros = saidas.caminho() + "/erros";
    Saida s = executaComando("timeout 60 sh -c \"" + comandoDaAcao(saida, erros) + "\"");
    EXPECT_EQ(s.status, 0) << leArquivo(erros);
    EXPECT_EQ(servico.avisos(), TITULO + "\n" + esperadas + "\n--\n");
    EXPECT_EQ(leArquivo(saida), esperadas + "\n");
    EXPECT_EQ(leArquivo(erros), "");
    EXPECT_TRUE(std::filesystem::is_regular_file(cache.caminho() + "/paciencia/dica"));

    // With the game closed, the notice says there is none to read.
    jogo->pedeFechar();
    ASSERT_EQ(jogo->esperaFim(), 0) << jogo->erros();
    s = executaComando("timeout 60 sh -c \"" + comandoDaAcao(saida, erros) + "\"");
    EXPECT_EQ(s.status, 1) << leArquivo(erros);
    const std::string avisos = servico.avisos();
    const std::string segundo = avisos.substr(avisos.find("--\n") + 3);
    EXPECT_EQ(segundo.rfind(TITULO + "\nNo hint: no game window", 0), 0u) << segundo;
}

// No notification service on the bus: the words show in a window titled for
// the game, drawn (not blank), and Enter closes it.
TEST_F(DicaDoPacote, SemServicoUmaJanelaQueEnterFecha) {
    const std::string saida = saidas.caminho() + "/saida", erros = saidas.caminho() + "/erros",
                      status = saidas.caminho() + "/status";
    // Asked first: the window, once open, covers the game's.
    const std::string esperadas = dicaDoResolvedor();
    executaComando("sh -c \"" + comandoDaAcao(saida, erros) + "; echo \\$? >'" + status + "'\" >/dev/null 2>&1 &");
    Display* x = servidor.x();
    Window janela = 0;
    ASSERT_TRUE(espera([&] { return (janela = janelaDeTituloUtf8(x, TITULO)) != 0; }, 30))
        << "no window titled " << TITULO << "; stderr: " << leArquivo(erros);
    EXPECT_NE(leArquivo(erros).find("no desktop notification"), std::string::npos) << leArquivo(erros);
    XWindowAttributes a;
    ASSERT_TRUE(espera([&] { return XGetWindowAttributes(x, janela, &a) && a.map_state == IsViewable; }, 10));
    // Drawn: dark letters on its light ground.
    int escuros = 0;
    espera(
        [&] {
            XImage* img = XGetImage(x, janela, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height),
                                    AllPlanes, ZPixmap);
            if (!img) return false;
            escuros = 0;
            for (int yy = 0; yy < a.height; ++yy)
                for (int xx = 0; xx < a.width; ++xx) escuros += (XGetPixel(img, xx, yy) & 0xff) < 0x40;
            XDestroyImage(img);
            return escuros > 100;
        },
        10);
    EXPECT_GT(escuros, 100) << "the window shows no text";
    EXPECT_EQ(leArquivo(saida), esperadas + "\n");
    teclaNaJanela(x, janela, XK_Return);
    ASSERT_TRUE(espera([&] { return !leArquivo(status).empty(); }, 10)) << "Enter did not close the window";
    EXPECT_EQ(leArquivo(status), "0\n");
}

}  // namespace
