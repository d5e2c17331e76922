#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/Timer.h"
#include "platform/rand/Random.h"
#include "tests/game/GameTestSupport.h"

using platform::Vec3;

namespace {

// Throttle and turn rates a pilot script gives every flying ship, frame by frame.
void Steer(Game& game, float t) {
    for (Ship& ship : game.ships) {
        if (!ship.alive) continue;
        const float k = static_cast<float>(ship.index);
        const float m = ship.flight.MaxAngular;
        ship.SetThrottle(0.6f + 0.4f * std::sin(0.3f * t + k));
        ship.SetTurnRates(Vec3(0.5f * m * std::sin(0.9f * t + k),
                               0.6f * m * std::cos(0.7f * t + 2 * k),
                               0.3f * m * std::sin(0.5f * t)));
    }
}

uint64_t StateHash(const Game& game) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    for (const Ship& ship : game.ships) {
        mix(&ship.position, sizeof ship.position);
        mix(&ship.velocity, sizeof ship.velocity);
        mix(&ship.forward, sizeof ship.forward);
        mix(&ship.up, sizeof ship.up);
        mix(&ship.alive, sizeof ship.alive);
    }
    const Vec3 eye = game.camera.Position();
    mix(&eye, sizeof eye);
    return h;
}

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

using TitleMatchSim = GameFixture;

TEST_F(TitleMatchSim, ThreeMinutesStayFiniteAndInsideThePushBacksReach) {
    Game& g = game();
    const float radius = g.battlefield.Radius();
    float farthest = 0.0f;
    float t = 0.0f;
    for (int frame = 0; frame < 3 * 60 * 60; ++frame, t += kDt) {
        Steer(g, t);
        Frame();
        for (const Ship& ship : g.ships) {
            if (!ship.alive) continue;
            ASSERT_TRUE(Finite(ship.position) && Finite(ship.velocity) && Finite(ship.forward) &&
                        Finite(ship.up))
                << "ship " << ship.index << " frame " << frame;
            ASSERT_NEAR(platform::Length(ship.forward), 1.0f, 1e-3f);
            farthest = std::fmax(farthest, platform::Length(ship.position));
        }
        ASSERT_TRUE(Finite(g.camera.Position()));
    }
    // Past the edge the push grows with the distance, so no ship gets far out.
    EXPECT_LT(farthest, radius + 1500.0f);
    EXPECT_GT(farthest, radius);  // the script does fly them past the edge
}

TEST_F(TitleMatchSim, TheSameSeedGivesTheSameMatch) {
    // Each run starts a fresh Game on the same seed in a child process of its own, so both
    // begin from the same state of everything that lives for the whole program (pilots,
    // pools, the texture cache).
    auto runInChild = [this]() -> uint64_t {
        int fds[2];
        if (::pipe(fds) != 0) return 0;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            game().Shutdown();
            platform::SeedRandom(kSeed);
            SetTimerClock(&clock_);
            game_ = Game::Create();
            SetGame(game_.get());
            game_->Init();
            float t = 0.0f;
            for (int frame = 0; frame < 20 * 60; ++frame, t += kDt) {
                Steer(game(), t);
                Frame();
            }
            const uint64_t hash = StateHash(game());
            const ssize_t written = ::write(fds[1], &hash, sizeof hash);
            ::_exit(written == sizeof hash ? 0 : 1);
        }
        ::close(fds[1]);
        uint64_t hash = 0;
        const ssize_t got = ::read(fds[0], &hash, sizeof hash);
        ::close(fds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        return got == sizeof hash && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? hash : 0;
    };
    const uint64_t first = runInChild();
    ASSERT_NE(first, 0u);
    EXPECT_EQ(runInChild(), first);
}

}  // namespace
