#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "input/ControlState.h"
#include "render/Image2D.h"
#include "render/OverlayItems.h"
#include "render/TextString.h"
#include "ui/Button.h"
#include "ui/ButtonPanel.h"
#include "ui/EditTextBox.h"
#include "ui/MenuScreen.h"
#include "ui/TextBox.h"

class ModelInstance;

// The mouse as the menu reads it each frame: the cursor and the state of button 0
// (0 up, 1 down, 2 clicked since the previous poll).
struct MenuMouse {
    int x = 0;
    int y = 0;
    int button0 = 0;
};

// One line of the best-score lists: the level reached, the score and the player's name.
struct MenuBestScore {
    int level = 0;
    int score = 0;
    char name[32] = {};
};

// The game's front end: a state machine of screens, each a column of push buttons with
// labels beside them, a text-entry dialog, a message box, the ship preview of the options
// screen and the best-score lists. The menu never starts anything itself: it keeps the
// player's choices and raises request flags that the Game reads in its frame update. The
// panel's buttons are the items of the current screen. Drawn by the overlay in two passes.
// Owns the player options file. Main thread only.
class Menu : public ButtonPanel, public OverlayMenu {
public:
    static constexpr int kCallsignSize = 36;
    static constexpr int kCallsignLength = 32;
    static constexpr int kServerAddressSize = 256;
    static constexpr int kScoreGoalCount = 6;
    static constexpr int kBattlefieldCount = 7;
    static constexpr int kShipLabelCount = 6;
    static constexpr int kMaxPlayersLimit = 32;

    Menu();
    ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    // The defaults, screen 1, the dialog images and buttons, the player options and every
    // static label. Once, from Game::Init, after the device and the font exist.
    void Init();
    // Lets go of the device objects (images, labels, the preview) before the device goes.
    void Shutdown();

    MenuScreen Screen() const { return screen_; }
    // The state machine: the items and side effects of the screen (0 closes the menu).
    void SetScreen(int id);
    // The Game's own transitions: like SetScreen without the options screen's preview and
    // save and without the cursor move of a close; nothing when the id is current.
    void SetScreenIfChanged(int id);
    // ESC with a screen open: the main menu from any other screen, closed from the main menu.
    void Back();
    // Once a frame from the Game: the dialogs, TAB, ENTER, the mouse and the actions.
    void HandleInput(ControlState& controls);
    void HandleInput(ControlState& controls, const MenuMouse& mouse);

    // The overlay's image pass and text pass.
    void Draw() override;
    void DrawText() override;

    void ShowBestScores(bool afterGame);
    void ShowMessageBox(const char* text, const char* caption);
    void OpenDialog(int n);
    void LoadShipPreview();
    // Marks a locked class unlocked and saves the player options.
    void UnlockShip(int shipClass);
    void SetCampaignState(int level, int score) {
        campaignLevel = level;
        campaignScore = score;
    }
    // The "-server" start: the host becomes the server address and a join is requested.
    void JoinServerFromCommandLine(const char* hostName, const char* portText);
    // The chosen battlefield's name with every blank as '_'.
    void GetBattlefieldFileName(char* destination, int size) const;
    // The points of the score-goal choice: 7, 11, 15, 21, 50 or 9999 (no goal).
    int GetScoreGoal() const;
    int GetMaxPlayers() const { return maxPlayers; }
    bool IsPublicGame() const;
    bool IsDialogOpen() const { return dialogCount_ > 0; }
    bool IsMessageBoxOpen() const { return messageBoxOpen_; }

    // "player.opt" in the current folder: read once by Init, rewritten whole on changes.
    void LoadPlayerOptions();
    void SavePlayerOptions();

    const char* Callsign() const { return callsign_; }
    void SetCallsign(const char* name);
    const char* ServerAddress() const { return serverAddress_; }
    void SetServerAddress(const char* address);
    const std::string& UnlockRecordText() const { return unlockRecord_; }
    bool IsShipLocked(int shipClass) const;

