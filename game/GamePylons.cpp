// The pylon rings that frame every battlefield: two poles and three rings of eight on the
// battlefield's sphere, each linked to its neighbours for the lightning between them.
#include <cmath>

#include "game/Game.h"
#include "models/BaseModelLib.h"
#include "models/ModelInstancePool.h"
#include "platform/math/MathConstants.h"

using platform::Vec3;

namespace {

constexpr const char* kPylonModel = "pylon2.ms3d";
// Slots in the pylon arrays: the poles are 0 and 1, then come the rings at 2..9, 10..17 and
// 18..25, which makes 26.
constexpr int kPoleTop = 0;
constexpr int kPoleBottom = 1;
constexpr int kUpperRing = 2;
constexpr int kMiddleRing = 10;
constexpr int kLowerRing = 18;
constexpr int kRingSize = 8;
constexpr int kPylonTotal = 26;

// Each pole links to six of the eight pylons of its ring: the top leaves out 2 and 5, the bottom
// 20 and 23. Those four still link to their pole from their own side, so links need not be mutual.
constexpr int kTopLinks[Game::kPylonLinks] = {3, 4, 6, 7, 8, 9};
constexpr int kBottomLinks[Game::kPylonLinks] = {25, 24, 22, 21, 19, 18};

}  // namespace

void Game::BuildPylonRings() {
    const float r = battlefield.Radius();
    // At 45 degrees sine and cosine are equal, so c gives both the height and the radius of the
    // outer rings, and c*c + c*c = 1 keeps their pylons on the sphere.
    const float c = std::cos(45.0f * platform::kDegToRad);
    const int slot = BaseModelLib::FindOrLoad(kPylonModel);

    Vec3 places[kPylonTotal];
    float yaws[kPylonTotal] = {};
    places[kPoleTop] = Vec3(0, r, 0);
    places[kPoleBottom] = Vec3(0, -r, 0);
    // Eight steps of 45 degrees around the vertical axis. For j = 2 the angle is 90 degrees, which
    // puts the upper pylon near (0.71r, 0.71r, 0) and the middle one at (r, 0, 0).
    for (int j = 0; j < kRingSize; ++j) {
        const float a = static_cast<float>(j) * 45.0f * platform::kDegToRad;
        const float s = std::sin(a), co = std::cos(a);
        places[kUpperRing + j] = Vec3(s * c * r, c * r, co * c * r);
        yaws[kUpperRing + j] = 23.0f * static_cast<float>(j);
        places[kMiddleRing + j] = Vec3(s * r, 0, co * r);
        places[kLowerRing + j] = Vec3(s * c * r, -c * r, co * c * r);
    }

    for (int i = 0; i < kPylonTotal; ++i) {
        // Clears every link to -1 first, since a ring pylon fills just its first four below.
        for (int& link : pylonLinks[i]) link = -1;
        pylonModels[i] = AllocModelInstance();
        ModelInstance* pylon = ::GetModelInstance(pylonModels[i]);
        if (!pylon) continue;
        if (slot >= 0)
            pylon->SetTemplate(BaseModelLib::GetTemplate(slot),
                               BaseModelLib::GetTextureNames(slot));
        pylon->ownerType = ModelInstance::OwnerScenery;
        pylon->ownerIndex = 1;
        pylon->collidable = true;
        pylon->SetPosition(places[i].x, places[i].y, places[i].z);
        pylon->SetRotation(0.0f, yaws[i], 0.0f);
    }

    for (int k = 0; k < Game::kPylonLinks; ++k) {
        pylonLinks[kPoleTop][k] = kTopLinks[k];
        pylonLinks[kPoleBottom][k] = kBottomLinks[k];
    }
    // Each ring pylon links up, to the next and previous pylon of its ring, and down.
    const int rings[3] = {kUpperRing, kMiddleRing, kLowerRing};
    for (int ring = 0; ring < 3; ++ring) {
        for (int j = 0; j < kRingSize; ++j) {
            int* links = pylonLinks[rings[ring] + j];
            // For the middle ring and j = 0, pylon 10 gets up 2, next 11, previous 17 and down 18.
            // Adding kRingSize before taking one off keeps the remainder from going negative at j
            // = 0.
            links[0] = ring == 0 ? kPoleTop : rings[ring - 1] + j;
            links[1] = rings[ring] + (j + 1) % kRingSize;
            links[2] = rings[ring] + (j + kRingSize - 1) % kRingSize;
            links[3] = ring == 2 ? kPoleBottom : rings[ring + 1] + j;
        }
    }
    pylonCount = kPylonTotal;
}
