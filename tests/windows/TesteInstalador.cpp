// The NSIS installer under Wine, in the run's prefix: a silent install puts
// the game's folder under Program Files with Start-menu entries for the game
// and its hint; the game started as its entry starts it (its target, in its
// working directory) shows the dealt table, and the hint's entry, started
// as the shell starts a shortcut, shows a message box titled for the game
// with the hint's words, which Enter closes (with the game closed, it says
// there is none); the silent uninstall leaves nothing of it behind, no file
// and no registry key.

#include <gtest/gtest.h>
// After gtest: Xlib's None and Bool macros would clash with its names.
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "Atalho.h"
#include "Comando.h"
#include "JogoNoWine.h"

namespace {

namespace fs = std::filesystem;

// Every file and directory under `raiz` whose name is `nome`.
std::vector<fs::path> procura(const fs::path& raiz, const std::string& nome) {
    std::vector<fs::path> achados;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(raiz, fs::directory_options::skip_permission_denied, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (it->path().filename() == nome) achados.push_back(it->path());
    }
    return achados;
}

// The files below a directory, relative to it.
std::set<std::string> arquivosEm(const fs::path& dir) {
    std::set<std::string> r;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) r.insert(fs::relative(e.path(), dir).generic_string());
    return r;
}

// The keys of the prefix's machine registry (HKLM) under Software\ whose
// name starts as the vendor's does, up to its first character that the
// registry file escapes; read from the file Wine writes once it has ended.
std::vector<std::string> chavesDoFabricante(const std::string& prefixo) {
    std::string nome = AUTORES_DO_JOGO;
    nome = nome.substr(0, std::find_if(nome.begin(), nome.end(), [](char c) { return c & 0x80; }) - nome.begin());
    std::ifstream f(prefixo + "/system.reg");
    std::vector<std::string> chaves;
    std::string linha;
    while (std::getline(f, linha))
        if (linha.rfind("[Software\\\\" + nome, 0) == 0) chaves.push_back(linha);
    return chaves;
}

const std::string TITULO_DA_DICA = NOME_DO_JOGO " \u2014 hint";

