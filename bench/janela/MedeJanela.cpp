// Measures the real game in a private Xvfb: time from start to the first
// picture, CPU used while it waits for a click beside a bare Allegro
// program that opens the same window and sleeps, and resident memory.
//
//   paciencia_mede_janela [SEGUNDOS]

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "ServidorX.h"

namespace {

// User plus system CPU time of a process, in seconds.
double tempoDeCpu(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string linha;
    std::getline(f, linha);
    std::istringstream campos(linha.substr(linha.rfind(')') + 2));
    std::string campo;
    long utime = 0, stime = 0;
    for (int i = 3; campos >> campo; ++i) {
        if (i == 14) utime = std::stol(campo);
        if (i == 15) {
            stime = std::stol(campo);
            break;
        }
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A field of /proc/<pid>/status in kB (VmRSS, VmHWM).
long memoria(pid_t pid, const std::string& campo) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    std::string linha;
    while (std::getline(f, linha))
        if (linha.rfind(campo + ":", 0) == 0) return std::stol(linha.substr(campo.size() + 1));
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    int segundos = argc > 1 ? std::atoi(argv[1]) : 10;
    ServidorX servidor;
    if (!servidor.pronto()) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    auto inicio = std::chrono::steady_clock::now();
    Jogo jogo(servidor, PACIENCIA_EXECUTAVEL, PACIENCIA_DIR_JOGO);
    if (!jogo.esperaPrimeiraImagem()) {
        std::fprintf(stderr, "the game showed no first picture: %s\n", jogo.erros().c_str());
        return 1;
    }
    double primeira = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
    Jogo ocioso(servidor, PACIENCIA_OCIOSO, PACIENCIA_DIR_JOGO);
    // Let both settle before measuring.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    double j0 = tempoDeCpu(jogo.processo()), o0 = tempoDeCpu(ocioso.processo());
    std::this_thread::sleep_for(std::chrono::seconds(segundos));
    double j1 = tempoDeCpu(jogo.processo()), o1 = tempoDeCpu(ocioso.processo());
    double cpuJogo = 100.0 * (j1 - j0) / segundos, cpuOcioso = 100.0 * (o1 - o0) / segundos;
    std::printf("first picture after start: %.0f ms\n", primeira);
    std::printf("CPU over %d s waiting for a click: game %.2f %% of a core, bare Allegro window %.2f %%, "
                "difference %.2f %%\n",
                segundos, cpuJogo, cpuOcioso, cpuJogo - cpuOcioso);
    std::printf("resident memory: game %ld kB (peak %ld kB), bare Allegro window %ld kB\n",
                memoria(jogo.processo(), "VmRSS"), memoria(jogo.processo(), "VmHWM"),
                memoria(ocioso.processo(), "VmRSS"));
    return 0;
}
