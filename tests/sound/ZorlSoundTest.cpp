/*
 * Drives the static ZorlSound calls and caller-owned SoundSource objects against a recording
 * backend, then reads the results from its live sources, buffers and call log. Open empties that
 * log after Initialize, so later counts and emptiness checks cover just the calls a test makes
 * itself. Failures are injected through backend flags and the failingCalls map. Managed sounds
 * share 64 slots that the library frees, while a SoundSource stays alive until its caller releases
 * it. The library's state is static, so the fixture has to shut it down after each test.
 */
#include "sound/ZorlSound.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "sound/SoundSource.h"
#include "tests/sound/SoundTestSupport.h"

namespace {

using ZorlSoundTest = SoundTest;

// The one source the last PlaySoundAt started (the newest live source).
const RecordingSoundBackend::Source& Newest(const RecordingSoundBackend& backend) {
    // Needs at least one live source, since rbegin of an empty map must not be read. The map is
    // ordered by name, so this is the newest source as long as the backend hands out rising names.
    return backend.sources.rbegin()->second;
}

// One way for Initialize to fail. The two flags make a backend call fail outright, and a nonzero
// contextError is an error reported although both calls worked.
struct DeviceFailure {
    const char* what;
    bool failOpen;
    bool failContext;
    std::int32_t contextError;
};

// Adds the failure parameter to the common fixture, so that each failure runs as a test of its own
// with a new backend.
class ZorlSoundDeviceTest : public ZorlSoundTest,
                            public ::testing::WithParamInterface<DeviceFailure> {};

TEST_P(ZorlSoundDeviceTest, WithoutADeviceEveryCallDoesNothing) {
    // The failures must be in place before Initialize, which is where the device and context are
    // made.
    backend.failOpenDevice = GetParam().failOpen;
    backend.failCreateContext = GetParam().failContext;
    backend.contextError = GetParam().contextError;
    EXPECT_FALSE(ZorlSound::Initialize());
    EXPECT_FALSE(ZorlSound::IsInitialized());
    // The failed Initialize made device calls of its own. They are dropped here so that the log
    // can be expected to stay empty below.
    backend.ClearCalls();

    EXPECT_FALSE(ZorlSound::LoadSound("sounds/shot1.wav", 0));
    ZorlSound::LoadAllSounds();
    ZorlSound::PlaySoundAt(SoundShot1, 0, 0, 0, 1.0f);
    ZorlSound::PlaySound(SoundMenuSelect);
    SoundSource engine;
    EXPECT_FALSE(ZorlSound::PlayOnSource(engine, SoundThrust, true));
    EXPECT_FALSE(engine.Create());
    engine.Play();
    engine.Release();
    ZorlSound::SetMasterVolume(0.3f);
    ZorlSound::CameraListener({0, 0, 1}, {0, 1, 0}, {1, 2, 3});
    ZorlSound::KillAllManagedSounds();

    // The streamed front() is evaluated only when the check fails, and then the log has an entry
    // to show.
    EXPECT_TRUE(backend.calls.empty()) << backend.calls.front();
    // The 0.3 passed to SetMasterVolume above was not kept: without a device the gain stays at its
    // initial 1.
    EXPECT_EQ(ZorlSound::MasterGain(), 1.0f);
    EXPECT_FALSE(engine.IsCreated());
}

// The field `what` becomes the test's name suffix, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Failures, ZorlSoundDeviceTest,
                         ::testing::Values(DeviceFailure{"NoDevice", true, false, 0},
                                           DeviceFailure{"NoContext", false, true, 0},
                                           DeviceFailure{"ErrorAfterCurrent", false, false,
                                                         kSoundInvalidValue}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ZorlSoundTest, InitializeOpensTheDeviceOnce) {
    ASSERT_TRUE(ZorlSound::Initialize());
    // A second call succeeds as well, but finds the device open and must not open another.
    ASSERT_TRUE(ZorlSound::Initialize());
    EXPECT_EQ(backend.CountCalls("OpenDevice"), 1);
    EXPECT_TRUE(backend.contextCurrent);
}

TEST_F(ZorlSoundTest, LoadAllSoundsOpensEveryFileInIdOrderIntoItsOwnBuffer) {
    Open();
    ZorlSound::LoadAllSounds();

    // Fatal on a mismatch, because the loop below indexes wavsLoaded by id.
    ASSERT_EQ(backend.wavsLoaded.size(), 37u);
    std::set<std::uint32_t> names;
    for (std::int32_t id = 0; id < kSoundIdCount; ++id) {
        EXPECT_EQ(backend.wavsLoaded[id], SoundFileName(id)) << id;
        EXPECT_TRUE(ZorlSound::IsLoaded(id)) << id;
    }
    // The buffer table is larger than the list of files, and the slots after the last file stay
    // unloaded.
    for (std::int32_t id = kSoundIdCount; id < kSoundBufferCount; ++id)
        EXPECT_FALSE(ZorlSound::IsLoaded(id)) << id;
    for (const auto& [name, buffer] : backend.buffers) {
        names.insert(name);
        EXPECT_FALSE(buffer.bytes.empty());
    }
    // Files that serve two ids (shot3, rocket1, button, vampire) fill a buffer for each.
    EXPECT_EQ(names.size(), 37u);
    // Each WAV handed out by the loader was given back once its data was in a buffer.
    EXPECT_EQ(backend.liveWavs, 0);
    EXPECT_EQ(std::string(SoundFileName(12)), "sounds/shot3.wav");
    EXPECT_EQ(std::string(SoundFileName(22)), "sounds/button.wav");
    EXPECT_EQ(SoundFileName(37), nullptr);
}

TEST_F(ZorlSoundTest, LoadSoundRefusalsChangeNothing) {
    Open();
    // Gives the table one loaded entry, which the refused loads below must leave as it is.
    ASSERT_TRUE(ZorlSound::LoadSound("sounds/hit1.wav", 5));
    backend.unreadableWavs.insert("sounds/missing.wav");

    // Here bufferDataCalls tells how far a load gets: 0 when it is refused before any data is
    // handed over, 1 when it fails at or after that step and the new buffer has to be deleted
    // again.
    struct Case {
        const char* file;
        std::int32_t id;
        const char* failingCall;
        int bufferDataCalls;
    };
    const Case cases[] = {
        {"sounds/hit2.wav", 64, nullptr, 0},      // past the table
        {"sounds/hit2.wav", -1, nullptr, 0},      // before it
        {"sounds/hit2.wav", 5, nullptr, 0},       // already loaded: kept
        {"sounds/missing.wav", 6, nullptr, 0},    // unreadable: null data, no error
        {"sounds/hit2.wav", 6, "GenBuffers", 0},  // no buffer to load into
        {"sounds/hit2.wav", 6, "BufferData", 1},  // the data is refused
        {"sounds/hit2.wav", 6, "UnloadWav", 1},   // the loader reports an error
    };
    // A copy, not a reference, so that the comparisons are made with the state before the
    // refusals.
    const auto buffersBefore = backend.buffers;
    backend.ClearCalls();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.id) + " " +
                     (c.failingCall ? c.failingCall : ""));
        backend.failingCalls.clear();
        if (c.failingCall) backend.failingCalls[c.failingCall] = kSoundInvalidValue;
        EXPECT_FALSE(ZorlSound::LoadSound(c.file, c.id));
        EXPECT_EQ(backend.buffers.size(), buffersBefore.size());
        // The first buffer is the one of id 5. Its bytes must not change even when another file is
        // offered for that id.
        EXPECT_EQ(backend.buffers.begin()->second.bytes, buffersBefore.begin()->second.bytes);
        EXPECT_EQ(backend.liveWavs, 0);
        EXPECT_FALSE(ZorlSound::IsLoaded(6));
        EXPECT_EQ(backend.CountCalls("BufferData"), c.bufferDataCalls);
        // Clears the log for the next row, since bufferDataCalls is a count per row.
        backend.ClearCalls();
    }
    backend.failingCalls.clear();
    // Six rows aimed at ids 5 and 6 have failed by now, yet id 6 still loads: a failed load does
    // not use up its slot.
    EXPECT_TRUE(ZorlSound::LoadSound("sounds/hit2.wav", 6));
}

