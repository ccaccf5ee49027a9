// Sistema on Linux, and in the browser, whose C library is POSIX-like.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "SistemaComum.h"

// Read only, never waiting on a FIFO or a device, nor handing the
// descriptor to a child.
int modoDeAbertura(ModoDeLeitura) { return O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC; }

bool ehSoquete(unsigned modo) { return S_ISSOCK(modo); }

double residenciaMaxima() {
    struct rusage uso;
    if (getrusage(RUSAGE_SELF, &uso) != 0) return 0;
    return static_cast<double>(uso.ru_maxrss) * 1024.0;
}

std::string pastaDeTrabalho() {
    std::vector<char> pasta(4096);
    return getcwd(pasta.data(), pasta.size()) ? std::string(pasta.data()) : std::string();
}
