// The menu's screen graph: the items of each screen, their layout, the dialogs and the
// best-score screens.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/Game.h"
#include "input/Input.h"
#include "render/BitmapFont.h"
#include "render/Graphics.h"
#include "ships/Difficulty.h"
#include "ui/Menu.h"
#include "ui/MenuTables.h"

// Moves the menu between screens and builds what each one shows. SetScreen and SetScreenIfChanged
// both lead to ChangeScreen, which sets screen_ and calls SetItems; that fills itemLabels_, and
// BuildButtons and LayoutButtons turn the labels into buttons. screen_ has to be set first,
// because the layout depends on it. The dialog screens have no items and open an edit box through
// OpenTextDialog instead, while ShowBestScores fills in the labels itself. Building makes the
// items normal, so a disabled item is marked after it.
void LoadItemImages(Button& button);

namespace {

// OnSelect compares these texts, so a label changed here alone leaves its item without effect.
constexpr const char* kMainItems[] = {"Single Player Game", "Multiplayer Game", "Options",
                                      "End Match", "Exit Korvane"};
constexpr const char* kMultiplayerItems[] = {"Host", "Connect", "Choose Team", "Back"};
// The order matters: item 1 is disabled by index, and the items from 2 on are moved down a row by
// LayoutButtons.
constexpr const char* kHostItems[] = {"Start Free-for-all",
                                      "Start Team Battle",
                                      "Choose Battlefield",
                                      "Score Goal",
                                      "Public?",
                                      "Max Players",
                                      "Bots?",
                                      "Continuous?",
                                      "Back"};
// Items 2 to 4 are placed apart from the list by index, and item 3 is the one disabled outside the
// title match.
constexpr const char* kOptionItems[] = {"Credits",           "Best Scores", "Choose Ship",
                                        "Choose Difficulty", "Change Name", "Main"};
constexpr const char* kSinglePlayerItems[] = {"Start Campaign",     "Load Campaign",
                                              "Start Free-for-all", "Choose Battlefield",
                                              "Score Goal",         "Back"};
constexpr const char* kDoneItems[] = {"Done"};
constexpr const char* kCampaignScoreItems[] = {"Re-play", "Clear Scores", "Save Last Game", "Done"};
constexpr const char* kBestScoreItems[] = {"Clear Scores", "Done"};
constexpr const char* kConnectingItems[] = {"Cancel"};

// At 40 pixels high and a row step of 41, neighbouring items keep one pixel between them.
constexpr int kItemWidth = 180;
constexpr int kItemHeight = 40;
constexpr int kDialogButtonWidth = 128;
constexpr int kDialogButtonHeight = 22;

// Takes the array by reference, so the count follows the table and a plain pointer does not
// compile.
template <std::size_t N>
constexpr int Count(const char* const (&)[N]) {
    return static_cast<int>(N);
}

// HandleInput repeats this test each frame with its own copy; if the two differed, Choose
// Difficulty would change state right after the screen opened.
bool TitleMatchRuns() {
    const Game* game = GetGame();
    return !game || (game->matchFlags & MatchFlagTitle) != 0;
}

// The best-score store answers no records until it is built: every slot reads as empty.
MenuBestScore BestScoreOf(int difficulty) {
    (void)difficulty;
    return MenuBestScore{};
}

void PlaceDialogButton(Button& button, int x, int y, const char* label) {
    button.Place(x, y, 0);
    button.SetLabel(label, 0.5f);
    button.state = ButtonNormal;
}

}  // namespace

// Asking for the current screen does nothing, so its items and keyboard position are kept.
void Menu::SetScreen(int id) {
    if (id == screen_) return;
    ChangeScreen(id, true);
}

// The change runs without side effects: opening the options this way neither saves them nor
// reloads the ship preview. The comparison comes before the mapping, so asking for 14 leaves the
// credits up if they are already shown.
void Menu::SetScreenIfChanged(int id) {
    if (id == screen_) return;
    // Credits and the spare screen end as the after-match screen when the Game moves on.
    if (id == 14 || id == 15) id = MenuScreenAfterMatch;
    ChangeScreen(id, false);
}

// Steps out in two stages, any other screen to the main one and that to none. With no screen open
// it does nothing.
void Menu::Back() {
    if (screen_ > MenuScreenMain) {
        SetScreen(MenuScreenMain);
    } else if (screen_ == MenuScreenMain) {
        SetScreen(MenuScreenNone);
    }
}