TEST_F(ZorlSoundTest, SoundsFartherThanFiveHundredFromTheListenerAreNotStarted) {
    Open();
    ZorlSound::LoadAllSounds();
    // The listener is away from the origin, so a distance measured from the origin would give
    // wrong answers here.
    ZorlSound::SetListenerPosition(100.0f, -20.0f, 7.0f);
    struct Case {
        float dx, dy, dz;
        bool plays;
    };
    // The limit itself still plays. The diagonal rows show that the straight-line distance counts:
    // 300 and 400 give exactly 500, while 300 and 400.01 give about 500.008 and are dropped.
    const Case cases[] = {
        {500.0f, 0.0f, 0.0f, true},    {500.01f, 0.0f, 0.0f, false}, {0.0f, -500.0f, 0.0f, true},
        {0.0f, 0.0f, -500.01f, false}, {300.0f, 400.0f, 0.0f, true}, {300.0f, 400.01f, 0.0f, false},
    };
    for (const Case& c : cases) {
        // Removes the sound of the row before, so the source count is 0 or 1 for this row alone.
        ZorlSound::KillAllManagedSounds();
        ZorlSound::PlaySoundAt(SoundExplode3, 100.0f + c.dx, -20.0f + c.dy, 7.0f + c.dz, 1.0f);
        EXPECT_EQ(backend.sources.size(), c.plays ? 1u : 0u) << c.dx << " " << c.dy << " " << c.dz;
    }
}

