#pragma once

#include <memory>

#include "game/GameMode.h"
#include "game/MatchFlags.h"

class ModelInstance;
class Overlay;

// The one object that holds the running game. The entry function creates it, publishes it
// with SetGame, calls Init once the graphics device exists, Update once a frame and
// Shutdown before it returns; every other subsystem reaches it through GetGame.
//
// All members are fixed-size and live inside the object; Create value-initialises it, so
// every member not given a start value below starts at zero. One object, never copied.
class Game {
public:
    static constexpr int kShipCount = 40;
    static constexpr int kMaxPylons = 32;

    // The one Game, on the heap (it is large), every member zero or its start value.
    static std::unique_ptr<Game> Create();

    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    ~Game() = default;

    // The one-time loading, after the graphics device and the overlay exist. Runs once.
    void Init();
    // One frame: input, menu, match flow, world, queued drawing. Main loop only.
    void Update();
    // Frees what Init and the matches loaded. Runs in every case, also when the device
    // could not be created.
    void Shutdown();

    // "-server": the text after the switch (host name, optional " -port <port>"). Sets
    // NetworkPort when a port is given.
    void JoinFromCommandLine(const char* text);
    // "-host": the text after the switch (optional "-port <port>"). Sets NetworkPort when
    // a port is given.
    void HostFromCommandLine(const char* text);

    bool IsMultiplayer() const { return mode == GameModeHost || mode == GameModeClient; }
    bool IsNotClient() const { return mode != GameModeClient; }
    // The pooled model instance of a handle; null outside the pool.
    ModelInstance* GetModelInstance(int handle) const;
    // The size of the model-instance pool.
    int GetModelInstanceCount() const;

    // 1 / the clamped frame time of the current frame.
    float inverseFrameTime;
    // Battlefield type of the running match (0..14).
    int battlefieldNumber;
    MatchFlags matchFlags = MatchFlagTitle;
    GameMode mode = GameModeTitle;
    // Steering inverted (from the configuration).
    bool invertedControls;
    // AI ships fill a hosted game and the host sends their state (player option useBots).
    bool aiFill = true;
    // The host plays no ship of its own.
    bool standaloneServer;
    // A finished match restarts at once instead of ending the game.
    bool continuousPlay;
    // Points that end a match; 9999 means no limit.
    int scoreGoal;
    // Steer with the joystick instead of the mouse.
    bool joystickMode;
    // Update drew this frame itself (end screen, credits): the main loop draws nothing more.
    bool frameDrawn;
    // Leave the running game at the start of the next frame.
    bool endGameRequest;
    // The 5-second game-over sequence is running, and seconds since it started.
    bool gameOverActive;
    float gameOverTime;
    // Seconds since the own ship's state was last sent.
    float networkSendTimer;
    // Index 0..39 of the ship the player flies; -1 for none.
    int localShip = -1;
    // Model-instance handles of the pylon rings (-1 free) and how many are in use.
    int pylonModels[kMaxPylons];
    int pylonCount;
    // The overlay owned by the entry function; null until it is stored.
    Overlay* overlay = nullptr;
    // Seconds until the title-match camera switches.
    float attractCameraTimer;
    // The asteroid slots are in use in this match.
    bool asteroidsPresent;
    // The chat entry box has been given its prompt since text entry began.
    bool chatPromptShown;

private:
    Game() = default;
};

// The frame time the per-frame updates count with: FrameTime held to 0.00001..0.25 s.
float ClampedFrameTime(float frameTime);

// Publishes the one Game (null when it is gone); called by the entry function only.
void SetGame(Game* game);
// The published Game; null before the entry function published it.
Game* GetGame();
