// A headless soak of the weapons: AI ships of every special class fight for three
// simulated minutes on the battlefield with turrets, with their lasers, missiles, mines and
// specials. Nothing may become NaN, every pool is free again once the next game starts, and
// the same seed gives the same match.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

#include "models/ModelInstancePool.h"
#include "platform/rand/Random.h"
#include "ships/AiPilot.h"
#include "ships/Diamond.h"
#include "ships/HyperspaceWeapon.h"
#include "ships/LaserBeamWeapon.h"
#include "ships/LaserShot.h"
#include "ships/Mine.h"
#include "ships/Missile.h"
#include "ships/RepulsorWeapon.h"
#include "ships/RingWeapon.h"
#include "ships/ShieldWeapon.h"
#include "ships/ShipData.h"
#include "ships/SpawnLightning.h"
#include "ships/SpecialAbility.h"
#include "ships/SpecialEffects.h"
#include "ships/Turret.h"
#include "ships/VampireWeapon.h"
#include "tests/game/CombatFixture.h"

using platform::Vec3;

namespace {

constexpr int kSoakFrames = 3 * 60 * 60;
constexpr int kTurretBattlefield = 8;
constexpr std::uint32_t kSoakSeed = 2027;
constexpr int kChargeFrames = 5 * 60;

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    template <typename T>
    void Mix(const T& value) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (std::size_t i = 0; i < sizeof(T); ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    }
};

// One ship class for each special type the data set has, in type order.
std::vector<int> OneClassPerSpecial() {
    std::vector<int> classes;
    for (int type = SpecialRing; type <= SpecialDiamond; ++type) {
        for (int c = 0; c < ShipDataCount; ++c) {
            if (SpecialForShipName(ShipData[c].ShipName).type == type) {
                classes.push_back(c);
                break;
            }
        }
    }
    return classes;
}

// The special weapons' pools, entry by entry: whether it runs.
struct EffectPool {
    const char* name;
    int size;
    bool (*running)(int entry);
};
const EffectPool kEffectPools[] = {
    {"ring", kSpecialEffectPoolSize, [](int i) { return !RingWeaponEntry(i)->IsFree(); }},
    {"hyperspace", kSpecialEffectPoolSize,
     [](int i) { return !HyperspaceWeaponEntry(i)->IsFree(); }},
    {"vampire", kSpecialEffectPoolSize, [](int i) { return !VampireWeaponEntry(i)->IsFree(); }},
    {"shield", kSpecialEffectPoolSize, [](int i) { return !ShieldWeaponEntry(i)->IsFree(); }},
    {"repulsor", kSpecialEffectPoolSize, [](int i) { return !RepulsorWeaponEntry(i)->IsFree(); }},
    {"laser beam", kLaserBeamPoolSize, [](int i) { return LaserBeamWeaponEntry(i)->IsActive(); }},
};

int RunningEntries(const EffectPool& pool) {
    int n = 0;
    for (int i = 0; i < pool.size; ++i) n += pool.running(i) ? 1 : 0;
    return n;
}

class WeaponSoak : public CombatFixture {
protected:
    // A local free-for-all on the turrets' battlefield with no score goal: ship 0 and one AI
    // ship per special class, every ship flown by its AI pilot.
    void StartSoak(std::uint32_t seed) {
        platform::SeedRandom(seed);
        ConstructAiPilots();
        StartSkirmish(game(), 0);
        game().scoreGoal = Game::kNoScoreGoal;
        const std::vector<int> classes = OneClassPerSpecial();
        game().StartMatch(kTurretBattlefield, MatchFlagFreeForAll,
                          static_cast<int>(classes.size()));
        for (std::size_t k = 0; k < classes.size(); ++k) {
            Ship& ship = game().ships[k + 1];
            ship.shipClass = ship.pendingClass = classes[k];
            game().SetupShipModel(static_cast<int>(k + 1));
        }
        game().ships[0].SetAiControlled();
    }

