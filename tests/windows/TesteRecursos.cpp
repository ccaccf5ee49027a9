// The Windows executables as files: the game's icon resource (nine sizes,
// pixel for pixel the Linux icon theme's PNGs), its version resource (the
// metadata file's values), the DLLs both import (only Windows' own) and
// their subsystems, and the ZIP package's exact contents.

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Comando.h"
#include "Pixels.h"
#include "Temporarios.h"

namespace {

const std::vector<int> LADOS = {256, 128, 96, 72, 64, 48, 32, 24, 16};

std::vector<std::uint8_t> leBytes(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(f), {});
}

std::uint32_t le16(const std::vector<std::uint8_t>& v, std::size_t i) { return v[i] | v[i + 1] << 8; }
std::uint32_t le32(const std::vector<std::uint8_t>& v, std::size_t i) {
    return le16(v, i) | static_cast<std::uint32_t>(le16(v, i + 2)) << 16;
}

// One resource type of an executable, as wrestool writes it: an icon group
// as a whole .ico file, other types (`cru`) as they are stored.
std::vector<std::uint8_t> recurso(const std::string& exe, const std::string& tipo, bool cru = false) {
    PastaTemporaria pasta("recurso");
    std::string arquivo = pasta.caminho() + "/r";
    Saida s = executaComando("wrestool -x " + std::string(cru ? "--raw " : "") + "-t " + tipo + " -o '" + arquivo +
                             "' '" + exe + "' 2>&1");
    EXPECT_EQ(s.status, 0) << s.texto;
    return leBytes(arquivo);
}

struct Leitura {
    const std::uint8_t* dados;
    std::size_t resta;
};
cairo_status_t leDaMemoria(void* fechamento, unsigned char* destino, unsigned int n) {
    Leitura& l = *static_cast<Leitura*>(fechamento);
    if (n > l.resta) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(destino, l.dados, n);
    l.dados += n;
    l.resta -= n;
    return CAIRO_STATUS_SUCCESS;
}

// One image of an .ico (a PNG, or a 32-bit DIB with its rows bottom up) as
// premultiplied ARGB rows top down; empty when it is neither.
std::vector<std::uint32_t> imagemDoIco(const std::vector<std::uint8_t>& v, std::size_t inicio, std::size_t tamanho,
                                       int lado) {
    if (tamanho >= 8 && std::memcmp(&v[inicio], "\x89PNG", 4) == 0) {
        Leitura l{&v[inicio], tamanho};
        cairo_surface_t* s = cairo_image_surface_create_from_png_stream(leDaMemoria, &l);
        std::vector<std::uint32_t> p = pixelsDe(s);
        cairo_surface_destroy(s);
        return p;
    }
    std::vector<std::uint32_t> p;
    if (tamanho < 40 + 4u * lado * lado || le32(v, inicio) != 40 || le16(v, inicio + 14) != 32) return p;
    for (int y = lado - 1; y >= 0; --y)
        for (int x = 0; x < lado; ++x) {
            const std::uint8_t* b = &v[inicio + 40 + 4 * (static_cast<std::size_t>(y) * lado + x)];
            p.push_back(premultiplica(b[3], b[2], b[1], b[0]));
        }
    return p;
}

}  // namespace

