// The menu's frame: the dialogs and the message box, TAB, ENTER and the mouse, and what
// each item does when it is chosen.
#include <algorithm>
#include <cstring>

#include "game/Game.h"
#include "game/HighScores.h"
#include "game/SaveSlots.h"
#include "input/Input.h"
#include "input/Mouse.h"
#include "ships/Difficulty.h"
#include "ships/ShipData.h"
#include "ui/Menu.h"

namespace {

// Turns one frame of keys and mouse into menu actions. HandleInput offers the frame to
// HandleDialog while a dialog or message box is up, then moves the keyboard choice and passes a
// chosen item to OnSelect. No match is started here: OnSelect, StartLocal and AcceptAddress leave
// requests in startRequest, hostChoice, networkChoice and gameType for the menu's owner to read.
// Screens change through SetScreen, which rebuilds the buttons, so code that runs after it must
// not count on the old ones.
constexpr int kSelectSound = 22;

// Cuts a last '\n' and then a last '\r'.
void CutLineEnd(char* text) {
    // The second test sees the text already shortened, so "abc\r\n" becomes "abc". The n > 0
    // checks keep an empty string from being read before its start.
    std::size_t n = std::strlen(text);
    if (n > 0 && text[n - 1] == '\n') text[--n] = '\0';
    if (n > 0 && text[n - 1] == '\r') text[--n] = '\0';
}

// Having no Game counts as the title match, so the options that depend on this stay enabled then.
bool TitleMatchRuns() {
    const Game* game = GetGame();
    return !game || (game->matchFlags & MatchFlagTitle) != 0;
}

}  // namespace

// Samples the mouse once, so the whole frame works on one position and one button state.
void Menu::HandleInput(ControlState& controls) {
    MenuMouse mouse;
    mouse.x = Mouse::GetX();
    mouse.y = Mouse::GetY();
    mouse.button0 = Mouse::GetButton(0);
    HandleInput(controls, mouse);
}

// Presses that the menu uses up are cleared in controls, so code reading it later in the frame
// does not act on them again.
void Menu::HandleInput(ControlState& controls, const MenuMouse& mouse) {
    Mouse::SetCursorMode(screen_ == MenuScreenNone ? 1 : 0);

    // Repeated each frame so that Choose Difficulty, item 3, follows a match that starts or ends
    // while the options are open. Index 4 is touched, hence the need for five buttons.
    if (screen_ == MenuScreenOptions && usedCount >= 5) {
        if (TitleMatchRuns()) {
            for (int i = 2; i <= 4; ++i)
                if (buttons[i].state == ButtonDisabled) buttons[i].state = ButtonNormal;
        } else {
            buttons[3].state = ButtonDisabled;
        }
    }

    // A false answer means that a text dialog took typing and stays open. The frame then runs on,
    // but a dialog screen has no items for TAB or ENTER to reach.
    if ((messageBoxOpen_ || dialogCount_ > 0) && HandleDialog(controls, mouse)) return;

    if (itemCount_ > 0) {
        if (controls.tab) {
            // The latch gives one step for each press of TAB; without it a held key would run
            // through the items frame by frame.
            if (!tabLatch_) {
                tabLatch_ = true;
                // From -1, which the mouse leaves behind, TAB lands on item 0; from item 8 of 9 it
                // wraps to 0. It can also stop on a disabled item, which the loop below leaves
                // without a highlight.
                keyboardItem_ = keyboardItem_ + 1 < itemCount_ ? keyboardItem_ + 1 : 0;
                if (keyboardItem_ < 0) keyboardItem_ = 0;
                for (int i = 0; i < itemCount_; ++i) {
                    Button& b = buttons[i];
                    if (b.state == ButtonPressed || b.state == ButtonDisabled) continue;
                    b.state = i == keyboardItem_ ? ButtonHover : ButtonNormal;
                }
            }
        } else {
            tabLatch_ = false;
        }
    }

    if (controls.enter.pressed) {
        // With no screen up the press is the game's: in a network game it opens the chat line.
        if (screen_ != MenuScreenNone) controls.enter.pressed = false;
        // Only enabled items take ENTER, and the one keyboard-only item.
        if (keyboardItem_ >= 0 && keyboardItem_ < itemCount_ &&
            (buttons[keyboardItem_].state != ButtonDisabled || keyboardItem_ == keyboardOnlyItem_))
            Press(keyboardItem_);
        tabLatch_ = false;
        refresh_ = true;
    }

    Update(mouse.x, mouse.y, mouse.button0 == Mouse::MouseButtonClicked);
    // ENTER above only calls Press, so keyboard and mouse choices both reach OnSelect through this
    // one place. A negative answer means nothing was chosen.
    const int pressed = PollPressed();
    if (pressed >= 0) {
        keyboardItem_ = pressed;
        // The choice may have put up a screen with other buttons, so the hover check waits for the
        // next frame.
        OnSelect(pressed);
        return;
    }

    // The mouse over an item takes over from the keyboard.
    bool hovered = false;
    for (int i = 0; i < itemCount_; ++i) hovered = hovered || buttons[i].state == ButtonHover;
    if (hovered) {
        if (keyboardItem_ >= 0 && keyboardItem_ < itemCount_) refresh_ = false;
        // With -1 ENTER presses nothing until TAB picks an item again.
        keyboardItem_ = -1;
    }
    // refresh_ is not cleared by this call, so the keyboard highlight is put back after Update on
    // later frames too, until a hover takes over.
    if (refresh_) RefreshItemStates();
}

