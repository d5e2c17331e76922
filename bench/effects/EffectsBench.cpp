// A frame of a busy match's effects (40 full particle emitters, 80 engine flames, 40 shield
// flashes, 20 explosions, 200 laser bolts, 32 missile trails, eight spawn-lightning cages of
// 16 segments, two pylon bolts, stars, dust and the lens flare) against the
// same frame with the effects not submitted, at 640 x 480, median of 5 rounds; printed
// as a "ratio" line. Then the CPU time per frame of updating the 40 emitters with their
// pools of 72 full, and that as a share of the busy frame. Particles and sprites are one
// draw call each, which is what limits the first figure.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/FrameTime.h"
#include "platform/gfx/GlWindow.h"
#include "platform/rand/Random.h"
#include "render/BeamQuad.h"
#include "render/ExhaustFlame.h"
#include "render/ExplosionManager.h"
#include "render/Graphics.h"
#include "render/LightningBolt.h"
#include "render/ParticleEmitter.h"
#include "render/Scene.h"
#include "render/ShieldHitEffect.h"
#include "render/SpaceEffects.h"
#include "render/Trail.h"

using namespace platform;

namespace {

// Builds a fixed crowd of effects in front of a still camera and times whole frames with and
// without them. Match owns the effects: Build creates them once, and Frame updates them, hands
// them to the global scene as raw pointers and draws. main alternates the two kinds of frame over
// five rounds, times the emitter updates alone in the same round, and prints medians. The window,
// the graphics device, the random seed and FrameTime have to be set up before Build runs.
constexpr int kShips = 40;
constexpr int kBolts = 200;
constexpr int kTrails = 32;
constexpr int kExplosions = 20;
constexpr int kCages = 8;
constexpr int kCageSegments = 16;

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Takes a copy because it sorts. The list must not be empty; with 5 values the result is index 2,
// the true middle.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Match {
    std::vector<std::unique_ptr<ParticleEmitter>> emitters;
    std::vector<std::unique_ptr<BeamQuad>> bolts;
    std::vector<std::unique_ptr<Trail>> trails;
    std::vector<std::unique_ptr<ExhaustFlame>> flames;
    std::vector<std::unique_ptr<ShieldHitEffect>> shields;
    std::vector<std::unique_ptr<BeamQuad>> cages;
    LightningBolt pylons[2];
    ExplosionManager explosions;
    SpaceEffects backdrop;

    void Build() {
        for (int i = 0; i < kShips; ++i) {
            auto e = std::make_unique<ParticleEmitter>();
            e->SetTexture("particle.bmp", 0, GfxFormat::A8R8G8B8);
            // A grid of 8 columns and 5 rows: x runs from -42 to 42 and y from -20 to 20, at a
            // depth of 60 in front of the camera.
            e->point1 = {static_cast<float>(i % 8) * 12 - 42, static_cast<float>(i / 8) * 10 - 20,
                         60};
            e->lifetime = 100.0f;
            e->interval = 0.0f;  // a new particle every update: the pool stays full
            // At one particle per update, 80 updates are more than the 72 the pool holds, so the
            // emitters are already full in the first timed frame.
            for (int k = 0; k < 80; ++k) e->Update();
            emitters.push_back(std::move(e));
        }
        for (int i = 0; i < kShips; ++i) {
            // The same grid as the emitters, so that each ship has its particles, two flames and a
            // shield in one place.
            const Vec3 ship{static_cast<float>(i % 8) * 12 - 42,
                            static_cast<float>(i / 8) * 10 - 20, 60};
            for (int e = 0; e < 2; ++e) {
                auto f = std::make_unique<ExhaustFlame>();
                const Vec3 base{e == 0 ? 1.5f : -1.5f, 0, -4};
                f->Init(&base, 3.5f, 0.5f);
                f->worldPosition = ship;
                flames.push_back(std::move(f));
            }
            auto s = std::make_unique<ShieldHitEffect>();
            s->Init(8.5f);
            s->centre = ship;
            shields.push_back(std::move(s));
        }
        // The quotient picks the cage and the remainder the segment: i = 37 is segment 5 of cage
        // 2, centred at x = -15.
        for (int i = 0; i < kCages * kCageSegments; ++i) {
            auto b = std::make_unique<BeamQuad>();
            b->SetTexture("laser2.bmp", true);
            // Sixteen steps of 0.4 make 6.4 radians, a little over a full turn of 6.28, so the
            // ring closes with a slight overlap.
            const float a = static_cast<float>(i % kCageSegments) * 0.4f;
            const Vec3 centre{static_cast<float>(i / kCageSegments) * 10 - 35, 15, 50};
            b->start = centre + Vec3{8 * std::cos(a), 8 * std::sin(a), 0};
            // Ends at the angle where the next segment starts, which joins the segments into a
            // ring of radius 8.
            b->end = centre + Vec3{8 * std::cos(a + 0.4f), 8 * std::sin(a + 0.4f), 0};
            b->width = 2.0f;
            cages.push_back(std::move(b));
        }
        for (int i = 0; i < kBolts; ++i) {
            auto b = std::make_unique<BeamQuad>();
            b->SetTexture("laser2.bmp", true);
            // Ten rows of 20 bolts, 4 apart, each pointing 8 units straight away from the camera.
            b->start = {static_cast<float>(i % 20) * 4 - 40, static_cast<float>(i / 20) * 4 - 20,
                        40};
            b->end = b->start + Vec3{0, 0, 8};
            b->width = 0.5f;
            bolts.push_back(std::move(b));
        }
        for (int i = 0; i < kTrails; ++i) {
            auto t = std::make_unique<Trail>();
            t->Start({static_cast<float>(i) * 2 - 32, -10, 50}, 0.01f, "particle.bmp");
            trails.push_back(std::move(t));
        }
        const Vec3 centre{0, 0, 80};
        for (LightningBolt& p : pylons) {
            p.Init(&centre);
            // Far longer than the frame times a run adds up, so both bolts last to the end.
            p.duration = 1.0e9f;
        }
        pylons[0].SetEndpoints({-60, 20, 80}, {60, 20, 80});
        pylons[1].SetEndpoints({-60, -20, 80}, {60, -20, 80});
        backdrop.CreateStarfield();
    }

