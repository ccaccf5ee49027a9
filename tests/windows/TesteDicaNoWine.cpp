// A whole game won on the Windows build: paciencia-resolve --janela reads
// the Windows game's window under Wine (the Linux tool from X, the Windows
// tool under Wine through GDI), and its hint, played by clicks, must turn
// the screen into the table it expected; hint after hint until the banner
// shows.

#include <allegro.h>
#include <gtest/gtest.h>

#include <sstream>

#include "BannerNaTela.h"
#include "Cliques.h"
#include "Comando.h"
#include "JogoNoWine.h"
#include "MesaEmTexto.h"
#include "Reproducao.h"
#include "Resolvedor.h"
#include "Temporarios.h"

namespace {

struct Resposta {
    int status = -1;
    std::string saida;
    std::string erros;
};

enum class Ferramenta { LINUX, WINDOWS };

// The tool with --janela on the test's display, from the Windows build's
// folder so that it finds ./Cartas by itself. The Linux tool keeps its way
// in a cache of the test's own; the Windows tool in the prefix's profile.
Resposta pedeDica(const ServidorX& servidor, Ferramenta ferramenta) {
    static PastaTemporaria cache("dica-windows-cache");
    const std::string arquivoErros = arquivoTemporario("dica-windows-erros");
    const std::string comando = ferramenta == Ferramenta::LINUX
                                    ? "XDG_CACHE_HOME='" + cache.caminho() + "' '" FERRAMENTA_RESOLVE "'"
                                    : std::string("timeout 300 wine '" RESOLVEDOR_EXE "'");
    Saida s = executaComando("cd '" ARVORE_WINDOWS "' && DISPLAY='" + servidor.nome() + "' " + comando +
                             " --janela --mostra --segundos 60 2>'" + arquivoErros + "'");
    return {s.status, semCr(s.texto), semCr(leERemove(arquivoErros))};
}

// The position the hint read (from --mostra) and its one move.
void interpreta(const Resposta& r, Posicao& posicao, Lance& lance) {
    ASSERT_EQ(r.status, 0) << r.saida << r.erros;
    const std::size_t fim = r.saida.find("\n\n");
    ASSERT_NE(fim, std::string::npos) << r.saida;
    std::string erro;
    ASSERT_TRUE(leDistribuicao(r.saida.substr(0, fim + 1), posicao, erro)) << erro << "\n" << r.saida;
    std::istringstream linhas(r.saida.substr(fim + 2));
    std::string linha;
    ASSERT_TRUE(std::getline(linhas, linha));
    ASSERT_EQ(linha.rfind("can still be won: ", 0), 0u) << linha;
    ASSERT_TRUE(std::getline(linhas, linha));
    std::istringstream campos(linha);
    int numero;
    ASSERT_TRUE(campos >> numero >> lance.tipoOrigem >> lance.indiceOrigem >> lance.quantidade >> lance.tipoDestino >>
                lance.indiceDestino)
        << linha;
    EXPECT_EQ(numero, 1);
}

std::string textoDe(const Posicao& p, Mesa& m) {
    EXPECT_TRUE(montaMesa(p, m));
    return descreve(m);
}

class DicasNoWindows : public JogoNoWine, public testing::WithParamInterface<Ferramenta> {};

TEST_P(DicasNoWindows, DicaAposDicaAteOBanner) {
    // The Windows tool's way from an earlier game in this prefix is not this one's.
    esqueceADicaDoWindows();
    MesaLida lida = le();
    ASSERT_EQ(lida.totalDeCartas(), 54) << lida.texto();
    Mesa modelo;
    monta(modelo, lida.texto());
    for (int vez = 0; !venceuJogo(modelo.fundacoes); ++vez) {
        ASSERT_LT(vez, 400) << "no end in sight";
        SCOPED_TRACE("hint " + std::to_string(vez + 1));
        Posicao posicao;
        Lance l;
        interpreta(pedeDica(servidor, GetParam()), posicao, l);
        ASSERT_FALSE(HasFatalFailure());
        Mesa esperada;
        ASSERT_EQ(textoDe(posicao, esperada), descreve(modelo)) << "the tool read another table";
        auto [xo, yo] = pontoDaOrigem(l, modelo);
        auto [xd, yd] = pontoDoDestino(l, modelo);
        ASSERT_TRUE(jogo->clicaEEspera(xo, yo)) << descreveLance(l);
        ASSERT_TRUE(jogo->clicaEEspera(xd, yd)) << descreveLance(l);
        ASSERT_TRUE(moveCartas(esperada.colunas, esperada.celulas, esperada.fundacoes, l.tipoOrigem, l.indiceOrigem,
                               l.quantidade, l.tipoDestino, l.indiceDestino))
            << descreveLance(l);
        ASSERT_TRUE(moveCartas(modelo.colunas, modelo.celulas, modelo.fundacoes, l.tipoOrigem, l.indiceOrigem,
                               l.quantidade, l.tipoDestino, l.indiceDestino));
        if (!venceuJogo(modelo.fundacoes)) {
            ASSERT_EQ(le().texto(), descreve(modelo)) << "after " << descreveLance(l);
        }
    }
    // Won: the Windows game shows the banner, exactly as its file holds it,
    // and the tool says so.
    Tela t = jogo->fotografa();
    ASSERT_EQ(diferencaDoBanner(t, ARVORE_WINDOWS "/Cartas/winner.bmp"), "");
    Resposta vencido = pedeDica(servidor, GetParam());
    EXPECT_EQ(vencido.status, 3) << vencido.saida;
    EXPECT_NE(vencido.erros.find("the game is won: the banner is shown"), std::string::npos) << vencido.erros;
    jogo->pedeFechar();
    EXPECT_EQ(jogo->esperaFim(30), 0) << jogo->erros();
}

INSTANTIATE_TEST_SUITE_P(Ferramentas, DicasNoWindows, testing::Values(Ferramenta::LINUX, Ferramenta::WINDOWS),
                         [](const testing::TestParamInfo<Ferramenta>& i) {
                             return i.param == Ferramenta::LINUX ? "Linux" : "Windows";
                         });

}  // namespace