// With keyboardItem_ at -1 no index matches, and the items that are neither disabled nor pressed
// go back to normal.
void Menu::RefreshItemStates() {
    for (int i = 0; i < itemCount_; ++i) {
        Button& b = buttons[i];
        if (b.state == ButtonDisabled || b.state == ButtonPressed) continue;
        b.state = i == keyboardItem_ ? ButtonHover : ButtonNormal;
    }
}

// Returns true when the frame is used up. Cancelling is tested before OK, so ESCAPE wins if both
// come in one frame.
bool Menu::HandleDialog(ControlState& controls, const MenuMouse& mouse) {
    const bool clicked = mouse.button0 == Mouse::MouseButtonClicked;
    const bool cornerHit = cornerButton.HitTest(mouse.x, mouse.y, clicked);
    cornerButton.normal.SetColour(cornerHit ? 200 : 172, cornerHit ? 255 : 172, 255, 255);
    // The message box has no Cancel button and does not place one, so a click where a dialog last
    // put it must not count.
    const bool cancelHit =
        !messageBoxOpen_ && cancelButton.HitTest(mouse.x, mouse.y, clicked) && clicked;
    const bool okHit = okButton.HitTest(mouse.x, mouse.y, clicked) && clicked;

    if ((cornerHit && clicked) || cancelHit || controls.escape.pressed) {
        // Kept because messageBoxOpen_ is cleared before the choice of the next screen needs it.
        const bool wasMessage = messageBoxOpen_;
        editBox_.Clear();
        dialogCount_ = 0;
        Input::SetTextEntry(false);
        Input::SetTextEntryFlag(false);
        PlaySelectSound();
        CloseDialogButtons();
        messageBoxOpen_ = false;
        controls.escape.pressed = false;
        // A message box closes over the screen it was shown on. A dialog goes back to the screen
        // that led to it: the address to multiplayer, the call-sign to the options.
        if (!wasMessage) {
            SetScreen(screen_ == MenuScreenEnterAddress ? MenuScreenMultiplayer
                                                        : MenuScreenOptions);
        }
        return true;
    }

    bool accept = false;
    if (okHit) {
        // Only text entry itself is ended here; the text entry flag is dropped by ChangeScreen
        // when the accepted dialog's screen is left.
        Input::SetTextEntry(false);
        CloseDialogButtons();
        PlaySelectSound();
        if (messageBoxOpen_) {
            messageBoxOpen_ = false;
            return true;
        }
        accept = true;
    } else if (messageBoxOpen_) {
        // The message box holds back the rest of the menu, and typed text is not taken, until it
        // is closed.
        return true;
    } else if (Input::IsTextEntry()) {
        char typed[Input::TextBufferSize];
        const int n = Input::TakeText(typed, Input::TextBufferSize);
        editBox_.AppendTyped(typed, n);
        return false;
    } else {
        // The dialog is open but text entry has been switched off without OK or Cancel: the text
        // is taken as entered.
        accept = true;
    }

    if (accept) {
        if (screen_ == MenuScreenEnterAddress) {
            AcceptAddress();
        } else {
            AcceptCallsign();
        }
    }
    return true;
}

