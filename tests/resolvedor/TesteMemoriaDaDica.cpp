// The kept hint's file in a cache folder that may be shared: links, FIFOs
// and directories planted beside it, left-overs of killed writes, and the
// messages when it cannot be kept.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "MemoriaDaDica.h"
#include "Sistema.h"
#include "Temporarios.h"

namespace {

namespace fs = std::filesystem;

std::string conteudo(const std::string& arquivo) {
    std::ifstream f(arquivo, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// The name earlier versions wrote through, predictable by anyone: the
// file's name, the process number, ".novo".
std::string nomeAntigo(const std::string& arquivo) { return arquivo + "." + std::to_string(getpid()) + ".novo"; }

// Sets a file's times `segundos` in the past, without following a link.
void envelhece(const std::string& caminho, int segundos) {
    struct timeval t[2];
    gettimeofday(&t[0], nullptr);
    t[0].tv_sec -= segundos;
    t[1] = t[0];
    ASSERT_EQ(lutimes(caminho.c_str(), t), 0) << caminho;
}

// A link planted at the name a writer could guess is never written
// through: the file it points to keeps its bytes, and the kept file is a
// regular file of its own with the new text.
TEST(MemoriaEmArquivo, LigacaoPlantadaNaoEhSeguida) {
    PastaTemporaria pasta("memoria");
    const std::string alvo = pasta.caminho() + "/alheio", arquivo = pasta.caminho() + "/dica";
    std::ofstream(alvo) << "not yours";
    ASSERT_EQ(symlink(alvo.c_str(), nomeAntigo(arquivo).c_str()), 0);
    ASSERT_EQ(symlink(alvo.c_str(), (arquivo + ".novo.XXXXXX").c_str()), 0);
    MemoriaEmArquivo memoria(arquivo);
    std::string erro;
    ASSERT_TRUE(memoria.grava("the way", erro)) << erro;
    EXPECT_EQ(conteudo(alvo), "not yours");
    struct stat st;
    ASSERT_EQ(lstat(arquivo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0077, 0u) << "readable by others";
    EXPECT_EQ(conteudo(arquivo), "the way");
    std::string lido;
    ASSERT_TRUE(memoria.le(lido));
    EXPECT_EQ(lido, "the way");
}

// A FIFO at the guessable name cannot stall the write: the child that
// writes ends on its own (the alarm, far off, only ends a hung one).
TEST(MemoriaEmArquivo, FifoPlantadoNaoPara) {
    PastaTemporaria pasta("memoria");
    const std::string arquivo = pasta.caminho() + "/dica";
    const pid_t filho = fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        alarm(60);
        if (mkfifo(nomeAntigo(arquivo).c_str(), 0600) != 0) _exit(2);
        MemoriaEmArquivo memoria(arquivo);
        std::string erro;
        _exit(memoria.grava("the way", erro) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(filho, &status, 0), filho);
    ASSERT_TRUE(WIFEXITED(status)) << "the write hung (ended by signal " << WTERMSIG(status) << ")";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(conteudo(arquivo), "the way");
}

// Each write sweeps the left-overs of its own making once they are old:
// regular files of the user's with a name only the memory gives. Anything
// else stays: fresh ones (a write under way), other names, directories,
// links and what they point to.
TEST(MemoriaEmArquivo, VarreSoAsSobrasAntigasDeSuaLavra) {
    PastaTemporaria pasta("memoria");
    const std::string base = pasta.caminho() + "/dica";
    struct Caso {
        const char* nome;
        char tipo;  // 'f' file, 'd' directory, 'l' link to a file
        bool velho;
        bool varrido;
    };
    const Caso casos[] = {
        {"dica.novo.Ab3xYz", 'f', true, true},   {"dica.12345.novo", 'f', true, true},
        {"dica.novo.Qq9Qq9", 'f', false, false}, {"dica.777.novo", 'f', false, false},
        {"dica.novo.Ab3", 'f', true, false},     {"dica.novo.Ab3x-z", 'f', true, false},
        {"dica.bak", 'f', true, false},          {"outra.novo.Ab3xYz", 'f', true, false},
        {"dica.novo.Dir000", 'd', true, false},  {"dica.4242.novo", 'd', true, false},
        {"dica.novo.Link00", 'l', true, false},  {"dica.99.novo", 'l', true, false},
    };
    const std::string alvo = pasta.caminho() + "/alvo";
    std::ofstream(alvo) << "kept";
    envelhece(alvo, 7200);
    for (const Caso& c : casos) {
        const std::string caminho = pasta.caminho() + "/" + c.nome;
        if (c.tipo == 'f') std::ofstream(caminho) << "left over";
        if (c.tipo == 'd') {
            ASSERT_EQ(mkdir(caminho.c_str(), 0700), 0);
        }
        if (c.tipo == 'l') {
            ASSERT_EQ(symlink(alvo.c_str(), caminho.c_str()), 0);
        }
        if (c.velho) envelhece(caminho, static_cast<int>(IDADE_DA_SOBRA) + 60);
    }
    MemoriaEmArquivo memoria(base);
    std::string erro;
    ASSERT_TRUE(memoria.grava("the way", erro)) << erro;
    for (const Caso& c : casos) {
        std::error_code ec;
        EXPECT_EQ(!fs::exists(fs::symlink_status(pasta.caminho() + "/" + c.nome, ec)), c.varrido) << c.nome;
    }
    EXPECT_EQ(conteudo(alvo), "kept");
    EXPECT_EQ(conteudo(base), "the way");
    // Nothing of this write's own is left beside the file.
    int novos = 0;
    for (const auto& e : fs::directory_iterator(pasta.caminho()))
        novos += e.path().filename().string().rfind("dica.novo.", 0) == 0;
    EXPECT_EQ(novos, 5) << "only the five planted that stay";
}

// What the refusals say: the system's reason, the fault and what to do,
// and a long path cut to a readable length.
TEST(MemoriaEmArquivo, MensagensDizemPorQue) {
    PastaTemporaria pasta("memoria");
    std::string erro;
    {
        SCOPED_TRACE("the file is a directory");
        const std::string arquivo = pasta.caminho() + "/dica";
        ASSERT_EQ(mkdir(arquivo.c_str(), 0700), 0);
        MemoriaEmArquivo memoria(arquivo);
        EXPECT_FALSE(memoria.grava("the way", erro));
        EXPECT_EQ(erro, arquivo + " is a directory; remove it (or move it away) so that hints can keep their way");
        EXPECT_TRUE(fs::is_directory(arquivo));
        // The new file it made for the write is gone too.
        EXPECT_EQ(std::distance(fs::directory_iterator(pasta.caminho()), fs::directory_iterator()), 1);
    }
    {
        SCOPED_TRACE("the folder is a file");
        const std::string pastaQueEArquivo = pasta.caminho() + "/arquivo";
        std::ofstream(pastaQueEArquivo) << "x";
        MemoriaEmArquivo memoria(pastaQueEArquivo + "/paciencia/dica");
        EXPECT_FALSE(memoria.grava("the way", erro));
        EXPECT_EQ(erro.rfind("cannot make the folder " + pastaQueEArquivo + "/paciencia: ", 0), 0u) << erro;
        EXPECT_NE(erro.find("Not a directory"), std::string::npos) << erro;
    }
    {
        SCOPED_TRACE("a path far too long");
        std::string longo = pasta.caminho();
        for (int i = 0; i < 50; ++i) longo += "/" + std::string(99, 'a');
        MemoriaEmArquivo memoria(longo + "/paciencia/dica");
        EXPECT_FALSE(memoria.grava("the way", erro));
        EXPECT_LT(erro.size(), 200u) << erro;
        EXPECT_NE(erro.find(pasta.caminho().substr(0, 20)), std::string::npos) << erro;
        EXPECT_NE(erro.find("...aaaa"), std::string::npos) << erro;
        EXPECT_NE(erro.find("File name too long"), std::string::npos) << erro;
    }
}

TEST(MemoriaEmArquivo, CaminhoLegivelCortaNoMeio) {
    EXPECT_EQ(caminhoLegivel("/home/a/.cache/paciencia/dica"), "/home/a/.cache/paciencia/dica");
    const std::string longo = "/" + std::string(300, 'x') + "/fim";
    const std::string curto = caminhoLegivel(longo);
    EXPECT_LE(curto.size(), 110u);
    EXPECT_EQ(curto.rfind("/xxx", 0), 0u);
    EXPECT_EQ(curto.substr(curto.size() - 8), "xxxx/fim");
    EXPECT_NE(curto.find("..."), std::string::npos);
    // Never through a character's UTF-8 bytes.
    std::string acentos;
    for (int i = 0; i < 100; ++i) acentos += "\xc3\xa7";
    const std::string cortado = caminhoLegivel(acentos);
    const std::size_t corte = cortado.find("...");
    ASSERT_NE(corte, std::string::npos) << cortado;
    EXPECT_EQ(corte % 2, 0u) << cortado;
    EXPECT_EQ((cortado.size() - corte - 3) % 2, 0u) << cortado;
}

// Sets or unsets environment variables for a scope, and puts them back.
class Ambiente {
public:
    void poe(const char* nome, const char* valor) {
        const char* antes = std::getenv(nome);
        guardados.push_back({nome, antes ? antes : "", antes != nullptr});
        if (valor) setenv(nome, valor, 1);
        else unsetenv(nome);
    }
    ~Ambiente() {
        for (auto it = guardados.rbegin(); it != guardados.rend(); ++it) {
            if (it->tinha) setenv(it->nome.c_str(), it->valor.c_str(), 1);
            else unsetenv(it->nome.c_str());
        }
    }

private:
    struct Guardado {
        std::string nome, valor;
        bool tinha;
    };
    std::vector<Guardado> guardados;
};

// No cache folder: the message says of each variable what is wrong with it.
TEST(MemoriaEmArquivo, SemPastaDizACondicao) {
    struct Caso {
        const char *xdg, *home, *esperado;
    };
    const Caso casos[] = {
        {nullptr, nullptr, "no cache folder: XDG_CACHE_HOME is not set and HOME is not set"},
        {nullptr, "casa", "no cache folder: XDG_CACHE_HOME is not set and HOME (casa) is not an absolute path"},
        {"", "./casa", "no cache folder: XDG_CACHE_HOME is empty and HOME (./casa) is not an absolute path"},
        {"cache", "", "no cache folder: XDG_CACHE_HOME (cache) is not an absolute path and HOME is empty"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado);
        Ambiente a;
        a.poe("XDG_CACHE_HOME", c.xdg);
        a.poe("HOME", c.home);
        std::string porQue;
        EXPECT_EQ(arquivoDaMemoriaDaDica(&porQue), "");
        EXPECT_EQ(porQue, c.esperado);
        MemoriaEmArquivo memoria(arquivoDaMemoriaDaDica());
        std::string erro;
        EXPECT_FALSE(memoria.grava("the way", erro));
        EXPECT_EQ(erro, c.esperado);
    }
    Ambiente a;
    a.poe("XDG_CACHE_HOME", nullptr);
    a.poe("HOME", "/casa");
    EXPECT_EQ(arquivoDaMemoriaDaDica(), "/casa/.cache/paciencia/dica");
}

// A write killed by a signal while its new file exists leaves nothing:
// the handler removes the file, then the process ends by that signal. The
// child writes a large text again and again, and is killed as soon as its
// new file shows; a kill that came after the write ended is tried again.
TEST(MemoriaEmArquivo, SinalDuranteAEscritaNaoDeixaSobra) {
    const std::string grande(16u << 20, 'x');
    int pegos = 0;
    for (int vez = 0; vez < 30 && pegos < 3; ++vez) {
        PastaTemporaria pasta("memoria");
        const std::string arquivo = pasta.caminho() + "/dica";
        const pid_t filho = fork();
        ASSERT_GE(filho, 0);
        if (filho == 0) {
            MemoriaEmArquivo memoria(arquivo);
            std::string erro;
            for (int k = 0; k < 20; ++k)
                if (!memoria.grava(grande, erro)) _exit(1);
            _exit(0);
        }
        bool visto = false;
        while (!visto && waitpid(filho, nullptr, WNOHANG) == 0) {
            for (const auto& e : fs::directory_iterator(pasta.caminho()))
                if (e.path().filename().string().rfind("dica.novo.", 0) == 0) visto = true;
        }
        if (visto) kill(filho, vez % 2 ? SIGINT : SIGTERM);
        int status = 0;
        waitpid(filho, &status, 0);
        if (!WIFSIGNALED(status)) continue;
        ++pegos;
        EXPECT_TRUE(WTERMSIG(status) == SIGINT || WTERMSIG(status) == SIGTERM) << WTERMSIG(status);
        for (const auto& e : fs::directory_iterator(pasta.caminho()))
            EXPECT_NE(e.path().filename().string().rfind("dica.novo.", 0), 0u) << "left over: " << e.path();
    }
    EXPECT_GT(pegos, 0) << "no signal came during a write";
}

// A signal ignored before (nohup) stays ignored while a file is written.
TEST(MemoriaEmArquivo, SinalIgnoradoContinuaIgnorado) {
    const pid_t filho = fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        signal(SIGHUP, SIG_IGN);
        limpaAoSinal([] {});
        raise(SIGHUP);
        soltaAoSinal();
        raise(SIGHUP);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(filho, &status, 0), filho);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
