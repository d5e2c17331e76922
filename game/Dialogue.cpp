/*
 * Plays one timed script at a time from a single module state. StartDialogue chooses the script
 * and rewinds the clock. UpdateDialogue, called once a frame, then works out from the clock
 * whether the next line is due, sets portrait, text and camera words, and queues the picture on
 * the overlay. InitDialogue wipes the playback state, so it has to run before a dialogue is
 * started, not during one.
 */
#include "game/Dialogue.h"

#include "core/FrameTime.h"
#include "game/Game.h"
#include "platform/rand/Random.h"
#include "render/Graphics.h"
#include "render/Image2D.h"
#include "render/Overlay.h"
#include "render/TextString.h"
#include "ships/ShipData.h"
#include "ui/ChatBox.h"

namespace {

constexpr const char* kPortraitFiles[kDialoguePortraits] = {
    "chars/lance.jpg", "chars/jackie.jpg",  "chars/ethan.jpg", "chars/tshark.jpg",
    "chars/claw.jpg",  "chars/solaris.jpg", "chars/clay.jpg",  "chars/alien.jpg",
};
constexpr float kSpeakerGap = 0.25f;
constexpr float kTextScale = 0.75f;
// None of the rates is zero, so both orbit angles keep changing; the sign gives the direction.
constexpr float kOrbitRates[4] = {0.4f, 0.2f, -0.2f, -0.4f};

struct DialogueModule {
    DialogueState state{};
    Image2D portraits[kDialoguePortraits];
    Image2D panel;
    TextString text;
    DialogueModeHook hook = nullptr;
    // Kept outside the state because InitDialogue resets that, while GetMissionEnemyShipClass
    // still needs the id.
    int lastStarted = 0;
};

// The static is built on first use, so it does not depend on the order in which other files'
// globals are constructed.
DialogueModule& Module() {
    static DialogueModule module;
    return module;
}

void SetMode(bool on) {
    if (Module().hook) Module().hook(on);
}

void NewOrbitRates(DialogueState& s) {
    s.orbitRateA = kOrbitRates[platform::Random() % 4];
    s.orbitRateB = kOrbitRates[platform::Random() % 4];
}

// A finished script also stops running, so nothing plays on until the next start.
void Finish(DialogueState& s) {
    s.currentLine = kDialogueFinished;
    s.running = false;
    SetMode(false);
}

// The camera word for a line's own camera mode.
std::int16_t CameraWordOf(int lineMode) {
    switch (lineMode) {
        case 0:
            return 7;
        case 1:
            return 3;
        case 2:
            return 4;
        default:
            return 0;
    }
}

}  // namespace

void SetDialogueModeHook(DialogueModeHook hook) {
    Module().hook = hook;
}

void InitDialogue() {
    DialogueModule& m = Module();
    m.state = DialogueState{};
    // Zero would mean the first line and the first portrait, so "none" has to be set by hand after
    // the reset.
    m.state.currentLine = -1;
    m.state.shownPortrait = -1;
    const int side = ScreenWidth / 6;
    for (int i = 0; i < kDialoguePortraits; ++i) {
        Image2D& p = m.portraits[i];
        // A buffer left from an earlier device is dropped so that it draws on this one.
        if (p.vertexBuffer) {
            p.vertexBuffer->Release();
            p.vertexBuffer = nullptr;
        }
        p.Load(kPortraitFiles[i], false, 0);
        p.x = 0;
        p.y = ScreenHeight - side;
        p.width = side;
        p.height = side;
        p.u0 = p.v0 = 0.0f;
        p.du = p.dv = 1.0f;
    }
    // The panel's rectangle only; it is never drawn.
    m.panel.x = side;
    // At 1920 by 1080 the portrait side is 320, and the panel starts at 320, 760 and measures 1599
    // by 319.
    m.panel.y = ScreenHeight - side;
    m.panel.width = ScreenWidth - m.panel.x - 1;
    m.panel.height = ScreenHeight - m.panel.y - 1;
}

void StartDialogue(int scriptId) {
    DialogueState& s = Module().state;
    s.running = true;
    s.clock = 0.0f;
    s.currentLine = -1;
    s.scriptId = scriptId;
    Module().lastStarted = scriptId;
    SetMode(true);
    s.orbitA = s.orbitB = 0.0f;
    NewOrbitRates(s);
}

void StopDialogue() {
    Module().state.running = false;
    SetMode(false);
}

bool IsDialogueRunning() {
    const DialogueState& s = Module().state;
    return s.running && s.currentLine < kDialogueFinished;
}