void Menu::AcceptAddress() {
    dialogCount_ = 0;
    char text[kServerAddressSize];
    // strncpy writes no terminator when the text fills the space, so the last byte is set by hand.
    std::strncpy(text, editBox_.StripCursor(), sizeof(text) - 1);
    text[sizeof(text) - 1] = '\0';
    CutLineEnd(text);
    SetServerAddress(text);
    SavePlayerOptions();
    // The two flags tell the kinds of start apart: network without host joins a server, both
    // together host a game, and neither means a local game.
    hostChoice = false;
    networkChoice = true;
    startRequest = true;
    SetScreen(MenuScreenConnecting);
}

void Menu::AcceptCallsign() {
    dialogCount_ = 0;
    char text[kCallsignSize];
    std::strncpy(text, editBox_.StripCursor(), kCallsignLength);
    text[kCallsignLength] = '\0';
    CutLineEnd(text);
    // An empty entry keeps the call-sign the player had.
    if (text[0] != '\0') {
        // Leading spaces become stars, two at most: " Bob" turns into "*Bob" and "   Bob" into "**
        // Bob".
        if (text[0] == ' ') {
            text[0] = '*';
            if (text[1] == ' ') text[1] = '*';
        }
        SetCallsign(text);
    }
    SavePlayerOptions();
    SetScreen(MenuScreenOptions);
    // Sent after an empty entry too, with the name that was kept.
    if (Game* game = GetGame()) game->RequestNameChange(Callsign());
}

void Menu::PlaySelectSound() {
    if (Game* game = GetGame()) game->PlaySoundEffect(kSelectSound, nullptr);
}

void Menu::LeaveMultiplayerIfRunning() {
    // Callers close the menu after it, so nothing it shows stays over the new game.
    Game* game = GetGame();
    if (game && game->IsMultiplayer()) game->LeaveMultiplayer(false);
}

// Only files the request. Resuming a campaign also needs campaignLevel and campaignScore, which
// the caller sets first.
void Menu::StartLocal(MenuGameType type) {
    LeaveMultiplayerIfRunning();
    SetScreen(MenuScreenNone);
    startRequest = true;
    gameType = type;
    hostChoice = false;
    networkChoice = false;
}

