// What the camera looks at: the player's own ship in the chosen view, a chase view while it
// is dead, and in the title match an attract director that cuts between random ships and
// views every 5 to 12 seconds.
#include <cstdio>

#include "core/FrameTime.h"
#include "game/Dialogue.h"
#include "game/Game.h"
#include "platform/rand/Random.h"
#include "render/Graphics.h"

using platform::Vec3;

namespace {

const Vec3 kChaseOffset{0.0f, 15.0f, -40.0f};
const Vec3 kFrontOffset{0.0f, 15.0f, 75.0f};
// The longest time, in seconds, that the attract view stays on a ship after it has died.
constexpr float kDeadShipCutAway = 2.5f;

// A random component of the wandering follow view: ((rand & 31) - 16).
float Wander() {
    // The mask gives 0..31, so the result is a whole number from -16 to 15.
    return static_cast<float>((platform::Random() & 31) - 16);
}

}  // namespace

// Order matters here: the camera first takes the followed ship's current pose, then the view rules
// may change mode, offset or target, and Apply comes last so that it sees all of them. The own
// ship's view is set again each frame, so a death switches to the chase view and a respawn returns
// to the view chosen in viewMode.
void Game::UpdateCamera() {
    const int followed = camera.Target();
    if (IsShipIndex(followed)) {
        const Ship& ship = ships[followed];
        camera.Update(ship.position, ship.forward, ship.up);
        if (followed == localShip && !IsCutsceneMission()) {
            if (!ship.alive) {
                camera.SetMode(Camera::Chase);
                camera.SetOffset(kChaseOffset);
            } else if (viewMode == 0) {
                camera.SetMode(Camera::Cockpit);
            } else if (viewMode == 1) {
                camera.SetOffset(kChaseOffset);
                camera.SetMode(Camera::Chase);
            } else {
                camera.SetOffset(kFrontOffset);
                camera.SetMode(Camera::CloseFollow);
            }
        }
    }
    if (IsTitleMatch() || standaloneServer) {
        UpdateAttractCamera();
        ShowCameraLabel();
    } else if (IsCutsceneMission()) {
        UpdateScriptedCamera();
        screenItems.cameraLabelBox.Clear();
    } else {
        // The key steps viewMode through 0, 1, 2 and back to 0. The mode was already set further
        // up, so the new view shows from the next frame on.
        if (camera.Target() == localShip && localShip >= 0 && controls.viewModes.pressed)
            viewMode = (viewMode + 1) % 3;
        screenItems.cameraLabelBox.Clear();
    }
    camera.Apply();
}

// Acts just on the frame where a dialogue line is new. The random parts of the offset are
// therefore drawn once per line and the view does not jitter while the line is spoken.
void Game::UpdateScriptedCamera() {
    const DialogueState& line = GetDialogueState();
    if (!line.running || !line.newLine) return;
    camera.SetMode(line.cameraMode);
    camera.SetTarget(line.cameraTarget, false);
    const int target = camera.Target();
    // These axes stand in when the target is not a ship, so the offsets below still have a
    // direction to work with.
    Vec3 f(0, 0, 1), u(0, 1, 0);
    if (IsShipIndex(target)) {
        f = ships[target].forward;
        u = ships[target].up;
    }
    // The side of a close view: to the right of ship 0, to the left of any other.
    auto side = [target] {
        // The distance is 10..17 units.
        const float x = static_cast<float>((platform::Random() & 7) + 10);
        return target != 0 ? -x : x;
    };
    switch (camera.GetMode()) {
        case Camera::Still:
            camera.SetPosition(Vec3(1000, 80, -200));
            camera.SetUp(Vec3(0, 1, 0));
            camera.SetForward(Vec3(-1, -0.08f, 0.2f));
            break;
        case Camera::Chase:
            camera.SetOffset(Vec3(side(), 10, -24));
            break;
        case Camera::Follow:
        case Camera::CloseFollow: {
            // The random part spreads the view and the ship's axes shift it. For a ship facing (0,
            // 0, 1) with up (0, 1, 0), x is -16..15, y is 0..15 and z is 15..30.
            const float x =
                static_cast<float>((platform::Random() & 31) - 16) + 15 * f.x - 7.5f * u.x;
            const float y = static_cast<float>(platform::Random() & 15) + 15 * f.y;
            const float z = static_cast<float>(platform::Random() & 15) + 15 * f.z;
            camera.SetOffset(Vec3(x, y, z));
            break;
        }
        case Camera::LookAt:
            camera.SetOffset(f * 15.0f - u * 7.5f);
            break;
        case Camera::DialogueOrbit:
            camera.SetOffset(Vec3(side(), 10, 24));
            break;
        default:
            break;
    }
}

