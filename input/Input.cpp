/*
 * Turns key messages and joystick buttons into per-frame controls, and into typed text while text
 * entry is on. OnKey records each message in the shared state g, either as key state or as a
 * character; ReadControls later digests the key state, and TakeText drains the characters. The
 * edge latches live in the caller's ControlState, so the same object has to be passed every frame.
 * Init must run before the first typed key, because it builds the tables that Type reads.
 */
#include "input/Input.h"

#include <cstring>

#include "input/Joystick.h"

namespace Input {
namespace {

struct Binding {
    int key;
    int button;
};

// One row per slot, in CommandSlot order. Key 0 in the last row means no key, since KeyHeld
// rejects 0; the fire slot has only button 0.
constexpr Binding kDefaultBindings[CommandSlotCount] = {
    {'1', NoJoystickButton},
    {'2', NoJoystickButton},
    {'3', NoJoystickButton},
    {'A', NoJoystickButton},
    {'D', NoJoystickButton},
    {'Q', NoJoystickButton},
    {'W', 1},
    {'S', NoJoystickButton},
    {KeyShift, 3},
    {'Z', NoJoystickButton},
    {' ', 2},
    {'T', NoJoystickButton},
    {'V', NoJoystickButton},
    {'P', NoJoystickButton},
    {'M', NoJoystickButton},
    {'G', NoJoystickButton},
    {0, 0},
};

// The US punctuation keys (virtual-key code AND 0x7F) and what they type.
struct Punctuation {
    int code;
    char unshifted;
    char shifted;
};

// Key 186 AND 0x7F is 58, the row for ';' and ':'. The masked codes 58..64 and 91..94 fall between
// the digits and the letters, so one table can serve them all.
constexpr Punctuation kPunctuation[] = {
    {34, '\'', '"'}, {58, ';', ':'},  {59, '=', '+'}, {60, ',', '<'},
    {61, '-', '_'},  {62, '.', '>'},  {63, '/', '?'}, {64, '`', '~'},
    {91, '[', '{'},  {92, '\\', '|'}, {93, ']', '}'}, {94, '\'', '"'},
};

constexpr char kShiftedDigits[] = ")!@#$%^&*(";  // above 0, 1, ..., 9

struct State {
    unsigned char keyDown[256];
    // A press arrived (outside text entry) since the last ReadControls: a key pressed and
    // released between two frames still counts once.
    unsigned char keyPressed[256];
    int keys[CommandSlotCount];
    int buttons[CommandSlotCount];
    bool bindingsSet;
    bool textEntry;
    bool shift;
    char text[TextBufferSize];
    int textLength;
    // Tracked apart from keyDown, which records no presses during text entry.
    bool enterHeld;
    bool enterCarryOver;
    char unshifted[256];
    char shifted[256];
    float sensitivity = 0.5f;
};

// Zeroed at program start except for the sensitivity. Until SetDefaultBindings runs, every slot
// therefore has no key but does have button 0, which is a real button.
State g;

bool ValidSlot(int slot) {
    return slot >= 0 && slot < CommandSlotCount;
}

// The code whose table entry a key types, or -1 for keys that type nothing: letters,
// digits, blank, backspace, the US punctuation keys and the keypad's digits and operators.
int TypedCode(int key) {
    // Keypad digits share the entries of the main digits: key 99 gives '0' + 3, which is '3'.
    if (key >= 96 && key <= 105) return '0' + (key - 96);
    switch (key) {
        case 106:
            return '*';
        case 107:
            return '+';
        case 109:
            return '-';
        case 110:
            return '.';
        case 111:
            return '/';
        case KeyBackspace:
        case ' ':
            return key;
        default:
            break;
    }
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return key;
    if ((key >= 186 && key <= 192) || (key >= 219 && key <= 222)) return key & 0x7F;
    return -1;
}

void BuildCharacterTables() {
    // The identity mapping comes first because the later loops overwrite parts of it. Letters need
    // only a lower-case entry, as their key codes already are the capitals.
    for (int c = 0; c < 256; ++c) g.unshifted[c] = g.shifted[c] = static_cast<char>(c & 0x7F);
    for (int c = 'A'; c <= 'Z'; ++c) g.unshifted[c] = static_cast<char>(c - 'A' + 'a');
    for (int d = 0; d <= 9; ++d) g.shifted['0' + d] = kShiftedDigits[d];
    for (const Punctuation& p : kPunctuation) {
        g.unshifted[p.code] = p.unshifted;
        g.shifted[p.code] = p.shifted;
    }
}

void Type(int key) {
    const int code = TypedCode(key);
    // When the buffer is full, further characters are dropped until TakeText makes room.
    if (code < 0 || g.textLength >= TextBufferSize) return;
    const int index = code & 0x7F;
    g.text[g.textLength++] = g.shift ? g.shifted[index] : g.unshifted[index];
}

// The range test guards the arrays and makes key 0 read as unbound. Including keyPressed lets a
// tap that began and ended between two frames count as held for one frame.
bool KeyHeld(int key) {
    return key > 0 && key < 256 && (g.keyDown[key] || g.keyPressed[key]);
}

bool KeyPressed(int key) {
    return key > 0 && key < 256 && g.keyPressed[key];
}

bool ButtonHeld(int slot) {
    return Joystick::IsButtonDown(g.buttons[slot]);
}

// held: the control is down this frame; pressed: a new press of its key arrived.
void Update(ControlEdge& edge, bool held, bool pressed) {
    // Holding a key gives pressed in the first frame and not in the second, because the latch is
    // set. If the key is released and pressed again between two frames, the latch never drops, and
    // only the recorded press produces the new edge.
    edge.pressed = held && (!edge.latch || pressed);
    edge.latch = held;
}

void UpdateSlot(ControlEdge& edge, int slot, bool withButton) {
    const int key = g.keys[slot];
    const bool held = KeyHeld(key) || (withButton && ButtonHeld(slot));
    Update(edge, held, KeyPressed(key));
}

}  // namespace

void Init() {
    std::memset(g.keyDown, 0, sizeof g.keyDown);
    std::memset(g.keyPressed, 0, sizeof g.keyPressed);
    BuildCharacterTables();
    // Only SetDefaultBindings raises bindingsSet. Keys bound with SetKey survive Init only if the
    // defaults were set before them.
    if (!g.bindingsSet) SetDefaultBindings();
}

void SetDefaultBindings() {
    for (int slot = 0; slot < CommandSlotCount; ++slot) {
        g.keys[slot] = kDefaultBindings[slot].key;
        g.buttons[slot] = kDefaultBindings[slot].button;
    }
    g.bindingsSet = true;
}

void SetKey(int slot, int virtualKey) {
    if (ValidSlot(slot)) g.keys[slot] = virtualKey;
}

int GetKey(int slot) {
    return ValidSlot(slot) ? g.keys[slot] : 0;
}

int GetJoystickButton(int slot) {
    return ValidSlot(slot) ? g.buttons[slot] : NoJoystickButton;
}

void SetJoystickButton(int button, int slot) {
    if (button < 0 || button > 15 || !ValidSlot(slot)) return;
    // Stopping before SlotFire lets one button both fire and do something else: giving button 0 to
    // slot 10 leaves it on the fire slot too. Elsewhere a button serves one slot at a time.
    for (int s = 0; s < SlotFire; ++s)
        if (g.buttons[s] == button) g.buttons[s] = NoJoystickButton;
    g.buttons[slot] = button;
}

void SetSensitivity(float value) {
    g.sensitivity = value;
}

float GetSensitivity() {
    return g.sensitivity;
}

void OnKey(int key, bool down, bool repeat) {
    if (key < 0 || key > 255) return;
    // Followed here, ahead of the text-entry branch, because Type needs the shift state exactly
    // when keyDown takes no presses.
    if (key == KeyShift) g.shift = down;
    if (key == KeyEscape) g.textEntry = false;
    // Text entry ends on the release of ENTER, not on its press, so the closing ENTER is never
    // recorded as a press for the game. If ENTER was already held when SetTextEntry turned entry
    // on, its release only clears the carry-over, and the next press and release end the entry.
    if (key == KeyEnter) {
        if (down) {
            // An auto-repeat belongs to the press before it: it leaves the carry-over.
            if (!repeat) g.enterCarryOver = false;
            g.enterHeld = true;
        } else {
            g.enterHeld = false;
            if (g.enterCarryOver)
                g.enterCarryOver = false;  // the release of the ENTER that opened text entry
            else
                g.textEntry = false;
        }
    }

    // Releases always count, so a key let go during text entry reads up afterwards;
    // presses during text entry go to the text only (ESC has ended text entry above, so it
    // always reaches the game).
    if (!down) {
        g.keyDown[key] = 0;
        return;
    }
    if (!g.textEntry) {
        // Only a change from up to down counts as a press; auto-repeats of a held key find keyDown
        // set and add none.
        if (!g.keyDown[key]) g.keyPressed[key] = 1;
        g.keyDown[key] = 1;
        return;
    }
    if (key != KeyEnter) Type(key);
}

void ReadControls(ControlState& c) {
    // Roll left wins when both keys are held. Roll, missile and forward thrust look at keys only
    // in this function.
    c.roll = KeyHeld(g.keys[SlotRollLeft]) ? 1 : KeyHeld(g.keys[SlotRollRight]) ? -1 : 0;
    Update(c.fireMissile, KeyHeld(g.keys[SlotFireMissile]), KeyPressed(g.keys[SlotFireMissile]));
    if (KeyHeld(g.keys[SlotForwardThrust]))
        c.thrust = 1;
    else if (KeyHeld(g.keys[SlotReverseThrust]) || ButtonHeld(SlotReverseThrust))
        c.thrust = -1;
    else
        c.thrust = 0;
    Update(c.escape, KeyHeld(KeyEscape), KeyPressed(KeyEscape));
    UpdateSlot(c.targetLock, SlotTargetLock, true);
    UpdateSlot(c.viewModes, SlotViewModes, true);
    // Both special slots feed one edge. A key press on one slot fires again even while the other
    // is held, but a second joystick button does not, since buttons record no presses.
    const int special = g.keys[SlotFireSpecial], specialAlt = g.keys[SlotFireSpecialAlt];
    Update(c.fireSpecial,
           KeyHeld(special) || KeyHeld(specialAlt) || ButtonHeld(SlotFireSpecial) ||
               ButtonHeld(SlotFireSpecialAlt),
           KeyPressed(special) || KeyPressed(specialAlt));
    UpdateSlot(c.toggleScores, SlotToggleScores, true);
    UpdateSlot(c.offensiveModes, SlotOffensiveModes, true);
    UpdateSlot(c.defensiveModes, SlotDefensiveModes, true);
    UpdateSlot(c.flightModes, SlotFlightModes, true);
    for (int i = 0; i < 8; ++i) Update(c.taunts[i], KeyHeld(KeyF1 + i), KeyPressed(KeyF1 + i));
    c.tab = KeyHeld(KeyTab);
    Update(c.enter, KeyHeld(KeyEnter), KeyPressed(KeyEnter));
    UpdateSlot(c.debug, SlotDebug, false);

    const int pause = g.keys[SlotPause];
    const bool pauseHeld = KeyHeld(pause) || ButtonHeld(SlotPause);
    // The same edge rule as Update, but the result flips a lasting flag, so holding the key
    // toggles once.
    if (pauseHeld && (!c.pauseLatch || KeyPressed(pause))) c.paused = !c.paused;
    c.pauseLatch = pauseHeld;

    // Has to come last: every control above reads these marks, and one left standing would count
    // again in the next frame.
    std::memset(g.keyPressed, 0, sizeof g.keyPressed);
}

void SetTextEntry(bool on) {
    g.textEntry = on;
    if (on) g.enterCarryOver = g.enterHeld;
}

void SetTextEntryFlag(bool on) {
    g.textEntry = on;
}

bool IsTextEntry() {
    return g.textEntry;
}

bool IsKeyboardReady() {
    return true;
}

int TakeText(char* destination, int capacity) {
    if (!destination || capacity <= 0) return 0;
    const int count = g.textLength < capacity ? g.textLength : capacity;
    std::memcpy(destination, g.text, static_cast<size_t>(count));
    // The rest moves to the front, with memmove because the ranges can overlap: of 128 characters
    // and a capacity of 100, the last 28 move to index 0.
    std::memmove(g.text, g.text + count, static_cast<size_t>(g.textLength - count));
    g.textLength -= count;
    return count;
}

}  // namespace Input
