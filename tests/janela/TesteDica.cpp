// Hints from the running game: the real paciencia-resolve reads the real
// window on the test's X server, and its next move, played by clicks, must
// turn the screen into the table it expected; hint after hint until the
// game is won. A chosen source (framed in yellow) must not change what it
// reads; the banner and a closed game are refused. (A slot that shows no
// known card is named in the headless recognition tests.)

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "Cliques.h"
#include "Comando.h"
#include "JogoAberto.h"
#include "Mesa.h"
#include "Resolvedor.h"
#include "Temporarios.h"

namespace {

struct Resposta {
    int status = -1;
    std::string saida;
    std::string erros;
};

// Runs the tool with --janela on the test's display, from the game's
// directory so that it finds ./Cartas by itself.
Resposta pedeDica(const ServidorX& servidor, const std::string& opcoes) {
    const std::string arquivoErros = arquivoTemporario("dica-erros");
    const std::string comando = "cd '" PACIENCIA_DIR_JOGO "' && DISPLAY='" + servidor.nome() + "' '" +
                                FERRAMENTA_RESOLVE + "' --janela " + opcoes + " 2>'" + arquivoErros + "'";
    Saida s = executaComando(comando);
    Resposta r;
    r.status = s.status;
    r.saida = s.texto;
    r.erros = leERemove(arquivoErros);
    return r;
}

// What a hint said: the position it read (from --mostra), the moves left and
// the moves printed, each checked to be described in the tool's words.
struct Dica {
    Posicao posicao;
    std::size_t restantes = 0;
    std::vector<Lance> lances;
};

void interpreta(const Resposta& r, Dica& d) {
    ASSERT_EQ(r.status, 0) << r.saida << r.erros;
    const std::size_t fim = r.saida.find("\n\n");
    ASSERT_NE(fim, std::string::npos) << r.saida;
    std::string erro;
    ASSERT_TRUE(leDistribuicao(r.saida.substr(0, fim + 1), d.posicao, erro)) << erro << "\n" << r.saida;
    std::istringstream linhas(r.saida.substr(fim + 2));
    std::string linha;
    ASSERT_TRUE(std::getline(linhas, linha));
    ASSERT_EQ(linha.rfind("can still be won: ", 0), 0u) << linha;
    d.restantes = std::stoul(linha.substr(18));
    while (std::getline(linhas, linha)) {
        std::istringstream campos(linha);
        int numero;
        Lance l;
        if (!(campos >> numero >> l.tipoOrigem >> l.indiceOrigem >> l.quantidade >> l.tipoDestino >> l.indiceDestino))
            continue;
        EXPECT_EQ(numero, static_cast<int>(d.lances.size()) + 1);
        std::string palavras;
        std::getline(campos, palavras);
        EXPECT_EQ(palavras, "  " + descreveLance(l));
        d.lances.push_back(l);
    }
}

// Lays a position on empty piles; the table in the notation the screen
// reader writes.
std::string textoDe(const Posicao& p, Mesa& m) {
    EXPECT_TRUE(montaPilhas(p, m.colunas, m.celulas, m.fundacoes));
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
    Dica todas;
    interpreta(pedeDica(servidor, "--mostra --todos --segundos 60"), todas);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(todas.lances.size(), todas.restantes);

    for (int vez = 0; !venceuJogo(modelo.fundacoes); ++vez) {
        ASSERT_LT(vez, 400) << "no end in sight";
        SCOPED_TRACE("hint " + std::to_string(vez + 1));
        Dica d;
        interpreta(pedeDica(servidor, "--mostra --segundos 60"), d);
        ASSERT_FALSE(HasFatalFailure());
        Mesa lidaPelaFerramenta;
        ASSERT_EQ(textoDe(d.posicao, lidaPelaFerramenta), le().texto()) << "the tool read another table";
        ASSERT_EQ(d.lances.size(), 1u);
        if (vez == 0) {
            EXPECT_EQ(d.lances[0], todas.lances[0]);
        }
        const Lance l = d.lances[0];
        auto [xo, yo] = pontoDaOrigem(l, modelo);
        auto [xd, yd] = pontoDoDestino(l, modelo);
        ASSERT_TRUE(jogo->clicaEEspera(xo, yo));
        ASSERT_EQ(jogo->fotografa().em(15, 665), rgb(255, 255, 255)) << "the source was not chosen";
        // Now and then a hint with the source framed in yellow: the same
        // table, the same move.
        if (vez % 9 == 0) {
            Dica comEscolha;
            interpreta(pedeDica(servidor, "--mostra --segundos 60"), comEscolha);
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_EQ(escreveDistribuicao(comEscolha.posicao), escreveDistribuicao(d.posicao));
            ASSERT_EQ(comEscolha.lances.size(), 1u);
            EXPECT_EQ(comEscolha.lances[0], l);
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
        }
    }

    // Won: the banner shows, and the tool says so instead of a hint.
    Resposta vencido = pedeDica(servidor, "");
    EXPECT_EQ(vencido.status, 3) << vencido.saida;
    EXPECT_NE(vencido.erros.find("the game is won: the banner is shown"), std::string::npos) << vencido.erros;
    EXPECT_EQ(vencido.saida, "");

    // No game window once the game has quit.
    jogo->movePonteiro(350, 650);
    jogo->tecla(XK_Escape, 80);
    ASSERT_EQ(jogo->esperaFim(), 0) << jogo->erros();
    Resposta semJanela = pedeDica(servidor, "");
    EXPECT_EQ(semJanela.status, 3);
    EXPECT_NE(semJanela.erros.find("no game window"), std::string::npos) << semJanela.erros;
}

}  // namespace
