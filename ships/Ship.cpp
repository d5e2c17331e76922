/*
 * Flies one ship. Between frames, input, AI or other effects leave requests through SetThrottle,
 * SetTurnRates and ApplyForce; Update consumes them once, turns them into velocity and turn rates,
 * moves the ship and clears them, so they must be given anew each frame. Status effects change the
 * requests before the flight step uses them. Orient rebuilds the rotation matrices and writes
 * forward and up back from them, keeping the three in agreement.
 */
#include "ships/Ship.h"

#include <cmath>

#include "core/FrameTime.h"
#include "game/Game.h"
#include "ships/AiPilot.h"
#include "ships/Difficulty.h"
#include "ships/ShipData.h"

using platform::Matrix4;
using platform::Vec3;

namespace {

constexpr float kDefaultTurn = 1.2566371f;  // 0.4 pi

// Steps a rate toward the requested one by at most step, landing on it when it is nearer.
float StepToward(float current, float requested, float step) {
    // With a step of 0.2 a rate of 0.5 goes to 0.3, then 0.1, then exactly 0 without overshooting.
    if (requested < current) return (current - requested <= step) ? requested : current - step;
    if (requested > current) return (requested - current <= step) ? requested : current + step;
    return current;
}

float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

// The rows of the world matrix are the ship's axes in world space: 0 right, 1 up, 2 forward.
Vec3 Row(const Matrix4& m, int r) {
    return Vec3(m.m[r][0], m.m[r][1], m.m[r][2]);
}

}  // namespace

FlightConstants DefaultFlightConstants() {
    return FlightConstants{20.0f,        40.0f, 100.0f, kDefaultTurn,           180.0f,
                           kDefaultTurn, 0.1f,  0.15f,  Vec3(0.0f, 1.5f, -1.0f)};
}

Ship::Ship() {
    orientation = Matrix4::Identity();
    world = Matrix4::Identity();
}

// Call before Init, which passes the index on to the special.
void Ship::SetIndex(int i) {
    index = i;
    systems.SetOwner(i);
}

// An invalid class is refused before anything changes. A null position resets the ship but leaves
// it not alive.
bool Ship::Init(const Vec3* at, int newClass) {
    if (!IsShipClass(newClass)) return false;
    const ShipDataRecord& data = ShipData[newClass];
    shipClass = newClass;
    pendingClass = newClass;
    lifeTimer = 0.0f;

    if (data.ShipName[0] == '\0') {
        flight = DefaultFlightConstants();
    } else {
        flight = FlightConstants{data.Mass,           data.MaxThrust,        data.MaxAB,
                                 data.ManeuverThrust, data.MaxVelocity,      data.MaxAngular,
                                 data.spacedrag,      data.SpaceAngularDrag, data.CockpitPosition};
    }
    engineCount = data.NumEngines;

    if (engineSound.IsCreated()) {
        engineSound.Stop();
        engineSound.Release();
    }

    if (at) {
        position = *at;
        alive = true;
    } else {
        position = Vec3();
        alive = false;
    }
    velocity = Vec3();
    angularVelocity = Vec3();
    forward = Vec3(0, 0, 1);
    up = Vec3(0, 1, 0);
    throttle = 0.0f;
    requestedTurnRates = Vec3();
    speed = 0.0f;
    force = Vec3();
    orientation = Matrix4::Identity();
    world = Matrix4::Identity();
    deadToHits = false;
    specialImmune = false;

    systems.Init(data.shieldMax, data.HealthMax, data.shieldRegen);
    netStatus = 0;
    ResetEffects();

    silentDeath = 0;
    spawnEffectRunning = false;
    pushTime = -1.0f;
    positionCorrection = Vec3();
    forwardCorrection = Vec3();
    upCorrection = Vec3();
    correctionTime = 0.0f;

    const SpecialClassEntry entry = SpecialForShipName(data.ShipName);
    specialType = entry.type;
    special.Init(entry.type, index);
    // Written after special.Init, so the class's own values are the ones that remain.
    special.rechargeRate = entry.rechargeRate;
    special.cooldown = entry.cooldown;
    return true;
}

void Ship::SetThrottle(float t) {
    // Each call for a ship not flown by the AI draws engine energy for one frame, so call it once
    // per frame. Without enough energy the engine gives nothing.
    if (!aiControlled && !systems.DrawEngineEnergy(FrameTime)) {
        throttle = 0.0f;
        return;
    }
    throttle = Clamp(t, kMinThrottle, kMaxThrottle);
}

void Ship::SetTurnRates(const Vec3& rates) {
    const float m = flight.MaxAngular;
    requestedTurnRates = Vec3(Clamp(rates.x, -m, m), Clamp(rates.y, -m, m), Clamp(rates.z, -m, m));
}