// The one icon group lists the nine sizes at 32 bits per pixel, and each
// image is the icon theme's PNG of its size, pixel for pixel.
TEST(IconeDoExecutavel, NoveTamanhosComOsPixelsDosPngs) {
    Saida lista = executaComando("wrestool -l '" JOGO_EXE "'");
    ASSERT_EQ(lista.status, 0);
    EXPECT_NE(lista.texto.find("--type=14 --name='ALLEGRO_ICON'"), std::string::npos)
        << "Allegro's window takes the icon named allegro_icon:\n"
        << lista.texto;
    const std::regex grupo("--type=14 ");
    EXPECT_EQ(
        std::distance(std::sregex_iterator(lista.texto.begin(), lista.texto.end(), grupo), std::sregex_iterator()), 1)
        << lista.texto;

    std::vector<std::uint8_t> v = recurso(JOGO_EXE, "14");
    ASSERT_GE(v.size(), 6u);
    ASSERT_EQ(le16(v, 2), 1u);
    const std::size_t n = le16(v, 4);
    ASSERT_GE(v.size(), 6 + 16 * n);
    std::multiset<int> lados;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t e = 6 + 16 * i;
        const int lado = v[e] == 0 ? 256 : v[e];
        SCOPED_TRACE("image of " + std::to_string(lado) + " px");
        lados.insert(lado);
        EXPECT_EQ(le16(v, e + 6), 32u) << "bits per pixel";
        const std::size_t tamanho = le32(v, e + 8), inicio = le32(v, e + 12);
        ASSERT_LE(inicio + tamanho, v.size());
        std::vector<std::uint32_t> doExe = imagemDoIco(v, inicio, tamanho, lado);
        std::vector<std::uint32_t> doPng = pixelsDoPng(lado);
        ASSERT_EQ(doPng.size(), static_cast<std::size_t>(lado * lado));
        ASSERT_EQ(doExe.size(), doPng.size());
        std::size_t diferentes = 0, primeiro = 0;
        for (std::size_t k = doPng.size(); k-- > 0;)
            if (doExe[k] != doPng[k]) ++diferentes, primeiro = k;
        EXPECT_EQ(diferentes, 0u) << "first at (" << primeiro % lado << ", " << primeiro / lado << "): " << std::hex
                                  << doExe[primeiro] << " in the executable, " << doPng[primeiro] << " in the PNG";
    }
    EXPECT_EQ(lados, std::multiset<int>(LADOS.begin(), LADOS.end()));
}

