/*
 * Runs the shared pool of mines from launch to blast. A launch or a host's record binds the model
 * and sets life above 0, which alone marks a slot as taken; UpdateMines then homes, moves and
 * draws the mine until Explode or Kill sets life to -1. The model and the flares are set up on
 * first use and again after ReleaseMines. Clients show blasts, but only a host or a local game
 * deals their damage.
 */
#include "ships/Mine.h"

#include "core/FrameTime.h"
#include "game/Game.h"
#include "models/GeometryTests.h"
#include "render/Scene.h"
#include "ships/PrivateModel.h"
#include "ships/ShipModelRadius.h"
#include "sound/SoundId.h"

using platform::Vec3;

namespace {

Mine g_mines[Mine::kPoolSize];
// The one model every mine shows, loaded on the first launch of any mine; a missing file
// leaves it empty.
PrivateModel g_model("MS_Models\\mine2.ms3d", "Mine", nullptr);
// The flares have their settings (again after a shutdown gave their textures back).
bool g_flaresReady = false;

// A client's copy that ran out of time waits with this much life for the host's explosion
// record.
constexpr float kHeldLife = 0.0001f;
// Extra reach of a blast to a remote player's ship.
constexpr float kRemoteShipReach = 2.0f;

// With no Game both tests are false, so a mine then behaves as in a local game.
bool IsClient(const Game* game) {
    return game && game->mode == GameModeClient;
}

bool IsHost(const Game* game) {
    return game && game->mode == GameModeHost;
}

void PlayAt(int sound, const Vec3& at) {
    if (Game* game = GetGame()) game->PlaySoundEffect(sound, &at);
}

// Sets up the flares once for the whole pool; ReleaseMines clears the flag, so the next bind does
// it again.
void LoadMineModel() {
    g_model.Load();
    if (!g_flaresReady) {
        g_flaresReady = true;
        for (int i = 0; i < Mine::kPoolSize; ++i) {
            g_mines[i].slot = i;
            g_mines[i].InitFlare();
        }
    }
}

}  // namespace

void Mine::InitFlare() {
    flare.SetTexture("SFX\\starflare.bmp", 0, platform::GfxFormat::Unknown);
    flare.baseVelocity = Vec3();
    flare.perEmission = 1;
    flare.interval = 0.1f;
    flare.velocityFactor = 15.0f;
    flare.spread = 1.0f;
    flare.lifetime = 0.75f;
    flare.halfSize = 2.0f;
    flare.point1 = position;
}

void Mine::BindModel() {
    LoadMineModel();
    if (modelBound) return;
    modelBound = true;
    g_model.BindAlways(model);
}

void Mine::Start(int newOwner, int newTeam, const Vec3& at, const Vec3& v, int blastDamage,
                 float blastRadius) {
    owner = newOwner;
    team = newTeam;
    position = at;
    velocity = v;
    model.collidable = true;
    // This takes the slot: a launch that returns before reaching Start leaves a free mine free.
    life = kLife;
    damage = blastDamage;
    radius = blastRadius;
    spin = 0.0f;
    netTimer = 0.0f;
    flare.point1 = position;
    flare.timeSinceEmission = 60.0f;  // every mine's flare starts alike: it emits at once
    flare.stopped = false;
    model.SetPosition(position.x, position.y, position.z);
    PlayAt(SoundMineDrop, position);
}

void Mine::Launch(int ship) {
    BindModel();
    owner = ship;
    Game* game = GetGame();
    if (!Game::IsShipIndex(ship) || !game) return;
    const Ship& s = game->ships[ship];
    // A special's mine carries no target.
    netTag = -1;
    // A ship flying forward at 50 drops a mine that still moves forward at 47, so the gap opens by
    // 3 units per second.
    Start(ship, s.team, s.position - s.forward * 6.0f, s.velocity - s.forward * 3.0f,
          kSpecialDamage, kSpecialRadius);
    if (IsHost(game)) game->SendMineLaunched(slot);
}

void Mine::LaunchAt(int newOwner, int newTeam, const Vec3& at, const Vec3& v, int tag,
                    bool announce) {
    BindModel();
    owner = newOwner;
    if (newOwner < 0) return;
    netTag = tag;
    Start(newOwner, newTeam, at, v, kMirvDamage, kMirvRadius);
    Game* game = GetGame();
    if (announce && IsHost(game)) game->SendMineLaunched(slot);
}

void Mine::ApplyNetUpdate(const Vec3& at, const Vec3& v, int tag, bool explode) {
    if (!IsLive()) {
        // An explosion of a mine that is already gone here shows nothing twice.
        if (explode) return;
        BindModel();
        // Only life, flare and collision are restored here; team, owner, damage and radius stay as
        // the slot's last launch set them.
        life = kLife;
        flare.stopped = false;
        model.collidable = true;
    }
    position = at;
    velocity = v;
    netTag = tag;
    model.SetRotation(spin, 0.0f, 0.0f);
    model.SetPosition(position.x, position.y, position.z);
    flare.point1 = position;
    // Position is already the host's, so the blast shows where the host had the mine.
    if (explode) {
        Explode();
        return;
    }
    GetScene().AddObject(&model, false);
}

