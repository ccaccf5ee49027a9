// Measures the real game in a private Xvfb: time from start to the first
// picture, CPU used while it waits for a click beside a bare Allegro
// program that opens the same window and sleeps, and resident memory.
//
//   paciencia_mede_janela [SEGUNDOS [GAME...]]
//
// With several games (builds of the game from different commits), each is
// measured in turn beside its own bare program, in one run on one display.

#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include <algorithm>

#include "ServidorX.h"

namespace {

// The processor time of a process's threads, in seconds, from the
// scheduler's nanosecond count (/proc/PID/task/TID/schedstat): the clock
// ticks of /proc/PID/stat are too coarse for a fraction of a per cent.
double tempoDeCpu(pid_t pid) {
    double total = 0;
    const std::string tarefas = "/proc/" + std::to_string(pid) + "/task";
    DIR* d = opendir(tarefas.c_str());
    if (d == nullptr) return 0;
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        std::ifstream f(tarefas + "/" + e->d_name + "/schedstat");
        unsigned long long ns = 0;
        if (f >> ns) total += static_cast<double>(ns) / 1e9;
    }
    closedir(d);
    return total;
}

// A field of /proc/<pid>/status in kB (VmRSS, VmHWM).
long memoria(pid_t pid, const std::string& campo) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    std::string linha;
    while (std::getline(f, linha))
        if (linha.rfind(campo + ":", 0) == 0) return std::stol(linha.substr(campo.size() + 1));
    return -1;
}

// The processor time of the process's first thread alone (the game's loop).
double tempoDaTarefa(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/schedstat");
    unsigned long long ns = 0;
    f >> ns;
    return static_cast<double>(ns) / 1e9;
}

// One game measured beside a fresh bare window; false when it did not start.
bool mede(ServidorX& servidor, const std::string& executavel, int segundos) {
    auto inicio = std::chrono::steady_clock::now();
    Jogo jogo(servidor, executavel, PACIENCIA_DIR_JOGO);
    if (!jogo.esperaPrimeiraImagem()) {
        std::fprintf(stderr, "%s showed no first picture: %s\n", executavel.c_str(), jogo.erros().c_str());
        return false;
    }
    double primeira = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
    Jogo ocioso(servidor, PACIENCIA_OCIOSO, PACIENCIA_DIR_JOGO);
    // Let both settle before measuring.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    double j0 = tempoDeCpu(jogo.processo()), o0 = tempoDeCpu(ocioso.processo());
    double p0 = tempoDaTarefa(jogo.processo());
    std::this_thread::sleep_for(std::chrono::seconds(segundos));
    double j1 = tempoDeCpu(jogo.processo()), o1 = tempoDeCpu(ocioso.processo());
    double p1 = tempoDaTarefa(jogo.processo());
    double cpuJogo = 100.0 * (j1 - j0) / segundos, cpuOcioso = 100.0 * (o1 - o0) / segundos;
    std::printf("%s\n", executavel.c_str());
    std::printf("  first picture after start: %.0f ms\n", primeira);
    std::printf(
        "  CPU over %d s waiting for a click: game %.2f %% of a core (its main thread %.2f %%), "
        "bare Allegro window %.2f %%, difference %.2f %%\n",
        segundos, cpuJogo, 100.0 * (p1 - p0) / segundos, cpuOcioso, cpuJogo - cpuOcioso);
    std::printf("  resident memory: game %ld kB (peak %ld kB), bare Allegro window %ld kB\n",
                memoria(jogo.processo(), "VmRSS"), memoria(jogo.processo(), "VmHWM"),
                memoria(ocioso.processo(), "VmRSS"));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int segundos = argc > 1 ? std::atoi(argv[1]) : 10;
    std::vector<std::string> jogos(argv + std::min(argc, 2), argv + argc);
    if (jogos.empty()) jogos.push_back(PACIENCIA_EXECUTAVEL);
    ServidorX servidor;
    if (!servidor.pronto()) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    bool bom = true;
    for (const std::string& jogo : jogos) bom = mede(servidor, jogo, segundos) && bom;
    return bom ? 0 : 1;
}