void Ship::ApplyForce(const Vec3& f) {
    const Game* game = GetGame();
    // In this escort state the AI's special team 0 ship cannot be pushed, and shows no puff
    // either.
    if (specialNpc && aiControlled && team == 0 && game && game->EscortState() == 2) return;
    // Forces add up until the next Update, which uses the sum as an acceleration, without dividing
    // by mass.
    force += f;
    pushed = true;
    pushPuff.point1 = position;
    pushPuff.stopped = false;
    pushPuff.baseVelocity = velocity + f * 3.0f;
}

void Ship::BlastPush(const Vec3& point) {
    const Vec3 away = position - point;
    // The push weakens with distance but not below 20: 150 at 100 units, 20 at 240 units.
    float magnitude = 250.0f - platform::Length(away);
    if (magnitude < 20.0f) magnitude = 20.0f;
    pushVector = platform::Normalise(away) * magnitude;
    pushTime = 1.0f;
}

void Ship::ApplyNetCorrection(float dt) {
    if (correctionTime <= 0.0f) return;
    // The factor 2 below applies the whole error when the time starts at 0.5 s. The last step
    // overshoots by 0.001 so that the time ends below zero and the correction stops.
    const float step = (dt < correctionTime) ? dt : correctionTime + 0.001f;
    correctionTime -= step;
    position += positionCorrection * (2.0f * step);
    forward += forwardCorrection * (2.0f * step);
    up += upCorrection * (2.0f * step);
}

void Ship::Orient(float yaw, float pitch, float roll) {
    Vec3 f = platform::Normalise(forward);
    // A zero forward vector cannot give a basis, so the last frame's forward is used.
    if (platform::LengthSq(f) == 0.0f) f = Row(world, 2);
    Vec3 right = platform::Normalise(platform::Cross(up, f));
    if (platform::LengthSq(right) < 1e-12f) {
        // Forward has turned onto the up axis: keep the last right vector, made square to
        // the new forward, so the basis stays valid.
        const Vec3 last = Row(world, 0);
        // Removes the part of the old right vector that lies along forward. If nothing is left,
        // the world's z axis and then its x axis stand in.
        right = platform::Normalise(last - f * platform::Dot(last, f));
        if (platform::LengthSq(right) < 1e-12f)
            right = platform::Normalise(platform::Cross(Vec3(0, 0, 1), f));
        if (platform::LengthSq(right) < 1e-12f) right = Vec3(1, 0, 0);
    }
    // Up is computed anew because corrections and pushes change forward and up separately and
    // leave them no longer square.
    const Vec3 u = platform::Cross(f, right);
    Matrix4 basis = Matrix4::Identity();
    basis.m[0][0] = right.x, basis.m[0][1] = right.y, basis.m[0][2] = right.z;
    basis.m[1][0] = u.x, basis.m[1][1] = u.y, basis.m[1][2] = u.z;
    basis.m[2][0] = f.x, basis.m[2][1] = f.y, basis.m[2][2] = f.z;

    // The turn stands on the left, so it acts about the ship's own axes and not the world's.
    world = Matrix4::Multiply(Matrix4::RotationYawPitchRoll(yaw, pitch, roll), basis);
    // The transpose is the inverse here because world holds only rotation.
    orientation = Matrix4::Transpose(world);
    forward = platform::TransformNormal(Vec3(0, 0, 1), world);
    up = platform::TransformNormal(Vec3(0, 1, 0), world);
}

