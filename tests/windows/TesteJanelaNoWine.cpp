// The Windows paciencia-resolve.exe --janela under Wine, reading the Windows
// game's window through GDI: the same deal and the same hint as the Linux
// tool reading the same window from X, with nothing chosen and with a card
// chosen; another window of the game's class and title but not its size is
// never taken for it; a game busy with a click, a covered or minimised
// window, and no game at all are each told, with no hint.

#include <gtest/gtest.h>
// After gtest: Xlib's None and Bool macros would clash with its names.
#include <X11/Xlib.h>
#include <signal.h>

#include <chrono>
#include <thread>

#include "Comando.h"
#include "CoresDaMesa.h"
#include "JogoNoWine.h"
#include "Temporarios.h"

namespace {

struct Resposta {
    int status = -1;
    std::string saida, erros;
};

// The answer without its last line (the search's figures, which vary).
std::string semNumeros(const std::string& saida) { return saida.substr(0, saida.rfind("nodes: ")); }

// The Windows tool under Wine, from the Windows build's folder (where
// Cartas is), with at most five minutes so that a hang fails.
Resposta dicaDoWindows(const ServidorX& servidor, const std::string& opcoes = "--mostra") {
    const std::string erros = arquivoTemporario("janela-wine-erros");
    Saida s = executaComando("cd '" ARVORE_WINDOWS "' && DISPLAY='" + servidor.nome() +
                             "' timeout 300 wine '" RESOLVEDOR_EXE "' --janela --naipes sinais " + opcoes + " 2>'" +
                             erros + "'");
    return {s.status, semCr(s.texto), semCr(leERemove(erros))};
}

// The Linux tool on the same window, from a cache of its own each time.
Resposta dicaDoLinux(const ServidorX& servidor) {
    PastaTemporaria cache("janela-linux-cache");
    const std::string erros = arquivoTemporario("janela-linux-erros");
    Saida s = executaComando("cd '" ARVORE_WINDOWS "' && DISPLAY='" + servidor.nome() + "' XDG_CACHE_HOME='" +
                             cache.caminho() + "' '" FERRAMENTA_RESOLVE "' --janela --naipes sinais --mostra 2>'" +
                             erros + "'");
    return {s.status, s.texto, leERemove(erros)};
}

// The test's Windows helper (AjudanteNoWine.cpp) under Wine.
Saida ajudante(const ServidorX& servidor, const std::string& argumentos) {
    return executaComando("DISPLAY='" + servidor.nome() + "' timeout 120 wine '" AJUDANTE_EXE "' " + argumentos);
}

// A window of the game's class and title, of another size, left open by the
// helper until the object goes.
class Isca {
public:
    Isca(const ServidorX& servidor, int x, int y, int largura, int altura) {
        const std::string pronto = arquivoTemporario("isca-pronta");
        Saida s = executaComando("DISPLAY='" + servidor.nome() + "' wine '" AJUDANTE_EXE "' isca " + std::to_string(x) +
                                 " " + std::to_string(y) + " " + std::to_string(largura) + " " +
                                 std::to_string(altura) + " >'" + pronto + "' 2>/dev/null & echo $!");
        pid = std::atoi(s.texto.c_str());
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!aberta && std::chrono::steady_clock::now() < limite) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            aberta = semCr(leArquivo(pronto)) == "ready\n";
        }
        std::remove(pronto.c_str());
    }
    ~Isca() {
        if (pid > 0) kill(pid, SIGTERM);
    }
    bool pronta() const { return aberta; }

private:
    static std::string leArquivo(const std::string& arquivo) {
        std::ifstream f(arquivo);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    pid_t pid = -1;
    bool aberta = false;
};

class JanelaNoWindows : public JogoNoWine {
protected:
    // The two tools agree on the deal the window shows and on the hint.
    void comparaComOLinux(const char* caso) {
        SCOPED_TRACE(caso);
        // Its hint starts afresh, as the Linux tool's does from an empty cache.
        esqueceADicaDoWindows();
        const Resposta doWindows = dicaDoWindows(servidor), doLinux = dicaDoLinux(servidor);
        ASSERT_EQ(doLinux.status, 0) << doLinux.saida << doLinux.erros;
        EXPECT_EQ(doWindows.status, 0) << doWindows.saida << doWindows.erros;
        EXPECT_EQ(semNumeros(doWindows.saida), semNumeros(doLinux.saida));
        EXPECT_NE(doWindows.saida.find("can still be won: "), std::string::npos) << doWindows.saida;
    }
    // Where the game's client area lies on the screen.
    std::pair<int, int> origemDoJogo() {
        int x = 0, y = 0;
        Window filho;
        XTranslateCoordinates(servidor.x(), jogo->janelaX(), DefaultRootWindow(servidor.x()), 0, 0, &x, &y, &filho);
        return {x, y};
    }
};