namespace {

// The set(NAME "value") lines of the metadata file.
std::map<std::string, std::string> metadados() {
    std::map<std::string, std::string> valores;
    std::ifstream texto(METADADOS_DO_PROJETO);
    const std::regex comando(R"re(^\s*set\((\w+)\s+(?:"([^"]*)"|([^\s")]+))\s*\))re");
    std::string linha;
    std::smatch m;
    while (std::getline(texto, linha))
        if (std::regex_search(linha, m, comando)) valores[m[1]] = m[2].matched ? m[2] : m[3];
    return valores;
}

// UTF-16LE text of a resource, up to its terminating zero, as UTF-8.
std::string utf8(const std::vector<std::uint8_t>& v, std::size_t& i, std::size_t fim) {
    std::string s;
    while (i + 1 < fim) {
        std::uint32_t c = le16(v, i);
        i += 2;
        if (c == 0) break;
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < fim) {
            c = 0x10000 + ((c - 0xD800) << 10) + (le16(v, i) - 0xDC00);
            i += 2;
        }
        if (c < 0x80) s += static_cast<char>(c);
        else if (c < 0x800) s += {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
        else if (c < 0x10000)
            s += {static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                  static_cast<char>(0x80 | (c & 0x3F))};
        else
            s += {static_cast<char>(0xF0 | c >> 18), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
                  static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
    }
    return s;
}

struct Versao {
    std::map<std::string, std::string> textos;  // StringFileInfo's values
    std::uint32_t arquivo[2] = {0, 0};          // FILEVERSION, high and low words
    bool fixa = false;
};

std::size_t alinha(std::size_t i) { return (i + 3) & ~std::size_t(3); }

// Walks one block of a version resource (length, value length, type, key,
// value, children), collecting the fixed file version and the strings.
void percorre(const std::vector<std::uint8_t>& v, std::size_t inicio, std::size_t limite, Versao& r) {
    if (inicio + 6 > limite) return;
    const std::size_t fim = std::min(limite, inicio + le16(v, inicio));
    const std::size_t tamanhoValor = le16(v, inicio + 2), tipo = le16(v, inicio + 4);
    std::size_t i = inicio + 6;
    const std::string chave = utf8(v, i, fim);
    i = alinha(i);
    if (chave == "VS_VERSION_INFO" && tamanhoValor >= 52 && i + 52 <= fim && le32(v, i) == 0xFEEF04BD) {
        r.arquivo[0] = le32(v, i + 8);
        r.arquivo[1] = le32(v, i + 12);
        r.fixa = true;
    }
    if (tipo == 1 && tamanhoValor > 0 && chave != "VS_VERSION_INFO") {
        std::size_t j = i;
        r.textos[chave] = utf8(v, j, fim);
        return;
    }
    i = alinha(i + (tipo == 1 ? 2 * tamanhoValor : tamanhoValor));
    while (i + 6 <= fim) {
        const std::size_t n = le16(v, i);
        if (n == 0) break;
        percorre(v, i, fim, r);
        i = alinha(i + n);
    }
}

}  // namespace

// Product name, description, version and copyright as the metadata file
// writes them, and the fixed version numbers the same version.
TEST(VersaoDoExecutavel, DizOQueOsMetadadosDizem) {
    std::map<std::string, std::string> m = metadados();
    std::vector<std::uint8_t> v = recurso(JOGO_EXE, "16", true);
    ASSERT_FALSE(v.empty());
    Versao r;
    percorre(v, 0, v.size(), r);
    ASSERT_TRUE(r.fixa) << "no VS_FIXEDFILEINFO";
    EXPECT_EQ(r.textos["ProductName"], m["PACIENCIA_NOME"]);
    EXPECT_EQ(r.textos["FileDescription"], m["PACIENCIA_RESUMO"]);
    EXPECT_EQ(r.textos["ProductVersion"], m["PACIENCIA_VERSAO"]);
    EXPECT_EQ(r.textos["FileVersion"], m["PACIENCIA_VERSAO"]);
    EXPECT_EQ(r.textos["CompanyName"], m["PACIENCIA_AUTORES"]);
    EXPECT_EQ(r.textos["OriginalFilename"], m["PACIENCIA_ID"] + ".exe");
    EXPECT_EQ(r.textos["LegalCopyright"], "Copyright \u00a9 " + m["PACIENCIA_ANO"] + " " + m["PACIENCIA_AUTORES"] +
                                              "; " + m["PACIENCIA_LICENCA"] + " licence");
    std::ostringstream fixa;
    fixa << (r.arquivo[0] >> 16) << "." << (r.arquivo[0] & 0xFFFF) << "." << (r.arquivo[1] >> 16);
    EXPECT_EQ(fixa.str(), m["PACIENCIA_VERSAO"]);
    EXPECT_EQ(r.arquivo[1] & 0xFFFF, 0u);
}

namespace {

// The DLLs an executable imports, and its subsystem line, from objdump -p.
struct Importacoes {
    std::set<std::string> dlls;
    std::string subsistema;
};
Importacoes importacoes(const std::string& exe) {
    Importacoes r;
    Saida s = executaComando(OBJDUMP " -p '" + exe + "'");
    EXPECT_EQ(s.status, 0);
    const std::regex dll(R"(DLL Name: (\S+))"), subsistema(R"(^Subsystem\s+\S+\s+\((.*)\))");
    std::smatch m;
    for (const std::string& linha : linhas(s.texto)) {
        if (linha.find("DLL Name") != std::string::npos && std::regex_search(linha, m, dll)) {
            std::string nome = m[1];
            std::transform(nome.begin(), nome.end(), nome.begin(), ::tolower);
            r.dlls.insert(nome);
        }
        if (linha.rfind("Subsystem", 0) == 0 && std::regex_search(linha, m, subsistema)) r.subsistema = m[1];
    }
    return r;
}

// The DLLs every Windows has: the system's own and DirectX's.
const std::set<std::string> DO_SISTEMA = {"kernel32.dll", "user32.dll",   "gdi32.dll",   "advapi32.dll", "shell32.dll",
                                          "ole32.dll",    "comdlg32.dll", "msvcrt.dll",  "winmm.dll",    "ddraw.dll",
                                          "dinput.dll",   "dsound.dll",   "oleaut32.dll"};

}  // namespace

struct Executavel {
    const char* nome;
    const char* caminho;
    const char* subsistema;
};
void PrintTo(const Executavel& e, std::ostream* os) { *os << e.nome; }

class ImportacoesDoExecutavel : public testing::TestWithParam<Executavel> {};

// No runtime of the compiler's travels as a DLL; the game and the hint's
// program have no console window (none flashes up from the Start menu), the
// tool is a console program.
TEST_P(ImportacoesDoExecutavel, SoDllsDoSistema) {
    Importacoes i = importacoes(GetParam().caminho);
    EXPECT_TRUE(i.dlls.count("kernel32.dll")) << "objdump found no imports";
    for (const std::string& dll : i.dlls) EXPECT_TRUE(DO_SISTEMA.count(dll)) << dll << " is not a system DLL";
    EXPECT_EQ(i.subsistema, GetParam().subsistema);
}

INSTANTIATE_TEST_SUITE_P(Windows, ImportacoesDoExecutavel,
                         testing::Values(Executavel{"Jogo", JOGO_EXE, "Windows GUI"},
                                         Executavel{"Resolvedor", RESOLVEDOR_EXE, "Windows CUI"},
                                         Executavel{"Dica", DICA_EXE, "Windows GUI"}),
                         [](const testing::TestParamInfo<Executavel>& i) { return i.param.nome; });

// The player's guide below its title, its lines as written.
std::vector<std::string> comoJogar() {
    std::ifstream f(GUIA_DO_JOGADOR);
    std::vector<std::string> secao;
    std::string linha;
    bool dentro = false;
    while (std::getline(f, linha)) {
        if (linha.rfind("# ", 0) == 0) {
            if (dentro) break;
            dentro = true;
            continue;
        }
        if (dentro && !linha.empty()) secao.push_back(linha);
    }
    return secao;
}

// The read-me a Windows player opens in Notepad: a byte-order mark, every
// line ended by CRLF, and the rules as the player's guide gives them.
TEST(PacoteZip, LeiaMeComAsRegrasParaONotepad) {
    PastaTemporaria pasta("leia-me-do-zip");
    Saida s = executaComando("cd '" + pasta.caminho() +
                             "' && '" CMAKE_EXE "' -E tar xf '" PACOTE_ZIP "' " PACOTE_NOME "/README.txt");
    ASSERT_EQ(s.status, 0) << s.texto;
    std::ifstream f(pasta.caminho() + "/" PACOTE_NOME "/README.txt", std::ios::binary);
    std::stringstream conteudo;
    conteudo << f.rdbuf();
    const std::string texto = conteudo.str();
    ASSERT_EQ(texto.rfind("\xEF\xBB\xBF", 0), 0u) << "no byte-order mark";
    for (std::size_t k = 0; k < texto.size(); ++k) {
        if (texto[k] == '\n') {
            ASSERT_TRUE(k > 0 && texto[k - 1] == '\r') << "a bare LF at byte " << k;
        }
    }
    const std::vector<std::string> regras = comoJogar();
    ASSERT_GT(regras.size(), 10u) << "no rules in " GUIA_DO_JOGADOR;
    for (const std::string& linha : regras)
        EXPECT_NE(texto.find(linha + "\r\n"), std::string::npos) << "not in README.txt: " << linha;
    EXPECT_NE(texto.find("\r\nHow to play\r\n"), std::string::npos);
}

// The ZIP holds the game's folder and nothing else: the three executables,
// the 55 images, the licence and the read-me.
TEST(PacoteZip, GuardaExatamenteAPastaDoJogo) {
    Saida s = executaComando("'" CMAKE_EXE "' -E tar tf '" PACOTE_ZIP "'");
    ASSERT_EQ(s.status, 0) << s.texto;
    std::set<std::string> arquivos;
    for (const std::string& l : linhas(s.texto))
        if (!l.empty() && l.back() != '/') arquivos.insert(l);
    const std::string raiz = PACOTE_NOME "/";
    std::set<std::string> esperados = {
        raiz + "paciencia.exe", raiz + "paciencia-resolve.exe", raiz + "paciencia-dica.exe", raiz + "LICENSE.txt",
        raiz + "README.txt",    raiz + "Cartas/winner.bmp",     raiz + "Cartas/J14.bmp",     raiz + "Cartas/J15.bmp"};
    for (const char* naipe : {"E", "P", "C", "O"})
        for (int n = 1; n <= 13; ++n) esperados.insert(raiz + "Cartas/" + naipe + std::to_string(n) + ".bmp");
    EXPECT_EQ(arquivos, esperados);
}
