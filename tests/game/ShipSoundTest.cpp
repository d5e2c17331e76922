/*
 * Checks which sound files hits, pick-ups, deaths and the energy keys start, in which order and,
 * for some, at which place. The fixture runs the game on a backend that records instead of
 * playing, and each read hands over the sounds started since the read before. Tests therefore read
 * once to drop earlier sounds, act, and then compare the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ships/DamageType.h"
#include "sound/SoundId.h"
#include "sound/ZorlSound.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/SoundRecorder.h"

namespace {

using platform::Vec3;

// The title match with the sound library on the recording backend, every sound loaded.
class ShipSoundTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(sounds_.Start());
    }
    // The game goes first, while the sound library is still up.
    void TearDown() override {
        GameFixture::TearDown();
        SoundRecorder::Stop();
    }

    // The WAV file behind each one-shot sound started since the last call, in order, with
    // where it plays.
    using Heard = SoundRecorder::Heard;
    std::vector<Heard> Played() { return sounds_.Played(); }
    std::vector<std::string> PlayedFiles() { return sounds_.PlayedFiles(); }

    SoundRecorder sounds_;
};

TEST_F(ShipSoundTest, HitsSoundByTheShieldsAndADeathByWhoseShipItIs) {
    Ship& ship = game().ships[3];
    ASSERT_TRUE(ship.alive);
    // Damage has to get through for the hull and death sounds below.
    ship.invulnerable = false;
    // Sounds farther than 500 from the listener are not started.
    ZorlSound::SetListenerPosition(ship.position.x, ship.position.y, ship.position.z);
    Played();
    const Vec3 at = ship.position + Vec3(1.0f, 0.0f, 0.0f);
    const Vec3 direction(0.0f, 0.0f, 1.0f);

    // Far more than the hit takes, so the shields hold and the shield sound is heard.
    ship.systems.shields = 1000;
    ship.Hit(at, 1, &direction, 5);
    std::vector<Heard> heard = Played();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].file, "sounds/hit1.wav");
    EXPECT_EQ(heard[0].at, at);

    ship.systems.shields = 0;
    ship.systems.hull = 1000;
    ship.Hit(at, 1, &direction, 5);
    EXPECT_EQ(PlayedFiles(), std::vector<std::string>{"sounds/hit2.wav"});

    ship.systems.hull = 1;
    // 50 damage against a hull of 1 kills: the hull hit sounds first, then the explosion, which
    // plays at the ship's centre and not at the hit point.
    ship.Hit(at, 50, &direction, 5);
    heard = Played();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].file, "sounds/hit2.wav");
    EXPECT_EQ(heard[1].file, "sounds/explode3.wav");
    EXPECT_EQ(heard[1].at, ship.position);

    // The player's own ship: a hit without a direction is heard at the listener too, and its
    // death is the other explosion.
    Ship& own = game().ships[4];
    own.invulnerable = false;
    game().localShip = 4;
    own.systems.shields = 1000;
    const Vec3 ownAt = own.position + Vec3(1.0f, 0.0f, 0.0f);
    // Seven units off the ship, so the listener's place cannot be mistaken for the hit point or
    // the ship's position.
    const Vec3 listener = own.position + Vec3(0.0f, 7.0f, 0.0f);
    ZorlSound::SetListenerPosition(listener.x, listener.y, listener.z);
    own.Hit(ownAt, 1, nullptr, 5);
    heard = Played();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].file, "sounds/hit1.wav");
    EXPECT_EQ(heard[0].at, listener);
    EXPECT_EQ(heard[1].at, ownAt);
    own.systems.shields = 0;
    own.systems.hull = 1;
    own.Hit(ownAt, 50, nullptr, 5);
    // The hull hit is heard once even without a direction; the second copy at the listener came
    // with the shield hit.
    EXPECT_EQ(PlayedFiles(), (std::vector<std::string>{"sounds/hit2.wav", "sounds/explode2.wav"}));
}

TEST_F(ShipSoundTest, StatusHitsPickupsAndTheHostsDestroyOrder) {
    Ship& ship = game().ships[2];
    ship.invulnerable = false;
    ZorlSound::SetListenerPosition(ship.position.x, ship.position.y, ship.position.z);
    Played();
    ship.systems.shields = 1000;
    ship.TakeDamage(ship.position, DamageWarpWeb, 30, nullptr, 5);
    // The status sound comes before the sound of the damage itself.
    EXPECT_EQ(PlayedFiles(), (std::vector<std::string>{"sounds/warpweb.wav", "sounds/hit1.wav"}));

    ship.AcquirePowerUp(0);
    ship.AcquirePowerUp(12);
    EXPECT_EQ(PlayedFiles(), (std::vector<std::string>{"sounds/pickup.wav", "sounds/pickup.wav"}));

    ship.systems.hull = 10;
    // Takes the hull from 10 to 0, which is what lets the second call see that the ship is already
    // gone.
    ship.Destroy();
    EXPECT_EQ(PlayedFiles(), std::vector<std::string>{"sounds/explode3.wav"});
    ship.Destroy();  // already at 0: no second explosion
    EXPECT_TRUE(PlayedFiles().empty());
}

TEST_F(ShipSoundTest, ThePowerKeysClick) {
    game().localShip = 0;
    Played();
    // Held for one call and released for the next: two calls, but a single click for the press.
    game().controls.defensiveModes.pressed = true;
    game().HandleEnergyKeys();
    game().controls.defensiveModes.pressed = false;
    game().HandleEnergyKeys();
    EXPECT_EQ(PlayedFiles(), std::vector<std::string>{"sounds/button.wav"});
}

}  // namespace