    std::uint64_t StateHash() const {
        Hasher h;
        for (const Ship& s : game_->ships) {
            h.Mix(s.position);
            h.Mix(s.velocity);
            h.Mix(s.forward);
            h.Mix(s.up);
            h.Mix(s.systems.hull);
            h.Mix(s.systems.shields);
            h.Mix(s.special.charge);
            h.Mix(s.alive);
            h.Mix(s.exploding);
        }
        for (const LaserShot* b = game_->laserShots; b; b = b->next) h.Mix(b->position);
        for (int i = 0; i < Turret::kCount; ++i) {
            const Turret& t = *GetTurret(i);
            h.Mix(t.forward);
            h.Mix(t.fireTimer);
            for (const LaserShot& shot : t.shots) {
                h.Mix(shot.active);
                if (shot.active) h.Mix(shot.position);
            }
        }
        for (int i = 0; i < Missile::kPoolSize; ++i) {
            const Missile& m = *GetMissile(i);
            h.Mix(m.inUse);
            h.Mix(m.active);
            if (m.inUse) h.Mix(m.position);
        }
        for (int i = 0; i < Mine::kPoolSize; ++i) {
            const Mine& m = *GetMine(i);
            h.Mix(m.IsLive());
            if (m.IsLive()) h.Mix(m.position);
        }
        for (int i = 0; i < Diamond::kPoolSize; ++i)
            if (GetDiamond(i)->IsLive()) h.Mix(GetDiamond(i)->position);
        for (const EffectPool& pool : kEffectPools)
            for (int i = 0; i < pool.size; ++i) h.Mix(pool.running(i));
        for (int i = 0; i < Game::kShipCount; ++i) h.Mix(game_->GetPlayerScore(i));
        h.Mix(platform::RandomState());
        return h.h;
    }

    // What must hold after every frame; false at the first break.
    bool CheckFrame(int frame) {
        for (const Ship& s : game().ships) {
            if (!s.alive) continue;
            EXPECT_TRUE(Finite(s.position) && Finite(s.velocity) && Finite(s.forward) &&
                        Finite(s.up))
                << "ship " << s.index << " frame " << frame;
            EXPECT_TRUE(std::isfinite(s.special.charge)) << "ship " << s.index;
            EXPECT_GE(s.systems.hull, 0);
        }
        for (const LaserShot* b = game().laserShots; b; b = b->next)
            EXPECT_TRUE(Finite(b->position) && Finite(b->velocity)) << "frame " << frame;
        for (int i = 0; i < Turret::kCount; ++i) {
            const Turret& t = *GetTurret(i);
            EXPECT_TRUE(Finite(t.forward) && Finite(t.up)) << "turret " << i;
            for (const LaserShot& shot : t.shots) {
                if (!shot.active) continue;
                EXPECT_TRUE(Finite(shot.position)) << "turret " << i;
            }
        }
        for (int i = 0; i < Missile::kPoolSize; ++i) {
            const Missile& m = *GetMissile(i);
            if (!m.inUse) continue;
            EXPECT_TRUE(Finite(m.position) && Finite(m.velocity) && Finite(m.forward))
                << "missile " << i << " frame " << frame;
            EXPECT_TRUE(m.target >= -1 && m.target < Game::kShipCount) << "missile " << i;
        }
        for (int i = 0; i < Mine::kPoolSize; ++i) {
            const Mine& m = *GetMine(i);
            if (!m.IsLive()) continue;
            EXPECT_TRUE(Finite(m.position) && Finite(m.velocity))
                << "mine " << i << " frame " << frame;
        }
        for (int i = 0; i < Diamond::kPoolSize; ++i) {
            const Diamond& d = *GetDiamond(i);
            if (!d.IsLive()) continue;
            EXPECT_TRUE(Finite(d.position) && Finite(d.forward) && Finite(d.up))
                << "diamond " << i << " frame " << frame;
        }
        if (CountLiveMines() > mostMines) mostMines = CountLiveMines();
        if (CountDiamondWeight() > mostDiamondWeight) mostDiamondWeight = CountDiamondWeight();
        return !::testing::Test::HasFailure();
    }

