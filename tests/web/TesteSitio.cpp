// The site as hosts serve it and as it changes, in real browsers: hosts
// that compress, that compress nothing, that send a strict content security
// policy or hand the card images over already inflated; the page while it
// loads; the address without its slash, online and offline; a new deal in
// reach on a phone; and a new release served after the old one, taken at
// the next deal or load, with only this site's old cache deleted while a
// second copy of the game on the same origin keeps its own.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "PaginaAberta.h"
#include "Temporarios.h"

namespace fs = std::filesystem;

namespace {

// A file's whole text ("" when unreadable).
std::string leTexto(const fs::path& arquivo) {
    std::ifstream f(arquivo, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// A copy of the site at `lugar` under `raiz` (such as "jogos/paciencia").
void copiaOSite(const fs::path& deOnde, const fs::path& raiz, const std::string& lugar) {
    fs::create_directories(raiz / lugar);
    fs::copy(deOnde, raiz / lugar, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// Another build of the site, as a new release would be: the same files but
// index.html marked as build `marca`, put together by the build's own
// script into `destino`. Empty when it worked, else why not.
std::string outraConstrucao(const fs::path& destino, const std::string& marca) {
    // A host's files of a new release are newer than the old ones to the
    // second (Last-Modified), or a browser's check of servico.js is told
    // "not modified".
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    const fs::path origem = site();
    const std::string servico = leTexto(origem / "servico.js");
    std::smatch m;
    if (!std::regex_search(servico, m, std::regex("SOB_DEMANDA = \\[([^\\]]*)\\]")))
        return "servico.js lists no SOB_DEMANDA";
    const std::string sobDemanda = m[1];
    const fs::path pecas = destino.string() + "-pecas";
    fs::create_directories(pecas);
    std::string indice = leTexto(origem / "index.html");
    const size_t cabeca = indice.find("</head>");
    if (cabeca == std::string::npos) return "index.html has no </head>";
    indice.insert(cabeca, "<meta name=\"construcao\" content=\"" + marca + "\">\n");
    std::ofstream(pecas / "index.html", std::ios::binary) << indice;
    std::string arquivos, demanda;
    for (const auto& e : fs::directory_iterator(origem)) {
        const std::string nome = e.path().filename();
        if (nome == "servico.js") continue;
        const fs::path arquivo = nome == "index.html" ? pecas / nome : e.path();
        std::string& lista = sobDemanda.find("'" + nome + "'") != std::string::npos ? demanda : arquivos;
        lista += (lista.empty() ? "" : "|") + arquivo.string();
    }
    const std::string comando = std::string(CMAKE_EXE) + " '-DARQUIVOS=" + arquivos + "' '-DSOB_DEMANDA=" + demanda +
                                "' -DSITE=" + destino.string() + " -DSERVICO=" PACIENCIA_FONTE "/web/servico.js.in" +
                                " -DVERSAO=" + marca +
                                " -DID=paciencia -DGZIP=" GZIP_EXE " -P " PACIENCIA_FONTE
                                "/web/MontaSite.cmake > /dev/null";
    if (std::system(comando.c_str()) != 0) return "the site's script failed: " + comando;
    return "";
}

class Sitio : public Pagina {
protected:
    // The build the page runs: its index.html's mark, "A" when unmarked.
    std::string construcao() {
        std::string r;
        navegador->comando("avalia (document.querySelector('meta[name=construcao]') || {content: 'A'}).content", &r);
        return r;
    }
    // The origin's caches of the site at `lugar`, and of all, as names.
    std::vector<std::string> caches(const std::string& lugar) {
        std::string r;
        navegador->comando("avalia (await caches.keys()).filter((n) => n.includes(' ' + location.origin + '/" + lugar +
                               "/ ')).join('|')",
                           &r);
        std::vector<std::string> nomes;
        r = r.size() >= 2 ? r.substr(1, r.size() - 2) : "";
        for (size_t i = 0; !r.empty();) {
            const size_t fim = r.find('|', i);
            nomes.push_back(r.substr(i, fim == std::string::npos ? std::string::npos : fim - i));
            if (fim == std::string::npos) break;
            i = fim + 1;
        }
        return nomes;
    }
    // Waits for the page's word that a new version is ready.
    bool esperaVersaoNova(int segundos = 60) {
        for (int i = 0; i < segundos * 10; ++i) {
            if (navegador->dado("versaoNova") == "pronta") return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    // Opens `caminho` and waits for the first picture and the service
    // worker's control.
    void abreEm(const std::string& caminho) {
        ASSERT_TRUE(navegador->abre(900, 800, false, caminho)) << navegador->erro();
        ASSERT_TRUE(navegador->esperaPrimeiraImagem()) << caminho << ": " << navegador->texto("#mensagem");
        ASSERT_TRUE(navegador->comando("controlado 60")) << caminho << ": no service worker took the page";
    }
};

// The name of the cache a build's service worker keeps.
std::string cacheDaConstrucao(const fs::path& sitio) {
    std::smatch m;
    const std::string servico = leTexto(sitio / "servico.js");
    return std::regex_search(servico, m, std::regex("var CACHE = PREFIXO \\+ '([^']+)'")) ? std::string(m[1]) : "";
}

// Each kind of host: the page plays, its hint answers, and nothing is
// refused by a strict content security policy.
TEST_P(Sitio, CadaHospedeiroServeOJogo) {
    for (const char* como : {"", "cru", "csp", "gzcodificado"}) {
        SCOPED_TRACE(std::string("host: ") + (*como ? como : "gzip"));
        ASSERT_TRUE(navegador->comando("serve " + site() + " " + como)) << navegador->erro();
        ASSERT_NO_FATAL_FAILURE(abreOJogo());
        ASSERT_TRUE(navegador->comando("clicavel #dica")) << navegador->erro();
        std::string tipo = "-";
        for (int i = 0; i < 3000 && (tipo == "-" || tipo == "pensando"); ++i) {
            navegador->comando("atributo #textoDaDica tipo", &tipo);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_TRUE(tipo == "dica" || tipo == "perdido" || tipo == "desistiu")
            << tipo << ": " << navegador->texto("#textoDaDica");
        std::string violacoes;
        ASSERT_TRUE(navegador->comando("avalia window.__violacoes.join(', ')", &violacoes));
        EXPECT_EQ(violacoes, "\"\"") << "refused by the page's policy";
    }
}

// While the game's files come, a progress bar and no hint; once it runs,
// the hint and the new deal.
TEST_P(Sitio, EnquantoCarregaHaProgressoESemDica) {
    ASSERT_TRUE(navegador->comando("retem paciencia.wasm"));
    ASSERT_TRUE(navegador->abre(900, 800)) << navegador->erro();
    std::string visivel, desligada;
    for (int i = 0; i < 100; ++i) {
        navegador->comando("avalia document.getElementById('progresso').value", &visivel);
        if (visivel != "0") break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_NE(visivel, "0") << "the progress bar did not move with the images fetched";
    EXPECT_NE(visivel, "1") << "the progress bar is full before the code came";
    ASSERT_TRUE(navegador->comando("visivel #progresso", &visivel));
    EXPECT_EQ(visivel, "sim");
    ASSERT_TRUE(navegador->comando("avalia document.getElementById('dica').disabled", &desligada));
    EXPECT_EQ(desligada, "true") << "Dica can be pressed while the game loads";
    EXPECT_EQ(navegador->dado("estado"), "carregando");
    ASSERT_TRUE(navegador->comando("libera"));
    ASSERT_TRUE(navegador->esperaPrimeiraImagem()) << navegador->texto("#mensagem");
    ASSERT_TRUE(navegador->comando("avalia document.getElementById('dica').disabled", &desligada));
    EXPECT_EQ(desligada, "false") << "Dica stays disabled while the game runs";
    ASSERT_TRUE(navegador->comando("visivel #progresso", &visivel));
    EXPECT_EQ(visivel, "nao");
}

// The site's address without its slash: the host sends it to the folder,
// where the game plays; offline, the browser remembers the way and the
// service worker serves the game.
TEST_P(Sitio, EnderecoSemBarraTambemSemRede) {
    PastaTemporaria pasta("site");
    const fs::path raiz = pasta.caminho();
    copiaOSite(site(), raiz, "jogos/paciencia");
    ASSERT_TRUE(navegador->comando("serve " + raiz.string())) << navegador->erro();
    ASSERT_NO_FATAL_FAILURE(abreEm("jogos/paciencia"));
    std::string endereco;
    ASSERT_TRUE(navegador->comando("avalia location.pathname", &endereco));
    EXPECT_EQ(endereco, "\"/jogos/paciencia/\"");
    // The installed app is this folder's, whatever address it was found at.
    std::string id;
    ASSERT_TRUE(
        navegador->comando("avalia (async () => { const u = new URL('manifest.webmanifest', location.href); "
                           "const m = await (await fetch(u)).json(); "
                           "return m.id ? new URL(m.id, new URL(m.start_url, u)).pathname : '-'; })()",
                           &id));
    EXPECT_EQ(id, "\"/jogos/paciencia/\"") << "the manifest's id";
    ASSERT_TRUE(navegador->comando("corta"));
    ASSERT_TRUE(navegador->comando("navega jogos/paciencia")) << navegador->erro();
    EXPECT_TRUE(navegador->esperaPrimeiraImagem())
        << "offline, no game at the address without its slash: " << navegador->texto("body");
}

// On a phone, while playing: a new deal in view, which asks before it
// throws away a game the player has touched.
TEST_P(Sitio, NovaPartidaAoAlcanceNoTelefone) {
    ASSERT_NO_FATAL_FAILURE(abreOJogo(360, 740, true));
    std::string caixa;
    ASSERT_TRUE(navegador->comando(
        "avalia (() => { const r = document.getElementById('novoJogo').getBoundingClientRect(); "
        "return r.width > 0 && r.height > 0 && r.left >= 0 && r.top >= 0 && r.right <= innerWidth && "
        "r.bottom <= innerHeight; })()",
        &caixa));
    EXPECT_EQ(caixa, "true") << "no new deal in view while playing";
    ASSERT_TRUE(navegador->comando("avalia window.__mesmaCarga = 1"));
    MesaLida antes = le();
    auto [x, y] = meioDoTopo(antes, 3);
    ASSERT_TRUE(navegador->clicaEEspera(x, y, true)) << navegador->recusa();
    std::string visivel, mesma;
    ASSERT_TRUE(navegador->comando("clicavel #novoJogo"));
    ASSERT_TRUE(navegador->comando("visivel #confirma", &visivel));
    ASSERT_EQ(visivel, "sim") << "a touched game thrown away without asking";
    ASSERT_TRUE(navegador->comando("clicavel #confirmaNao"));
    ASSERT_TRUE(navegador->comando("visivel #confirma", &visivel));
    EXPECT_EQ(visivel, "nao");
    ASSERT_TRUE(navegador->comando("avalia window.__mesmaCarga", &mesma));
    EXPECT_EQ(mesma, "1") << "kept playing, yet the page was loaded again";
    ASSERT_TRUE(navegador->comando("clicavel #novoJogo"));
    ASSERT_TRUE(navegador->comando("clicavel #confirmaSim"));
    ASSERT_TRUE(navegador->esperaPrimeiraImagem()) << "the new deal shows no table";
    ASSERT_TRUE(navegador->comando("avalia window.__mesmaCarga === undefined", &mesma));
    EXPECT_EQ(mesma, "true") << "no new deal";
}

// Two copies of the game on one origin; one gets a new release. The page
// says it is ready and keeps playing the old one; the next new deal runs
// the new one, whose worker deleted that site's old cache only; the next
// release is taken by a plain reload.
TEST_P(Sitio, NovaVersaoNaProximaPartidaSoDesteSitio) {
    PastaTemporaria pastaAntes("site"), pastaDepois("site");
    const fs::path antes = pastaAntes.caminho(), depois = pastaDepois.caminho();
    copiaOSite(site(), antes, "jogos/paciencia");
    copiaOSite(site(), antes, "outro/paciencia");
    const fs::path novo = depois / "jogos/paciencia";
    ASSERT_EQ(outraConstrucao(novo, "B"), "");
    copiaOSite(site(), depois, "outro/paciencia");
    ASSERT_NE(cacheDaConstrucao(novo), cacheDaConstrucao(site()));
    ASSERT_TRUE(navegador->comando("serve " + antes.string())) << navegador->erro();

    ASSERT_NO_FATAL_FAILURE(abreEm("outro/paciencia/"));
    const std::vector<std::string> doOutro = caches("outro/paciencia");
    ASSERT_EQ(doOutro.size(), 1u) << "the other site's caches";
    ASSERT_NO_FATAL_FAILURE(abreEm("jogos/paciencia/"));
    ASSERT_EQ(construcao(), "\"A\"");

    ASSERT_TRUE(navegador->comando("raiz " + depois.string()));
    ASSERT_TRUE(navegador->comando("recarrega"));
    ASSERT_TRUE(navegador->esperaPrimeiraImagem());
    ASSERT_TRUE(esperaVersaoNova()) << "the page never said a new version is ready";
    std::string visivel;
    ASSERT_TRUE(navegador->comando("visivel #versaoNova", &visivel));
    EXPECT_EQ(visivel, "sim");
    EXPECT_EQ(construcao(), "\"A\"") << "the new release took over a game in progress";

    ASSERT_TRUE(navegador->comando("clicavel #novoJogo"));
    for (int i = 0; i < 300 && construcao() != "\"B\""; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(construcao(), "\"B\"") << "the new deal did not run the new release";
    ASSERT_TRUE(navegador->esperaPrimeiraImagem()) << navegador->texto("#mensagem");
    EXPECT_EQ(navegador->dado("versaoNova"), "-");
    const std::vector<std::string> deste = caches("jogos/paciencia");
    ASSERT_EQ(deste.size(), 1u) << "the old caches of this site were not all deleted";
    EXPECT_NE(deste[0].find(cacheDaConstrucao(novo)), std::string::npos) << deste[0];
    EXPECT_EQ(caches("outro/paciencia"), doOutro) << "the other site's cache was touched";

    // The next release, taken by a reload (made now: a host's files of a
    // new release are newer than those it replaces).
    PastaTemporaria pastaDaTerceira("site");
    const fs::path terceira = pastaDaTerceira.caminho(), maisNovo = terceira / "jogos/paciencia";
    ASSERT_EQ(outraConstrucao(maisNovo, "C"), "");
    copiaOSite(site(), terceira, "outro/paciencia");
    ASSERT_TRUE(navegador->comando("raiz " + terceira.string()));
    ASSERT_TRUE(navegador->comando("recarrega"));
    ASSERT_TRUE(navegador->esperaPrimeiraImagem());
    ASSERT_TRUE(esperaVersaoNova());
    ASSERT_TRUE(navegador->comando("recarrega"));
    for (int i = 0; i < 300 && construcao() != "\"C\""; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(construcao(), "\"C\"") << "a reload did not run the waiting release";
    ASSERT_TRUE(navegador->esperaPrimeiraImagem()) << navegador->texto("#mensagem");
    const std::vector<std::string> daTerceira = caches("jogos/paciencia");
    ASSERT_EQ(daTerceira.size(), 1u);
    EXPECT_NE(daTerceira[0].find(cacheDaConstrucao(maisNovo)), std::string::npos) << daTerceira[0];
}

INSTANTIATE_TEST_SUITE_P(Navegadores, Sitio, testing::Values("chromium", "firefox"), nomeDoNavegador);

}  // namespace
