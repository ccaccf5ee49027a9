// Measures the game and its solver side by side with their peers, each pair
// interleaved in one run so that a busy machine weighs on both alike:
// paciencia-resolve's whole run against fc-solve's, the game's start-up and
// resident memory against a bare Allegro window, and the time of a hint.
//
//   paciencia_mede_pares [--sementes N] [--primeira S] [--rodadas R]
//                        [--contadas C] [--resolvedor PROGRAMA]
//                        [--so-resolvedor | --so-janela] [--outro-jogo EXE]
//
// --contadas: how many of the deals are run again under callgrind for their
// instruction counts (default 15; 0 for none). --resolvedor: another build
// of paciencia-resolve to measure (another commit's, side by side).
// --outro-jogo adds another build of the game (the tree before a change)
// to the start-up rounds, so that the two are measured in the same run.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "Leiaute.h"
#include "ServidorX.h"
#include "Temporarios.h"

namespace {

using Relogio = std::chrono::steady_clock;

double msDesde(Relogio::time_point t0) {
    return std::chrono::duration<double, std::milli>(Relogio::now() - t0).count();
}

// The value at fraction q of a list, by the nearest-rank rule.
double quantil(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    std::size_t posicao = static_cast<std::size_t>(q * static_cast<double>(v.size()) + 0.999999);
    posicao = std::min(std::max<std::size_t>(posicao, 1), v.size());
    return v[posicao - 1];
}

// Starts a program with its arguments, in `diretorio` (when given), with
// DISPLAY set (when given), standard input from /dev/null or `entrada`,
// standard output to `saida` (a descriptor, or /dev/null when -1) and
// standard error to /dev/null.
pid_t lanca(const std::vector<std::string>& argumentos, const std::string& diretorio, const std::string& display,
            int saida = -1, const std::string& entrada = "") {
    std::vector<char*> argv;
    for (const std::string& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid != 0) return pid;
    if (!diretorio.empty() && chdir(diretorio.c_str()) != 0) _exit(126);
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    int nulo = open("/dev/null", O_RDWR);
    int in = entrada.empty() ? nulo : open(entrada.c_str(), O_RDONLY);
    dup2(in, 0);
    dup2(saida >= 0 ? saida : nulo, 1);
    dup2(nulo, 2);
    execvp(argv[0], argv.data());
    _exit(127);
}

// Waits for a child at most `segundos`; its exit status, or -1 when it was
// killed, ended by a signal, or took too long.
int espera(pid_t pid, double segundos = 60, double* cpuMs = nullptr) {
    auto limite = Relogio::now() + std::chrono::duration<double>(segundos);
    for (;;) {
        int st = 0;
        struct rusage uso;
        pid_t r = wait4(pid, &st, WNOHANG, &uso);
        if (r == pid && cpuMs)
            *cpuMs = static_cast<double>(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) * 1e3 +
                     static_cast<double>(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) * 1e-3;
        if (r == pid) return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        if (r < 0) return -1;
        if (Relogio::now() > limite) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

// One whole run of a program: wall time from before fork to its end, in ms.
struct Rodada {
    double ms = 0;
    double cpuMs = 0;  // user and system time of the child
    int status = -1;
};

// A line of a two-column comparison: ours, the peer's, and their ratio.
void linha(const char* nome, double nosso, double deles, const char* unidade) {
    std::printf("  %-18s %10.1f %s %10.1f %s   %5.2fx\n", nome, nosso, unidade, deles, unidade, nosso / deles);
}

// The same for instruction counts, in millions.
void linhaDeInstrucoes(const char* nome, double nosso, double deles) {
    std::printf("  %-18s %10.2f M  %10.2f M    %5.2fx\n", nome, nosso / 1e6, deles / 1e6, nosso / deles);
}

std::string leArquivo(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The moves of a solution as printed: ours says "solved in N moves", the
// peer writes a line "Move ..." for each. -1 when the output holds no
// solution.
int comprimento(const std::string& saida, bool nosso) {
    if (nosso) {
        const std::string marca = "solved in ";
        return saida.rfind(marca, 0) == 0 ? std::atoi(saida.c_str() + marca.size()) : -1;
    }
    if (saida.find("This game is solveable.") == std::string::npos) return -1;
    int lances = 0;
    for (std::size_t i = saida.find("\nMove "); i != std::string::npos; i = saida.find("\nMove ", i + 1)) ++lances;
    return lances;
}

// What a run did, to tell whether a run under callgrind did the same: ours
// prints its length and the positions it stored, the peer its moves and the
// states it checked.
std::string trabalho(const std::string& saida, bool nosso) {
    const std::string marca = nosso ? "nodes: " : "Total number of states checked is ";
    std::size_t i = saida.find(marca);
    std::string contados = i == std::string::npos ? "" : saida.substr(i, saida.find_first_of(";.\n", i) - i);
    return std::to_string(comprimento(saida, nosso)) + " " + contados;
}

// The instructions callgrind counted over a whole process, from its log;
// -1 when there are none.
double instrucoesDoLog(const std::string& log) {
    const std::string marca = "Collected : ";
    std::size_t i = log.find(marca);
    return i == std::string::npos ? -1 : std::atof(log.c_str() + i + marca.size());
}

// What is measured of each program: its command for a deal, its runs.
struct Lado {
    using Comando = std::vector<std::string> (*)(const std::string& semente, const std::string& distribuicao);
    Lado(Comando oComando, bool ehNosso) : comando(oComando), nosso(ehNosso) {}
    Comando comando;
    bool nosso;
    std::vector<double> ms, cpuMs, comprimentos, instrucoes;
    std::vector<std::string> trabalhos;  // of each timed run, in order
    int resolvidos = 0, iguais = 0;      // counted runs that did the timed run's work
};

// The solver measured: the one built beside this program, or --resolvedor.
std::string nossoPrograma = PACIENCIA_RESOLVE;

std::vector<std::string> nossoPadrao(const std::string& semente, const std::string&) {
    return {nossoPrograma, "--semente", semente};
}
std::vector<std::string> nossoSemEncurtar(const std::string& semente, const std::string&) {
    return {nossoPrograma, "--semente", semente, "--sem-encurtar"};
}
std::vector<std::string> doPar(const std::string&, const std::string& distribuicao) {
    return {"fc-solve", "-m", "-l", "lg", distribuicao};
}
std::vector<std::string> nossaVersao(const std::string&, const std::string&) { return {nossoPrograma, "--version"}; }
std::vector<std::string> versaoDoPar(const std::string&, const std::string&) { return {"fc-solve", "--version"}; }

// A command run under callgrind, which counts every instruction of the
// process from its first (the dynamic linker's) to its exit. The run is
// tens of times slower there: our solver gets a hundred times its time, so
// that its time limits do not cut short work the timed run did.
std::vector<std::string> sobCallgrind(std::vector<std::string> comando, bool nosso, const std::string& log) {
    if (nosso && comando.back() != "--version") comando.insert(comando.end(), {"--segundos", "3000"});
    comando.insert(comando.begin(),
                   {"valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", "--log-file=" + log});
    return comando;
}

// Each side once on a deal, in an order that turns with i so that each goes
// first as often; standard output to a file, read for the solution's length.
bool rodaUmaVez(std::vector<Lado*>& lados, int i, const std::string& semente, const std::string& distribuicao,
                const std::string& pasta) {
    for (std::size_t k = 0; k < lados.size(); ++k) {
        Lado& lado = *lados[(k + i) % lados.size()];
        const std::string arquivo = pasta + "/saida.txt";
        int fd = open(arquivo.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        Rodada r;
        auto t0 = Relogio::now();
        pid_t pid = lanca(lado.comando(semente, distribuicao), "", "", fd);
        close(fd);
        r.status = espera(pid, 60, &r.cpuMs);
        r.ms = msDesde(t0);
        if (!lado.nosso && (r.status == 127 || r.status < 0)) {
            std::fprintf(stderr, "fc-solve did not run on %s (status %d)\n", distribuicao.c_str(), r.status);
            return false;
        }
        lado.resolvidos += r.status == 0;
        lado.ms.push_back(r.ms);
        lado.cpuMs.push_back(r.cpuMs);
        const std::string saida = leArquivo(arquivo);
        const int n = comprimento(saida, lado.nosso);
        if (n >= 0) lado.comprimentos.push_back(n);
        lado.trabalhos.push_back(trabalho(saida, lado.nosso));
    }
    return true;
}

// Every side at once under callgrind on deal i (the counts do not depend
// on what else runs), each output held to the timed run's; false when
// valgrind did not count.
bool contaUmaVez(std::vector<Lado*>& lados, int i, const std::string& semente, const std::string& distribuicao,
                 const std::string& pasta) {
    std::vector<pid_t> pids;
    for (std::size_t k = 0; k < lados.size(); ++k) {
        const std::string nome = pasta + "/callgrind" + std::to_string(k);
        int fd = open((nome + ".txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pids.push_back(
            lanca(sobCallgrind(lados[k]->comando(semente, distribuicao), lados[k]->nosso, nome + ".log"), "", "", fd));
        close(fd);
    }
    bool ok = true;
    for (std::size_t k = 0; k < lados.size(); ++k) {
        Lado& lado = *lados[k];
        espera(pids[k], 600);
        const std::string nome = pasta + "/callgrind" + std::to_string(k);
        const double n = instrucoesDoLog(leArquivo(nome + ".log"));
        if (n < 0) ok = false;
        else lado.instrucoes.push_back(n);
        lado.iguais += trabalho(leArquivo(nome + ".txt"), lado.nosso) == lado.trabalhos[i];
    }
    return ok;
}

// The solver's whole process on held-out seeds, with default options and
// with --sem-encurtar, against fc-solve -l lg on the standard deals of the
// same numbers: wall and processor time of every deal, the solutions'
// lengths, a process start (--version) of each, and the instructions of
// the first `contadas` deals counted by callgrind.
bool comparaResolvedor(long primeira, int quantas, int contadas) {
    PastaTemporaria pasta("pares");
    std::vector<std::string> distribuicoes;
    for (int i = 0; i < quantas; ++i) {
        std::string arquivo = pasta.caminho() + "/" + std::to_string(primeira + i) + ".txt";
        int fd = open(arquivo.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = lanca({"make-microsoft-freecell-board", "-t", std::to_string(primeira + i)}, "", "", fd);
        int st = espera(pid);
        close(fd);
        if (st != 0) {
            std::fprintf(stderr, "make-microsoft-freecell-board failed (is freecell-solver-bin installed?)\n");
            return false;
        }
        distribuicoes.push_back(arquivo);
    }
    Lado padrao{nossoPadrao, true}, rapido{nossoSemEncurtar, true}, par{doPar, false};
    Lado nossoInicio{nossaVersao, true}, inicioDoPar{versaoDoPar, false};
    std::vector<Lado*> lados = {&padrao, &rapido, &par}, inicios = {&nossoInicio, &inicioDoPar};
    for (int i = 0; i < quantas; ++i) {
        const std::string semente = std::to_string(primeira + i);
        if (!rodaUmaVez(lados, i, semente, distribuicoes[i], pasta.caminho())) return false;
        if (!rodaUmaVez(inicios, i, "", "", pasta.caminho())) return false;
    }
    bool contou = true;
    contadas = std::min(contadas, quantas);
    for (int i = 0; i < contadas && contou; ++i)
        contou = contaUmaVez(lados, i, std::to_string(primeira + i), distribuicoes[i], pasta.caminho());
    if (contadas > 0 && contou) contou = contaUmaVez(inicios, 0, "", "", pasta.caminho());

    std::printf("solver, whole process, %d deals interleaved, on %u cores\n", quantas,
                std::thread::hardware_concurrency());
    std::printf(
        "  ours: %s --semente N, N = %ld..%ld, default options (solved %d)\n"
        "        and with --sem-encurtar (solved %d)\n",
        nossoPrograma.c_str(), primeira, primeira + quantas - 1, padrao.resolvidos, rapido.resolvidos);
    std::printf("  peer: fc-solve -m -l lg on make-microsoft-freecell-board -t N, same N; exit 0 on %d\n",
                par.resolvidos);
    std::printf("  %-18s %13s %13s   %s\n", "", "ours", "peer", "ratio");
    for (const Lado* nosso : {&padrao, &rapido}) {
        std::printf(" wall clock, %s\n", nosso == &padrao ? "default options" : "--sem-encurtar");
        linha("median", quantil(nosso->ms, 0.5), quantil(par.ms, 0.5), "ms");
        linha("99th percentile", quantil(nosso->ms, 0.99), quantil(par.ms, 0.99), "ms");
        linha("worst", quantil(nosso->ms, 1.0), quantil(par.ms, 1.0), "ms");
        std::printf(" processor time (user + system) of the same runs\n");
        linha("median", quantil(nosso->cpuMs, 0.5), quantil(par.cpuMs, 0.5), "ms");
        linha("99th percentile", quantil(nosso->cpuMs, 0.99), quantil(par.cpuMs, 0.99), "ms");
    }
    std::printf(" process start (--version), %d runs each interleaved\n", quantas);
    linha("median", quantil(nossoInicio.ms, 0.5), quantil(inicioDoPar.ms, 0.5), "ms");
    std::printf(" solution length, median over the solved deals (the peer's game is standard FreeCell)\n");
    linha("default options", quantil(padrao.comprimentos, 0.5), quantil(par.comprimentos, 0.5), "mv");
    linha("--sem-encurtar", quantil(rapido.comprimentos, 0.5), quantil(par.comprimentos, 0.5), "mv");
    if (contadas == 0) return true;
    if (!contou) {
        std::fprintf(stderr, "valgrind --tool=callgrind did not count the instructions (is valgrind installed?)\n");
        return false;
    }
    std::printf(" instructions (callgrind, whole process), median of N = %ld..%ld\n", primeira,
                primeira + contadas - 1);
    linhaDeInstrucoes("default options", quantil(padrao.instrucoes, 0.5), quantil(par.instrucoes, 0.5));
    linhaDeInstrucoes("--sem-encurtar", quantil(rapido.instrucoes, 0.5), quantil(par.instrucoes, 0.5));
    linhaDeInstrucoes("--version", quantil(nossoInicio.instrucoes, 0.5), quantil(inicioDoPar.instrucoes, 0.5));
    std::printf("  counted runs that did what the timed run did: ours %d and %d, peer %d, of %d\n", padrao.iguais,
                rapido.iguais, par.iguais, contadas);
    return true;
}

// ---- The window ----

Display* conexao = nullptr;

uint32_t rgbDe(const Rgb& c) { return rgb(c.r, c.g, c.b); }

// One pixel of a window as 0xRRGGBB, or 0xFFFFFFFF when it cannot be read.
uint32_t pixelDe(Window w, int x, int y) {
    XImage* img = XGetImage(conexao, w, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!img) return 0xFFFFFFFFu;
    unsigned long p = XGetPixel(img, 0, 0);
    auto canal = [&](unsigned long mascara) {
        if (!mascara) return 0u;
        int desloca = __builtin_ctzl(mascara);
        return static_cast<unsigned>(((p & mascara) >> desloca) * 255 / (mascara >> desloca));
    };
    uint32_t c = rgb(canal(img->red_mask), canal(img->green_mask), canal(img->blue_mask));
    XDestroyImage(img);
    return c;
}

struct Ponto {
    int x, y;
    uint32_t cor;
    bool diferente;  // the pixel must differ from cor rather than match it
};

// The pixels that tell the game's first picture is whole: the table's
// corner, an empty foundation's outline, a card over column 0's slot, and
// the two lamps, the last things drawn.
std::vector<Ponto> pontosDoJogo() {
    return {{699, 699, rgbDe(RGB_MESA), false},
            {X_PRIMEIRA_FUNDACAO, Y_LINHA_DE_CIMA + 40, rgbDe(RGB_CONTORNO_FUNDACAO), false},
            {X_PRIMEIRO_SLOT + 35, Y_COLUNAS + 8, rgbDe(RGB_MESA), true},
            {X_LAMPADAS + 5, Y_LAMPADA_OCUPADO + 5, rgbDe(RGB_PRONTO), false},
            {X_LAMPADAS + 5, Y_LAMPADA_SELECAO + 5, rgbDe(RGB_SEM_SELECAO), false}};
}

// The bare window is filled once with the table's colour.
std::vector<Ponto> pontosDoOcioso() { return {{0, 0, rgbDe(RGB_MESA), false}, {699, 699, rgbDe(RGB_MESA), false}}; }

bool mostra(Window w, const std::vector<Ponto>& pontos) {
    for (const Ponto& p : pontos) {
        bool igual = pareceCor(pixelDe(w, p.x, p.y), p.cor, 2);
        if (igual == p.diferente) return false;
    }
    return true;
}

// A program with a window: started, timed from before fork to its first
// complete picture, then left waiting.
struct Janela {
    pid_t pid = -1;
    double ms = -1;
};

// Starts the program and watches the root window for the 700 x 700 window
// it maps, then reads the given pixels until they all show.
Janela abre(const std::string& executavel, const std::string& diretorio, const std::string& display,
            const std::vector<Ponto>& pontos) {
    Janela j;
    Window raiz = DefaultRootWindow(conexao);
    XSelectInput(conexao, raiz, SubstructureNotifyMask);
    XSync(conexao, True);
    auto t0 = Relogio::now();
    j.pid = lanca({executavel}, diretorio, display);
    Window w = 0;
    auto limite = t0 + std::chrono::seconds(20);
    while (Relogio::now() < limite) {
        if (waitpid(j.pid, nullptr, WNOHANG) == j.pid) {
            j.pid = -1;
            return j;
        }
        while (!w && XPending(conexao)) {
            XEvent ev;
            XNextEvent(conexao, &ev);
            XWindowAttributes a;
            if (ev.type == MapNotify && XGetWindowAttributes(conexao, ev.xmap.window, &a) &&
                a.width == LARGURA_JANELA && a.height == ALTURA_JANELA)
                w = ev.xmap.window;
        }
        if (w && mostra(w, pontos)) {
            j.ms = msDesde(t0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    XSelectInput(conexao, raiz, NoEventMask);
    return j;
}

void fecha(Janela& j) {
    if (j.pid <= 0) return;
    kill(j.pid, SIGTERM);
    espera(j.pid, 10);
    j.pid = -1;
}

// A field of /proc/<pid>/status in kB (VmRSS, RssAnon, RssFile).
long campoDoStatus(pid_t pid, const std::string& campo) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    std::string l;
    while (std::getline(f, l))
        if (l.rfind(campo + ":", 0) == 0) return std::stol(l.substr(campo.size() + 1));
    return -1;
}

struct Memoria {
    std::vector<double> total, anonima, arquivos;
    void anota(pid_t pid) {
        total.push_back(static_cast<double>(campoDoStatus(pid, "VmRSS")));
        anonima.push_back(static_cast<double>(campoDoStatus(pid, "RssAnon")));
        arquivos.push_back(static_cast<double>(campoDoStatus(pid, "RssFile")));
    }
};

// paciencia-resolve --janela against the game on the screen: wall time from
// before fork to its end, with the hint it printed.
Rodada dica(const std::string& display, std::string& saida) {
    int canal[2];
    Rodada r;
    if (pipe(canal) != 0) return r;
    auto t0 = Relogio::now();
    pid_t pid = lanca({nossoPrograma, "--janela", "--cartas", PACIENCIA_DIR_JOGO "/Cartas"}, "", display, canal[1]);
    close(canal[1]);
    saida.clear();
    char bloco[4096];
    ssize_t n;
    while ((n = read(canal[0], bloco, sizeof bloco)) > 0) saida.append(bloco, static_cast<std::size_t>(n));
    close(canal[0]);
    r.status = espera(pid);
    r.ms = msDesde(t0);
    return r;
}

bool comparaJanela(int rodadas, const std::string& outroJogo) {
    ServidorX servidor;
    if (!servidor.pronto()) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return false;
    }
    conexao = servidor.x();
    std::vector<double> jogo, ocioso, outro, dicas;
    Memoria memJogo, memOcioso, memOutro;
    int dicasFalhas = 0;
    std::string ultimaDica;
    for (int r = 0; r < rodadas; ++r) {
        // 0 the game, 1 the bare window, 2 the other build of the game.
        auto mede = [&](int qual) {
            const bool ehJogo = qual == 0;
            const char* const nomes[] = {"the game", "the bare window", "the other game"};
            Janela j = qual == 1 ? abre(PACIENCIA_OCIOSO, PACIENCIA_DIR_JOGO, servidor.nome(), pontosDoOcioso())
                                 : abre(ehJogo ? PACIENCIA_EXECUTAVEL : outroJogo, PACIENCIA_DIR_JOGO, servidor.nome(),
                                        pontosDoJogo());
            if (j.ms < 0) {
                std::fprintf(stderr, "%s showed no complete picture\n", nomes[qual]);
                fecha(j);
                return false;
            }
            (qual == 0 ? jogo : qual == 1 ? ocioso : outro).push_back(j.ms);
            // Waiting, settled.
            std::this_thread::sleep_for(std::chrono::milliseconds(800));
            (qual == 0 ? memJogo : qual == 1 ? memOcioso : memOutro).anota(j.pid);
            if (ehJogo) {
                std::string saida;
                Rodada d = dica(servidor.nome(), saida);
                if (d.status == 0 || d.status == 1) {
                    dicas.push_back(d.ms);
                    ultimaDica = saida;
                } else {
                    ++dicasFalhas;
                }
            }
            fecha(j);
            return true;
        };
        // Each program goes first as often as the others.
        const int programas = outroJogo.empty() ? 2 : 3;
        for (int k = 0; k < programas; ++k)
            if (!mede((r + k) % programas)) return false;
    }
    std::printf("start-up, exec to the first complete picture, %d runs each interleaved, under Xvfb\n", rodadas);
    std::printf("  ours: the game; peer: a bare Allegro program opening the same window and filling it once\n");
    std::printf("  %-18s %13s %13s   %s\n", "", "game", "bare", "ratio");
    linha("median", quantil(jogo, 0.5), quantil(ocioso, 0.5), "ms");
    linha("fastest", quantil(jogo, 0), quantil(ocioso, 0), "ms");
    if (!outroJogo.empty()) {
        std::printf("  the other game (%s) in the same rounds\n", outroJogo.c_str());
        std::printf("  %-18s %13s %13s   %s\n", "", "other", "bare", "ratio");
        linha("median", quantil(outro, 0.5), quantil(ocioso, 0.5), "ms");
        linha("fastest", quantil(outro, 0), quantil(ocioso, 0), "ms");
        std::printf("  %-18s %13s %13s   %s\n", "", "game", "other", "ratio");
        linha("median", quantil(jogo, 0.5), quantil(outro, 0.5), "ms");
    }
    std::printf("resident memory while waiting for a click, median of %d runs each\n", rodadas);
    std::printf("  %-18s %13s %13s   %s\n", "", "game", "bare", "difference");
    double t = quantil(memJogo.total, 0.5), to = quantil(memOcioso.total, 0.5);
    std::printf("  %-18s %10.0f kB %10.0f kB   %+.0f kB (%.2f MB)\n", "VmRSS", t, to, t - to, (t - to) / 1024);
    double a = quantil(memJogo.anonima, 0.5), ao = quantil(memOcioso.anonima, 0.5);
    std::printf("  %-18s %10.0f kB %10.0f kB   %+.0f kB\n", "of which anonymous", a, ao, a - ao);
    double f = quantil(memJogo.arquivos, 0.5), fo = quantil(memOcioso.arquivos, 0.5);
    std::printf("  %-18s %10.0f kB %10.0f kB   %+.0f kB\n", "of which files", f, fo, f - fo);
    if (!outroJogo.empty()) {
        double u = quantil(memOutro.total, 0.5);
        std::printf("  %-18s %10.0f kB %10.0f kB   %+.0f kB (%.2f MB)\n", "VmRSS, other game", u, to, u - to,
                    (u - to) / 1024);
    }
    std::printf(
        "hint: paciencia-resolve --janela, start to printed hint, on each run's fresh deal (%zu runs, %d failed)\n",
        dicas.size(), dicasFalhas);
    std::printf("  median %.1f ms, fastest %.1f ms, slowest %.1f ms\n", quantil(dicas, 0.5), quantil(dicas, 0),
                quantil(dicas, 1));
    std::printf("  last hint printed: %s",
                ultimaDica.substr(0, ultimaDica.find('\n', ultimaDica.find('\n') + 1) + 1).c_str());
    return dicasFalhas == 0;
}

long inteiro(const char* texto) {
    char* fim = nullptr;
    long v = std::strtol(texto ? texto : "", &fim, 10);
    return texto && fim != texto && *fim == '\0' && v > 0 ? v : -1;
}

}  // namespace

int main(int argc, char** argv) {
    long quantas = 150, primeira = 8100001, rodadas = 15, contadas = 15;
    bool resolvedor = true, janela = true;
    std::string outroJogo;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "--sementes" && (quantas = inteiro(v)) > 0) ++i;
        else if (a == "--primeira" && (primeira = inteiro(v)) > 0) ++i;
        else if (a == "--rodadas" && (rodadas = inteiro(v)) > 0) ++i;
        else if (a == "--contadas" && v && (contadas = std::strcmp(v, "0") == 0 ? 0 : inteiro(v)) >= 0) ++i;
        else if (a == "--resolvedor" && v && *v) nossoPrograma = argv[++i];
        else if (a == "--so-resolvedor") janela = false;
        else if (a == "--so-janela") resolvedor = false;
        else if (a == "--outro-jogo" && v && *v) outroJogo = v, ++i;
        else {
            std::fprintf(stderr,
                         "usage: %s [--sementes N] [--primeira S] [--rodadas R] [--contadas C]\n"
                         "       [--resolvedor PROGRAMA] [--so-resolvedor | --so-janela] [--outro-jogo EXE]\n",
                         argv[0]);
            return 3;
        }
    }
    signal(SIGPIPE, SIG_IGN);
    bool ok = true;
    if (resolvedor) ok = comparaResolvedor(primeira, static_cast<int>(quantas), static_cast<int>(contadas)) && ok;
    if (janela) ok = comparaJanela(static_cast<int>(rodadas), outroJogo) && ok;
    return ok ? 0 : 1;
}
