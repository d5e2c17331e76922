/*
 * Drives a particle emitter by hand and judges it by its slots and by the draws a recording device
 * keeps. The emitter tests set FrameTime and call Update, which ages, moves and frees particles
 * and emits new ones into a ring of 72 slots. NextSlot names the slot the next particle takes, so
 * the slot numbers read back depend on how many updates ran before. The later tests cover drawing,
 * the lifetime of texture and buffer, and the slot allocator alone.
 */
#include "render/ParticleEmitter.h"

#include "render/RenderFlags.h"
#include "tests/render/EffectsFixture.h"

using namespace platform;

namespace {

using ParticleEmitterTest = EffectsFixture;

// Counts the used flags, because NextSlot wraps at 72 and can't tell how many particles are alive.
int UsedCount(const ParticleBatch& b) {
    int n = 0;
    for (int i = 0; i < ParticleBatch::kParticles; ++i) n += b.GetParticle(i)->used ? 1 : 0;
    return n;
}

}  // namespace

TEST_F(ParticleEmitterTest, EmitsOnTheFirstUpdateThenAtMostOncePerInterval) {
    ParticleEmitter emitter;
    // Far longer than the steps add up to, so no particle expires and the used count equals the
    // number emitted.
    emitter.lifetime = 100.0f;
    // emitted belongs to the one step, accumulator is what remains after it. An emission takes
    // 0.05 off: 0.0325 + 0.02 = 0.0525 leaves 0.0025. A larger remainder is cut to 0.0125, so
    // 0.0125 + 0.1 emits once and doesn't save up a burst.
    struct Step {
        float dt;
        int emitted;
        float accumulator;
    };
    // The accumulator starts at 60: the first update emits and keeps a quarter interval.
    const Step steps[] = {{0.1f, 1, 0.0125f},  {0.05f, 1, 0.0125f}, {0.1f, 1, 0.0125f},
                          {0.02f, 0, 0.0325f}, {0.02f, 1, 0.0025f}, {0.01f, 0, 0.0125f}};
    int total = 0;
    for (const Step& s : steps) {
        FrameTime = s.dt;
        emitter.Update();
        total += s.emitted;
        EXPECT_EQ(UsedCount(emitter), total) << s.dt;
        EXPECT_NEAR(emitter.timeSinceEmission, s.accumulator, 1e-6f) << s.dt;
    }
    emitter.stopped = true;
    emitter.Update();
    EXPECT_EQ(UsedCount(emitter), total);
}

TEST_F(ParticleEmitterTest, NewParticlesTakeTheirOffsetVelocityAndColour) {
    ParticleEmitter emitter;
    emitter.point1 = {10, 20, 30};
    emitter.baseVelocity = {1, 2, 3};
    emitter.colour = 0xFF112233u;
    FrameTime = 0.1f;
    for (int i = 0; i < 20; ++i) {
        emitter.Update();
        // The slot just filled, one behind NextSlot. Adding 71 instead of subtracting 1 keeps the
        // index in range: a NextSlot of 0 gives 71.
        const int slot = (emitter.NextSlot() + 71) % 72;
        const Particle& p = *emitter.GetParticle(slot);
        const Vec3 o = p.position - emitter.point1;
        for (float c : {o.x, o.y, o.z}) EXPECT_LE(std::fabs(c), 0.5f + 1e-6f);
        const Vec3 v = emitter.Velocity(slot);
        // A particle flies away from its point at ten times its offset, plus the base velocity: an
        // offset of 0.3 in x gives 3 + 1 = 4.
        EXPECT_NEAR(v.x, o.x * 10 + 1, 1e-4f);
        EXPECT_NEAR(v.y, o.y * 10 + 2, 1e-4f);
        EXPECT_NEAR(v.z, o.z * 10 + 3, 1e-4f);
        EXPECT_EQ(p.colour, 0xFF112233u);
        EXPECT_EQ(emitter.Age(slot), 0.0f);
    }
    // An older particle has moved by its velocity for each update since.
    const int slot = emitter.NextSlot() - 2;
    const Vec3 before = emitter.GetParticle(slot)->position;
    // Stopping ends emission only; the particles already out still move on the next update.
    emitter.stopped = true;
    emitter.Update();
    const Vec3 moved = emitter.GetParticle(slot)->position - before;
    EXPECT_NEAR(moved.x, emitter.Velocity(slot).x * 0.1f, 1e-4f);
}

