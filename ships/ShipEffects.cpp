// The visual effects a ship carries: emitters, shield flash, muzzle sparks and flares,
// engine glows and flames, and the local ship's engine loop.
#include "core/FrameTime.h"
#include "game/Game.h"
#include "platform/gfx/GfxTypes.h"
#include "render/AnimSequence.h"
#include "render/Scene.h"
#include "ships/GameConstants.h"
#include "ships/Ship.h"
#include "ships/ShipData.h"
#include "ships/SpawnLightning.h"
#include "sound/ZorlSound.h"

using platform::Vec3;

namespace {

// Texture shared by the three emitters that ResetEffects sets up: exhaust, push puff and status
// glow.
constexpr const char* kParticleTexture = "particle.bmp";
constexpr float kBubbleRadius = 8.5f;
constexpr float kFlameLength = 10.0f;
constexpr float kFlameRadius = 4.5f;
constexpr int kEngineGlowEntry = 4;  // flare entries 4 and 5
constexpr std::uint32_t kMuzzleFlareColour = 0x20301010u;
constexpr float kFlareScale = 1.3333f;
constexpr int kEngineSound = 16;

// ResetEffects fills this by position, so the field order must match its braced lists. The scale
// value ends up as the emitter's halfSize.
struct EmitterSettings {
    float interval;
    float velocityFactor;
    float spread;
    float lifetime;
    float scale;
    std::uint32_t colour;
};

// The defaults are restored first and the settings from s written over them; in the other order
// SetDefaults could undo them.
void SetUpEmitter(ParticleEmitter& emitter, const EmitterSettings& s) {
    emitter.SetDefaults();
    emitter.KillAll();
    emitter.SetTexture(kParticleTexture, 0, platform::GfxFormat::Unknown);
    emitter.perEmission = 1;
    emitter.interval = s.interval;
    emitter.velocityFactor = s.velocityFactor;
    emitter.spread = s.spread;
    emitter.lifetime = s.lifetime;
    emitter.halfSize = s.scale;
    emitter.colour = s.colour;
}

// The glow's look while a status effect acts; the emitter runs and is updated.
void RunGlow(ParticleEmitter& glow, float velocityFactor, float spread, float lifetime, float scale,
             std::uint32_t colour) {
    // The emission interval stays as ResetEffects set it. The new look is written before Update so
    // that this frame's step already uses it.
    glow.stopped = false;
    glow.velocityFactor = velocityFactor;
    glow.spread = spread;
    glow.lifetime = lifetime;
    glow.halfSize = scale;
    glow.colour = colour;
    glow.Update();
}

// Shows sprite i at a place with a size, cell and colour: rewritten only when its look
// changed (its place is its own world matrix at drawing).
void ShowSprite(BillboardSet& set, int i, const Vec3& at, float half, float u0, float v0, float du,
                float dv, std::uint32_t colour) {
    BillboardSet::Sprite& s = set.Entry(i);
    // An inactive sprite counts as changed even if its look is the same, so one shown again after
    // HideSprite is marked for rewriting.
    const bool same = s.active && s.halfWidth == half && s.halfHeight == half && s.u0 == u0 &&
                      s.v0 == v0 && s.du == du && s.dv == dv && s.colour == colour;
    s.active = true;
    s.position = at;
    if (same) return;
    s.halfWidth = s.halfHeight = half;
    s.u0 = u0;
    s.v0 = v0;
    s.du = du;
    s.dv = dv;
    s.colour = colour;
    set.MarkChanged(i);
}

void HideSprite(BillboardSet& set, int i) {
    set.Entry(i).active = false;
}

// Opaque colour with red in the high byte. The channels are not masked, so each must be 0..255 or
// it spills into its neighbour; Rgb(50, 50, 25) gives 0xFF323219.
std::uint32_t Rgb(int r, int g, int b) {
    return 0xFF000000u | static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 |
           static_cast<std::uint32_t>(b);
}

}  // namespace

// Needs shipClass and engineCount to be set already, since they decide which flames are
// initialised. The exhaust takes its colour from a fresh emitter, so it keeps the default one.
void Ship::ResetEffects() {
    SetUpEmitter(exhaust, {0.02f, 8.0f, 0.2f, 0.5f, 2.5f, ParticleEmitter().colour});
    SetUpEmitter(pushPuff, {0.1f, 0.5f, 5.0f, 1.0f, 2.0f, 0xff1010fau});
    SetUpEmitter(statusGlow, {0.1f, 0.5f, 5.0f, 1.0f, 2.0f, 0xff1010fau});
    // Puffs and glow wait for a force or a status effect to start them.
    pushPuff.stopped = true;
    statusGlow.stopped = true;
    shieldBubble.Init(kBubbleRadius);
    sparkSprites.ReleaseDeviceObjects();
    sparkSprites.SetTexture("SFX\\sparklen.bmp", 0, platform::GfxFormat::Unknown);
    flareSprites.SetTexture("SFX\\flare2.bmp", 0, platform::GfxFormat::Unknown);
    engineGlow = 0.0f;
    // UpdateEffects shows a flash while its time is below the spark pattern's length, so this
    // large value keeps the ports dark until one fires.
    for (float& t : gunFlashTimes) t = 1000.0f;
    if (IsShipClass(shipClass)) {
        const ShipDataRecord& data = ShipData[shipClass];
        if (engineCount >= 1) engineFlames[0].Init(&data.Engine1Pos, kFlameLength, kFlameRadius);
        if (engineCount >= 2) engineFlames[1].Init(&data.Engine2Pos, kFlameLength, kFlameRadius);
    }
    exploding = false;
    awaitingRespawn = false;
}