void Game::ShowCameraLabel() {
    char text[96];
    const int ship = camera.Target();
    const int mode = camera.GetMode();
    switch (mode) {
        case Camera::Still:
            std::snprintf(text, sizeof(text), "Camera: Battlefield");
            break;
        case Camera::Cockpit:
            std::snprintf(text, sizeof(text), "Camera: Internal Ship %d", ship);
            break;
        case Camera::Chase:
            std::snprintf(text, sizeof(text), "Camera: External Ship %d", ship);
            break;
        case Camera::Follow:
            std::snprintf(text, sizeof(text), "Camera: Following Ship %d", ship);
            break;
        case Camera::LookAt:
            std::snprintf(text, sizeof(text), "Camera: Tracking Ship %d", ship);
            break;
        case Camera::ScriptedPath: {
            const Vec3 p = camera.Position();
            std::snprintf(text, sizeof(text), "Scripted Camera %.2f,%.2f,%.2f", p.x, p.y, p.z);
            break;
        }
        default:
            std::snprintf(text, sizeof(text), "Camera: Ship %d, mode = %d", ship, mode);
            break;
    }
    TextBox& box = screenItems.cameraLabelBox;
    // A strip 255 by 15 pixels in the bottom right corner, placed afresh at each call so that it
    // follows a change of screen size.
    box.SetRect(ScreenWidth - 256, ScreenHeight - 16, 255, 15);
    box.SetText(text);
}

// Holds each shot until attractCameraTimer falls below zero, then draws a new ship and view. The
// timer is set again just when a new shot is chosen.
void Game::UpdateAttractCamera() {
    attractCameraTimer -= FrameTime;
    const int followed = camera.Target();
    const bool followsDeadShip =
        IsShipIndex(followed) && !ships[followed].alive && followed != localShip;
    // A shot with 9 seconds left drops to 2.5 when its ship dies, and one with 1 second left keeps
    // its 1. The local ship is exempt, as UpdateCamera gives it a chase view of its own.
    if (attractCameraTimer > kDeadShipCutAway && followsDeadShip)
        attractCameraTimer = kDeadShipCutAway;

    if (attractCameraTimer >= 0.0f) return;
    // A scripted path is left to run on unless its target is -2. The timer stays negative
    // meanwhile, so the cut comes on the first frame after this condition ends.
    if (camera.GetMode() == Camera::ScriptedPath && camera.Target() != -2) return;

    attractCameraTimer = static_cast<float>((platform::Random() & 7) + 5);

    int active[kShipCount];
    int count = 0;
    for (const Ship& ship : ships)
        if (ship.alive) active[count++] = ship.index;

    // With no living ship there is nothing to follow, and the remainder by count below would
    // divide by zero, so the still view is used.
    bool battlefieldView = count == 0;
    if (count > 0) {
        const Ship& ship = ships[active[platform::Random() % count]];
        camera.SetTarget(ship.index, false);
        const Vec3 f = ship.forward;
        const Vec3 u = ship.up;
        switch (platform::Random() % 6) {
            case 0:
                camera.SetMode(Camera::Cockpit);
                break;
            case 1:
                camera.SetMode(Camera::Chase);
                camera.SetOffset(kChaseOffset);
                break;
            case 2:
                camera.SetMode(Camera::Follow);
                camera.SetOffset(kChaseOffset);
                break;
            case 3:
                camera.SetMode(Camera::LookAt);
                camera.SetOffset(f * 15.0f - u * 7.5f);
                break;
            // Results 4 and 5 both land here, which makes the wandering view twice as likely as
            // each of the others.
            default: {
                camera.SetMode(Camera::Follow);
                // Three separate statements fix the order of the random draws; C++ leaves the
                // order open for calls made inside an argument list.
                const float x = Wander();
                const float y = Wander();
                const float z = Wander();
                camera.SetOffset(Vec3(x, y, z) + f * 15.0f - u * 7.5f);
                break;
            }
        }
        // One cut in 32 shows the battlefield even though ships are alive. The still view then
        // replaces the mode set above, but the camera's target remains the chosen ship.
        battlefieldView = (platform::Random() & 31) == 1;
    }
    if (battlefieldView) {
        // The camera stands 12 units behind the spawn point and looks along its facing.
        const SpawnPoint& spawn = battlefield.PickSpawnPoint(-1);
        camera.SetMode(Camera::Still);
        camera.SetPosition(spawn.position - spawn.facing * 12.0f);
        camera.SetForward(spawn.facing);
        camera.SetUp(spawn.up);
    }
}
