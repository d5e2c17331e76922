#pragma once

#include "platform/clock/Clock.h"

namespace platform {

// A clock that moves only when told to; for tests.
class TestClock final : public Clock {
public:
    explicit TestClock(std::int64_t startNanoseconds = 0) : m_now(startNanoseconds) {}
    std::int64_t Nanoseconds() const override { return m_now; }
    void SetNanoseconds(std::int64_t ns) { m_now = ns; }
    void AdvanceNanoseconds(std::int64_t ns) { m_now += ns; }
    void AdvanceSeconds(double seconds) { m_now += static_cast<std::int64_t>(seconds * 1e9); }

private:
    std::int64_t m_now;
};

}  // namespace platform