TEST_F(ParticleEmitterTest, TwoPointsFillTheRingAndThe73rdReplacesTheOldest) {
    ParticleEmitter emitter;
    emitter.points = 2;
    emitter.lifetime = 100.0f;
    emitter.point1 = {0, 0, 0};
    emitter.point2 = {100, 0, 0};
    FrameTime = 0.1f;
    // Two particles per update make 72 after 36 updates, which brings NextSlot back to 0.
    for (int i = 0; i < 36; ++i) emitter.Update();
    EXPECT_EQ(UsedCount(emitter), 72);
    EXPECT_EQ(emitter.NextSlot(), 0);
    // The tolerance leaves room for drift: an offset of at most 0.5 and the speed of at most 5 it
    // causes, over 3.5 seconds, come to 18.
    EXPECT_NEAR(emitter.GetParticle(1)->position.x, 100.0f, 20.0f);  // point 2
    EXPECT_GT(emitter.Age(0), 3.0f);
    emitter.Update();
    EXPECT_EQ(emitter.Age(0), 0.0f);
    EXPECT_EQ(emitter.Age(1), 0.0f);
    // Only slots 0 and 1 were replaced. Slot 2 dates from the second update and has aged 35 times
    // by 0.1.
    EXPECT_GT(emitter.Age(2), 3.0f);
    EXPECT_EQ(emitter.NextSlot(), 2);
}

TEST_F(ParticleEmitterTest, AParticleIsFreedInTheFrameItsAgePassesItsLifetime) {
    ParticleEmitter emitter;
    FrameTime = 0.5f;
    emitter.Update();
    emitter.stopped = true;
    // Half-second steps are exact in binary, so eight of them give an age of exactly 4.0. At that
    // age the particle is still used; the ninth step, to 4.5, frees it.
    for (int i = 0; i < 8; ++i) {
        emitter.Update();
        EXPECT_TRUE(emitter.GetParticle(0)->used) << i;
    }
    EXPECT_EQ(emitter.Age(0), 4.0f);
    emitter.Update();
    EXPECT_FALSE(emitter.GetParticle(0)->used);
    emitter.stopped = false;
    emitter.Update();
    emitter.KillAll();
    EXPECT_EQ(UsedCount(emitter), 0);
}

TEST_F(ParticleEmitterTest, DrawsEachParticleFacingTheCameraWithoutZWrites) {
    ParticleEmitter emitter;
    EXPECT_EQ(emitter.SetTexture("SFX/missing.bmp", 0, GfxFormat::A8R8G8B8), nullptr);
    EXPECT_TRUE(emitter.Ready());  // a failed texture draws untextured
    emitter.halfSize = 2.0f;
    emitter.points = 2;
    emitter.point2 = {0, 50, 0};
    GetScene().SetCameraDirection(Normalise(Vec3{1, -1, 2}));
    GetScene().SetCameraUp({0, 1, 0});
    FrameTime = 0.1f;
    emitter.Update();
    emitter.Update();
    // The buffer has four vertices for each of the 72 slots, however many are in use.
    EXPECT_EQ(emitter.VertexCount(), 288);

    const auto v = Vertices<EffectVertex>(emitter.Buffer(), 8);
    // x, y, u, v in strip order: top left, top right, bottom left, bottom right. The corners reach
    // halfSize from the centre.
    const float corners[4][4] = {{-2, 2, 0, 0}, {2, 2, 1, 0}, {-2, -2, 0, 1}, {2, -2, 1, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v[i].x, corners[i][0]);
        EXPECT_EQ(v[i].y, corners[i][1]);
        EXPECT_EQ(v[i].u, corners[i][2]);
        EXPECT_EQ(v[i].v, corners[i][3]);
        EXPECT_EQ(v[i].colour, 0xFFFFFF80u);
    }

    emitter.Submit();
    EXPECT_EQ(GetScene().TransparentCount(), 1u);
    Device().ClearDraws();
    emitter.Draw(nullptr);
    // Two updates with two points each leave four particles, and each one is a draw of its own.
    ASSERT_EQ(Device().Draws().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const RecordedDraw& d = Device().Draws()[i];
        EXPECT_EQ(d.call.type, platform::PrimitiveType::TriangleStrip);
        EXPECT_EQ(d.call.startVertex, 4u * i);
        EXPECT_EQ(d.call.primCount, 2u);
        EXPECT_EQ(d.state.Get(RenderState::ZWriteEnable), 0u);
        EXPECT_EQ(d.state.Get(RenderState::CullMode), Cull::None);
        EXPECT_EQ(d.state.Get(RenderState::DestBlend), Blend::One);
        EXPECT_EQ(d.state.fvf, Fvf::XyzDiffuseTex1);
        // The vertices are the same local quad, so the world matrix places and turns it; its
        // fourth row holds the translation.
        const Matrix4& w = d.state.Get(TransformType::World);
        const Vec3 p = emitter.GetParticle(i)->position;
        EXPECT_EQ(Vec3(w.m[3][0], w.m[3][1], w.m[3][2]), p);
        // The quad's own axes lie across the view direction.
        const Vec3 dir = GetScene().CameraDirection();
        EXPECT_NEAR(Dot(TransformNormal({1, 0, 0}, w), dir), 0.0f, 1e-5f);
        EXPECT_NEAR(Dot(TransformNormal({0, 1, 0}, w), dir), 0.0f, 1e-5f);
    }
    // Draw must put the world transform back, or whatever is drawn next would sit at the last
    // particle.
    Matrix4 world;
    Device().GetTransform(TransformType::World, world);
    EXPECT_EQ(world, Matrix4::Identity());
    Graphics::SetRenderFlags(0);
    EXPECT_TRUE(Graphics::ZWritesOn());
    EXPECT_TRUE(Device().Violations().empty());
}

