#ifndef PEDACOS_H
#define PEDACOS_H

// Memory for a search's large arrays, its store of positions and its table,
// in 2 MB chunks on 2 MB boundaries. The system may then back each chunk
// with one large page, so that a search takes one page fault where it took
// five hundred; and a thread keeps the chunks a search gives back for its
// next search, which then takes none.

#include <cstddef>

class Pedacos {
public:
    static const std::size_t BYTES = std::size_t(2) << 20;

    Pedacos() = default;
    // n contiguous chunks, their contents undefined; throws std::bad_alloc
    // when the system has no memory for them.
    explicit Pedacos(std::size_t n);
    ~Pedacos();
    Pedacos(Pedacos&& outro) noexcept;
    Pedacos& operator=(Pedacos&& outro) noexcept;
    Pedacos(const Pedacos&) = delete;
    Pedacos& operator=(const Pedacos&) = delete;

    void* dados() const { return inicio; }
    std::size_t bytes() const { return quantos * BYTES; }

private:
    void* inicio = nullptr;
    std::size_t quantos = 0;
};

// Lets the heap of the calling process grow in large steps that the system
// may back with large pages, for the megabytes a run touches once outside
// the searches: a hint's 2 MB picture of the window, its copy and the
// game's 54 images. Where the system cannot, it does nothing.
void monteEmPaginasGrandes();

#endif
