/*
 * Supplies monotonic time and a sleep for the calling thread.
 */
#include "platform/clock/SystemClock.h"

#include <time.h>
#include <cerrno>

namespace platform {

std::int64_t SystemClock::Nanoseconds() const {
    timespec ts;
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

const SystemClock& SystemClock::Get() {
    static const SystemClock clock;
    return clock;
}

void SleepMilliseconds(int ms) {
    if (ms <= 0) return;
    timespec left{ms / 1000, static_cast<long>(ms % 1000) * 1000000};
    // A signal ends nanosleep early with the unslept time written to left, so the loop sleeps just
    // the remainder.
    while (::nanosleep(&left, &left) != 0 && errno == EINTR) {}
}

}  // namespace platform
