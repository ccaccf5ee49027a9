// The browser's rand(), by glibc's algorithm, checked on Linux against
// glibc's own: the same seed, the same numbers, so the same deal. The
// browser's version is built here under other names (randDaGlibc,
// srandDaGlibc), beside glibc's.

#include <gtest/gtest.h>

#include <cstdlib>

extern "C" int randDaGlibc(void);
extern "C" void srandDaGlibc(unsigned int semente);

namespace {

// Seeds at the edges of the seed's arithmetic (0 is taken as 1; the state
// is made in signed 32 bits, so 2^31 and up wrap) and times such as the
// game seeds with.
const unsigned int SEMENTES[] = {0u,          1u,          2u,          42u,         127773u,    2147483646u,
                                 2147483647u, 2147483648u, 4294967295u, 1797000000u, 1797000001u};

TEST(RandDaGlibc, AMesmaSequenciaQueADaGlibc) {
    for (unsigned int semente : SEMENTES) {
        std::srand(semente);
        srandDaGlibc(semente);
        for (int i = 0; i < 2000; ++i) {
            int esperado = std::rand();
            ASSERT_EQ(randDaGlibc(), esperado) << "seed " << semente << ", number " << i;
        }
    }
}

}  // namespace