TEST_F(ParticleEmitterTest, NotReadyOrEmptyDrawsNothing) {
    ParticleEmitter emitter;
    emitter.Draw(nullptr);
    FrameTime = 0.1f;
    emitter.Update();
    emitter.Draw(nullptr);  // not ready: no texture was ever set
    EXPECT_TRUE(Device().Draws().empty());
    // A null name loads nothing but still makes the emitter ready, so the one particle emitted
    // above is now drawn.
    emitter.SetTexture(nullptr, 0, GfxFormat::A8R8G8B8);
    emitter.Draw(nullptr);
    EXPECT_EQ(Device().Draws().size(), 1u);
}

TEST_F(ParticleEmitterTest, ReleaseGivesBackOnceAndClearForgets) {
    WriteImage("SFX/flare2.bmp", 8, 8, 0xFFFFFF);
    const std::size_t before = Live();
    {
        ParticleEmitter emitter;
        emitter.SetTexture("SFX/flare2.bmp", 1, GfxFormat::A8R8G8B8);
        FrameTime = 0.1f;
        emitter.Update();
        // One texture and one vertex buffer. Update makes the buffer when there is none, which is
        // why the count rises again after Release.
        EXPECT_EQ(Live(), before + 2);
        emitter.Release();
        EXPECT_EQ(Live(), before + 1);  // the permanent texture stays in the cache
        EXPECT_EQ(emitter.Buffer(), nullptr);
        EXPECT_EQ(UsedCount(emitter), 0);
        emitter.Update();
        EXPECT_EQ(Live(), before + 2);

        // Clear drops the pointer without releasing it, so the test keeps its own to give the
        // buffer back.
        GfxVertexBuffer* kept = emitter.Buffer();
        emitter.Clear();
        EXPECT_EQ(emitter.Buffer(), nullptr);
        EXPECT_FALSE(emitter.Ready());
        EXPECT_EQ(emitter.VertexCount(), 0);
        EXPECT_EQ(Live(), before + 2);  // forgotten, not released
        kept->Release();
    }
    EXPECT_EQ(Live(), before + 1);
    Textures().ReleaseAll();
    EXPECT_EQ(Live(), before);
    EXPECT_TRUE(Device().Violations().empty());
}

TEST_F(ParticleEmitterTest, ABufferThatCannotBeMadeEndsTheProgramWithMinusNine) {
    ParticleEmitter emitter;
    // Zero lets no creation succeed, so the first buffer Update asks for fails.
    Device().faults.failBufferCreationAfter = 0;
    FrameTime = 0.1f;
    emitter.Update();
    EXPECT_EQ(exitCode, -9);
    EXPECT_EQ(emitter.Buffer(), nullptr);
}

TEST_F(ParticleEmitterTest, BatchSlotsAllocateFirstFreeAndRefuseWhenFull) {
    ParticleBatch batch;
    for (int i = 0; i < 72; ++i) EXPECT_EQ(batch.AllocParticle(), i);
    EXPECT_EQ(batch.AllocParticle(), -1);
    // Slot 30 becomes the only free one; the two indices outside 0 to 71 are ignored.
    batch.FreeParticle(30);
    batch.FreeParticle(-1);
    batch.FreeParticle(72);
    EXPECT_EQ(batch.GetParticle(72), nullptr);
    EXPECT_EQ(batch.GetParticle(-1), nullptr);
    EXPECT_EQ(batch.AllocParticle(), 30);
}