std::string leArquivo(const std::string& arquivo) {
    std::ifstream f(arquivo);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// A shortcut started as the Start menu starts it (wine start), left running
// until its message box is read and closed with Enter: the box's title and
// text as a Windows program reads them, and whether the program ended once
// the box was gone (start's own status, not the program's, is all there is).
struct CaixaDaDica {
    std::string titulo, texto;
    bool terminou = false;
};
CaixaDaDica abreADica(ServidorX& servidor, const fs::path& atalho) {
    const std::string status = arquivoTemporario("dica-menu-status");
    const std::string display = "DISPLAY='" + servidor.nome() + "' ";
    executaComando("sh -c \"" + display + "wine start /wait /unix '" + atalho.string() +
                   "' >/dev/null 2>&1; echo \\$? >'" + status + "'\" >/dev/null 2>&1 &");
    CaixaDaDica caixa;
    Saida lida = executaComando(display + "timeout 120 wine '" AJUDANTE_EXE "' caixa 90 2>/dev/null");
    const std::vector<std::string> l = linhas(semCr(lida.texto));
    if (lida.status != 0 || l.empty()) return caixa;
    caixa.titulo = l[0];
    for (std::size_t i = 1; i < l.size(); ++i) caixa.texto += (i > 1 ? "\n" : "") + l[i];
    Window janela = 0;
    for (int i = 0; i < 100 && !(janela = janelaDeTituloUtf8(servidor.x(), caixa.titulo)); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (janela) teclaNaJanela(servidor.x(), janela, XK_Return);
    for (int i = 0; i < 300 && leArquivo(status).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    caixa.terminou = !leArquivo(status).empty();
    std::remove(status.c_str());
    return caixa;
}

// The hint's words as the installed tool gives them (the first line, then
// the next move's words), from a way of its own.
std::string dicaDoResolvedor(ServidorX& servidor, const fs::path& pasta) {
    esqueceADicaDoWindows();
    Saida s = executaComando("cd '" + pasta.string() + "' && DISPLAY='" + servidor.nome() +
                             "' timeout 300 wine paciencia-resolve.exe --janela --naipes sinais 2>&1");
    esqueceADicaDoWindows();
    const std::vector<std::string> l = linhas(semCr(s.texto));
    if (s.status != 0 || l.size() < 2) return "the tool gave no hint: " + s.texto;
    std::istringstream campos(l[1]);
    int numero;
    for (int i = 0; i < 6; ++i) campos >> numero;
    std::string palavras;
    std::getline(campos >> std::ws, palavras);
    std::string cabecalho = l[0];
    cabecalho[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(cabecalho[0])));
    return cabecalho + "\n" + palavras;
}

}  // namespace

TEST(Instalador, InstalaIniciaPeloMenuEDesinstala) {
    std::string erro;
    const std::string prefixo = usaPrefixoWine(erro);
    ASSERT_FALSE(prefixo.empty()) << erro;
    const fs::path pastaWindows = caminhoUnix("C:\\Program Files\\" NOME_DO_JOGO);
    ASSERT_FALSE(pastaWindows.empty());
    ASSERT_FALSE(fs::exists(pastaWindows)) << "already installed in " << pastaWindows;
    // Wine's desktop process, started by the first program, serves the
    // later ones: it must have the display the game will use.
    ServidorX servidor;
    ASSERT_TRUE(servidor.pronto());
    const std::string display = "DISPLAY='" + servidor.nome() + "' ";

    Saida s = executaComando(display + "wine '" INSTALADOR "' /S 2>&1");
    esperaOWine();
    ASSERT_EQ(s.status, 0) << s.texto;
    ASSERT_TRUE(fs::is_directory(pastaWindows)) << "nothing in " << pastaWindows;
    std::set<std::string> esperados = {"paciencia.exe", "paciencia-resolve.exe", "paciencia-dica.exe", "LICENSE.txt",
                                       "README.txt",    "Uninstall.exe",         "Cartas/winner.bmp",  "Cartas/J14.bmp",
                                       "Cartas/J15.bmp"};
    for (const char* naipe : {"E", "P", "C", "O"})
        for (int n = 1; n <= 13; ++n) esperados.insert(std::string("Cartas/") + naipe + std::to_string(n) + ".bmp");
    EXPECT_EQ(arquivosEm(pastaWindows), esperados);
    EXPECT_EQ(fs::file_size(pastaWindows / "paciencia.exe"), fs::file_size(JOGO_EXE));
    // The installer notes its folder under the vendor's key.
    EXPECT_FALSE(chavesDoFabricante(prefixo).empty()) << "no Software\\" AUTORES_DO_JOGO " key after installing";

    // The Start-menu entry: one shortcut of the game's name, to the game in
    // its folder, with the game's icon.
    const std::vector<fs::path> atalhos = procura(fs::path(prefixo) / "drive_c", NOME_DO_JOGO ".lnk");
    ASSERT_EQ(atalhos.size(), 1u) << "shortcuts named " NOME_DO_JOGO ".lnk in the prefix";
    EXPECT_NE(atalhos[0].string().find("Start Menu"), std::string::npos) << atalhos[0];
    Atalho atalho;
    ASSERT_TRUE(leAtalho(atalhos[0], atalho, erro)) << erro;
    const fs::path alvo = caminhoUnix(atalho.alvo), diretorio = caminhoUnix(atalho.diretorio);
    EXPECT_EQ(alvo, pastaWindows / "paciencia.exe") << atalho.alvo;
    EXPECT_EQ(diretorio, pastaWindows) << atalho.diretorio;
    EXPECT_EQ(caminhoUnix(atalho.icone), pastaWindows / "paciencia.exe") << atalho.icone;
    // Beside it, the hint's: paciencia-dica.exe in the same folder.
    const std::vector<fs::path> dicas = procura(fs::path(prefixo) / "drive_c", TITULO_DA_DICA + ".lnk");
    ASSERT_EQ(dicas.size(), 1u) << "shortcuts named " << TITULO_DA_DICA << ".lnk in the prefix";
    EXPECT_EQ(dicas[0].parent_path(), atalhos[0].parent_path());
    Atalho atalhoDaDica;
    ASSERT_TRUE(leAtalho(dicas[0], atalhoDaDica, erro)) << erro;
    EXPECT_EQ(caminhoUnix(atalhoDaDica.alvo), pastaWindows / "paciencia-dica.exe") << atalhoDaDica.alvo;
    EXPECT_EQ(caminhoUnix(atalhoDaDica.diretorio), pastaWindows) << atalhoDaDica.diretorio;

    {
        // Started as the entry starts it, the game finds its images and
        // deals.
        iniciaAllegroSemJanela();
        Reconhecedor reconhecedor;
        ASSERT_TRUE(reconhecedor.carrega(ARVORE_WINDOWS "/Cartas", erro)) << erro;
        Lancador lancador(alvo.string());
        std::string erros;
        std::unique_ptr<Jogo> iniciado = iniciaNoWine(servidor, lancador.caminho(), diretorio.string(), erros);
        ASSERT_TRUE(iniciado) << erros;
        Jogo& jogo = *iniciado;
        ASSERT_TRUE(daOFoco(jogo));
        Tela t = jogo.fotografa();
        EXPECT_EQ(reconhecedor.le(t).totalDeCartas(), 54) << reconhecedor.le(t).texto();
        EXPECT_EQ(t.em(X_DAS_LAMPADAS, Y_DA_SELECAO), AZUL);

        // The hint's entry on the open game: its words in a box titled for
        // the game, the same hint as the tool's; Enter closes it.
        const std::string esperada = dicaDoResolvedor(servidor, pastaWindows);
        const CaixaDaDica caixa = abreADica(servidor, dicas[0]);
        EXPECT_EQ(caixa.titulo, TITULO_DA_DICA);
        EXPECT_EQ(caixa.texto, esperada);
        EXPECT_TRUE(caixa.terminou) << "the hint's program did not end once Enter closed its box";
        jogo.pedeFechar();
        EXPECT_EQ(jogo.esperaFim(30), 0) << jogo.erros();
    }
    {
        // With no game open, the box says so.
        const CaixaDaDica caixa = abreADica(servidor, dicas[0]);
        EXPECT_EQ(caixa.titulo, TITULO_DA_DICA);
        EXPECT_EQ(caixa.texto.rfind("No hint: no game window", 0), 0u) << caixa.texto;
        EXPECT_TRUE(caixa.terminou) << "the hint's program did not end once Enter closed its box";
    }

    // The uninstaller takes away every file it put there, the folder, the
    // entry and the entry's folder.
    s = executaComando(display + "wine '" + caminhoWindows((pastaWindows / "Uninstall.exe").string()) + "' /S 2>&1");
    esperaOWine();
    EXPECT_EQ(s.status, 0) << s.texto;
    EXPECT_FALSE(fs::exists(pastaWindows)) << "left behind: " << testing::PrintToString(arquivosEm(pastaWindows));
    EXPECT_FALSE(fs::exists(atalhos[0])) << atalhos[0];
    EXPECT_FALSE(fs::exists(atalhos[0].parent_path())) << atalhos[0].parent_path();
    EXPECT_TRUE(procura(fs::path(prefixo) / "drive_c", "paciencia.exe").empty());
    // Nor any key, the vendor's own included.
    EXPECT_EQ(chavesDoFabricante(prefixo), std::vector<std::string>());
}
