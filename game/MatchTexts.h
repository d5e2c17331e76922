#pragma once

class Game;
class Overlay;
class TextString;

// The game's large centred texts: "PAUSED", the level text at a mission's start and the two
// warnings "Missile Inbound!" and "Danger!" with their timers. Module state; main thread.
namespace MatchTexts {

constexpr float kLevelTextSeconds = 5.0f;
constexpr unsigned kWarningColour = 0xffff0000u;

// Builds the three fixed texts (scale 2, centred): "PAUSED" at H/2 + 16, the warnings at
// H/2 - 64. After the device and the font exist.
void Init();
// "PAUSED" queued for this frame.
void QueuePaused(Overlay& overlay);
// "Now entering level %d" (scale 2, centred, y H/4 - 8) shown for 5 s; Hide ends it.
void ShowLevel(int level);
void HideLevel();
// While its time lasts the level text counts down by FrameTime and is queued in white.
void QueueLevel(Overlay* overlay);
// The warnings of the local ship: "Missile Inbound!" while a missile homes on it, "Danger!"
// (64 pixels higher when both show) while it is in danger.
void UpdateWarnings(Game& game);

bool MissileWarningShown();
bool DangerWarningShown();
float LevelTextTime();
const TextString& PausedText();
const TextString& MissileText();
const TextString& DangerText();
const TextString& LevelText();

}  // namespace MatchTexts