// One emitter shows three status effects, so only the first active one is seen, in the order
// leech, warp web, EMP. The ion effect has no glow here.
void Ship::UpdatePuffAndGlow() {
    if (pushed)
        pushPuff.Update();
    else
        pushPuff.stopped = true;
    // Moved before RunGlow, which updates the emitter, so the glow follows the ship.
    statusGlow.point1 = position;

    if (systems.leech.on)
        RunGlow(statusGlow, 0.5f, 2.0f, 1.0f, 3.0f, 0xff4040fau);
    else if (systems.warpWeb.on)
        RunGlow(statusGlow, 1.0f, 5.0f, 1.0f, 4.0f, 0xff40fa40u);
    else if (systems.emp.on)
        RunGlow(statusGlow, 2.0f, 20.0f, 1.0f, 2.0f, 0xfffafa80u);
    else
        statusGlow.stopped = true;
}

// Stops emission but leaves live particles alone; KillEffectParticles removes those.
void Ship::StopEffects() {
    exhaustRunning = false;
    exhaust.stopped = true;
    pushPuff.stopped = true;
    statusGlow.stopped = true;
    // UpdateEffects draws the bubble only while life is above 0, so this hides it at once.
    shieldBubble.life = -1.0f;
    if (engineSound.IsCreated()) {
        engineSound.Stop();
        engineSound.Release();
    }
}

void Ship::KillEffectParticles() {
    exhaust.KillAll();
    pushPuff.KillAll();
    statusGlow.KillAll();
}

void Ship::ReleaseEffects() {
    exhaust.Release();
    pushPuff.Release();
    statusGlow.Release();
    shieldBubble.ReleaseDeviceObjects();
    sparkSprites.ReleaseDeviceObjects();
    flareSprites.ReleaseDeviceObjects();
    for (ExhaustFlame& flame : engineFlames) flame.ReleaseDeviceObjects();
    // The sound exists only if UpdateEffects created it for the local ship, hence the test.
    if (engineSound.IsCreated()) {
        engineSound.Stop();
        engineSound.Release();
    }
}

void Ship::StartSpawnLightning(bool appearing) {
    SpawnLightning::StartFree(index, appearing);
}

// The shields are read as they stand at the call: while any remain the bubble flashes, otherwise
// the hull shows an explosion. Calling this before or after the damage is applied can therefore
// change the effect.
void Ship::ShowHitEffect(const Vec3& at, const Vec3* direction, int attacker) {
    if (systems.shields > 0) {
        // Without a direction, the line from the hit point to the ship's centre stands in for it.
        shieldBubble.Hit(direction ? *direction : position - at);
        return;
    }
    // An attacker value of -100 or below suppresses the hull explosion, but not the shield flash
    // above.
    constexpr int kSilentAttacker = -100;
    Game* game = GetGame();
    if (attacker > kSilentAttacker && game) {
        // The explosion moves along with the ship, plus a tenth of the hit's direction when one is
        // given.
        const Vec3 drift = velocity + (direction ? *direction * 0.1f : Vec3());
        game->SpawnHitExplosion(at, drift);
    }
}