    // The soak: a hash every simulated second. With checks off nothing is asserted (a
    // child process's run).
    std::vector<std::uint64_t> Soak(bool check) {
        std::vector<std::uint64_t> hashes;
        bool wasAlive[Game::kShipCount];
        for (const Ship& ship : game().ships) wasAlive[ship.index] = ship.alive;
        for (int f = 1; f <= kSoakFrames; ++f) {
            // Every few seconds each flying ship is charged full, so that the pilots use
            // their specials far more often than their recharge alone would let them.
            if (f % kChargeFrames == 0)
                for (Ship& ship : game().ships)
                    if (ship.alive) ship.special.SetCharge(SpecialAbility::kMaxCharge);
            const float timer = GetTurret(0)->fireTimer;
            Step();
            if (GetTurret(0)->fireTimer < timer) ++salvos;
            for (int i = 0; i < Missile::kPoolSize; ++i) {
                if (GetMissile(i)->active && !missileFlying[i]) ++missiles;
                missileFlying[i] = GetMissile(i)->active;
            }
            for (std::size_t k = 0; k < std::size(kEffectPools); ++k)
                maxRunning[k] = std::max(maxRunning[k], RunningEntries(kEffectPools[k]));
            for (const Ship& ship : game().ships) {
                if (wasAlive[ship.index] && !ship.alive) ++deaths;
                wasAlive[ship.index] = ship.alive;
            }
            if (check && !CheckFrame(f)) break;
            if (f % 60 == 0) hashes.push_back(StateHash());
        }
        return hashes;
    }