// screen_ is set in each case and not once at the top, since the result can differ from id: a
// call-sign request becomes MenuScreenEnterCallsign, and the campaign scores can refuse to open.
void Menu::ChangeScreen(int id, bool sideEffects) {
    const MenuScreen old = screen_;
    // Text entry belongs to the two dialog screens: leaving them ends it.
    if ((old == MenuScreenEnterAddress || old == MenuScreenEnterCallsign) && id != old) {
        dialogCount_ = 0;
        Input::SetTextEntry(false);
        Input::SetTextEntryFlag(false);
    }
    // The keyboard starts on the first item, and refresh_ makes HandleInput highlight it.
    keyboardItem_ = 0;
    refresh_ = true;
    keyboardOnlyItem_ = -1;
    const int w = ScreenWidth;
    const int h = ScreenHeight;
    switch (id) {
        case MenuScreenMain:
            screen_ = MenuScreenMain;
            dialogCount_ = 0;
            SetItems(kMainItems, Count(kMainItems));
            break;
        case MenuScreenMultiplayer:
            screen_ = MenuScreenMultiplayer;
            SetItems(kMultiplayerItems, Count(kMultiplayerItems));
            break;
        case MenuScreenSinglePlayer:
            screen_ = MenuScreenSinglePlayer;
            SetItems(kSinglePlayerItems, Count(kSinglePlayerItems));
            break;
        case MenuScreenHostSetup:
            screen_ = MenuScreenHostSetup;
            SetItems(kHostItems, Count(kHostItems));
            // The mouse cannot start a team battle; TAB and ENTER can.
            buttons[1].state = ButtonDisabled;
            // Lets ENTER press item 1 although it is disabled. The reset above clears it for the
            // other screens.
            keyboardOnlyItem_ = 1;
            break;
        case MenuScreenEnterAddress:
            screen_ = MenuScreenEnterAddress;
            SetItems(nullptr, 0);
            OpenTextDialog(w / 2 - 200, 400, "Enter IP Address:", serverAddress_, 64);
            break;
        case MenuScreenOptions:
            screen_ = MenuScreenOptions;
            SetItems(kOptionItems, Count(kOptionItems));
            // Has to follow SetItems, which sets the items back to normal.
            if (!TitleMatchRuns()) buttons[3].state = ButtonDisabled;
            if (sideEffects) {
                // Drops a locked ship that was only looked at and shows the chosen one again.
                previewShip_ = chosenShip;
                LoadShipPreview();
                SavePlayerOptions();
            }
            // Built on each opening, so a call-sign just entered in the dialog shows here.
            BuildCallsignLabel();
            break;
        case MenuScreenEnterCallsign:
        case MenuScreenRequestCallsign:
            OpenNameDialog();
            break;
        case MenuScreenAfterMatch:
        case MenuScreenCredits:
            screen_ = static_cast<MenuScreen>(id);
            ShowDoneScreen();
            break;
        case MenuScreenCampaignScores:
            ShowBestScores(true);
            break;
        case MenuScreenBestScores:
            ShowBestScores(false);
            break;
        case MenuScreenConnecting:
            screen_ = MenuScreenConnecting;
            SetItems(kConnectingItems, Count(kConnectingItems));
            break;
        // Any id without a case closes the menu.
        default:
            screen_ = MenuScreenNone;
            keyboardItem_ = 0;
            SetItems(nullptr, 0);
            // Putting the cursor at the screen centre waits for a cursor setter on the
            // mouse.
            (void)h;
            break;
    }
}

// Unused slots are cleared, so no label of the previous screen remains. Only the pointers are
// kept, so the strings must outlive the screen.
void Menu::SetItems(const char* const* labels, int count) {
    for (int i = 0; i < kMaxButtons; ++i)
        itemLabels_[i] = labels && i < count ? labels[i] : nullptr;
    itemCount_ = count;
    BuildButtons();
}

void Menu::BuildButtons() {
    Reset();
    // A count outside 1 to kMaxButtons becomes 0: the screen then has no buttons, and buttons is
    // not overrun.
    if (itemCount_ < 1 || itemCount_ > kMaxButtons) itemCount_ = 0;
    usedCount = itemCount_;
    for (int i = 0; i < usedCount; ++i) LoadItemImages(buttons[i]);
    LayoutButtons();
    for (int i = 0; i < usedCount; ++i) {
        Button& b = buttons[i];
        b.SetLabel(itemLabels_[i], 0.6f);
        b.state = ButtonNormal;
        b.disabledColour = MenuTables::kItemLabelDisabled;
    }
}