TEST_F(ZorlSoundTest, AManagedSoundPlaysAtTheMasterGainWithItsBufferAndDistance) {
    Open();
    ZorlSound::LoadAllSounds();
    // Buffers are generated in id order.
    const std::uint32_t rocketBuffer = backend.buffers.begin()->first + SoundRocketQuiet;
    ZorlSound::SetMasterVolume(0.6f);
    EXPECT_EQ(backend.listener.gain, 0.6f);

    // With the master gain at 0.6 the source gets 0.6, not the 0.1 passed here and not the product
    // 0.06.
    ZorlSound::PlaySoundAt(SoundHit2, 10.0f, 20.0f, 30.0f, 0.1f);  // its gain is not used
    const auto& hit = Newest(backend);
    EXPECT_EQ(hit.gain, 0.6f);
    EXPECT_EQ(hit.referenceDistance, 50.0f);
    EXPECT_EQ(hit.pitch, 1.0f);
    EXPECT_FALSE(hit.looping);
    EXPECT_EQ(hit.position[0], 10.0f);
    EXPECT_EQ(hit.position[1], 20.0f);
    EXPECT_EQ(hit.position[2], 30.0f);
    EXPECT_EQ(hit.velocity[0], 0.0f);
    EXPECT_EQ(hit.state, SourceState::Playing);
    EXPECT_NE(hit.buffer, 0u);

    // This id is played at 0.8 of the master gain, so 0.6 gives 0.48. The float comparison allows
    // for rounding in that product.
    ZorlSound::PlaySoundAt(SoundRocketQuiet, 0, 0, 0, 1.0f);
    EXPECT_FLOAT_EQ(Newest(backend).gain, 0.6f * 0.8f);
    EXPECT_EQ(Newest(backend).buffer, rocketBuffer);

    // An id whose buffer never loaded plays silence (buffer 0).
    ZorlSound::PlaySoundAt(50, 0, 0, 0, 1.0f);
    EXPECT_EQ(Newest(backend).buffer, 0u);
}

TEST_F(ZorlSoundTest, SixtyFourSoundsAtOnceAndTheNextReclaimsAFinishedSlotFirst) {
    Open();
    ZorlSound::LoadAllSounds();
    for (int i = 0; i < 64; ++i) ZorlSound::PlaySound(SoundShot1);
    EXPECT_EQ(backend.sources.size(), 64u);
    EXPECT_EQ(backend.CountCalls("SourcePlay"), 64);

    ZorlSound::PlaySound(SoundShot2);  // the 65th is dropped
    EXPECT_EQ(backend.sources.size(), 64u);
    EXPECT_EQ(backend.CountCalls("SourcePlay"), 64);

    // Picks the eleventh source, so that the free slot lies in the middle of the table and not at
    // an end.
    const std::uint32_t finished = std::next(backend.sources.begin(), 10)->first;
    backend.Finish(finished);
    backend.ClearCalls();
    // The finished source is deleted and a new one generated for the same slot, so the total stays
    // at 64 while the old name disappears.
    ZorlSound::PlaySound(SoundShot2);
    EXPECT_EQ(backend.sources.size(), 64u);
    EXPECT_EQ(backend.sources.count(finished), 0u);
    EXPECT_EQ(backend.CountCalls("DeleteSources " + std::to_string(finished)), 1);
    EXPECT_EQ(backend.CountCalls("SourcePlay"), 1);

    // Every finished slot goes free at the next request, even a dropped one.
    backend.FinishAll();
    // At 9999 the sound is too far away to start, so the empty map shows that freeing finished
    // slots does not depend on the new sound passing the distance check.
    ZorlSound::PlaySoundAt(SoundShot2, 9999.0f, 0, 0, 1.0f);
    EXPECT_TRUE(backend.sources.empty());
}

