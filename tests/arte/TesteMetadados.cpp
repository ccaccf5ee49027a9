// The game's name and summary are written once, in cmake/Metadados.cmake;
// the README, the desktop entry and the AppStream file must all say the
// same.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>

#include "Arquivos.h"

namespace {

// The set(NAME "value") lines of the metadata file.
std::map<std::string, std::string> metadados() {
    std::map<std::string, std::string> valores;
    std::istringstream texto(leTexto(METADADOS_DO_PROJETO));
    const std::regex comando(R"re(^\s*set\((\w+)\s+(?:"([^"]*)"|([^\s")]+))\s*\))re");
    std::string linha;
    std::smatch m;
    while (std::getline(texto, linha))
        if (std::regex_search(linha, m, comando)) valores[m[1]] = m[2].matched ? m[2] : m[3];
    return valores;
}

// The first line matching `padrao` in a file, by its first group; empty
// when none matches.
std::string primeiro(const std::string& caminho, const std::string& padrao) {
    std::istringstream texto(leTexto(caminho));
    const std::regex expressao(padrao);
    std::string linha;
    std::smatch m;
    while (std::getline(texto, linha))
        if (std::regex_search(linha, m, expressao)) return m[1];
    return "";
}

// The README's summary: the first non-blank line after its heading, its
// closing full stop left off.
std::string resumoDoReadme() {
    std::istringstream texto(leTexto(README_DO_PROJETO));
    std::string linha;
    std::getline(texto, linha);
    while (std::getline(texto, linha))
        if (!linha.empty()) return linha.back() == '.' ? linha.substr(0, linha.size() - 1) : linha;
    return "";
}

struct Lugar {
    const char* nome;
    std::function<std::string()> le;  // the value as that file states it
    const char* chave;                // the metadata it must equal
};

void PrintTo(const Lugar& l, std::ostream* os) { *os << l.nome; }

}  // namespace

class MesmoMetadado : public testing::TestWithParam<Lugar> {};

TEST_P(MesmoMetadado, QueOArquivoDeMetadados) {
    std::map<std::string, std::string> valores = metadados();
    ASSERT_TRUE(valores.count(GetParam().chave)) << GetParam().chave << " missing from Metadados.cmake";
    EXPECT_FALSE(valores[GetParam().chave].empty());
    EXPECT_EQ(GetParam().le(), valores[GetParam().chave]);
}

INSTANTIATE_TEST_SUITE_P(
    Arquivos, MesmoMetadado,
    testing::Values(
        Lugar{"ReadmeTitulo", [] { return primeiro(README_DO_PROJETO, "^# (.*)$"); }, "PACIENCIA_NOME"},
        Lugar{"ReadmeResumo", resumoDoReadme, "PACIENCIA_RESUMO"},
        Lugar{"DesktopName", [] { return primeiro(DESKTOP_GERADO, "^Name=(.*)$"); }, "PACIENCIA_NOME"},
        Lugar{"DesktopComment", [] { return primeiro(DESKTOP_GERADO, "^Comment=(.*)$"); }, "PACIENCIA_RESUMO"},
        Lugar{"DesktopIcon", [] { return primeiro(DESKTOP_GERADO, "^Icon=(.*)$"); }, "PACIENCIA_ID"},
        Lugar{"MetainfoId", [] { return primeiro(METAINFO_GERADO, "<id>(.*)</id>"); }, "PACIENCIA_ID_APPSTREAM"},
        Lugar{"MetainfoLaunchable",
              [] { return primeiro(METAINFO_GERADO, R"re(<launchable type="desktop-id">(.*)\.desktop<)re"); },
              "PACIENCIA_ID"},
        Lugar{"MetainfoName", [] { return primeiro(METAINFO_GERADO, "<name>(.*)</name>"); }, "PACIENCIA_NOME"},
        Lugar{"MetainfoSummary", [] { return primeiro(METAINFO_GERADO, "<summary>(.*)</summary>"); },
              "PACIENCIA_RESUMO"},
        Lugar{"MetainfoVersion", [] { return primeiro(METAINFO_GERADO, R"re(<release version="([^"]*)")re"); },
              "PACIENCIA_VERSAO"},
        Lugar{"MetainfoLicenca", [] { return primeiro(METAINFO_GERADO, "<project_license>(.*)</project_license>"); },
              "PACIENCIA_LICENCA"},
        Lugar{"DesktopStartupWMClass", [] { return primeiro(DESKTOP_GERADO, "^StartupWMClass=(.*)$"); },
              "PACIENCIA_ID"},
        Lugar{"LicencaAno", [] { return primeiro(LICENCA_DO_PROJETO, R"re(^Copyright \(c\) (\d+) )re"); },
              "PACIENCIA_ANO"},
        Lugar{"LicencaAutores", [] { return primeiro(LICENCA_DO_PROJETO, R"re(^Copyright \(c\) \d+ (.*)$)re"); },
              "PACIENCIA_AUTORES"},
        Lugar{"LicencaTipo", [] { return primeiro(LICENCA_DO_PROJETO, "^(MIT) License$"); }, "PACIENCIA_LICENCA"},
        Lugar{"ChangelogPacote", [] { return primeiro(CHANGELOG_DO_PROJETO, R"re(^(\S+) \()re"); }, "PACIENCIA_ID"},
        Lugar{"ChangelogVersao", [] { return primeiro(CHANGELOG_DO_PROJETO, R"re(^\S+ \(([^)]*)\))re"); },
              "PACIENCIA_VERSAO"},
        Lugar{"ChangelogMantenedor", [] { return primeiro(CHANGELOG_DO_PROJETO, "^ -- (.*>)  "); },
              "PACIENCIA_MANTENEDOR"},
        // The newest released version in CHANGELOG.md, past "Unreleased".
        Lugar{"ChangelogMdVersao", [] { return primeiro(CHANGELOG_MD_DO_PROJETO, R"re(^## (\d[^ ]*) \()re"); },
              "PACIENCIA_VERSAO"}),
    [](const testing::TestParamInfo<Lugar>& i) { return std::string(i.param.nome); });

// The homepage, written once (empty while the project has none): the
// README gives it, or says there is none yet, and the AppStream file links
// it, or links nothing.
TEST(PaginaDoProjeto, AMesmaNoReadmeENoAppStream) {
    const std::string pagina = PAGINA_DO_PROJETO;
    ASSERT_EQ(metadados().count("PACIENCIA_PAGINA"), 1u) << "PACIENCIA_PAGINA missing from Metadados.cmake";
    EXPECT_EQ(metadados()["PACIENCIA_PAGINA"], pagina);
    std::string noReadme = primeiro(README_DO_PROJETO, R"re(^\*\*Homepage:\*\* (\S+))re");
    EXPECT_EQ(noReadme, pagina.empty() ? "none" : pagina) << "the README's **Homepage:** line";
    EXPECT_EQ(primeiro(METAINFO_GERADO, R"re(<url type="homepage">(.*)</url>)re"), pagina);
}

// The entry starts the installed launcher of the configured prefix, which
// itself moves to the images, as a terminal's `paciencia` does: the entry
// sets no working directory of its own.
TEST(EntradaDaArea, AbreOLancador) {
    EXPECT_EQ(primeiro(DESKTOP_GERADO, "^Exec=(.*)$"), LANCADOR_INSTALADO);
    EXPECT_EQ(primeiro(DESKTOP_GERADO, "^(Path=.*)$"), "");
}