    // The same soak from this very state in a child process: its hashes (empty when the
    // child failed).
    std::vector<std::uint64_t> SoakInChild(std::uint32_t seed) {
        int fds[2];
        if (::pipe(fds) != 0) return {};
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            StartSoak(seed);
            const std::vector<std::uint64_t> hashes = Soak(false);
            const auto size = static_cast<ssize_t>(hashes.size() * sizeof(std::uint64_t));
            const bool ok = ::write(fds[1], hashes.data(), static_cast<std::size_t>(size)) == size;
            ::_exit(ok ? 0 : 1);
        }
        ::close(fds[1]);
        std::vector<std::uint64_t> hashes(kSoakFrames / 60);
        const auto want = static_cast<ssize_t>(hashes.size() * sizeof(std::uint64_t));
        ssize_t got = 0;
        auto* into = reinterpret_cast<char*>(hashes.data());
        for (ssize_t n = 1; got < want && n > 0; got += n)
            n = ::read(fds[0], into + got, want - got);
        ::close(fds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (got != want || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
        return hashes;
    }

    // What went on in the soaks run here: salvos of turret 0, deaths of ships, missiles
    // launched and the most entries of each effect pool running at once.
    int salvos = 0;
    int deaths = 0;
    int missiles = 0;
    bool missileFlying[Missile::kPoolSize] = {};
    int maxRunning[std::size(kEffectPools)] = {};
    // The most mines and the heaviest diamonds in flight at once in the checked soak.
    int mostMines = 0;
    int mostDiamondWeight = 0;
};

TEST_F(WeaponSoak, EverySpecialClassFightsThreeMinutesSoundlyAndRepeatsBySeed) {
    ASSERT_EQ(OneClassPerSpecial().size(), 11u) << "the data set has every special";

    // A run from this same state elsewhere, first: the state of everything that lives for
    // the whole program (pilots, pools, turrets) is then the same for both runs.
    const std::vector<std::uint64_t> elsewhere = SoakInChild(kSoakSeed);
    const std::vector<std::uint64_t> other = SoakInChild(kSoakSeed + 1);

    StartSoak(kSoakSeed);
    const int instancesAtStart = CountModelInstancesInUse();
    ASSERT_TRUE(GetTurret(0)->active);
    const std::vector<std::uint64_t> hashes = Soak(true);
    ASSERT_EQ(hashes.size(), static_cast<std::size_t>(kSoakFrames / 60));
    EXPECT_GT(game().laserShotsHit, 0.0f) << "the ships fought";
    EXPECT_GT(salvos, 0) << "the turrets fired";
    EXPECT_GT(deaths, 0);
    EXPECT_GT(missiles, 0) << "missiles flew";
    EXPECT_GT(mostMines, 0) << "mines were laid";
    EXPECT_GT(mostDiamondWeight, 0) << "diamonds flew";
    for (std::size_t k = 0; k < std::size(kEffectPools); ++k)
        EXPECT_GT(maxRunning[k], 0) << kEffectPools[k].name << " was never used";
    // Every class flew its special to the end, through its deaths and respawns.
    const std::vector<int> classes = OneClassPerSpecial();
    for (std::size_t k = 0; k < classes.size(); ++k)
        EXPECT_EQ(game().ships[k + 1].shipClass, classes[k]) << "ship " << k + 1;

    ASSERT_FALSE(elsewhere.empty());
    EXPECT_EQ(hashes, elsewhere) << "the same seed gives the same match";
    ASSERT_FALSE(other.empty());
    EXPECT_NE(hashes, other) << "another seed another";

    // The next game starts with every pool free.
    game().StartGame(1);
    EXPECT_EQ(game().laserShots, nullptr);
    EXPECT_EQ(CountFreeLaserShots(), LaserShot::kPoolSize);
    EXPECT_EQ(game().explosions.Count(), 0);
    for (int i = 0; i < SpawnLightning::kInstances; ++i)
        EXPECT_LE(SpawnLightning::Instance(i)->timeLeft, 0.0f) << "spawn lightning " << i;
    for (int i = 0; i < Missile::kPoolSize; ++i) EXPECT_FALSE(GetMissile(i)->inUse) << i;
    EXPECT_EQ(CountLiveMines(), 0);
    EXPECT_EQ(CountDiamondWeight(), 0);
    for (const EffectPool& pool : kEffectPools) EXPECT_EQ(RunningEntries(pool), 0) << pool.name;
    for (const Ship& ship : game().ships) EXPECT_FALSE(ship.specialImmune) << "ship " << ship.index;
    for (int i = 0; i < Turret::kCount; ++i) {
        const Turret& t = *GetTurret(i);
        EXPECT_FALSE(t.active) << "turret " << i;
        EXPECT_EQ(t.model, -1) << "turret " << i;
        for (const LaserShot& shot : t.shots) EXPECT_FALSE(shot.active) << "turret " << i;
    }
    for (int i = 0; i < kSpecialEffectPoolSize; ++i) {
        EXPECT_TRUE(RingWeaponEntry(i)->IsFree()) << "ring " << i;
        EXPECT_TRUE(HyperspaceWeaponEntry(i)->IsFree()) << "hyperspace " << i;
        EXPECT_TRUE(VampireWeaponEntry(i)->IsFree()) << "vampire " << i;
        EXPECT_TRUE(ShieldWeaponEntry(i)->IsFree()) << "shield " << i;
        EXPECT_TRUE(RepulsorWeaponEntry(i)->IsFree()) << "repulsor " << i;
    }
    for (int i = 0; i < kLaserBeamPoolSize; ++i)
        EXPECT_FALSE(LaserBeamWeaponEntry(i)->IsActive()) << "laser beam " << i;
    // Back on the same battlefield the match takes as many model instances as the first.
    StartSoak(kSoakSeed);
    EXPECT_EQ(CountModelInstancesInUse(), instancesAtStart);
}

}  // namespace