// Nothing chosen, then a card chosen (the hint then moves it, or first
// cancels the choice): the same answer from both tools, also with a window
// of the game's class and title but another size open beside it.
TEST_F(JanelaNoWindows, OMesmoLanceQueOLinux) {
    comparaComOLinux("nothing chosen");
    {
        Isca isca(servidor, 760, 20, 320, 240);
        ASSERT_TRUE(isca.pronta()) << "the helper's window did not open";
        comparaComOLinux("another window of the game's class and title beside it");
    }
    const MesaLida mesa = le();
    auto [x, y] = meioDoTopo(mesa, 2);
    ASSERT_TRUE(jogo->clicaEEspera(x, y));
    ASSERT_EQ(jogo->pixel(X_DAS_LAMPADAS, Y_DA_SELECAO), BRANCO) << "the click chose nothing";
    comparaComOLinux("a card chosen");
    const Resposta escolhida = dicaDoWindows(servidor, "");
    EXPECT_TRUE(escolhida.saida.find("chosen card (column 3)") != std::string::npos) << escolhida.saida;
}

// A game stopped in the middle of a click keeps its busy lamp red: the
// Windows tool waits, then says so, with no hint; once the game goes on,
// the hint comes.
TEST_F(JanelaNoWindows, JogoOcupado) {
    const MesaLida mesa = le();
    auto [x, y] = meioDoTopo(mesa, 0);
    ASSERT_TRUE(paraNoMeioDeUmClique(*jogo, x, y, std::chrono::seconds(5))) << "the busy lamp did not turn red";
    const Resposta parado = dicaDoWindows(servidor);
    jogo->sinaliza(SIGCONT);
    EXPECT_EQ(parado.status, 3) << parado.saida;
    EXPECT_EQ(parado.erros, "paciencia-resolve: the game is busy (its lower lamp is red); try again\n");
    EXPECT_EQ(parado.saida, "");
    const auto verde = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!pareceCor(jogo->pixel(X_DAS_LAMPADAS, Y_DO_OCUPADO), rgb(0, 255, 0)) &&
           std::chrono::steady_clock::now() < verde)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const Resposta livre = dicaDoWindows(servidor);
    EXPECT_EQ(livre.status, 0) << livre.erros;
}

// A window over the table, the game minimised, the game closed (with only
// a look-alike of another size left): each told, with no hint.
TEST_F(JanelaNoWindows, CobertaMinimizadaOuAusente) {
    {
        auto [x, y] = origemDoJogo();
        Isca isca(servidor, x + 200, y + 200, 200, 150);
        ASSERT_TRUE(isca.pronta()) << "the helper's window did not open";
        const Resposta coberta = dicaDoWindows(servidor);
        EXPECT_EQ(coberta.status, 3) << coberta.saida;
        EXPECT_EQ(coberta.erros.rfind("paciencia-resolve: the game window is covered by another window (\"paciencia\", "
                                      "200 x 150 at ",
                                      0),
                  0u)
            << coberta.erros;
    }
    Saida s = ajudante(servidor, "minimiza");
    ASSERT_EQ(s.status, 0) << "the helper could not minimise the game";
    const Resposta minimizada = dicaDoWindows(servidor);
    EXPECT_EQ(minimizada.status, 3) << minimizada.saida;
    EXPECT_EQ(minimizada.erros, "paciencia-resolve: the game window is minimised on the desktop; restore it\n");

    jogo->pedeFechar();
    EXPECT_EQ(jogo->esperaFim(30), 0) << jogo->erros();
    Isca isca(servidor, 20, 20, 700, 600);
    ASSERT_TRUE(isca.pronta()) << "the helper's window did not open";
    const Resposta ausente = dicaDoWindows(servidor);
    EXPECT_EQ(ausente.status, 3) << ausente.saida;
    EXPECT_EQ(ausente.erros,
              "paciencia-resolve: no game window (a window named \"paciencia\" of class AllegroWindow, 700 x 700) on "
              "the desktop\n");
    EXPECT_EQ(ausente.saida, "");
}

}  // namespace
