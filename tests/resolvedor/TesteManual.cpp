// The tool against its manual page: every option --help prints is in
// paciencia-resolve(6) and every option the page names is in --help, and
// --version and the page's header give the project's version.

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "Comando.h"

namespace {

const std::string FERRAMENTA = std::string("'") + FERRAMENTA_RESOLVE + "'";

// The options named in a text: "-x" or "--word-word", not inside a word
// ("free-cell") nor a number ("-1").
std::set<std::string> opcoes(const std::string& texto) {
    std::set<std::string> achadas;
    auto letra = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    for (std::size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] != '-' || (i > 0 && (letra(texto[i - 1]) || texto[i - 1] == '-'))) continue;
        std::size_t k = i + 1;
        const bool longa = k < texto.size() && texto[k] == '-';
        if (longa) ++k;
        std::size_t inicio = k;
        while (k < texto.size() && (std::islower(static_cast<unsigned char>(texto[k])) || (longa && texto[k] == '-')))
            ++k;
        while (k > inicio && texto[k - 1] == '-') --k;
        const std::size_t letras = k - inicio;
        if (letras == 0 || (k < texto.size() && letra(texto[k])) || (!longa && letras != 1)) continue;
        achadas.insert(texto.substr(i, k - i));
        i = k - 1;
    }
    return achadas;
}

// The page's text with roff's escaped minus signs and font changes undone.
std::string textoDoManual() {
    std::ifstream f(MANUAL_DA_FERRAMENTA);
    std::stringstream s;
    s << f.rdbuf();
    std::string t = s.str(), limpo;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '\\' && i + 1 < t.size() && t[i + 1] == '-') {
            limpo += '-';
            ++i;
        } else if (t[i] == '\\' && i + 2 < t.size() && t[i + 1] == 'f') {
            i += 2;
        } else {
            limpo += t[i];
        }
    }
    return limpo;
}

std::string lista(const std::set<std::string>& s) {
    std::string l;
    for (const std::string& o : s) l += " " + o;
    return l;
}

// The reader of options itself, on the kinds of text it meets.
TEST(OpcoesNumTexto, LidasSoOndeSaoOpcoes) {
    EXPECT_EQ(lista(opcoes("  -h, --help      print this help\n  --sem-encurtar  skip")), " --help --sem-encurtar -h");
    EXPECT_EQ(lista(opcoes("free-cell, -1, A-B, ('-' for standard input), --x-, -hx, paciencia-resolve")), " --x");
}

TEST(Manual, AsMesmasOpcoesQueAAjuda) {
    Saida ajuda = executaComando(FERRAMENTA + " --help");
    ASSERT_EQ(ajuda.status, 0) << ajuda.texto;
    const std::set<std::string> daAjuda = opcoes(ajuda.texto), doManual = opcoes(textoDoManual());
    EXPECT_GE(daAjuda.size(), 15u) << lista(daAjuda);
    std::set<std::string> faltamNoManual, faltamNaAjuda;
    for (const std::string& o : daAjuda)
        if (!doManual.count(o)) faltamNoManual.insert(o);
    for (const std::string& o : doManual)
        if (!daAjuda.count(o)) faltamNaAjuda.insert(o);
    EXPECT_TRUE(faltamNoManual.empty()) << "in --help but not in the manual page:" << lista(faltamNoManual);
    EXPECT_TRUE(faltamNaAjuda.empty()) << "in the manual page but not in --help:" << lista(faltamNaAjuda);
    // Every option --help names is one the tool takes.
    for (const std::string& o : daAjuda) {
        Saida s = executaComando(FERRAMENTA + " " + o + " 2>&1");
        EXPECT_EQ(s.texto.find("unknown option"), std::string::npos) << o << ": " << s.texto;
    }
}

TEST(Manual, VersaoDosMetadados) {
    Saida s = executaComando(FERRAMENTA + " --version");
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(s.texto.substr(0, s.texto.find('\n')), "paciencia-resolve (" NOME_DO_JOGO ") " VERSAO_DO_JOGO);
    const std::string manual = textoDoManual();
    EXPECT_EQ(manual.rfind(".TH PACIENCIA-RESOLVE 6 ", 0), 0u) << manual.substr(0, 80);
    EXPECT_NE(manual.substr(0, manual.find('\n')).find("\"" NOME_DO_JOGO " " VERSAO_DO_JOGO "\""), std::string::npos)
        << manual.substr(0, manual.find('\n'));
}

}  // namespace
