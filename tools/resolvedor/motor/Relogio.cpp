// The solver's clocks: steady wall-clock seconds and the thread's processor
// seconds.

#include "Relogio.h"

#include <chrono>
#include <ctime>

// Seconds since an arbitrary fixed point; only differences mean anything.
double agora() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// Zero when the system cannot tell, which makes a measurement read as free
// rather than fail.
double tempoDeCpu() {
    timespec t;
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return 0;
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
