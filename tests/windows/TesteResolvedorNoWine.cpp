// The Windows solver under Wine, where long has 32 bits: position limits,
// seeds and batches past 2^31 as the help promises them, and its deals those
// of the Windows game, the same as the Linux tool's dealt as msvcrt does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Comando.h"
#include "ServidorX.h"
#include "Temporarios.h"
#include "Wine.h"

namespace {

struct Execucao {
    int status;
    std::string saida, erros;
};

// A command line under Wine, with a display (a program started without one
// leaves the session without it for the games after), given at most five
// minutes so that a hang fails instead of stalling the run.
Execucao noWine(const ServidorX& servidor, const std::string& argumentos) {
    const std::string erros = arquivoTemporario("resolve-wine-erros");
    Saida s = executaComando("DISPLAY='" + servidor.nome() + "' timeout 300 wine '" RESOLVEDOR_EXE "' " + argumentos +
                             " 2>'" + erros + "'");
    return {s.status, semCr(s.texto), semCr(leERemove(erros))};
}

Execucao noLinux(const std::string& argumentos) {
    const std::string erros = arquivoTemporario("resolve-linux-erros");
    Saida s = executaComando("'" FERRAMENTA_RESOLVE "' " + argumentos + " 2>'" + erros + "'");
    return {s.status, s.texto, leERemove(erros)};
}

// The deal that --mostra printed, up to the blank line after it.
std::string distribuicao(const std::string& saida) { return saida.substr(0, saida.find("\n\n")); }

class ResolvedorNoWine : public ::testing::Test {
protected:
    void SetUp() override {
        std::string erro;
        ASSERT_FALSE(usaPrefixoWine(erro).empty()) << erro;
        ASSERT_TRUE(servidor.pronto()) << "no X server";
    }
    // The session ends with the tool: the games after start their own.
    void TearDown() override { esperaOWine(); }
    ServidorX servidor;
};

struct CasoWine {
    const char* nome;
    const char* argumentos;
    int status;
    const char* esperado;  // a piece of standard output
};
void PrintTo(const CasoWine& c, std::ostream* os) { *os << c.nome; }

const CasoWine CASOS[] = {
    {"NosNoMaximo", "--semente 1 --nos 4294967294 --sem-encurtar", 0, "solved in "},
    {"NosAlemDe2a31", "--semente 1 --nos 3000000000 --sem-encurtar", 0, "solved in "},
    {"SementeAlemDe2a31", "--semente 2147483648 --sem-encurtar", 0, "solved in "},
    {"UltimaSemente", "--semente 4294967295 --sem-encurtar", 0, "solved in "},
    // Eight workers a seed ahead each: the lead passes 2^32 - 1.
    {"LoteNoTopoDasSementes", "--sementes 4294967290-4294967295 --tarefas 8 --sem-encurtar", 0, "4294967295,solved,"},
    {"Lote", "--sementes 1-12 --tarefas 3 --sem-encurtar", 0, "# 12 deals: 12 solved, 0 unwinnable"},
};

class ComandoNoWine : public ResolvedorNoWine, public ::testing::WithParamInterface<CasoWine> {};

TEST_P(ComandoNoWine, StatusESaida) {
    const CasoWine& c = GetParam();
    Execucao e = noWine(servidor, c.argumentos);
    EXPECT_EQ(e.status, c.status) << e.saida << e.erros;
    EXPECT_NE(e.saida.find(c.esperado), std::string::npos) << e.saida << e.erros;
}

INSTANTIATE_TEST_SUITE_P(Windows, ComandoNoWine, ::testing::ValuesIn(CASOS),
                         [](const ::testing::TestParamInfo<CasoWine>& i) { return std::string(i.param.nome); });

// The top of the range in a batch: each seed once, in order, none after it.
TEST_F(ResolvedorNoWine, LoteNoTopoCadaSementeUmaVez) {
    Execucao e = noWine(servidor, "--sementes 4294967292-4294967295 --tarefas 8 --sem-encurtar");
    ASSERT_EQ(e.status, 0) << e.saida << e.erros;
    std::vector<std::string> v = linhas(e.saida);
    ASSERT_EQ(v.size(), 7u) << e.saida;
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(v[k + 1].rfind(std::to_string(4294967292u + k) + ",solved,", 0), 0u) << v[k + 1];
    EXPECT_EQ(v[5].rfind("# 4 deals: 4 solved, ", 0), 0u) << v[5];
}

// The Windows tool deals as the Windows game; the Linux tool deals the same
// with --baralho msvcrt, and the Windows tool the Linux game's with
// --baralho glibc.
TEST_F(ResolvedorNoWine, CadaBibliotecaDaSuaManeira) {
    for (const char* semente : {"7", "1", "2147483648", "4294967295"}) {
        const std::string mostra = std::string("--semente ") + semente + " --mostra --sem-encurtar";
        Execucao windows = noWine(servidor, mostra), comoWindows = noLinux(mostra + " --baralho msvcrt");
        ASSERT_EQ(windows.status, 0) << windows.saida << windows.erros;
        ASSERT_EQ(comoWindows.status, 0) << comoWindows.saida << comoWindows.erros;
        EXPECT_EQ(distribuicao(windows.saida), distribuicao(comoWindows.saida)) << "seed " << semente;
        Execucao doLinux = noLinux(mostra), comoLinux = noWine(servidor, mostra + " --baralho glibc");
        EXPECT_EQ(distribuicao(comoLinux.saida), distribuicao(doLinux.saida)) << "seed " << semente;
        EXPECT_NE(distribuicao(windows.saida), distribuicao(doLinux.saida)) << "seed " << semente;
    }
}

}  // namespace
