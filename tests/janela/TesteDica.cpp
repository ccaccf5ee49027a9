// Hints from the running game: the real paciencia-resolve reads the real
// window on the test's X server, and its next move, played by clicks, must
// turn the screen into the table it expected; hint after hint until the
// game is won. A chosen source (framed in yellow) must not change what it
// reads; the banner and a closed game are refused. (A slot that shows no
// known card is named in the headless recognition tests.)

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "Cliques.h"
#include "PedeDica.h"
#include "Dica.h"
#include "Escolhas.h"
#include "GravaPng.h"
#include "JogoAberto.h"
#include "MesaEmTexto.h"
#include "PalavrasDoJogador.h"
#include "Resolvedor.h"
#include "Temporarios.h"

namespace {

// What a hint said: the position it read (from --mostra), the moves left and
// the moves printed, each checked to be described in the tool's words.
struct DicaLida {
    Posicao posicao;
    std::size_t restantes = 0;
    std::vector<Lance> lances;
    bool cancela = false;              // it said to cancel a choice first
    bool primeiroCliqueFeito = false;  // it said the first click is already made
};

void interpreta(const Resposta& r, DicaLida& d) {
    ASSERT_EQ(r.status, 0) << r.saida << r.erros;
    const std::size_t fim = r.saida.find("\n\n");
    ASSERT_NE(fim, std::string::npos) << r.saida;
    std::string erro;
    ASSERT_TRUE(leDistribuicao(r.saida.substr(0, fim + 1), d.posicao, erro)) << erro << "\n" << r.saida;
    std::istringstream linhas(r.saida.substr(fim + 2));
    std::string linha;
    ASSERT_TRUE(std::getline(linhas, linha));
    if (linha.find(" chosen (") != std::string::npos) {
        EXPECT_NE(
            linha.find("cancel the choice with a click on an empty part of the table (e.g. at " +
                       std::to_string(X_CLIQUE_QUE_CANCELA) + ", " + std::to_string(Y_CLIQUE_QUE_CANCELA) + "), then:"),
            std::string::npos)
            << linha;
        d.cancela = true;
        ASSERT_TRUE(std::getline(linhas, linha));
    }
    ASSERT_EQ(linha.rfind("can still be won: ", 0), 0u) << linha;
    d.restantes = std::stoul(linha.substr(18));
    d.primeiroCliqueFeito = linha.find("; its first click is made, so click only the destination:") !=
                            std::string::npos;
    Posicao antes = d.posicao;
    while (std::getline(linhas, linha)) {
        std::istringstream campos(linha);
        int numero;
        Lance l;
        if (!(campos >> numero >> l.tipoOrigem >> l.indiceOrigem >> l.quantidade >> l.tipoDestino >> l.indiceDestino))
            continue;
        EXPECT_EQ(numero, static_cast<int>(d.lances.size()) + 1);
        // The words name the cards moved and the places counted from 1.
        std::string palavras;
        std::getline(campos, palavras);
        EXPECT_EQ(palavras, "  " + lanceParaOJogador(antes, l, Naipes::SINAIS));
        d.lances.push_back(l);
        if (!aplicaLance(antes, l)) break;
    }
}

// Lays a position on empty piles; the table in the notation the screen
// reader writes.
std::string textoDe(const Posicao& p, Mesa& m) {
    EXPECT_TRUE(montaMesa(p, m));
    return descreve(m);
}

using Dicas = JogoAberto;

TEST_F(Dicas, DicaAposDicaAteVencer) {
    MesaLida lida;
    Resultado r = distribuiAteResolver(servidor, jogo, reconhecedor, lida);
    ASSERT_EQ(r.desfecho, Desfecho::RESOLVIDO) << r.motivo << "\n" << lida.texto();
    SCOPED_TRACE("deal: " + lida.texto());
    Mesa modelo;
    monta(modelo, lida.texto());

    // A game in progress: its first moves played by clicks.
    for (int i = 0; i < 4; ++i) {
        const Lance& l = r.lances[i];
        auto [xo, yo] = pontoDaOrigem(l, modelo);
        auto [xd, yd] = pontoDoDestino(l, modelo);
        ASSERT_TRUE(jogo->clicaEEspera(xo, yo));
        ASSERT_TRUE(jogo->clicaEEspera(xd, yd));
        ASSERT_TRUE(moveCartas(modelo.colunas, modelo.celulas, modelo.fundacoes, l.tipoOrigem, l.indiceOrigem,
                               l.quantidade, l.tipoDestino, l.indiceDestino));
    }
    ASSERT_EQ(le().texto(), descreve(modelo));

    // --todos prints every move left, the first of them the hint.
    DicaLida todas;
    interpreta(pedeDica(servidor, "--mostra --todos --segundos 60"), todas);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(todas.lances.size(), todas.restantes);

    // Hint by hint the way only gets shorter, and no table comes twice.
    std::set<std::string> vistas{descreve(modelo)};
    std::size_t restantes = todas.restantes + 1;
    for (int vez = 0; !venceuJogo(modelo.fundacoes); ++vez) {
        ASSERT_LT(vez, 400) << "no end in sight";
        SCOPED_TRACE("hint " + std::to_string(vez + 1));
        DicaLida d;
        interpreta(pedeDica(servidor, "--mostra --segundos 60"), d);
        ASSERT_FALSE(HasFatalFailure());
        Mesa lidaPelaFerramenta;
        ASSERT_EQ(textoDe(d.posicao, lidaPelaFerramenta), le().texto()) << "the tool read another table";
        ASSERT_EQ(d.lances.size(), 1u);
        EXPECT_FALSE(d.primeiroCliqueFeito || d.cancela) << "nothing is chosen";
        EXPECT_LT(d.restantes, restantes) << "the way to the win got no shorter";
        restantes = d.restantes;
        if (vez == 0) {
            EXPECT_EQ(d.lances[0], todas.lances[0]);
        }
        const Lance l = d.lances[0];
        auto [xo, yo] = pontoDaOrigem(l, modelo);
        auto [xd, yd] = pontoDoDestino(l, modelo);
        ASSERT_TRUE(jogo->clicaEEspera(xo, yo));
        ASSERT_EQ(jogo->fotografa().em(X_DAS_LAMPADAS, Y_DA_SELECAO), rgb(255, 255, 255))
            << "the source was not chosen";
        // Now and then a hint with the source framed in yellow: the same
        // table, the same move.
        if (vez % 9 == 0) {
            DicaLida comEscolha;
            interpreta(pedeDica(servidor, "--mostra --segundos 60"), comEscolha);
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_EQ(escreveDistribuicao(comEscolha.posicao), escreveDistribuicao(d.posicao));
            ASSERT_EQ(comEscolha.lances.size(), 1u);
            EXPECT_EQ(comEscolha.lances[0], l);
            EXPECT_TRUE(comEscolha.primeiroCliqueFeito);
            EXPECT_FALSE(comEscolha.cancela);
        }
        ASSERT_TRUE(jogo->clicaEEspera(xd, yd));
        // The position the tool expected after its move is what the screen shows.
        Mesa esperada;
        textoDe(d.posicao, esperada);
        ASSERT_TRUE(moveCartas(esperada.colunas, esperada.celulas, esperada.fundacoes, l.tipoOrigem, l.indiceOrigem,
                               l.quantidade, l.tipoDestino, l.indiceDestino))
            << descreveLance(l);
        ASSERT_TRUE(moveCartas(modelo.colunas, modelo.celulas, modelo.fundacoes, l.tipoOrigem, l.indiceOrigem,
                               l.quantidade, l.tipoDestino, l.indiceDestino));
        ASSERT_EQ(descreve(esperada), descreve(modelo));
        if (!venceuJogo(modelo.fundacoes)) {
            ASSERT_EQ(le().texto(), descreve(modelo));
            EXPECT_TRUE(vistas.insert(descreve(modelo)).second) << "back at a table played before";
        }
    }

    // Won: the banner shows, and the tool says so instead of a hint.
    Resposta vencido = pedeDica(servidor, "");
    EXPECT_EQ(vencido.status, 3) << vencido.saida;
    EXPECT_NE(vencido.erros.find("the game is won: the banner is shown"), std::string::npos) << vencido.erros;
    EXPECT_EQ(vencido.saida, "");

    // No game window once the game has quit.
    jogo->movePonteiro(X_PONTEIRO_PARADO, Y_PONTEIRO_PARADO);
    jogo->tecla(XK_Escape, 80);
    ASSERT_EQ(jogo->esperaFim(), 0) << jogo->erros();
    Resposta semJanela = pedeDica(servidor, "");
    EXPECT_EQ(semJanela.status, 3);
    EXPECT_NE(semJanela.erros.find("no game window"), std::string::npos) << semJanela.erros;
}

// Plays one move by its two clicks, as the tool names it, and keeps the
// model in step.
void jogaLance(Jogo& jogo, Mesa& modelo, const Lance& l) {
    auto [xo, yo] = pontoDaOrigem(l, modelo);
    auto [xd, yd] = pontoDoDestino(l, modelo);
    ASSERT_TRUE(jogo.clicaEEspera(xo, yo));
    ASSERT_TRUE(jogo.clicaEEspera(xd, yd));
    ASSERT_TRUE(moveCartas(modelo.colunas, modelo.celulas, modelo.fundacoes, l.tipoOrigem, l.indiceOrigem, l.quantidade,
                           l.tipoDestino, l.indiceDestino));
}

bool daEscolha(const Lance& l, const Escolha& e) {
    return l.tipoOrigem == e.tipo && l.indiceOrigem == e.indice && l.quantidade == e.quantidade;
}

// Chooses the cards of `e` by a click, checks the game shows them chosen,
// and reads the hint asked for then into `d`, which must be for `agora`.
void escolheEPedeDica(ServidorX& servidor, Jogo& jogo, Mesa& modelo, const Escolha& e, const Posicao& agora,
                      DicaLida& d) {
    auto [x, y] = pontoDaOrigem({e.tipo, e.indice, e.quantidade, 0, 0}, modelo);
    ASSERT_TRUE(jogo.clicaEEspera(x, y));
    ASSERT_EQ(jogo.fotografa().em(X_DAS_LAMPADAS, Y_DA_SELECAO), BRANCO) << "the cards were not chosen";
    interpreta(pedeDica(servidor, "--mostra --segundos 60"), d);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_EQ(escreveDistribuicao(d.posicao), escreveDistribuicao(agora)) << "the tool read another table";
}

// Cards chosen before the hint is asked for. First a top card that is not
// what the search would move first, but can move and still win: the hint
// moves it, its first click already made, so only the destination is
// clicked. Then, further on, cards the game takes nowhere: the hint says to
// cancel, with a click on the empty table, and gives the move for after.
// Each time the screen must end on the table the tool expected.
TEST_F(Dicas, ComCartasEscolhidas) {
    MesaLida lida;
    Resultado r = distribuiAteResolver(servidor, jogo, reconhecedor, lida);
    ASSERT_EQ(r.desfecho, Desfecho::RESOLVIDO) << r.motivo << "\n" << lida.texto();
    SCOPED_TRACE("deal: " + lida.texto());
    Mesa modelo;
    monta(modelo, lida.texto());
    Posicao agora = posicaoDaMesa(modelo);

    Escolha outra;
    for (int i = 0; i < NUM_COLUNAS && !outra.ativa; ++i) {
        const Escolha e{true, AREA_COLUNA, i, 1};
        Posicao naCelula = agora;
        if (!daEscolha(r.lances.front(), e) && aplicaLance(naCelula, {AREA_COLUNA, i, 1, AREA_CELULA, 0}) &&
            resolve(naCelula).desfecho == Desfecho::RESOLVIDO)
            outra = e;
    }
    ASSERT_TRUE(outra.ativa) << "every top card but the first move's loses from a cell";
    DicaLida d;
    escolheEPedeDica(servidor, *jogo, modelo, outra, agora, d);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(d.primeiroCliqueFeito);
    EXPECT_FALSE(d.cancela);
    ASSERT_EQ(d.lances.size(), 1u);
    Lance l = d.lances[0];
    ASSERT_TRUE(daEscolha(l, outra)) << descreveLance(l);
    auto [xd, yd] = pontoDoDestino(l, modelo);
    ASSERT_TRUE(jogo->clicaEEspera(xd, yd));
    ASSERT_TRUE(aplicaLance(agora, l)) << descreveLance(l);
    ASSERT_TRUE(moveCartas(modelo.colunas, modelo.celulas, modelo.fundacoes, l.tipoOrigem, l.indiceOrigem, l.quantidade,
                           l.tipoDestino, l.indiceDestino));
    EXPECT_EQ(jogo->fotografa().em(X_DAS_LAMPADAS, Y_DA_SELECAO), AZUL) << "the choice is still open";
    Mesa esperada;
    ASSERT_EQ(le().texto(), textoDe(agora, esperada)) << "the hint's move left another table";

    // On along the search's moves to cards the game takes nowhere.
    r = resolve(agora);
    ASSERT_EQ(r.desfecho, Desfecho::RESOLVIDO);
    Escolha semDestino;
    for (std::size_t k = 0; !semDestino.ativa; ++k) {
        for (const Escolha& e : escolhasPossiveis(agora))
            if (!semDestino.ativa && !algumLance(agora, e)) semDestino = e;
        if (semDestino.ativa) break;
        ASSERT_LT(k, r.lances.size()) << "no cards the game takes nowhere along the solution";
        jogaLance(*jogo, modelo, r.lances[k]);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(aplicaLance(agora, r.lances[k]));
    }
    SCOPED_TRACE("chosen: " + lugarDaEscolha(semDestino) + ", " + std::to_string(semDestino.quantidade) + " cards");
    DicaLida depois;
    escolheEPedeDica(servidor, *jogo, modelo, semDestino, agora, depois);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(depois.cancela);
    EXPECT_FALSE(depois.primeiroCliqueFeito);
    ASSERT_EQ(depois.lances.size(), 1u);
    // The cancel, where the tool said; then the move, both its clicks.
    ASSERT_TRUE(jogo->clicaEEspera(X_CLIQUE_QUE_CANCELA, Y_CLIQUE_QUE_CANCELA));
    EXPECT_EQ(jogo->fotografa().em(X_DAS_LAMPADAS, Y_DA_SELECAO), AZUL) << "the click did not cancel the choice";
    EXPECT_EQ(le().texto(), descreve(modelo)) << "the cancel moved cards";
    l = depois.lances[0];
    jogaLance(*jogo, modelo, l);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(aplicaLance(agora, l));
    Mesa esperadaDepois;
    EXPECT_EQ(le().texto(), textoDe(agora, esperadaDepois)) << "the hint's move left another table";
}

// A game stopped in the middle of a click keeps its busy lamp red: after
// the two seconds it waits, the tool says so and gives no hint. Once the
// game goes on, the hint comes.
TEST_F(Dicas, JogoParadoOcupado) {
    const MesaLida mesa = le();
    auto [x, y] = meioDoTopo(mesa, 0);
    ASSERT_TRUE(paraNoMeioDeUmClique(*jogo, x, y, std::chrono::seconds(3))) << "the busy lamp did not turn red";
    const auto inicio = std::chrono::steady_clock::now();
    const Resposta parado = pedeDica(servidor, "");
    const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    jogo->sinaliza(SIGCONT);
    EXPECT_EQ(parado.status, 3) << parado.saida;
    EXPECT_EQ(parado.erros, "paciencia-resolve: the game is busy (its lower lamp is red); try again\n");
    EXPECT_EQ(parado.saida, "");
    // The wait is the two seconds the manual gives, not cut short, nor
    // twice as long.
    EXPECT_GE(segundos, 2.0);
    EXPECT_LT(segundos, 3.5);

    const auto verde = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!pareceCor(jogo->pixel(X_DAS_LAMPADAS, Y_DO_OCUPADO), rgb(0, 255, 0)) &&
           std::chrono::steady_clock::now() < verde)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const Resposta livre = pedeDica(servidor, "");
    EXPECT_EQ(livre.status, 0) << livre.erros;
}