void Mine::Update() {
    if (!IsLive()) return;
    Game* game = GetGame();
    const bool client = IsClient(game);
    const float dt = FrameTime;

    life -= dt;
    netTimer += dt;
    if (life <= 0.0f) {
        if (!client) {
            Explode();
            return;
        }
        // A client's copy lives on until the host's explosion record arrives.
        life = kHeldLife;
    }

    // 0.66 of the blast radius: 39.6 units for a special's mine, 26.4 for a MIRV's.
    const float fuse = FuseDistance();
    bool fused = false;
    if (game) {
        const int target = game->FindNearestShipInRange(position, team, owner, kHomingRange);
        if (target >= 0) {
            const Vec3 d = game->ships[target].position - position;
            if (fuse * fuse > platform::LengthSq(d)) fused = true;
            velocity += platform::Normalise(d) * (dt * kHomingPull);
        }
    }
    // A mine pulled past 100 drops to 80 at once, and homing can build its speed up again from
    // there.
    if (platform::LengthSq(velocity) > kSpeedLimit * kSpeedLimit)
        velocity = platform::Normalise(velocity) * kSettleSpeed;

    const Vec3 previous = position;
    position += velocity * dt;
    flare.point1 = position;
    flare.Update();
    flare.Submit();

    if (fused && !client) {
        Explode();
        return;
    }
    if (!client && game) {
        // The owner's model is left out of the ray, since a special's mine starts only 6 units
        // behind it.
        const int skip = Game::IsShipIndex(owner) ? game->ships[owner].modelInstance : -1;
        if (game->RaycastModels(position, previous, skip, -1) >= 0) {
            Explode();
            return;
        }
    }

    spin += dt * kSpinRate;
    if (spin > 360.0f) spin -= 360.0f;
    model.SetRotation(spin, 0.0f, 0.0f);
    model.SetPosition(position.x, position.y, position.z);
    GetScene().AddObject(&model, false);

    if (IsHost(game) && netTimer >= kNetInterval) {
        netTimer = 0.0f;
        game->SendMineUpdate(slot, false);
    }
}

void Mine::Explode() {
    Game* game = GetGame();
    if (game) {
        game->explosions.Spawn(position, radius, 1.0f, velocity);
        game->PlaySoundEffect(SoundExplode3, &position);
        if (IsHost(game)) game->SendMineUpdate(slot, true);
        // A client's ships take the blast through the host's damage effects.
        if (!IsClient(game)) {
            // Each living ship in reach takes the full damage, the owner's included, with no
            // fall-off by distance. With radius 60 and a ship radius of 5, a remote ship is hit up
            // to 67 units away.
            for (Ship& ship : game->ships) {
                if (!ship.alive) continue;
                float reach = ShipModelRadius(ship) + radius;
                if (ship.remote) reach += kRemoteShipReach;
                if (platform::LengthSq(position - ship.position) > reach * reach) continue;
                ship.Hit(ship.position, damage, nullptr, owner);
                // The host's own ship has just been hurt directly; for the other ships the damage
                // is also sent out.
                if (IsHost(game) && ship.index != game->localShip)
                    game->SendDamageEffect(ship.index, 0, damage, owner);
            }
        }
    }
    Kill();
}

void Mine::Kill() {
    life = -1.0f;
    // Stopping halts new particles and KillAll removes those in flight, which Update would no
    // longer move once the mine is not live.
    flare.stopped = true;
    flare.KillAll();
}

// The slot stays free until a launch sets life, so a second call before that returns the same
// mine.
Mine* AllocMine() {
    for (int i = 0; i < Mine::kPoolSize; ++i) {
        if (g_mines[i].IsLive()) continue;
        g_mines[i].slot = i;
        return &g_mines[i];
    }
    return nullptr;
}

Mine* GetMine(int index) {
    return index >= 0 && index < Mine::kPoolSize ? &g_mines[index] : nullptr;
}

void UpdateMines() {
    for (Mine& mine : g_mines)
        if (mine.IsLive()) mine.Update();
}

void KillAllMines() {
    for (Mine& mine : g_mines)
        if (mine.IsLive()) mine.Kill();
}

// Slot order is not distance order, so one segment can set off several mines. On a segment of 10
// units with mines entered at 6, 3 and 8, in slot order, the first two explode and the third lies
// beyond the shortened end.
bool MinesHitBySegment(const Vec3& start, const Vec3& end) {
    Vec3 to = end;
    bool any = false;
    for (Mine& mine : g_mines) {
        if (!mine.IsLive()) continue;
        Vec3 entry = to;
        if (!SegmentHitsSphere(start, entry, mine.position, mine.model.BoundingRadius())) continue;
        to = entry;
        any = true;
        mine.Explode();
    }
    return any;
}

int CountLiveMines() {
    int n = 0;
    for (const Mine& mine : g_mines)
        if (mine.IsLive()) ++n;
    return n;
}

void ReleaseMines() {
    for (Mine& mine : g_mines) {
        mine.Kill();
        mine.model.Release();
        mine.modelBound = false;
        mine.flare.Release();
    }
    g_flaresReady = false;
}
