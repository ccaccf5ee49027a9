// Chunks mapped from the system on 2 MB boundaries, advised for large pages
// where the system has them, and kept by their thread once given back.

#include "Pedacos.h"

#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif
#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#define PACIENCIA_MMAP 1
#endif
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
#include <malloc.h>
#include <unistd.h>
#define PACIENCIA_MONTE_GRANDE 1
#endif

namespace {

// What a thread keeps for its next search: at most this many bytes, and
// the chunks of one size are handed out again whole.
const std::size_t BYTES_GUARDADOS = std::size_t(128) << 20;

// Maps n chunks on a chunk boundary; nullptr when the system refuses.
void* mapeia(std::size_t n) {
    const std::size_t bytes = n * Pedacos::BYTES;
#ifdef PACIENCIA_MMAP
    // Mapped one chunk over, then trimmed to the boundary at both ends.
    const std::size_t total = bytes + Pedacos::BYTES;
    void* p = mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    const std::uintptr_t comeco = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t alinhado = (comeco + Pedacos::BYTES - 1) & ~(std::uintptr_t(Pedacos::BYTES) - 1);
    if (alinhado > comeco) munmap(p, alinhado - comeco);
    const std::uintptr_t fim = alinhado + bytes;
    if (comeco + total > fim) munmap(reinterpret_cast<void*>(fim), comeco + total - fim);
#ifdef MADV_HUGEPAGE
    madvise(reinterpret_cast<void*>(alinhado), bytes, MADV_HUGEPAGE);
#endif
    return reinterpret_cast<void*>(alinhado);
#else
    return ::operator new(bytes, std::align_val_t(Pedacos::BYTES), std::nothrow);
#endif
}

void desmapeia(void* p, std::size_t n) {
#ifdef PACIENCIA_MMAP
    munmap(p, n * Pedacos::BYTES);
#else
    (void)n;
    ::operator delete(p, std::align_val_t(Pedacos::BYTES));
#endif
}

#ifdef PACIENCIA_MONTE_GRANDE
// How far the heap grows at a time, and what it keeps when blocks are freed.
const std::size_t PASSO_DO_MONTE = std::size_t(32) << 20;
#endif

// The chunks a thread was given back, unmapped when the thread ends.
struct Guardados {
    std::vector<std::pair<void*, std::size_t>> livres;  // start, chunks
    std::size_t bytes = 0;

    ~Guardados() {
        for (const auto& l : livres) desmapeia(l.first, l.second);
    }
    void* tira(std::size_t n) {
        for (std::size_t i = 0; i < livres.size(); ++i)
            if (livres[i].second == n) {
                void* p = livres[i].first;
                livres[i] = livres.back();
                livres.pop_back();
                bytes -= n * Pedacos::BYTES;
                return p;
            }
        return nullptr;
    }
    // Called from destructors: never throws, and what cannot be kept is
    // unmapped.
    void poe(void* p, std::size_t n) noexcept {
        if (bytes + n * Pedacos::BYTES > BYTES_GUARDADOS) {
            desmapeia(p, n);
            return;
        }
        try {
            livres.emplace_back(p, n);
        } catch (...) {
            desmapeia(p, n);
            return;
        }
        bytes += n * Pedacos::BYTES;
    }
};

#ifdef _WIN32
// mingw-w64's destructors of thread_local objects now and then crash as a
// worker thread ends (a batch in three under Wine, in ntdll): the system's
// fiber-local slot, whose callback runs as the thread ends, frees them.
void WINAPI soltaGuardados(void* guardados) { delete static_cast<Guardados*>(guardados); }

Guardados& guardadosDaThread() {
    static const DWORD vaga = FlsAlloc(soltaGuardados);
    thread_local Guardados* meus = nullptr;
    if (!meus) {
        meus = new Guardados;
        FlsSetValue(vaga, meus);
    }
    return *meus;
}
#else
Guardados& guardadosDaThread() {
    thread_local Guardados meus;
    return meus;
}
#endif

}  // namespace

// A chunk run given back earlier by this thread, else a new mapping.
Pedacos::Pedacos(std::size_t n) : quantos(n) {
    if (n == 0) return;
    inicio = guardadosDaThread().tira(n);
    if (!inicio) inicio = mapeia(n);
    if (!inicio) throw std::bad_alloc();
}

Pedacos::~Pedacos() {
    if (inicio) guardadosDaThread().poe(inicio, quantos);
}

Pedacos::Pedacos(Pedacos&& outro) noexcept
    : inicio(std::exchange(outro.inicio, nullptr)), quantos(std::exchange(outro.quantos, 0)) {}

Pedacos& Pedacos::operator=(Pedacos&& outro) noexcept {
    if (this != &outro) {
        if (inicio) guardadosDaThread().poe(inicio, quantos);
        inicio = std::exchange(outro.inicio, nullptr);
        quantos = std::exchange(outro.quantos, 0);
    }
    return *this;
}

// Large blocks then come from the heap instead of mappings of their own, the
// heap grows a whole step at once, and the step is advised for large pages.
void monteEmPaginasGrandes() {
#ifdef PACIENCIA_MONTE_GRANDE
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(PASSO_DO_MONTE));
    mallopt(M_TOP_PAD, static_cast<int>(PASSO_DO_MONTE));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * PASSO_DO_MONTE));
    // A block larger than what the heap has free makes it grow by the step.
    const std::size_t tamanho = std::size_t(1) << 20;
    void* bloco = std::malloc(tamanho);
    if (!bloco) return;
    // From the first boundary past the block and the record of the free
    // rest that the allocator has written after it (a few words): a large
    // page cannot back a stretch that has a small one in it.
    const std::size_t registroDoResto = 64;
    const std::uintptr_t aqui = reinterpret_cast<std::uintptr_t>(bloco);
    const std::uintptr_t inicio = (aqui + tamanho + registroDoResto + Pedacos::BYTES - 1) &
                                  ~(std::uintptr_t(Pedacos::BYTES) - 1);
    const std::uintptr_t fim = reinterpret_cast<std::uintptr_t>(sbrk(0));
    if (fim <= inicio) {
        std::free(bloco);
        return;
    }
    madvise(reinterpret_cast<void*>(inicio), fim - inicio, MADV_HUGEPAGE);
    std::free(bloco);
    // What the run allocates should start there, not in the small pages
    // below, each one's first write a fault (and, on a virtual machine, some
    // microseconds more): a block that is never written holds that stretch
    // for good, in a place the compiler cannot drop as unused.
    static void* volatile abaixoDaFronteira = nullptr;
    abaixoDaFronteira = std::malloc(inicio - aqui);
    (void)abaixoDaFronteira;
#endif
}
