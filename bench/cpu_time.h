#pragma once
#include <time.h>

// The thread's own processor time, in seconds. The machine is shared with other work: time spent
// waiting for a processor would fall on whichever side of a pair happened to be running.
inline double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
