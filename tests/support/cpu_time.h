// Processor time used so far, for checks that catch a spinning loop.
#pragma once

#include <sys/resource.h>

namespace ptc::testing {

// who: RUSAGE_SELF (the whole process) or RUSAGE_THREAD (the calling thread).
inline double CpuSeconds(int who) {
    rusage u{};
    getrusage(who, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

}  // namespace ptc::testing
