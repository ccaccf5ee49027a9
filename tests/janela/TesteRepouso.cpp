// The game waiting for a click sleeps between its looks at the input: over
// three seconds it uses a small share of a core. The bound is a tenth of a
// core: nearly four times what the waiting game uses, its library's input
// thread included (under 3 %), and half of what a wait that yields instead
// of resting takes (a fifth of a core and more), so neither load on the
// machine nor noise reaches it.

#include <gtest/gtest.h>

#include <dirent.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "JogoAberto.h"

namespace {

// The processor time of every thread of a process, in seconds, from the
// scheduler's count in nanoseconds; -1 when no thread's count could be read.
double tempoDeCpu(pid_t pid) {
    double total = 0;
    int lidas = 0;
    const std::string tarefas = "/proc/" + std::to_string(pid) + "/task";
    DIR* d = opendir(tarefas.c_str());
    if (d == nullptr) return -1;
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        std::ifstream f(tarefas + "/" + e->d_name + "/schedstat");
        unsigned long long ns = 0;
        if (f >> ns) {
            total += static_cast<double>(ns) / 1e9;
            ++lidas;
        }
    }
    closedir(d);
    return lidas > 0 ? total : -1;
}

using Repouso = JogoAberto;

TEST_F(Repouso, JogoEsperandoDorme) {
    const double SEGUNDOS = 3.0, MAXIMO = 0.10;
    // After the first picture the game frees what it no longer needs.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const double antes = tempoDeCpu(jogo->processo());
    ASSERT_GE(antes, 0) << "cannot read the game's processor time";
    std::this_thread::sleep_for(std::chrono::duration<double>(SEGUNDOS));
    const double depois = tempoDeCpu(jogo->processo());
    ASSERT_TRUE(jogo->rodando()) << jogo->erros();
    ASSERT_GT(depois, antes) << "the game's processor time did not move";
    const double usado = depois - antes;
    EXPECT_LT(usado / SEGUNDOS, MAXIMO) << "the waiting game used " << usado << " s of processor time in " << SEGUNDOS
                                        << " s";
}

}  // namespace