TEST_F(ZorlSoundTest, IdsOutsideTheTableAreDropped) {
    Open();
    SoundSource source;
    // The values lie just before the table, just past it and far past it. An id inside the table
    // without a loaded buffer is treated differently: it still starts a source.
    for (std::int32_t id : {-1, 64, 1000}) {
        ZorlSound::PlaySoundAt(id, 0, 0, 0, 1.0f);
        ZorlSound::PlaySound(id);
        EXPECT_FALSE(ZorlSound::PlayOnSource(source, id, false));
    }
    // Not even a source was generated, so the id is checked before the backend is touched.
    EXPECT_TRUE(backend.calls.empty());
    EXPECT_FALSE(source.IsCreated());
}

TEST_F(ZorlSoundTest, ASourceThatCannotBeGeneratedIsNotCreatedAndItsSoundIsDropped) {
    Open();
    backend.failingCalls["GenSources"] = kSoundOutOfMemory;
    ZorlSound::PlaySound(SoundPickup);
    SoundSource engine;
    EXPECT_FALSE(ZorlSound::PlayOnSource(engine, SoundThrust, true));
    EXPECT_FALSE(engine.IsCreated());
    EXPECT_EQ(backend.CountCalls("SourcePlay"), 0);

    // Once sources can be made again, every slot is still free.
    backend.failingCalls.clear();
    // No sound was loaded in this test, but an unloaded id still takes a slot. If the failed
    // request above had kept one, only 63 sources would start.
    for (int i = 0; i < 64; ++i) ZorlSound::PlaySound(SoundPickup);
    EXPECT_EQ(backend.sources.size(), 64u);
}