// Items are told apart by their label text, not their index, so a label changed in the item tables
// must be changed here as well.
void Menu::OnSelect(int item) {
    // Each selection starts with no requests, so one left from an earlier choice cannot mix with
    // this one.
    endMatchRequest = startRequest = quitRequest = hostChoice = networkChoice = false;
    PlaySelectSound();
    Game* game = GetGame();
    // Screen and label are read before any SetScreen. The tests below are plain ifs that go on
    // after a screen change, and must still see the item that was chosen.
    const int id = screen_;
    const char* label = ItemLabel(item);
    auto is = [label](const char* name) { return std::strcmp(label, name) == 0; };

    if (is("Choose Battlefield")) {
        // Runs from 0 to 6 and then back to 0. It stands before the switch because two screens
        // carry this item.
        battlefieldIndex = battlefieldIndex + 1 > 6 ? 0 : battlefieldIndex + 1;
        return;
    }
    if (is("Score Goal")) {
        scoreGoalIndex = scoreGoalIndex + 1 > 5 ? 0 : scoreGoalIndex + 1;
        if (id == MenuScreenHostSetup) SavePlayerOptions();
        return;
    }
    if (is("Clear Scores")) {
        for (int difficulty = 0; difficulty < 3; ++difficulty) HighScores::ClearSlot(difficulty);
        SetScreen(MenuScreenBestScores);
        return;
    }
    switch (id) {
        case MenuScreenMain:
            if (is("Single Player Game")) SetScreen(MenuScreenSinglePlayer);
            if (is("Multiplayer Game")) SetScreen(MenuScreenMultiplayer);
            if (is("Options")) SetScreen(MenuScreenOptions);
            if (is("End Match")) {
                endMatchRequest = true;
                SetScreen(MenuScreenNone);
            }
            if (is("Exit Korvane")) quitRequest = true;
            break;
        case MenuScreenMultiplayer:
            if (is("Host")) SetScreen(MenuScreenHostSetup);
            if (is("Connect")) SetScreen(MenuScreenEnterAddress);
            if (is("Choose Team")) {
                // Swaps 0 and 1, which are also the indexes of the team labels.
                team = 1 - team;
                SavePlayerOptions();
            }
            if (is("Back")) SetScreen(MenuScreenMain);
            break;
        case MenuScreenHostSetup:
            if (is("Start Free-for-all") || is("Start Team Battle")) {
                hostChoice = networkChoice = startRequest = true;
                gameType = is("Start Team Battle") ? MenuGameTeamBattle : MenuGameFreeForAll;
                SetScreen(MenuScreenNone);
            }
            if (is("Public?")) SetPublicGameChosen(!IsPublicGameChosen());
            if (is("Max Players")) {
                // Steps 4, 8, 12 and so on; a step past kMaxPlayersLimit goes back to 4. The label
                // is made from the number, so it has to be rebuilt.
                maxPlayers = maxPlayers + 4 > kMaxPlayersLimit ? 4 : maxPlayers + 4;
                BuildMaxPlayersLabel();
                SavePlayerOptions();
            }
            // This setting lives in the Game, so without one the item changes nothing.
            if (is("Bots?") && game) {
                game->aiFill = !game->aiFill;
                SavePlayerOptions();
            }
            if (is("Continuous?") && game) {
                game->continuousPlay = !game->continuousPlay;
                SavePlayerOptions();
            }
            if (is("Back")) SetScreen(MenuScreenMultiplayer);
            break;
        case MenuScreenOptions:
            if (is("Credits")) SetScreen(MenuScreenCredits);
            if (is("Best Scores")) SetScreen(MenuScreenBestScores);
            if (is("Choose Ship")) {
                // The preview steps on to locked ships as well, but chosenShip changes only for an
                // unlocked one. A locked ship can be looked at without being flown.
                previewShip_ = NextPlayableShip(previewShip_);
                if (!IsShipLocked(previewShip_)) {
                    chosenShip = previewShip_;
                    if (game) game->RequestShipChange(chosenShip);
                }
                LoadShipPreview();
            }
            if (is("Choose Difficulty")) {
                CycleDifficulty();
                SavePlayerOptions();
            }
            if (is("Change Name")) SetScreen(MenuScreenRequestCallsign);
            if (is("Main")) SetScreen(MenuScreenMain);
            break;
        case MenuScreenSinglePlayer:
            if (is("Start Campaign")) StartLocal(MenuGameCampaign);
            if (is("Load Campaign")) {
                // A slot that holds no level inside the campaign starts it from its beginning.
                const ScoreFileRecord* saved = SaveSlots::Get(GetDifficulty());
                const int savedLevel = saved ? saved->level : 0;
                const int savedScore = saved ? saved->score : 0;
                // The slot holds campaignLevel plus one: a saved 5 gives level 4 and resumes,
                // while 1, 0 or no record gives level 0 and a new campaign.
                campaignLevel = savedLevel - 1 < 0 ? 0 : savedLevel - 1;
                campaignScore = savedScore;
                StartLocal(savedLevel >= 2 ? MenuGameResumeCampaign : MenuGameCampaign);
            }
            if (is("Start Free-for-all")) StartLocal(MenuGameFreeForAll);
            if (is("Back")) SetScreen(MenuScreenMain);
            break;
        case MenuScreenAfterMatch:
            SetScreen(MenuScreenMain);
            break;
        case MenuScreenCredits:
            SetScreen(MenuScreenOptions);
            break;
        case MenuScreenCampaignScores:
            if (is("Re-play"))
                StartLocal(campaignLevel >= 2 ? MenuGameResumeCampaign : MenuGameCampaign);
            if (is("Save Last Game")) {
                // The zeroed record supplies the terminator, as at most sizeof(slot.name) - 1
                // characters are copied into it.
                ScoreFileRecord slot{};
                slot.level = campaignLevel + 1;
                slot.score = campaignScore;
                const std::size_t length = std::min(std::strlen(callsign_), sizeof(slot.name) - 1);
                std::memcpy(slot.name, callsign_, length);
                SaveSlots::Set(GetDifficulty(), slot);
                SetScreen(MenuScreenMain);
            }
            if (is("Done")) SetScreen(MenuScreenMain);
            break;
        case MenuScreenBestScores:
            if (is("Done")) SetScreen(MenuScreenMain);
            break;
        case MenuScreenConnecting:
            // Cancel is the only item on this screen, so the label is not tested.
            if (game && game->IsMultiplayer()) game->LeaveMultiplayer(true);
            SetScreen(MenuScreenMain);
            break;
        default:
            break;
    }
}