void Menu::LayoutButtons() {
    const float w = static_cast<float>(ScreenWidth);
    const float h = static_cast<float>(ScreenHeight);
    for (int i = 0; i < usedCount; ++i) {
        Button& b = buttons[i];
        for (Image2D* image : {&b.normal, &b.pressed, &b.hover}) {
            image->SetColour(255, 255, 255, 160);
            image->width = kItemWidth;
            image->height = kItemHeight;
        }
        b.normalColour = MenuTables::kItemLabel;
        b.pressedHoverColour = MenuTables::kItemLabelHover;
        b.spareColour = MenuTables::kItemLabelSpare;
        b.state = ButtonNormal;
        int row = i;
        // Host setup leaves row 2 empty. Choose Battlefield, item 2 here but item 3 on the
        // single-player screen, thus falls on row 3 in both, and one set of value labels fits both
        // screens.
        if (screen_ == MenuScreenHostSetup && i >= 2) ++row;
        float fx = 90.0f / w;
        // Positions are fractions of the screen. At a height of 820 a row is 41 / 820 = 0.05, so
        // row 3 lies at 0.35.
        float fy = 0.2f + static_cast<float>(row) * 41.0f / h;
        if (screen_ == MenuScreenOptions && (i >= 2 && i <= 4)) {
            // The ship, difficulty and name items leave the list and stand further right, each at
            // a height of its own.
            fx = 94.0f / w + 0.334f;
            fy = i == 2 ? 0.52f : (i == 3 ? 0.9f : 0.1f);
        } else if (screen_ == MenuScreenMultiplayer && i == 2) {
            fx = 0.5f;
            fy = 0.9f;
        } else if (usedCount == 1 &&
                   (screen_ == MenuScreenAfterMatch || screen_ == MenuScreenCredits ||
                    screen_ == 15 || screen_ == MenuScreenConnecting)) {
            // The lone button goes near the bottom, clear of the text these screens show.
            fx = 0.1f;
            fy = 0.95f;
        }
        PlaceButton(i, fx, fy);
    }
}

void Menu::ShowDoneScreen() {
    SetItems(kDoneItems, Count(kDoneItems));
}

// screen_ is set before the dialog opens because OpenDialog takes the panel's size from it.
void Menu::OpenNameDialog() {
    screen_ = MenuScreenEnterCallsign;
    SetItems(nullptr, 0);
    OpenTextDialog(ScreenWidth / 2 - 192, 384, "Enter Your Callsign:", callsign_, 31);
}

// The callers pass x as half the screen less half the width, which centres the box. The old text
// is cleared before the new edit begins.
void Menu::OpenTextDialog(int x, int width, const char* caption, const char* text, int capacity) {
    editBox_.Clear();
    editBox_.SetRect(x, ScreenHeight / 2 - 48, width, 48);
    editBox_.SetCaption(caption);
    editBox_.BeginEdit(text, capacity);
    OpenDialog(1);
}

// A count below 1 only records that no dialog is open and places nothing.
void Menu::OpenDialog(int n) {
    dialogCount_ = n;
    if (n < 1) return;
    const bool address = screen_ == MenuScreenEnterAddress;
    dialogPanel.x = address ? ScreenWidth / 2 - 200 : ScreenWidth / 2 - 194;
    dialogPanel.width = address ? 400 : 388;
    dialogPanel.y = ScreenHeight / 2 - 50;
    dialogPanel.height = 72;
    // The frame shows as a border of 3 pixels on each side, hence 6 more in width and height.
    dialogFrame.x = dialogPanel.x - 3;
    dialogFrame.y = dialogPanel.y - 3;
    dialogFrame.width = dialogPanel.width + 6;
    dialogFrame.height = dialogPanel.height + 6;
    const int right = dialogPanel.x + dialogPanel.width;
    const int bottom = dialogPanel.y + dialogPanel.height;
    cornerButton.Place(right - 11 - 8, dialogPanel.y + 1 - 8, 0);
    cornerButton.state = ButtonNormal;
    // On a screen 1024 wide the address panel runs from 312 to 712, so OK starts at 582 and Cancel
    // at 314.
    PlaceDialogButton(okButton, right - 2 - kDialogButtonWidth, bottom - 1 - kDialogButtonHeight,
                      "OK");
    PlaceDialogButton(cancelButton, dialogPanel.x + 2, bottom - 1 - kDialogButtonHeight, "Cancel");
    // Text entry must be on before the next HandleDialog, which takes an open dialog with entry
    // off as confirmed.
    Input::SetTextEntryFlag(true);
    Input::SetTextEntry(true);
}

// Shares the panel, frame, corner and OK button with the text dialogs and moves them to its own
// places. screen_ stays as it is, so closing the box shows the same screen.
void Menu::ShowMessageBox(const char* text, const char* caption) {
    const int w = ScreenWidth;
    const int h = ScreenHeight;
    dialogPanel.x = w / 2 - 300;
    dialogPanel.y = h / 2 - 50;
    dialogPanel.width = 600;
    dialogPanel.height = 128;
    dialogFrame.x = w / 2 - 303;
    dialogFrame.y = h / 2 - 53;
    dialogFrame.width = 606;
    dialogFrame.height = 134;
    // The same offsets as in OpenDialog: the right edge w / 2 + 300 less 11 gives 289.
    cornerButton.Place(w / 2 + 289 - 8, h / 2 - 49 - 8, 0);
    cornerButton.state = ButtonNormal;
    PlaceDialogButton(okButton, dialogPanel.x + dialogPanel.width - 2 - kDialogButtonWidth,
                      dialogPanel.y + dialogPanel.height - 1 - kDialogButtonHeight, "OK");
    messageBox_.SetText(text);
    messageBox_.SetCaption(caption);
    messageBox_.SetRect(dialogFrame.x + 4, dialogFrame.y + 4, dialogFrame.width - 8,
                        dialogFrame.height - 8);
    messageBoxOpen_ = true;
}