TEST_F(ZorlSoundTest, TheCameraSetsTheListenerWithTheForwardNegated) {
    Open();
    ZorlSound::SetMasterVolume(0.25f);
    ZorlSound::CameraListener({0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, {5.0f, 6.0f, 7.0f});
    const std::vector<std::string> expected = {"ListenerFloats Position", "ListenerFloats Velocity",
                                               "ListenerFloats Orientation"};
    // Only the last three calls are compared, because SetMasterVolume has logged its own call
    // before them.
    EXPECT_EQ(std::vector<std::string>(backend.calls.end() - 3, backend.calls.end()), expected);
    // The first three values are the forward vector negated, (0, 0, 1) becoming (0, 0, -1), and
    // the last three are the up vector unchanged. Negated zeros compare equal to 0.
    const float orientation[6] = {0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(backend.listener.orientation[i], orientation[i]) << i;
    EXPECT_EQ(backend.listener.position[0], 5.0f);
    EXPECT_EQ(backend.listener.position[2], 7.0f);
    EXPECT_EQ(backend.listener.velocity[1], 0.0f);
    // Moving the listener must leave the gain set before it alone.
    EXPECT_EQ(backend.listener.gain, 0.25f);

    // PlaySound plays where the listener is.
    ZorlSound::PlaySound(SoundMenuSelect);
    EXPECT_EQ(Newest(backend).position[0], 5.0f);
    EXPECT_EQ(Newest(backend).position[1], 6.0f);
    EXPECT_EQ(Newest(backend).position[2], 7.0f);
}

TEST_F(ZorlSoundTest, PlayOnSourcePreparesTheEngineLoopWithoutStartingIt) {
    Open();
    ZorlSound::LoadAllSounds();
    ZorlSound::SetMasterVolume(0.7f);
    SoundSource engine;
    engine.position = platform::Vec3(1.0f, 2.0f, 3.0f);
    ASSERT_TRUE(ZorlSound::PlayOnSource(engine, SoundThrust, true));
    ASSERT_TRUE(engine.IsCreated());
    // This reference stays valid until the source is deleted, so the checks below see each change
    // the engine makes.
    const auto& source = backend.sources.at(engine.Name());
    // The record holds the master gain from creation on, so the loop is heard.
    EXPECT_EQ(engine.Gain(), 0.7f);
    EXPECT_EQ(source.gain, 0.7f);
    EXPECT_TRUE(source.looping);
    EXPECT_EQ(source.referenceDistance, 50.0f);
    EXPECT_EQ(source.position[2], 3.0f);
    EXPECT_NE(source.buffer, 0u);
    // PlayOnSource sets the source up but leaves the start to the caller's Play.
    EXPECT_EQ(source.state, SourceState::Initial);

    // The ship moves it and plays it while thrusting, pauses it when thrust stops.
    engine.position = platform::Vec3(4.0f, 5.0f, 6.0f);
    // Assigning the position field alone does not reach the backend; ApplyPosition passes it on.
    engine.ApplyPosition();
    engine.Play();
    // A second Play on a playing source must not restart it, or a loop played every frame would
    // keep jumping back to its beginning. The count of plays stays at 1.
    engine.Play();
    EXPECT_EQ(source.state, SourceState::Playing);
    EXPECT_EQ(source.plays, 1);
    EXPECT_EQ(source.position[0], 4.0f);
    engine.Pause();
    EXPECT_EQ(source.state, SourceState::Paused);
    engine.SetGain(0.5f);
    EXPECT_EQ(source.gain, 0.5f);
    engine.Stop();
    EXPECT_EQ(backend.sources.at(engine.Name()).state, SourceState::Stopped);

    // Preparing it again reuses the source.
    const std::uint32_t name = engine.Name();
    ASSERT_TRUE(ZorlSound::PlayOnSource(engine, SoundThrust, true));
    EXPECT_EQ(engine.Name(), name);

    EXPECT_TRUE(engine.Release());
    EXPECT_FALSE(engine.IsCreated());
    EXPECT_EQ(backend.sources.count(name), 0u);
    // After a release the same object can be prepared again, and it then gets a newly generated
    // source.
    ASSERT_TRUE(ZorlSound::PlayOnSource(engine, SoundThrust, true));
    EXPECT_NE(engine.Name(), name);
}

TEST_F(ZorlSoundTest, ASourceNeverCreatedIgnoresEveryCall) {
    Open();
    SoundSource idle;
    idle.SetGain(0.3f);
    idle.ApplyPosition();
    idle.Play();
    idle.Pause();
    idle.Stop();
    // Releasing a source that was never created counts as success.
    EXPECT_TRUE(idle.Release());
    EXPECT_TRUE(backend.calls.empty());
    // The gain is kept in the object even though there is no source to pass it to.
    EXPECT_EQ(idle.Gain(), 0.3f);
}

TEST_F(ZorlSoundTest, KillAllManagedSoundsAndShutdownFreeEverything) {
    Open();
    ZorlSound::LoadAllSounds();
    SoundSource engine;
    ASSERT_TRUE(ZorlSound::PlayOnSource(engine, SoundThrust, true));
    for (int i = 0; i < 5; ++i) ZorlSound::PlaySound(SoundAlert);
    ZorlSound::KillAllManagedSounds();
    EXPECT_EQ(backend.sources.size(), 1u);  // only the caller's own source is left
    // Each managed sound is stopped on its way out, and the caller's engine is not.
    EXPECT_EQ(backend.CountCalls("SourceStop"), 5);

    // The caller's source is released while the device is still open, because killing the managed
    // sounds did not touch it.
    engine.Release();
    ZorlSound::Shutdown();
    EXPECT_TRUE(backend.buffers.empty());
    EXPECT_FALSE(backend.deviceOpen);
    EXPECT_FALSE(ZorlSound::IsInitialized());
    // Shutdown also forgets which ids were loaded, so after another Initialize the sounds have to
    // be loaded again.
    EXPECT_FALSE(ZorlSound::IsLoaded(0));
}

}  // namespace
