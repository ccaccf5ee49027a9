// The real game in a real X window: what the player sees after start, after
// a click and after a move, and how the game ends.

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "CoresDaMesa.h"
#include "Figuras.h"
#include "JogoAberto.h"
#include "MesaEmTexto.h"
#include "MesaNaTela.h"
#include "ServidorX.h"

namespace {

namespace fs = std::filesystem;

using Janela = JogoAberto;

// The dealt table as the first picture shows it (MesaNaTela.h).
TEST_F(Janela, PrimeiraImagemMostraAMesaDistribuida) {
    ASSERT_NO_FATAL_FAILURE(confereMesaDistribuida(jogo->fotografa(), reconhecedor));
}

// A legal move of a column's top card: onto another column when one takes
// it, otherwise into the first free cell.
struct Lance {
    int origem, tipoDestino, indiceDestino;
};

Lance procuraLance(const MesaLida& lida) {
    for (int s = 0; s < 8; ++s)
        for (int d = 0; d < 8; ++d) {
            Mesa m;
            monta(m, lida.texto());
            if (s != d && moveCartas(m.colunas, m.celulas, m.fundacoes, 1, s, 1, 1, d)) return {s, 1, d};
        }
    return {0, 2, 0};
}

TEST_F(Janela, PrimeiroCliqueDestacaESegundoMove) {
    MesaLida antes = le();
    Lance lance = procuraLance(antes);
    int n = static_cast<int>(antes.colunas[lance.origem].size());
    int x = xColuna(lance.origem), topo = 116 + 20 * (n - 1);

    ASSERT_TRUE(jogo->clicaEEspera(x + 35, topo + 50));
    Tela t = jogo->fotografa();
    for (auto [dx, dy] : {std::pair{0, 0}, {70, 0}, {0, 95}, {70, 95}, {35, 0}, {0, 48}})
        EXPECT_EQ(t.em(x + dx, topo + dy), AMARELO) << dx << "," << dy;
    EXPECT_EQ(t.em(X_DAS_LAMPADAS, Y_DA_SELECAO), BRANCO);
    EXPECT_EQ(t.em(X_DAS_LAMPADAS, Y_DO_OCUPADO), VERDE);

    int xd = lance.tipoDestino == 1 ? xColuna(lance.indiceDestino) + 35 : 25 + 81 * lance.indiceDestino + 35;
    int yd = lance.tipoDestino == 1 ? fundoDaColuna(static_cast<int>(antes.colunas[lance.indiceDestino].size())) - 40
                                    : 50;
    ASSERT_TRUE(jogo->clicaEEspera(xd, yd));

    Mesa esperada;
    monta(esperada, antes.texto());
    ASSERT_TRUE(moveCartas(esperada.colunas, esperada.celulas, esperada.fundacoes, 1, lance.origem, 1,
                           lance.tipoDestino, lance.indiceDestino));
    t = jogo->fotografa();
    EXPECT_EQ(reconhecedor.le(t).texto(), descreve(esperada));
    // Where the moved card lay, the table shows again.
    for (int y = fundoDaColuna(n - 1) + 1; y <= fundoDaColuna(n); ++y)
        for (int dx = 0; dx < 71; ++dx) ASSERT_EQ(t.em(x + dx, y), MESA) << dx << "," << y;
    EXPECT_EQ(t.em(X_DAS_LAMPADAS, Y_DA_SELECAO), AZUL);
    EXPECT_FALSE(temAmarelo(t));
}

TEST_F(Janela, CliqueDuploNaOrigemCancela) {
    MesaLida antes = le();
    int n = static_cast<int>(antes.colunas[3].size());
    int y = 116 + 20 * (n - 1) + 40;
    ASSERT_TRUE(jogo->clicaEEspera(xColuna(3) + 20, y));
    EXPECT_EQ(jogo->fotografa().em(X_DAS_LAMPADAS, Y_DA_SELECAO), BRANCO);
    ASSERT_TRUE(jogo->clicaEEspera(xColuna(3) + 20, y));
    Tela t = jogo->fotografa();
    EXPECT_EQ(reconhecedor.le(t).texto(), antes.texto());
    EXPECT_EQ(t.em(X_DAS_LAMPADAS, Y_DA_SELECAO), AZUL);
    EXPECT_FALSE(temAmarelo(t));
}

// A click on bare table chooses nothing; the busy lamp still blinks.
TEST_F(Janela, CliqueForaDasCartasNaoMudaNada) {
    MesaLida antes = le();
    for (auto [x, y] : {std::pair{10, 110}, {600, 600}, {100, 50}, {340, 50}}) {
        ASSERT_TRUE(jogo->clicaEEspera(x, y)) << x << "," << y;
        Tela t = jogo->fotografa();
        EXPECT_EQ(reconhecedor.le(t).texto(), antes.texto());
        EXPECT_EQ(t.em(X_DAS_LAMPADAS, Y_DA_SELECAO), AZUL);
        EXPECT_FALSE(temAmarelo(t));
    }
}

TEST_F(Janela, EscapeTerminaComZero) {
    jogo->tecla(XK_Escape);
    EXPECT_EQ(jogo->esperaFim(), 0) << jogo->erros();
}

TEST_F(Janela, BotaoDeFecharTerminaComZero) {
    jogo->pedeFechar();
    EXPECT_EQ(jogo->esperaFim(), 0) << jogo->erros();
}

// While the button is held no quit request is looked at: an Escape press
// that is over before the release goes unnoticed, and the game still quits
// on a later close request.
TEST_F(Janela, EscapeComBotaoApertadoEsperaOBotao) {
    jogo->aperta(X_CLIQUE_QUE_CANCELA, Y_CLIQUE_QUE_CANCELA);
    jogo->tecla(XK_Escape, 300);
    EXPECT_TRUE(jogo->rodando());
    jogo->solta();
    EXPECT_EQ(jogo->esperaFim(2), -1) << "the Escape press was over before the release";
    jogo->pedeFechar();
    EXPECT_EQ(jogo->esperaFim(), 0);
}

// Runs without a window: each broken Cartas directory must give a message
// naming the file and a non-zero exit.
class ImagensRuins : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(servidor.pronto()); }
    ServidorX servidor;
};