void Ship::Update(float dt) {
    if (!alive) {
        special.EndEffect();  // a running special dies with its ship
        UpdateDead(dt);
        return;
    }
    previousPosition = position;
    const Game* game = GetGame();

    if (remote) {
        // Thrust is tested first and wins when both bits are set. This comes before the status
        // effects, so they slow remote ships too.
        if (netStatus & kNetThrust)
            throttle = 1.0f;
        else if (netStatus & kNetReverse)
            throttle = kMinThrottle;
        ApplyNetCorrection(dt);
    }

    systems.Update(dt);

    shieldBubble.centre = position;
    if (shieldBubble.life > 0.0f) shieldBubble.Update(systems.hardened.on);

    // EMP takes precedence over the warp web: it replaces the pilot's requests with its spin,
    // while the web only cuts them to 40 percent.
    if (systems.emp.on) {
        throttle = 0.0f;
        requestedTurnRates = Vec3(systems.empSpin[0], systems.empSpin[1], systems.empSpin[2]);
    } else if (systems.warpWeb.on) {
        throttle *= 0.4f;
        requestedTurnRates *= 0.4f;
    }

    // The charge is held at zero for as long as the ion effect lasts, so recharging starts from
    // nothing.
    if (systems.ion.on) {
        special.SetCharge(0.0f);
    } else {
        float specialDt = dt;
        const bool networked = game && game->IsMultiplayer();
        if (aiControlled && !networked) {
            // Outside multiplayer, AI specials run at half speed on difficulty 0 and at three
            // quarters on 1.
            if (GetDifficulty() == 0) specialDt = dt * 0.5f;
            if (GetDifficulty() == 1) specialDt = dt * 0.75f;
        }
        special.Update(specialDt);
    }

    enginesOn = false;
    if (throttle > 0.000001f) {
        exhaustRunning = true;
        exhaust.stopped = false;
        enginesOn = true;
        exhaustTimer = 1.0f;
        if (!remote) netStatus |= kNetThrust;
    } else {
        // Falling from 1 at 10 per second, the timer keeps the exhaust alive for about 0.1 s after
        // the thrust ends.
        exhaustTimer -= 10.0f * dt;
        if (exhaustTimer < 0.0f) exhaustRunning = false;
        exhaust.stopped = !exhaustRunning;
        enginesOn = throttle < -0.001f;
        if (!remote) {
            netStatus &= ~kNetThrust;
            if (throttle < -0.00001f)
                netStatus |= kNetReverse;
            else
                netStatus &= ~kNetReverse;
        }
    }

    if (systems.destroyed) BeginExplosion();

    // During a knock-back neither drag nor force acts, and forces requested meanwhile are lost,
    // since force is cleared below.
    if (knockBackTime > 0.0f) {
        knockBackTime -= dt;
    } else {
        velocity *= (1.0f - dt * flight.spacedrag);
        angularVelocity *= (1.0f - dt * flight.SpaceAngularDrag * 1.5f);
        if (game && game->localShip == index) GetGame()->SetTargetArrow(force);
        velocity += force * dt;
    }

    // Over its second a push of 150 adds about 150 to the velocity and also swings the nose toward
    // the push. A negative time means no push.
    if (pushTime >= 0.0f) {
        pushTime -= dt;
        velocity += pushVector * dt;
        forward = platform::Normalise(forward + pushVector * (dt * 0.05f));
    }

    // Stops the slow drift that drag alone would never end: below a speed of 0.01 without throttle
    // the ship stands still.
    if (platform::LengthSq(velocity) < 0.0001f && throttle > -0.00001f && throttle < 0.00001f)
        velocity = Vec3();

    // MaxThrust acts as an acceleration: 40 at full throttle adds 0.8 in a frame of 0.02 s.
    velocity += forward * (flight.MaxThrust * throttle * dt);

    // With no request the rates step back to zero, so a ship stops turning when its controls are
    // let go.
    const float step = dt * flight.ManeuverThrust;
    angularVelocity.x = StepToward(angularVelocity.x, requestedTurnRates.x, step);
    angularVelocity.y = StepToward(angularVelocity.y, requestedTurnRates.y, step);
    angularVelocity.z = StepToward(angularVelocity.z, requestedTurnRates.z, step);

    if (flight.MaxAngular != 0.0f) systems.SmoothTurn(angularVelocity.z / flight.MaxAngular);

    speed = platform::Length(velocity);
    if (speed > flight.MaxVelocity) {
        // Scales the whole vector, so the direction stays: 200 with a limit of 180 is multiplied
        // by 0.9.
        velocity *= flight.MaxVelocity / speed;
        speed = flight.MaxVelocity;
    }

    const float m = flight.MaxAngular;
    angularVelocity = Vec3(Clamp(angularVelocity.x, -m, m), Clamp(angularVelocity.y, -m, m),
                           Clamp(angularVelocity.z, -m, m));

    // Cleared only after their last use above; a request not repeated next frame counts as zero.
    throttle = 0.0f;
    requestedTurnRates = Vec3();
    force = Vec3();

    position += velocity * dt;

    // x holds pitch and y holds yaw, so the two swap places to match Orient's parameters.
    Orient(dt * angularVelocity.y, dt * angularVelocity.x, dt * angularVelocity.z);

    UpdatePuffAndGlow();
    if (game && game->localShip == index) GetGame()->ShowPushIndicator(pushed);
    pushed = false;

    // Both run last, when position and orientation are those of the new frame.
    CollectPickup();
    Collide();
}

// The pilot's active flag has to follow aiControlled, so change control through these two methods.
void Ship::SetAiControlled() {
    aiControlled = true;
    remote = false;
    if (AiPilot* pilot = GetAiPilot(index)) pilot->active = true;
}

void Ship::SetPlayerControlled() {
    aiControlled = false;
    if (AiPilot* pilot = GetAiPilot(index)) pilot->active = false;
}

bool Ship::IsCloaked() const {
    // A ship with the diamond special counts as cloaked by its type alone, whether the special is
    // running or not.
    return specialType == SpecialDiamond || systems.stealth.on;
}

void Ship::SetSpecialImmune(bool on) {
    // The ship and its systems each keep a copy, which must change together.
    specialImmune = on;
    systems.immune = on;
}

Vec3 Ship::CockpitOffset() const {
    // Rotated only; add the ship's position to get a point in the world.
    return platform::TransformNormal(flight.cockpitPosition, world);
}
