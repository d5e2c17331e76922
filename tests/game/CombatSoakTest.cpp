/*
 * Runs whole matches between AI ships for thousands of frames and checks that their state stays
 * finite and in range, that a seed repeats a match exactly, and that a match ends as its settings
 * say. Run steps the game and compares each ship with the frame before to count deaths, respawns
 * and score changes, while StateHash condenses the match into one number at intervals. A further
 * match in the same test needs Restart and then StartAiSkirmish, in that order, because the set-up
 * seeds the random source with the fixture's own seed. The title match test simply runs what the
 * set-up leaves in place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "game/ScoreTable.h"
#include "platform/rand/Random.h"
#include "ships/AiPilot.h"
#include "ships/LaserShot.h"
#include "tests/game/CombatFixture.h"

using platform::Vec3;

namespace {

// Three of these minutes are 10,800 frames, which leaves 180 hashes in a full run.
constexpr int kFramesPerMinute = 60 * 60;

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Works in the FNV-1a manner: xor a byte in, then multiply, so the order of the bytes counts as
// well as their values. Overflow of the unsigned product wraps by definition. Raw bytes are
// compared, so even the last bit of a float matters.
void Mix(std::uint64_t& h, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        h ^= bytes[i];
        h *= 1099511628211ull;
    }
}

// What a run of the match comes to: kills, respawns and score changes, and the state hash
// every 60 frames.
struct SoakResult {
    int deaths = 0;
    int respawns = 0;
    int scoreChanges = 0;
    int maxBolts = 0;
    std::vector<std::uint64_t> hashes;
};

class CombatSoak : public CombatFixture {
protected:
    // A fresh Game: the fixture's set-up again, so every pool and record starts as a new run
    // of the program would.
    void Restart() {
        // The test framework's own TearDown later closes the set-up made here, so the two stay
        // paired.
        TearDown();
        SetUp();
    }

    // A local free-for-all of 8 ships, all flown by AI pilots (the player's own ship too), on
    // the battlefield of menu choice 0 with no score goal.
    void StartAiSkirmish(std::uint32_t seed) {
        // The set-up has already built the pilots from the fixture's seed. They are built again
        // after this seeding, so their first draws depend on the seed passed in.
        platform::SeedRandom(seed);
        ConstructAiPilots();
        StartSkirmish(game(), 0);
        game().scoreGoal = Game::kNoScoreGoal;
        game().StartMatch(game().battlefieldNumber, MatchFlagFreeForAll, 7);
        game().ships[0].SetAiControlled();
    }

    std::uint64_t StateHash() {
        std::uint64_t h = 1469598103934665603ull;
        for (const Ship& s : game().ships) {
            // Fields go in one by one, since hashing a whole Ship would also take in any padding
            // bytes, which may differ between equal ships.
            Mix(h, &s.position, sizeof(s.position));
            Mix(h, &s.velocity, sizeof(s.velocity));
            Mix(h, &s.forward, sizeof(s.forward));
            Mix(h, &s.systems.hull, sizeof(s.systems.hull));
            Mix(h, &s.systems.shields, sizeof(s.systems.shields));
            const char flags[3] = {s.alive, s.exploding, s.awaitingRespawn};
            Mix(h, flags, sizeof(flags));
        }
        // Bolts are hashed in list order, so the same bolts linked in another order give another
        // hash.
        for (const LaserShot* b = game().laserShots; b; b = b->next)
            Mix(h, &b->position, sizeof(b->position));
        for (int i = 0; i < Game::kShipCount; ++i) {
            const int score = game().GetPlayerScore(i);
            Mix(h, &score, sizeof(score));
            Mix(h, &GetAiPilot(i)->target, sizeof(int32_t));
        }
        return h;
    }

    // Runs frames, checking after each what must always hold.
    SoakResult Run(int frames) {
        Game& g = game();
        SoakResult r;
        bool wasAlive[Game::kShipCount];
        int scores[Game::kShipCount];
        // The starting state is noted before the first frame, so only changes inside this run are
        // counted.
        for (int i = 0; i < Game::kShipCount; ++i) {
            wasAlive[i] = g.ships[i].alive;
            scores[i] = g.GetPlayerScore(i);
        }
        // The margin lets a ship overrun the edge of the battlefield but still catches one that
        // flies off without end. Only living ships are held to it.
        const float reach = g.battlefield.Radius() + 2000.0f;
        for (int f = 1; f <= frames; ++f) {
            Step();
            int bolts = 0;
            for (const LaserShot* b = g.laserShots; b; b = b->next) {
                ++bolts;
                EXPECT_TRUE(Finite(b->position) && Finite(b->velocity) && Finite(b->tail));
            }
            EXPECT_LE(bolts, LaserShot::kPoolSize);
            if (bolts > r.maxBolts) r.maxBolts = bolts;
            for (int i = 0; i < Game::kShipCount; ++i) {
                const Ship& s = g.ships[i];
                const AiPilot& p = *GetAiPilot(i);
                if (s.alive) {
                    EXPECT_TRUE(Finite(s.position) && Finite(s.velocity) && Finite(s.forward))
                        << "ship " << i << " frame " << f;
                    EXPECT_LT(platform::Length(s.position), reach) << "ship " << i;
                }
                EXPECT_LE(s.systems.hull, s.systems.maxHull);
                EXPECT_LE(s.systems.shields, s.systems.maxShields);
                EXPECT_GE(s.systems.hull, 0);
                EXPECT_TRUE(Finite(p.waypoint) && Finite(p.detourPoint));
                EXPECT_TRUE(std::isfinite(p.aimError[0]) && std::isfinite(p.aimError[2]));
                EXPECT_NE(p.target, i) << "a pilot on its own ship";
                EXPECT_NE(p.attacker, i);
                // Only the change between two frames counts: a ship that is alive, dead, dead,
                // alive adds one death and one respawn. wasAlive must be updated after both tests,
                // or neither would ever see a change.
                if (wasAlive[i] && !s.alive) ++r.deaths;
                if (!wasAlive[i] && s.alive) ++r.respawns;
                wasAlive[i] = s.alive;
                // Counts one change per ship and frame, whatever its size or sign: 3 to 5 adds
                // one.
                if (g.GetPlayerScore(i) != scores[i]) ++r.scoreChanges;
                scores[i] = g.GetPlayerScore(i);
            }
            if (f % 60 == 0) r.hashes.push_back(StateHash());
            // Stops at the first failure, as a broken state would otherwise report itself again
            // for thousands of frames. The hash list then ends early.
            if (::testing::Test::HasFailure()) break;
        }
        return r;
    }
};

TEST_F(CombatSoak, TitleMatchFightsForThreeMinutesAndStaysSound) {
    const SoakResult r = Run(3 * kFramesPerMinute);
    EXPECT_GT(r.deaths, 0);
    EXPECT_GT(r.respawns, 0);
    EXPECT_GT(game().laserShotsHit, 0.0f);
    EXPECT_EQ(r.scoreChanges, 0) << "the title match keeps no score";
}

TEST_F(CombatSoak, AiSkirmishKillsRespawnsScoresAndRepeatsBySeed) {
    StartAiSkirmish(7);
    const SoakResult first = Run(3 * kFramesPerMinute);
    EXPECT_GT(first.deaths, 0);
    EXPECT_GT(first.respawns, 0);
    EXPECT_GT(first.scoreChanges, 0);
    EXPECT_GT(first.maxBolts, 0);

    Restart();
    StartAiSkirmish(7);
    const SoakResult again = Run(3 * kFramesPerMinute);
    // The vectors must agree in length and in every sample, so a match that drifts apart for a
    // while and ends alike still fails.
    EXPECT_EQ(first.hashes, again.hashes);

    Restart();
    StartAiSkirmish(8);
    const SoakResult other = Run(3 * kFramesPerMinute);
    // Guards the check above: a hash that ignored the match would repeat for equal seeds too, but
    // could not differ here.
    EXPECT_NE(first.hashes, other.hashes);
}

// The game log's entries without their time stamps.
std::vector<std::string> LogTexts() {
    // Opened afresh on each call, so it sees what has reached the file by then. A file that cannot
    // be opened gives an empty list.
    std::ifstream in("gamelog.txt");
    std::vector<std::string> texts;
    // A line of 25 characters or fewer becomes an empty entry, because substr throws when its
    // start lies past the end.
    for (std::string line; std::getline(in, line);)
        texts.push_back(line.size() > 25 ? line.substr(25) : std::string());
    return texts;
}

TEST_F(CombatSoak, SmallGoalEndsTheMatch) {
    for (bool continuous : {false, true}) {
        Restart();
        StartAiSkirmish(11);
        // Every AI ship's row counts toward the goal, as the player table's registration makes
        // them in a local match.
        for (int i = 0; i < 8; ++i) ScoreTable::SetActive(i, true);
        // Must follow StartAiSkirmish, which sets the match to have no goal.
        game().scoreGoal = 2;
        game().continuousPlay = continuous;
        bool ended = false;
        for (int f = 0; f < 3 * kFramesPerMinute && !ended; ++f) {
            Step();
            // Continuous play is recognised by its log entry, since the over flag is expected to
            // be clear again once the match has restarted.
            if (continuous) {
                for (const std::string& t : LogTexts())
                    if (t.find("GAME RESTARTING") != std::string::npos) ended = true;
            } else {
                ended = (game().matchFlags & MatchFlagOver) != 0;
            }
        }
        ASSERT_TRUE(ended) << (continuous ? "continuous" : "single match");
        const std::vector<std::string> log = LogTexts();
        bool complete = false;
        for (const std::string& t : log)
            if (t.find("Match Complete") != std::string::npos) complete = true;
        EXPECT_EQ(complete, continuous);
        if (continuous) {
            EXPECT_EQ(game().matchFlags & MatchFlagOver, 0);
            for (int i = 0; i < 8; ++i) EXPECT_EQ(game().GetPlayerScore(i), 0);
        }
    }
}

TEST_F(CombatSoak, GameOverSequenceReturnsToTheTitleMatchAfterFiveSeconds) {
    StartSkirmish(game(), 0);
    ASSERT_EQ(game().mode, GameModeLocal);
    game().UpdateGameOver(true);
    EXPECT_TRUE(game().gameOverActive);
    // The two waits bracket the limit: still active at 4.9 s, finished at 5.1 s.
    StepFor(4.9f);
    EXPECT_TRUE(game().gameOverActive);
    EXPECT_EQ(game().mode, GameModeLocal);
    StepFor(0.2f);
    EXPECT_FALSE(game().gameOverActive);
    // The active flag is checked first, and the return to the title match is given one more frame.
    Step();
    EXPECT_EQ(game().mode, GameModeTitle);
    EXPECT_TRUE(game().IsTitleMatch());

    // Stopping it leaves the game where it is.
    game().UpdateGameOver(true);
    game().UpdateGameOver(false);
    EXPECT_FALSE(game().gameOverActive);
    EXPECT_FLOAT_EQ(game().gameOverTime, 0.0f);
}

}  // namespace
