#pragma once

#include <cstdint>

class TextString;
class Image2D;

// One timed line of a campaign dialogue. Camera mode 0 orbit, 1 follow, 2 close follow,
// 3 still, -1 the end marker; speaker 0 the player's character, 1 the script's other
// character, 2 the third character, negative none. The text starts with the speaker's
// name, a colon and a blank.
struct DialogueLine {
    std::int32_t cameraMode;
    std::int32_t speaker;
    float seconds;
    const char* text;
};

// A built-in script: its lines up to the end marker, the portrait of its other character
// (-1 none) and its default camera word.
struct DialogueScript {
    int id;
    const DialogueLine* lines;
    int otherPortrait;
    int defaultCameraMode;
};

// The script of an id, null for an id without one.
const DialogueScript* FindDialogueScript(int id);
// Every built-in script, for tests and tools.
const DialogueScript* DialogueScripts(int& count);

// The campaign's radio dialogue: timed lines shown in a panel at the bottom of the screen
// beside the speaker's portrait, with the camera words the scripted camera reads. One
// module state; main thread only.
constexpr int kDialoguePortraits = 8;
constexpr int kDialogueFinished = 9999;

// The playback state, for the camera and for tests.
struct DialogueState {
    bool running;
    float clock;
    int scriptId;
    int currentLine;  // -1 before the first line, 9999 when finished
    int otherPortrait;
    std::int16_t cameraMode;
    std::int16_t cameraTarget;
    std::int16_t shownPortrait;  // -1 none
    bool textShown;
    bool newLine;
    float orbitA, orbitB;
    float orbitRateA, orbitRateB;
};

// Called with true when a dialogue starts and false when it stops or ends.
using DialogueModeHook = void (*)(bool on);
void SetDialogueModeHook(DialogueModeHook hook);

// Loads the eight portraits and lays out portrait and panel (once the device exists).
void InitDialogue();
void StartDialogue(int scriptId);
void StopDialogue();
bool IsDialogueRunning();
// One frame of playback with dt = FrameTime.
void UpdateDialogue();
int GetDialogueCameraMode();
int GetDialogueCameraTarget();
// The ship class of the enemies of the mission whose dialogue started last.
int GetMissionEnemyShipClass(int count);

const DialogueState& GetDialogueState();
// The line on screen, its portrait images and the panel rectangle.
const TextString& DialogueText();
const Image2D& DialoguePortrait(int index);
const Image2D& DialoguePanel();
