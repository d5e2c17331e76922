/*
 * Runs the life of one rock, ice block or node: Init binds a pooled model and resets the motion,
 * Update turns and moves it, and Damage counts hits down until BreakUp replaces it with smaller
 * pieces or frees the slot. BreakUp reuses the slot through Init for one piece and asks the Game
 * to add the other. The type number picks the table row and, plus one, the next smaller size.
 */
#include "game/Asteroid.h"

#include <cstdio>

#include "core/FrameTime.h"
#include "game/CampaignHooks.h"
#include "game/Game.h"
#include "models/BaseModelLib.h"
#include "models/ModelInstancePool.h"
#include "platform/rand/Random.h"

using platform::Random;
using platform::Vec3;

namespace {

// Rows stand in AsteroidType order, since Info indexes by type. A big rock whose pieces all get
// shot is worth 10 + 2 x 25 + 4 x 50 = 260 points.
constexpr Asteroid::TypeInfo kTypeTable[Asteroid::kTypes] = {
    {"asteroid2.ms3d", 50, 10, "Big asteroid destroyed"},
    {"asteroid3.ms3d", 40, 25, "Medium asteroid destroyed"},
    {"asteroid4.ms3d", 30, 50, "Small asteroid destroyed"},
    {"ice1.ms3d", 50, 10, "Big asteroid destroyed"},
    {"ice2.ms3d", 40, 25, "Medium asteroid destroyed"},
    {"ice3.ms3d", 30, 50, "Small asteroid destroyed"},
    {"comnode.ms3d", 150, 250, "Communications Node Destroyed"},
};

constexpr int kBreakUpSound = 8;

// The velocity plus a random part of -range..range on each axis, drawn x, y, z.
Vec3 Jitter(const Vec3& velocity, int range) {
    // For range 10 the span is 21, and a remainder of 0..20 less 10 gives whole steps from -10 to
    // 10.
    const int span = 2 * range + 1;
    Vec3 v = velocity;
    v.x += static_cast<float>(Random() % span - range);
    v.y += static_cast<float>(Random() % span - range);
    v.z += static_cast<float>(Random() % span - range);
    return v;
}

Vec3 RandomSpin() {
    const float x = static_cast<float>(Random() % 72 - 36);
    const float z = static_cast<float>(Random() % 72 - 36);
    return Vec3(x, 0.0f, z);
}

}  // namespace

const Asteroid::TypeInfo* Asteroid::Info(int t) {
    return t >= 0 && t < kTypes ? &kTypeTable[t] : nullptr;
}

void Asteroid::Init(const Vec3& at, int newType) {
    // A slot in use keeps its pool index and is only rebound, which lets BreakUp shrink a rock in
    // place.
    if (poolIndex < 0) {
        poolIndex = AllocModelInstance();
        if (poolIndex < 0) {
            instance = nullptr;
            return;
        }
    }
    instance = GetModelInstance(poolIndex);
    instance->Release();
    type = newType;
    const TypeInfo* info = Info(newType);
    const int slot = info ? BaseModelLib::FindOrLoad(info->model) : -1;
    if (info) hitPoints = info->hitPoints;
    if (slot < 0 || !instance->SetTemplate(BaseModelLib::GetTemplate(slot),
                                           BaseModelLib::GetTextureNames(slot))) {
        Clear();
        return;
    }
    instance->ownerType = ModelInstance::OwnerWorldObject;
    instance->ownerIndex = poolIndex;
    instance->collidable = true;
    position = at;
    instance->SetPosition(at.x, at.y, at.z);
    rotation = spin = velocity = Vec3();
}

void Asteroid::Clear() {
    FreeModelInstance(poolIndex);
    poolIndex = -1;
    instance = nullptr;
}

void Asteroid::Update() {
    if (!instance) return;
    const float dt = FrameTime;
    rotation += spin * dt;
    if (type != AsteroidComNode) position += velocity * dt;
    // The first angle turns about y, the second about x.
    instance->SetRotation(rotation.y, rotation.x, rotation.z);
    instance->SetPosition(position.x, position.y, position.z);
}

void Asteroid::Push(const Vec3& push) {
    velocity += push * FrameTime;
}

void Asteroid::Damage(int amount, int shooter) {
    // Zero hit points still lives: a big rock with 50 survives 50 damage and breaks at the next
    // point. Below zero further hits are ignored, so a freed slot cannot score again until Init
    // refills it.
    if (hitPoints < 0) return;
    hitPoints -= amount;
    if (hitPoints >= 0) return;
    Game* game = GetGame();
    const TypeInfo* info = Info(type);
    if (game && info && shooter >= 0) {
        game->AwardScore(shooter, info->points, info->text);
        if (type == AsteroidComNode) {
            // Counted before BreakUp frees this node, hence n - 1 below: a count of 3 reads "2
            // Remain".
            const int n = game->CountAsteroids();
            char text[64];
            if (n < 2)
                std::snprintf(text, sizeof(text), "All Com Nodes Destroyed!");
            else
                std::snprintf(text, sizeof(text), "Com Node Destroyed: %d Remain", n - 1);
            game->Hooks().ShowHudMessage(text);
        }
    }
    BreakUp();
}

void Asteroid::BreakUp() {
    Game* game = GetGame();
    if (game) game->PlaySoundEffect(kBreakUpSound, &position);
    const int smaller = type + 1;
    // Only the big and medium types have a next size; a small rock, 2, plus one would be a big ice
    // block.
    if (type == AsteroidBigRock || type == AsteroidBigIce) {
        const Vec3 c = Jitter(velocity, 10);
        if (game) game->AddAsteroid(smaller, position + c * 2.0f, c);
        const Vec3 s = Jitter(velocity, 30);
        // Init zeroes velocity and spin, so both drifts are drawn from the old velocity first and
        // the slot's own motion is set afterwards.
        Init(position + s, smaller);
        velocity = s;
        spin = RandomSpin();
    } else if (type == AsteroidMediumRock || type == AsteroidMediumIce) {
        const Vec3 s = Jitter(velocity, 30);
        if (game) game->AddAsteroid(smaller, position + s, s);
        const Vec3 c = Jitter(velocity, 10);
        Init(position + c * 2.0f, smaller);
        velocity = c;
        spin = RandomSpin();
    } else {
        Clear();
    }
}