    int KeyboardItem() const { return keyboardItem_; }
    int ItemCount() const { return itemCount_; }
    const char* ItemLabel(int i) const;
    const EditTextBox& EditBox() const { return editBox_; }
    const TextBox& MessageBox() const { return messageBox_; }
    int PreviewedShip() const { return previewShip_; }
    bool PreviewLoaded() const { return previewLoaded_; }
    float PreviewSpin() const { return previewSpin_; }
    float PreviewZoom() const { return previewZoom_; }
    bool NewTopScore() const { return newTopScore_; }
    float BlinkTimer() const { return blinkTimer_; }

    // Requests, all cleared at the start of every selection; read and cleared by the Game.
    bool endMatchRequest = false;
    bool startRequest = false;
    bool quitRequest = false;
    bool hostChoice = false;
    bool networkChoice = false;

    int chosenShip = 0;
    int paint = 0;
    int team = 0;  // 0 Alpha, 1 Bravo
    int maxPlayers = 8;
    MenuGameType gameType = MenuGameFreeForAll;
    int scoreGoalIndex = 3;
    int battlefieldIndex = 0;
    // The campaign's resume point (mission number and score), for "Re-play" and "Save Last
    // Game".
    int campaignLevel = 0;
    int campaignScore = 0;

    // The dialog's own images and buttons, the labels and panels of the screens.
    Image2D dialogFrame;
    Image2D dialogPanel;
    Button cornerButton;
    Button cancelButton;
    Button okButton;
    TextString shipNames[kShipLabelCount];
    TextString shipDescriptions[kShipLabelCount];
    TextString difficultyNames[3];
    TextString classNames[3];
    TextString bestScoreLines[3];
    TextString lastGameLine;
    TextString callsignLabel;
    TextString connectingText;
    TextString battlefieldNames[kBattlefieldCount];
    TextString scoreGoalNames[kScoreGoalCount];
    TextString publicNames[2];
    TextString botNames[2];
    TextString continuousNames[2];
    TextString teamNames[2];
    TextString maxPlayersLabel;
    Image2D optionPanels[4];
    Image2D lockIcon;

private:
    void ChangeScreen(int id, bool sideEffects);
    void SetItems(const char* const* labels, int count);
    void BuildButtons();
    void LayoutButtons();
    void ShowDoneScreen();
    void OpenNameDialog();
    void OpenTextDialog(int x, int width, const char* caption, const char* text, int capacity);
    void CloseDialogButtons();
    // True when this frame's input was used up by the dialog or message box.
    bool HandleDialog(ControlState& controls, const MenuMouse& mouse);
    void AcceptAddress();
    void AcceptCallsign();
    void OnSelect(int item);
    void PlaySelectSound();
    void LeaveMultiplayerIfRunning();
    void StartLocal(MenuGameType type);
    void RefreshItemStates();
    void BuildMaxPlayersLabel();
    void BuildCallsignLabel();
    void DrawOptionsScreen();
    void DrawPreview();
    void BlinkNewTopScore();
    void ReleasePreview();

    MenuScreen screen_ = MenuScreenNone;
    int keyboardItem_ = 0;
    int itemCount_ = 0;
    bool selectLatch_ = false;
    bool tabLatch_ = false;
    bool refresh_ = false;
    EditTextBox editBox_;
    TextBox messageBox_;
    int dialogCount_ = 0;
    bool messageBoxOpen_ = false;
    char serverAddress_[kServerAddressSize] = "127.0.0.1";
    const char* itemLabels_[kMaxButtons] = {};
    char callsign_[kCallsignSize] = "Player";
    int previewShip_ = 0;
    float previewSpin_ = 0.0f;
    float previewZoom_ = 0.0f;
    std::string unlockRecord_;
    // The one disabled item that ENTER may still press ("Start Team Battle"); -1 none.
    int keyboardOnlyItem_ = -1;
    bool newTopScore_ = false;
    float blinkTimer_ = 0.0f;
    MenuBestScore lastGame_;
    std::unique_ptr<ModelInstance> preview_;
    bool previewLoaded_ = false;
    bool initialised_ = false;
};

// The public-game choice of the host set-up (not saved; on by default).
bool IsPublicGameChosen();
void SetPublicGameChosen(bool on);
// Whether the player has yet to unlock the class (the published Game's menu decides).
bool IsShipLocked(int shipClass);