void UpdateDialogue() {
    DialogueModule& m = Module();
    DialogueState& s = m.state;
    if (!s.running) return;
    const float dt = FrameTime;
    s.orbitA += dt * s.orbitRateA;
    s.orbitB += dt * s.orbitRateB;
    s.clock += dt;
    if (s.clock < 0.0f) s.clock = 0.0f;

    const DialogueScript* script = FindDialogueScript(s.scriptId);
    // An id without a script ends at once, and the mode hook is told so.
    if (!script) {
        Finish(s);
        return;
    }
    s.otherPortrait = script->otherPortrait;
    // The script's default word returns every frame; a line's own word holds only in the frame
    // that sets newLine.
    s.cameraMode = static_cast<std::int16_t>(script->defaultCameraMode);
    // Keeps the finished mark 9999 from being used as a line index below.
    if (s.currentLine > 9000) {
        Finish(s);
        return;
    }

    const DialogueLine* lines = script->lines;
    const int k = s.currentLine;
    float shownUntil = 0.0f;
    // Adds up the time of all lines so far. Before the first line k is -1 and the sum 0, so that
    // line is due as soon as the clock moves.
    for (int i = 0; i <= k; ++i) shownUntil += lines[i].seconds;
    s.newLine = false;
    if (s.clock > shownUntil) {
        const int next = k + 1;
        const DialogueLine& line = lines[next];
        // The end marker is tested before the speaker gap, so a script ends without a pause.
        if (line.cameraMode == -1) {
            Finish(s);
            return;
        }
        const int previousSpeaker = k >= 0 ? lines[k].speaker : 0;
        const float gap = line.speaker != previousSpeaker ? kSpeakerGap : 0.0f;
        // Script 3's first line lasts 6 seconds and the speaker then changes: the screen is blank
        // until 6.25. The sum above leaves gaps out, so the pause comes off the new line's own
        // time.
        if (s.clock <= shownUntil + gap) {
            s.shownPortrait = -1;
            s.textShown = false;
        } else {
            s.currentLine = next;
            s.newLine = true;
            s.cameraTarget = (line.speaker != 0 && line.speaker != -2) ? 1 : 0;
            s.cameraMode = CameraWordOf(line.cameraMode);
            // When the speaker stays the same, the word becomes 3 unless the line asks for a still
            // camera. An opening line by speaker 0 counts as such a case too.
            if (gap == 0.0f && s.cameraMode != 0) s.cameraMode = 3;
            // Speakers 0 and 2 have fixed portraits, while speaker 1 takes the one named by the
            // script, which may be -1 for no picture.
            if (line.speaker == 0)
                s.shownPortrait = 0;
            else if (line.speaker == 2)
                s.shownPortrait = 2;
            else if (line.speaker < 0)
                s.shownPortrait = -1;
            else
                s.shownPortrait = static_cast<std::int16_t>(s.otherPortrait);
            // All portraits share one rectangle, so the first serves for placing the text even
            // when none is shown.
            const Image2D& portrait = m.portraits[0];
            const int x = portrait.x + portrait.width + 4;
            const int y = portrait.y + portrait.height / 4;
            m.text.Set(line.text, static_cast<float>(x), static_cast<float>(y), kTextScale,
                       static_cast<float>(ScreenWidth - x - 4),
                       static_cast<float>(ScreenHeight - y));
            s.textShown = true;
            s.orbitA = s.orbitB = 0.0f;
            NewOrbitRates(s);
        }
    }

    Game* game = GetGame();
    if (game) game->camera.SetOrbitAngles(s.orbitA, s.orbitB);
    if (s.currentLine >= kDialogueFinished) return;
    if (game && game->chatBox) {
        game->chatBox->Clear();
        game->chatBox->Place(m.panel.x, m.panel.y, m.panel.width, m.panel.height);
    }
    Overlay* overlay = game ? game->overlay : nullptr;
    if (!overlay) return;
    if (s.shownPortrait >= 0 && s.shownPortrait < kDialoguePortraits)
        overlay->AddImage(&m.portraits[s.shownPortrait]);
    if (s.textShown) m.text.Submit(*overlay, 0xFFFFFFFFu);
}

int GetDialogueCameraMode() {
    return Module().state.cameraMode;
}

int GetDialogueCameraTarget() {
    return Module().state.cameraTarget;
}

// Before any dialogue has started the id is 0, which answers like script 1 with class 12.
int GetMissionEnemyShipClass(int count) {
    int shipClass = 3;
    switch (Module().lastStarted) {
        case 0:
        case 1:
            shipClass = 12;
            break;
        case 3:
            shipClass = 6;
            break;
        case 4:
            shipClass = 8;
            break;
        case 5:
            shipClass = 7;
            break;
        case 6:
            shipClass = 10;
            break;
        case 7:
            shipClass = 11;
            break;
        case 8:
            // Only enemy 0 has a fixed class in script 8; the others are random.
            return count > 0 ? PickRandomShip() : (12 < ShipDataCount ? 12 : PickRandomShip());
        case 9:
        case 10:
        case 11:
        case 12:
        case 13:
        case 14:
            shipClass = 9;
            break;
        case 21:
            shipClass = 13;
            break;
        default:
            break;
    }
    // A smaller class set than the campaign was made for still gets a ship that exists.
    return shipClass < ShipDataCount ? shipClass : PickRandomShip();
}

const DialogueState& GetDialogueState() {
    return Module().state;
}

const TextString& DialogueText() {
    return Module().text;
}

const Image2D& DialoguePortrait(int index) {
    // An index out of range gives the first portrait.
    return Module().portraits[index >= 0 && index < kDialoguePortraits ? index : 0];
}

const Image2D& DialoguePanel() {
    return Module().panel;
}