void Ship::UpdateEffects() {
    const float dt = FrameTime;
    Scene& scene = GetScene();

    if (!pushPuff.stopped) scene.AddObject(&pushPuff, true);
    if (shieldBubble.life > 0.0f) scene.AddObject(&shieldBubble, true);
    if (!statusGlow.stopped) scene.AddObject(&statusGlow, true);

    for (ExhaustFlame& flame : engineFlames) {
        flame.orientation = world;
        flame.worldPosition = position;
    }

    const bool hasClass = IsShipClass(shipClass);
    // An invalid class counts as having no engines, so the class table is not read with a bad
    // index and no flame is drawn.
    const int engines = hasClass ? engineCount : 0;
    float k = 0.0f;
    if (engines >= 1) {
        const ShipDataRecord& data = ShipData[shipClass];
        // TransformNormal only rotates, so the ship's position is added separately. The second
        // engine's place is computed even for one engine but used only with two.
        const Vec3 engine1 = platform::TransformNormal(data.Engine1Pos, world) + position;
        const Vec3 engine2 = platform::TransformNormal(data.Engine2Pos, world) + position;
        const Vec3 behind = platform::TransformNormal(Vec3(0.0f, 0.0f, -0.5f), world);
        // Particles start half a unit behind the engine, moved ahead by one frame of the ship's
        // motion.
        exhaust.point1 = engine1 + behind + velocity * dt;
        exhaust.points = 1;
        if (engines >= 2) {
            exhaust.point2 = engine2 + behind + velocity * dt;
            exhaust.points = 2;
        }

        // The glow rises by 4 per second while exhaustTimer is at least 0.9, so it fills in a
        // quarter second. It fades by 1 per second below that, and by 3 once the exhaust is
        // stopped.
        if (exhaust.stopped)
            engineGlow -= 3.0f * dt;
        else if (exhaustTimer >= 0.9f)
            engineGlow += 4.0f * dt;
        else
            engineGlow -= dt;
        if (engineGlow <= 0.0f) {
            engineGlow = 0.0f;
            HideSprite(flareSprites, kEngineGlowEntry);
            HideSprite(flareSprites, kEngineGlowEntry + 1);
        } else {
            if (engineGlow > 1.0f) engineGlow = 1.0f;
            // The flame reaches full size at a glow of 0.4. A glow of 0.2 gives k = 0.5, so engine
            // one's shape values are 1.75 and 0.375. Below a glow of 0.04, k drops to 0 and the
            // flame is not drawn, though the flare still is.
            k = 2.5f * engineGlow;
            if (k > 1.0f) k = 1.0f;
            if (k < 0.1f) k = 0.0f;
            // The glow is at most 1 here, so these stay within 0..100 and 0..50 and fit the bytes
            // Rgb needs.
            const int rg = static_cast<int>(100.0f * engineGlow);
            const int b = static_cast<int>(50.0f * engineGlow);
            engineFlames[0].SetShape(&data.Engine1Pos, 3.5f * k, 0.25f * k + 0.25f);
            ShowSprite(flareSprites, kEngineGlowEntry, engine1, 3.0f, 0, 0, 1, 1, Rgb(rg, rg, b));
            if (engines >= 2) {
                engineFlames[1].SetShape(&data.Engine2Pos, 2.0f * k, 0.25f * k + 0.35f);
                ShowSprite(flareSprites, kEngineGlowEntry + 1, engine2, 3.0f, 0, 0, 1, 1,
                           Rgb(rg, rg, b));
            } else {
                HideSprite(flareSprites, kEngineGlowEntry + 1);
            }
        }
    }

    AnimSequence* sparks = SparkPatterns();
    // Without spark patterns the length is 0, so the test below fails and the port sprites are
    // hidden.
    const float flashLength = sparks ? sparks->TotalLength() : 0.0f;
    Laser& laser = systems.laser;
    for (int i = 0; i < Laser::kMaxPorts; ++i) {
        // The flag is a one-time signal: it is cleared here and restarts the port's flash clock.
        if (laser.portFlash[i]) {
            laser.portFlash[i] = false;
            gunFlashTimes[i] = 0.0f;
        }
        const float t = gunFlashTimes[i];
        const AnimKeyframe* frame = sparks ? sparks->FrameAt(t) : nullptr;
        if (t < flashLength && frame != nullptr) {
            // Port i uses entry i in both sprite sets. The engine glows hold flare entries 4 and
            // 5, so the port count must not exceed 4.
            const Vec3 port = platform::TransformNormal(laser.ports[i], world) + position;
            // The flare is a third larger than the spark: a frame size of 2 gives half sizes of
            // 1.5 and about 2.
            const float half = 0.75f * frame->SizeAt(t);
            const float u0 = frame->cell[0][0];
            const float v0 = frame->cell[0][1];
            // The texture cell's width and height are corner 3 minus corner 0.
            ShowSprite(sparkSprites, i, port, half, u0, v0, frame->cell[3][0] - u0,
                       frame->cell[3][1] - v0, frame->ColourAt(t));
            ShowSprite(flareSprites, i, port, half * kFlareScale, 0, 0, 1, 1, kMuzzleFlareColour);
        } else {
            HideSprite(sparkSprites, i);
            HideSprite(flareSprites, i);
        }
        // Advanced after drawing, so a new flash is first shown at time 0.
        gunFlashTimes[i] += dt;
    }

    // Built only after the loops above have shown or hidden every entry for this frame.
    sparkSprites.BuildVertexBuffer();
    flareSprites.BuildVertexBuffer();
    scene.AddObject(&sparkSprites, true);
    scene.AddObject(&flareSprites, true);
    // Flames are rebuilt even when k is 0, but enter the scene only when they have a visible
    // length.
    for (int e = 0; e < engines && e < 2; ++e) {
        engineFlames[e].Rebuild();
        if (k > 0.0f) scene.AddObject(&engineFlames[e], true);
    }

    const Game* game = GetGame();
    // Only the local ship has an engine loop. Its source is created on first use and moved with
    // the ship each frame.
    if (game && game->localShip == index) {
        if (enginesOn) {
            if (!engineSound.IsCreated()) ZorlSound::PlayOnSource(engineSound, kEngineSound, true);
            engineSound.position = position;
            engineSound.ApplyPosition();
            engineSound.Play();
        } else {
            // Pausing instead of releasing keeps the source for the next Play.
            engineSound.Pause();
        }
    }
}