    // Kept apart from Frame so that main can time the updates without any drawing.
    void UpdateEmitters() {
        for (auto& e : emitters) e->Update();
    }

    void Frame(bool effects, int n) {
        Scene& scene = GetScene();
        // The objects are added again in each busy frame; without this they would pile up from
        // frame to frame.
        scene.ClearLists();
        if (effects) {
            UpdateEmitters();
            for (auto& e : emitters) e->Submit();
            for (auto& b : bolts) scene.AddObject(b.get(), true);
            for (auto& f : flames) {
                f->Rebuild();
                scene.AddObject(f.get(), true);
            }
            for (auto& s : shields) {
                // Hits a shield again as soon as its flash has nearly faded, so that the number of
                // visible flashes does not fall during the run.
                if (s->life <= 0.1f) s->Hit({0, 0, 1});
                s->Update(false);
                scene.AddObject(s.get(), true);
            }
            for (auto& b : cages) scene.AddObject(b.get(), true);
            // Moves the trail heads up from y = -10 by 0.2 a frame, to -0.2 at n = 49, then back
            // to the start.
            for (int i = 0; i < kTrails; ++i)
                trails[static_cast<std::size_t>(i)]->Update(
                    {static_cast<float>(i) * 2 - 32, -10.0f + static_cast<float>(n % 50) * 0.2f,
                     50});
            for (LightningBolt& p : pylons) {
                p.Update(FrameTime);
                scene.AddObject(&p, true);
            }
            // Replaces explosions that have ended, so the update starts from at least 20 in each
            // busy frame.
            while (explosions.Count() < kExplosions)
                explosions.Spawn({static_cast<float>(Random() % 80) - 40, 0, 70}, 6.0f, 2.0f, {});
            explosions.UpdateAll();
            scene.SetEffects(&backdrop);
            scene.SetSunOffset({0, 300000, 300000});
        } else {
            // The scene keeps its backdrop between frames, so the one set by the last busy frame
            // has to be taken out here.
            scene.SetEffects(nullptr);
        }
        // Both kinds of frame go through the same four calls, which leaves the submitted effects
        // as the difference between them.
        Graphics::BeginFrame();
        scene.Draw();
        Graphics::BeginText();
        Graphics::EndFrame();
    }
};

double TimeFrames(Match& m, bool effects, int frames) {
    const double start = Now();
    for (int i = 0; i < frames; ++i) m.Frame(effects, i);
    // Mean seconds per frame; frames must be at least 1, which main sees to.
    return (Now() - start) / frames;
}

}  // namespace

int main(int argc, char** argv) {
    // Frames per measurement. atoi gives 0 for text that is no number, and max turns that into 1.
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    GlWindow window;
    // InitD3D needs the window's handle, so it runs only once Create has succeeded.
    if (!window.Create("bench_effects", 640, 480) ||
        Graphics::InitD3D(window.NativeHandle(), 640, 480, 32, true) != kGfxOk) {
        std::fprintf(stderr, "bench_effects: no display\n");
        return 1;
    }
    SeedRandom(1);
    // A fixed step, so the effects advance equally per frame however fast the machine draws.
    FrameTime = 1.0f / 60.0f;
    GetScene().SetCameraPosition({0, 0, 0});
    GetScene().SetCameraDirection({0, 0, 1});
    {
        // Lives in a block of its own so that the effects are destroyed before Graphics::Cleanup.
        Match m;
        m.Build();
        std::vector<double> busy, empty, update;
        // Busy and empty frames take turns, so a slow spell of the machine tends to touch both,
        // and the medians drop a single bad round.
        for (int round = 0; round < 5; ++round) {
            busy.push_back(TimeFrames(m, true, frames));
            empty.push_back(TimeFrames(m, false, frames));
            const double start = Now();
            for (int i = 0; i < frames; ++i) m.UpdateEmitters();
            update.push_back((Now() - start) / frames);
        }
        // The update is also part of the busy frame, hence the share: 0.2 ms of a 4 ms frame
        // prints as 5.0%.
        const double b = Median(busy), e = Median(empty), u = Median(update);
        std::printf(
            "effects frame: busy %.3f ms, without effects %.3f ms, ratio %.2f (goal <= 2.5)\n",
            b * 1e3, e * 1e3, b / e);
        std::printf(
            "emitter update: %.3f ms per frame for %d emitters of 72, %.1f%% of the busy "
            "frame (goal < 1 ms)\n",
            u * 1e3, kShips, 100.0 * u / b);
        // The scene is not part of m, so its pointers into m have to go before the brace below
        // destroys it.
        GetScene().SetEffects(nullptr);
        GetScene().ClearLists();
    }
    Graphics::Cleanup();
    return 0;
}
