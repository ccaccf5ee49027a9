// The web tests' harness: the driver piloto.mjs run under node, spoken to a
// line at a time over pipes, with a time limit on every answer.

#include "Navegador.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>

#include "Leiaute.h"
#include "Temporarios.h"

namespace {

using Relogio = std::chrono::steady_clock;

// Pilots the browser driver, a node process started by the constructor, through two pipes: each
// command is one line written to the child's stdin, and each answer is one line read from its
// stdout. comando is the single path for every command; the other methods only build its line or
// parse its answer. Stray bytes past an answer's newline wait in pendente for the next command. A
// write failure, timeout or end of stream sets vivo to false, and every later command then fails
// at once. The destructor asks the driver to close, then reaps or kills it.
void dorme(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace

// The steps run in order: serve yields the site's url, abre starts the browser, and lampada gives
// the driver the busy lamp's centre with both of its colours. The first failing step stops the
// rest and leaves falha set.
Navegador::Navegador(const std::string& qual, const std::string& site, const std::string& idioma) {
    int paraFilho[2], doFilho[2];
    if (pipe(paraFilho) != 0 || pipe(doFilho) != 0) {
        falha = "cannot make the driver's pipes";
        return;
    }
    pid = fork();
    // In the child, the read end of paraFilho becomes stdin and the write end of doFilho becomes
    // stdout. If exec fails, the child exits with 127, and the parent sees end of stream on its
    // first read.
    if (pid == 0) {
        dup2(paraFilho[0], 0);
        dup2(doFilho[1], 1);
        close(paraFilho[1]);
        close(doFilho[0]);
        execl(NODE_EXE, NODE_EXE, PILOTO_MJS, static_cast<char*>(nullptr));
        std::perror("exec " NODE_EXE);
        _exit(127);
    }
    // The parent closes the child's ends so that read returns 0 once the child is gone. This also
    // runs when fork failed.
    close(paraFilho[0]);
    close(doFilho[1]);
    entrada = paraFilho[1];
    saida = doFilho[0];
    if (pid < 0) {
        falha = "cannot start the driver";
        return;
    }
    // Ignoring SIGPIPE, process-wide, turns a write to a dead driver into a failed write rather
    // than the death of the test process.
    signal(SIGPIPE, SIG_IGN);
    vivo = true;
    arquivoDaFoto = arquivoTemporario("canvas");
    if (!comando("serve " + site, &url, 20)) return;
    if (!comando("abre " + qual + " " + idioma, nullptr, 60)) return;
    char lampada[96];
    std::snprintf(lampada, sizeof lampada, "lampada %d %d %06X %06X", X_LAMPADAS + LADO_LAMPADA / 2,
                  Y_LAMPADA_OCUPADO + LADO_LAMPADA / 2, rgb(RGB_OCUPADO.r, RGB_OCUPADO.g, RGB_OCUPADO.b),
                  rgb(RGB_PRONTO.r, RGB_PRONTO.g, RGB_PRONTO.b));
    comando(lampada);
}

Navegador::~Navegador() {
    if (vivo) comando("fecha", nullptr, 20);
    if (entrada >= 0) close(entrada);
    if (saida >= 0) close(saida);
    if (pid > 0) {
        // Waits up to 100 × 20 ms, about 2 s, for the driver to exit, then kills it and reaps it.
        for (int i = 0; i < 100 && waitpid(pid, nullptr, WNOHANG) != pid; ++i) dorme(20);
        if (waitpid(pid, nullptr, WNOHANG) != pid) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    std::remove(arquivoDaFoto.c_str());
}

bool Navegador::comando(const std::string& linha, std::string* resposta, int segundos) {
    if (!vivo) {
        if (falha.empty()) falha = "the driver is not running";
        return false;
    }
    const std::string pedido = linha + "\n";
    if (write(entrada, pedido.data(), pedido.size()) != static_cast<ssize_t>(pedido.size())) {
        vivo = false;
        falha = "the driver stopped reading (" + linha + ")";
        return false;
    }
    // One deadline covers the whole answer, so the milliseconds left are recomputed before each
    // poll.
    const auto limite = Relogio::now() + std::chrono::seconds(segundos);
    size_t fim;
    while ((fim = pendente.find('\n')) == std::string::npos) {
        const int restam = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(limite - Relogio::now()).count());
        pollfd p{saida, POLLIN, 0};
        // After a timeout, the stream is out of step with the commands, so the driver is treated
        // as dead even if the answer comes later.
        if (restam <= 0 || poll(&p, 1, restam) <= 0) {
            vivo = false;
            falha = "no answer from the driver in " + std::to_string(segundos) + " s to: " + linha;
            return false;
        }
        char bloco[4096];
        const ssize_t n = read(saida, bloco, sizeof bloco);
        if (n <= 0) {
            vivo = false;
            falha = "the driver ended while answering: " + linha;
            return false;
        }
        pendente.append(bloco, static_cast<size_t>(n));
    }
    std::string r = pendente.substr(0, fim);
    pendente.erase(0, fim + 1);
    // An answer without "ok" leaves vivo true: the driver refused the command but is still in
    // step.
    if (r.rfind("ok", 0) != 0) {
        falha = r + " (to: " + linha + ")";
        return false;
    }
    // The answer "ok 7F" gives "7F", and a bare "ok" gives an empty string.
    if (resposta) *resposta = r.size() > 3 ? r.substr(3) : "";
    return true;
}

bool Navegador::abre(int largura, int altura, bool toque, const std::string& caminho, int escala) {
    return comando("pagina " + std::to_string(largura) + " " + std::to_string(altura) + " " + (toque ? "1" : "0") +
                   " " + caminho + " " + std::to_string(escala));
}

std::string Navegador::espera(const std::string& estado, int segundos) {
    std::string r;
    // The pipe's timeout gets 30 s more than the driver's own wait, so the driver's answer settles
    // the state. Any failure returns "-".
    if (!comando("espera " + estado + " " + std::to_string(segundos), &r, segundos + 30)) return "-";
    return r;
}

bool Navegador::esperaPrimeiraImagem(int segundos) {
    if (espera("jogando", segundos) != "jogando") return false;
    const auto limite = Relogio::now() + std::chrono::seconds(segundos);
    // Checks the lamp every 20 ms. A failed pixel read clears pronto, which ends the loop.
    while (Relogio::now() < limite && pronto()) {
        if (pixel(X_LAMPADAS + LADO_LAMPADA / 2, Y_LAMPADA_OCUPADO + LADO_LAMPADA / 2) ==
            rgb(RGB_PRONTO.r, RGB_PRONTO.g, RGB_PRONTO.b))
            return true;
        dorme(20);
    }
    return false;
}

Tela Navegador::fotografa() {
    Tela t;
    if (!comando("foto " + arquivoDaFoto)) return t;
    std::ifstream f(arquivoDaFoto, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // Expects 3 bytes per pixel (red, green, blue) for the whole window. Any other size returns an
    // empty Tela.
    if (bytes.size() != static_cast<size_t>(LARGURA_JANELA) * ALTURA_JANELA * 3) return t;
    t.largura = LARGURA_JANELA;
    t.altura = ALTURA_JANELA;
    t.pixels.resize(static_cast<size_t>(t.largura) * t.altura);
    for (size_t i = 0; i < t.pixels.size(); ++i) {
        const auto c = [&](size_t k) { return static_cast<unsigned char>(bytes[3 * i + k]); };
        t.pixels[i] = rgb(c(0), c(1), c(2));
    }
    return t;
}

uint32_t Navegador::pixel(int x, int y) {
    std::string r;
    if (!comando("pixel " + std::to_string(x) + " " + std::to_string(y), &r)) return 0xFFFFFFFFu;
    // Parses the answer as hexadecimal.
    return static_cast<uint32_t>(std::stoul(r, nullptr, 16));
}

void Navegador::aperta(int x, int y, int botao) {
    comando("aperta " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(botao));
}

void Navegador::solta(int botao) { comando("solta " + std::to_string(botao)); }

bool Navegador::clicaEEspera(int x, int y, bool dedo) {
    std::string r;
    if (comando("clicaEEspera " + std::to_string(x) + " " + std::to_string(y) + (dedo ? " dedo" : " rato"), &r))
        return true;
    // The game not taking a click is the test's finding, not the driver's.
    const std::string resposta = falha;
    // The message moves to ultimaRecusa. If the driver is still alive, clearing falha keeps pronto
    // true.
    if (vivo) falha.clear();
    ultimaRecusa = resposta;
    return false;
}

void Navegador::tecla(const std::string& nome) { comando("tecla " + nome); }

std::string Navegador::texto(const std::string& seletor) {
    std::string r;
    // Returns an empty string on failure, with the reason in erro().
    comando("texto " + seletor, &r);
    return r;
}

std::string Navegador::dado(const std::string& nome) {
    std::string r;
    comando("dado " + nome, &r);
    return r;
}

void Navegador::captura(const std::string& arquivo) { comando("captura " + arquivo); }