TEST_F(ImagensRuins, ArquivoFaltandoOuIlegivelENomeado) {
    enum Estrago { AUSENTE, VAZIO, TRUNCADO, TEXTO };
    struct Caso {
        const char* arquivo;
        Estrago estrago;
    };
    for (Caso c : {Caso{"E1.bmp", AUSENTE},
                   {"O13.bmp", AUSENTE},
                   {"J14.bmp", AUSENTE},
                   {"J15.bmp", VAZIO},
                   {"P3.bmp", TRUNCADO},
                   {"C7.bmp", TEXTO},
                   {"winner.bmp", AUSENTE},
                   {"winner.bmp", TRUNCADO},
                   {"winner.bmp", TEXTO}}) {
        DiretorioTemporario dir;
        fs::copy(PACIENCIA_DIR_JOGO "/Cartas", dir.caminho() + "/Cartas");
        fs::path alvo = dir.caminho() + "/Cartas/" + c.arquivo;
        if (c.estrago == AUSENTE) fs::remove(alvo);
        if (c.estrago == VAZIO) std::ofstream(alvo, std::ios::trunc);
        if (c.estrago == TEXTO) std::ofstream(alvo, std::ios::trunc) << "not an image";
        if (c.estrago == TRUNCADO) fs::resize_file(alvo, fs::file_size(alvo) / 2);
        std::string erros;
        int st = rodaAteOFim(PACIENCIA_EXECUTAVEL, dir.caminho(), servidor.nome().c_str(), erros);
        EXPECT_NE(st, 0) << c.arquivo;
        EXPECT_NE(st, -1) << c.arquivo << ": ended by a signal or hung";
        EXPECT_NE(erros.find(std::string("Cartas/") + c.arquivo), std::string::npos) << c.arquivo << ": " << erros;
    }
}

// The game itself (not its launcher) started in a folder with no Cartas, or
// with a Cartas that is a file: the message names the folder and says how
// to start the game, and the game exits 1.
TEST_F(ImagensRuins, SemPastaDasCartasDizOndeEComoIniciar) {
    for (bool comArquivo : {false, true}) {
        DiretorioTemporario dir;
        if (comArquivo) std::ofstream(dir.caminho() + "/Cartas") << "not a folder";
        std::string erros;
        int st = rodaAteOFim(PACIENCIA_EXECUTAVEL, dir.caminho(), servidor.nome().c_str(), erros);
        EXPECT_EQ(st, 1) << erros;
        EXPECT_NE(erros.find("no Cartas folder in the folder the game was started in, " +
                             fs::canonical(dir.caminho()).string() + ". Start the game from its menu entry"),
                  std::string::npos)
            << erros;
        EXPECT_EQ(erros.find("cannot load the card image"), std::string::npos) << erros;
    }
}

TEST(SemTela, SemDisplayDizEsaiComErro) {
    std::string erros;
    int st = rodaAteOFim(PACIENCIA_EXECUTAVEL, PACIENCIA_DIR_JOGO, nullptr, erros);
    EXPECT_EQ(st, 1);
    EXPECT_NE(erros.find("display"), std::string::npos) << erros;
}

// A display that takes the connection and never answers: the game waits
// for it a few seconds (the time given for the test), then says so and
// exits 1, instead of sitting there silently.
TEST(SemTela, DisplayMudoDizEsaiComErro) {
    const int ouvinte = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(ouvinte, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int numero = -1;
    // X display N listens on TCP port 6000 + N: a free one above the usual.
    for (int n = 150; n < 250 && numero < 0; ++n) {
        endereco.sin_port = htons(static_cast<uint16_t>(6000 + n));
        if (bind(ouvinte, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) == 0) numero = n;
    }
    ASSERT_GE(numero, 0) << "no free port for the silent display";
    ASSERT_EQ(listen(ouvinte, 4), 0);
    setenv("PACIENCIA_ESPERA_DA_JANELA_S", "3", 1);
    std::string erros;
    const std::string display = "127.0.0.1:" + std::to_string(numero);
    int st = rodaAteOFim(PACIENCIA_EXECUTAVEL, PACIENCIA_DIR_JOGO, display.c_str(), erros, 60);
    unsetenv("PACIENCIA_ESPERA_DA_JANELA_S");
    close(ouvinte);
    EXPECT_EQ(st, 1) << erros;
    EXPECT_NE(erros.find("the game's table did not appear within 3 seconds"), std::string::npos) << erros;
}

}  // namespace
