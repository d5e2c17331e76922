/*
 * Turns trigger pulls and received shots into flying bolts. Fire checks the interval, then the
 * energy, works out the port positions and calls MakeBolt for each bolt; FireFromNet calls it with
 * a start and velocity it was given. MakeBolt takes a shot from the pool and links it at the head
 * of the Game's list. The gun holds no energy itself: Fire is told what is available and answers
 * the cost, which the caller must subtract.
 */
#include "ships/Laser.h"

#include "core/Timer.h"
#include "game/Game.h"
#include "ships/LaserShot.h"
#include "ships/ShipData.h"
#include "sound/SoundId.h"

using platform::Vec3;

namespace {

constexpr const char* kBoltTexture = "laser2.bmp";
constexpr float kClassInterval = 0.2f;

}  // namespace

float Laser::GetShotCost() const {
    return alternate ? shotCost : static_cast<float>(portCount) * shotCost;
}

bool Laser::IsReady(bool restart) {
    const float now = Timer(TimerCommand::AppTime);
    // With interval 0.2 and lastFire 10.0 a pull at 10.1 is refused and one at 10.3 passes.
    // Without the first test, a clock set back to 3.0 would block the gun until it had passed 10.2
    // again.
    if (now > lastFire && now - lastFire < interval) return false;
    if (restart) lastFire = now;
    return true;
}

void Laser::GetPortWorldPos(Vec3& out, int port, const Vec3& shipPosition,
                            const platform::Matrix4& shipRotation) const {
    if (port < 0 || port >= kMaxPorts) {
        out = shipPosition;
        return;
    }
    // TransformNormal ignores any translation in the matrix, so the ship's position is added
    // exactly once.
    out = platform::TransformNormal(ports[port], shipRotation) + shipPosition;
}

int LaserFireSound(int cell, bool aiPilot) {
    switch (cell) {
        case 1:
            return SoundShot2;
        case 2:
            return SoundShot3;
        case 3:
            return SoundShot4;
        case 4:
            return SoundShot5;
        case 5:
            return aiPilot ? SoundBigGun1 : SoundBigGun2;
        case 6:
            return aiPilot ? SoundBigGun2 : SoundBigGun1;
        default:
            return SoundShot1;
    }
}

void ApplyLaserCell(LaserShot& shot, int cell) {
    // Cell 6 gives column 6 & 3 = 2 and the second row, so the corner is (0.5, 0.5).
    const float u0 = static_cast<float>(cell & 3) * 0.25f;
    const float v0 = cell > 3 ? 0.5f : 0.0f;
    shot.SetCell(u0, v0, 0.25f, 0.5f);
}

bool Laser::MakeBolt(int port, const Vec3& start, const Vec3& velocity, float life, int damage) {
    Game* game = GetGame();
    if (!game) return false;
    LaserShot* shot = AllocLaserShot();
    // Nothing has been changed up to here, so callers can treat false as a pull without any effect
    // on the list or the flashes.
    if (!shot) return false;
    shot->next = game->laserShots;
    game->laserShots = shot;
    // All three points start together, so a reused shot keeps no trace of its last flight.
    shot->position = shot->previousPosition = shot->tail = start;
    shot->SetTexture(kBoltTexture, true);
    shot->velocity = velocity;
    shot->life = life;
    shot->active = true;
    shot->hit = false;
    shot->damage = damage;
    shot->width = 1.0f;
    shot->SetColour(colour[0], colour[1], colour[2]);
    ApplyLaserCell(*shot, textureCell);
    shot->owner = owner;
    if (port >= 0 && port < kMaxPorts) portFlash[port] = true;
    return true;
}

float Laser::Fire(const platform::Matrix4& shipRotation, float weaponEnergy,
                  const Vec3& shipVelocity, const Vec3& shipPosition, const Vec3& direction,
                  int damage) {
    const float now = Timer(TimerCommand::AppTime);
    // Equal times pass, so a pull at the same clock reading as a preceding IsReady(true) still
    // fires.
    if (now > lastFire && now - lastFire < interval) return 0.0f;
    lastFire = now;
    const float cost = GetShotCost();
    if (weaponEnergy < cost) return 0.0f;

    const Vec3 velocity = direction * boltSpeed + shipVelocity;
    const int ports = portCount < 1 ? 1 : (portCount > kMaxPorts ? kMaxPorts : portCount);
    if (alternate) {
        if (nextPort < 0 || nextPort >= ports) nextPort = 0;
        Vec3 start;
        GetPortWorldPos(start, nextPort, shipPosition, shipRotation);
        // The turn moves on only after a bolt was made, so an empty pool does not skip a port.
        if (!MakeBolt(nextPort, start, velocity, boltLife, damage)) return 0.0f;
        // The laser-fire record for the other machines goes out here (Game::SendLaserFire)
        // once the network game exists.
        ++nextPort;
        if (nextPort >= ports) nextPort = 0;
        return shotCost;
    }
    for (int p = 0; p < ports; ++p) {
        Vec3 start;
        GetPortWorldPos(start, p, shipPosition, shipRotation);
        if (!MakeBolt(p, start, velocity, boltLife, damage)) break;
    }
    return static_cast<float>(portCount) * shotCost;
}

void Laser::FireFromNet(const Vec3& start, const Vec3& velocity, float life, int damage, int cell,
                        int port) {
    if (port < 0 || port >= portCount || port >= kMaxPorts) return;
    const std::int16_t previousCell = textureCell;
    // MakeBolt reads the look from textureCell, so the received cell must go in first. It stays
    // after a success; only a failed bolt brings the old one back.
    textureCell = static_cast<std::int16_t>(cell);
    if (!MakeBolt(port, start, velocity, life, damage)) {
        textureCell = previousCell;
        return;
    }
    nextPort = port + 1;
    if (nextPort >= portCount) nextPort = 0;
}

void Laser::SetupFromClass(int shipClass) {
    if (!IsShipClass(shipClass)) return;
    const ShipDataRecord& data = ShipData[shipClass];
    portCount =
        data.NumGunPorts < 1 ? 1 : (data.NumGunPorts > kMaxPorts ? kMaxPorts : data.NumGunPorts);
    const Vec3 classPorts[kMaxPorts] = {data.Gunport1Pos, data.Gunport2Pos, data.Gunport3Pos,
                                        data.Gunport4Pos};
    // Ports beyond the class's count are zeroed, so no offset of an earlier class remains.
    for (int p = 0; p < kMaxPorts; ++p) ports[p] = p < portCount ? classPorts[p] : Vec3();
    alternate = data.GunCycle;
    textureCell = static_cast<std::int16_t>(data.GunType & 0xFFFF);
    interval = kClassInterval;
    shotCost = 1.0f;
    // Keeps nextPort inside the new count: after a change from four ports to two, a turn at port 3
    // starts over at 0.
    if (nextPort >= portCount) nextPort = 0;
}