// The window's own picture, saved as a PNG file as a screenshot tool
// would: --imagem reads the same table and gives the same hint as --janela,
// with nothing chosen and with a card chosen.
TEST_F(Dicas, AImagemDaJanelaDaAMesmaDica) {
    PastaTemporaria pasta("dica-imagem");
    const std::string arquivo = pasta.caminho() + "/janela.png";
    // The hint without its last line (the search's figures, which vary).
    auto semNumeros = [](const std::string& saida) { return saida.substr(0, saida.rfind("nodes: ")); };
    for (bool comEscolha : {false, true}) {
        SCOPED_TRACE(comEscolha ? "a card chosen" : "nothing chosen");
        if (comEscolha) {
            auto [x, y] = meioDoTopo(le(), 2);
            ASSERT_TRUE(jogo->clicaEEspera(x, y));
            ASSERT_EQ(jogo->fotografa().em(15, 665), rgb(255, 255, 255)) << "the card was not chosen";
        }
        const Resposta daJanela = pedeDica(servidor, "--mostra");
        ASSERT_EQ(daJanela.status, 0) << daJanela.saida << daJanela.erros;
        const Tela t = jogo->fotografa();
        ASSERT_TRUE(gravaPng(arquivo, t.largura, t.altura, t.pixels));
        const Resposta daImagem = pedeDicaDaImagem(arquivo, "--mostra");
        ASSERT_EQ(daImagem.status, 0) << daImagem.saida << daImagem.erros;
        EXPECT_EQ(semNumeros(daImagem.saida), semNumeros(daJanela.saida));
        EXPECT_EQ(daJanela.saida.find("chosen") != std::string::npos, comEscolha) << daJanela.saida;
        std::cout << (comEscolha ? "card chosen" : "nothing chosen") << ", --janela:\n"
                  << daJanela.saida << "--imagem:\n"
                  << daImagem.saida;
    }
}

}  // namespace