void Menu::ShowBestScores(bool afterGame) {
    const Game* game = GetGame();
    // Returning here leaves screen_ and the items of the old screen in place.
    if (afterGame && game && (game->matchFlags & MatchFlagTitle)) return;
    const float w = static_cast<float>(ScreenWidth);
    const float h = static_cast<float>(ScreenHeight);
    // The column starts far enough left for "Intermediate" at scale 2 and a margin of 8 pixels.
    const float nameX = w - (BitmapFont::TextWidth("Intermediate", 2.0f) + 8.0f);
    // The order is reversed: on a screen 1000 high, difficulty 0 stands at 600, 1 at 400 and 2 at
    // 200.
    const float nameY[3] = {3.0f * (h / 5.0f), 2.0f * (h / 5.0f), h / 5.0f};
    for (int i = 0; i < 3; ++i) difficultyNames[i].MoveTo(nameX, nameY[i]);
    char line[96];
    if (afterGame) {
        screen_ = MenuScreenCampaignScores;
        lastGame_ = MenuBestScore{};
        lastGame_.level = campaignLevel;
        lastGame_.score = game ? game->GetPlayerScore(0) : 0;
        // The name as a save slot keeps it: at most 31 characters.
        const std::size_t length = std::min(std::strlen(callsign_), sizeof(lastGame_.name) - 1);
        std::memcpy(lastGame_.name, callsign_, length);
        lastGame_.name[length] = '\0';
        // Submitting to the best-score store waits for that store: no new best yet.
        newTopScore_ = false;
        blinkTimer_ = 0.0f;
        std::snprintf(line, sizeof(line), "%s: %d (Level %d)", lastGame_.name, lastGame_.score,
                      lastGame_.level);
        // Measured at the scale it is drawn with, or the line would not be centred: 300 wide on a
        // 1000 wide screen starts at 350.
        const float width = BitmapFont::TextWidth(line, 1.5f);
        lastGameLine.Set(line, (w - width) / 2.0f, 0.8f * h, 1.5f, 0.0f, 0.0f);
        for (int i = 0; i < Count(kCampaignScoreItems); ++i)
            itemLabels_[i] = kCampaignScoreItems[i];
        itemCount_ = Count(kCampaignScoreItems);
    } else {
        screen_ = MenuScreenBestScores;
        newTopScore_ = false;
        for (int i = 0; i < Count(kBestScoreItems); ++i) itemLabels_[i] = kBestScoreItems[i];
        itemCount_ = Count(kBestScoreItems);
    }
    for (int i = 0; i < 3; ++i) {
        const MenuBestScore best = BestScoreOf(i);
        // A score of 0 or 1 counts as no record.
        if (best.score <= 1) {
            bestScoreLines[i].Set("--No Top Score--", nameX, nameY[i] + 24.0f, 1.0f, 0.0f, 0.0f);
            continue;
        }
        std::snprintf(line, sizeof(line), "%s: %d (Level %d)", best.name, best.score, best.level);
        float x = w - (BitmapFont::TextWidth(line, 1.0f) + 8.0f);
        if (nameX < x) x = nameX;
        bestScoreLines[i].Set(line, x, nameY[i] + 24.0f, 1.0f, 0.0f, 0.0f);
    }
    // Comes last, as it needs screen_, itemCount_ and the labels that both branches set.
    BuildButtons();
}

void Menu::BuildMaxPlayersLabel() {
    char text[16];
    std::snprintf(text, sizeof(text), "%d", maxPlayers);
    // 246 is six rows of 41, the row of Max Players on the host screen.
    maxPlayersLabel.Set(text, 184.0f, 0.2f * static_cast<float>(ScreenHeight) + 246.0f, 1.0f, 0.0f,
                        0.0f);
}

void Menu::BuildCallsignLabel() {
    callsignLabel.Set(callsign_, 200.0f, 200.0f, 1.0f,
                      2.0f * static_cast<float>(ScreenWidth) / 3.0f, 0.0f);
}

// Resets only how the buttons look. The callers clear dialogCount_ and messageBoxOpen_ themselves.
void Menu::CloseDialogButtons() {
    cornerButton.state = ButtonNormal;
    cancelButton.state = ButtonNormal;
    okButton.state = ButtonNormal;
}
