// The menu's static labels, dialog images and option-screen panels, built once by
// Menu::Init.
#include <cstdio>

#include "render/Graphics.h"
#include "ships/ShipData.h"
#include "ui/Menu.h"
#include "ui/MenuTables.h"

namespace {

// Fills the Menu's images and text objects in place, so that the screens only pick which to show.
// LoadItemImages also serves the ordinary items, each time BuildButtons makes a screen. Positions
// are worked out from ScreenWidth and ScreenHeight at the time of the call, so a later change of
// size does not move them by itself. Labels whose text changes, such as the call-sign and the
// player limit, are set elsewhere, yet ForEachLabel visits them too.
constexpr const char* kIconFile = "infltico.bmp";
constexpr const char* kButtonFile = "buttons.jpg";
constexpr std::uint32_t kBlackKey = 0xff000000u;

// u and v are the cell's start, du and dv its extent and not its far corner, all as fractions of
// the picture.
void Cell(Image2D& image, float u, float v, float du, float dv) {
    image.u0 = u;
    image.v0 = v;
    image.du = du;
    image.dv = dv;
}

// All three images get one size, so a button keeps its shape when its state changes.
void Size(Button& button, int width, int height) {
    for (Image2D* image : {&button.normal, &button.pressed, &button.hover}) {
        image->width = width;
        image->height = height;
    }
}

}  // namespace

// The three images of a menu item from the button atlas: normal, pressed and hover cells.
void LoadItemImages(Button& button) {
    // In 256ths of the picture the cells start at rows 1, 88 and 172 and are 80 high, so they end
    // at 81, 168 and 252 and do not overlap.
    constexpr float kU = 1.0f / 256.0f;
    constexpr float kW = 159.0f / 256.0f;
    constexpr float kH = 80.0f / 256.0f;
    button.normal.Load(kButtonFile, false, 0);
    button.pressed.Load(kButtonFile, false, 0);
    button.hover.Load(kButtonFile, false, 0);
    Cell(button.normal, kU, 1.0f / 256.0f, kW, kH);
    Cell(button.pressed, kU, 172.0f / 256.0f, kW, kH);
    Cell(button.hover, kU, 88.0f / 256.0f, kW, kH);
}

void InitDialogImages(Menu& menu) {
    menu.dialogFrame.Load(nullptr, false, 0);
    menu.dialogFrame.SetColour(188, 169, 117, 255);
    menu.dialogPanel.Load(nullptr, false, 0);
    menu.dialogPanel.SetColour(12, 12, 24, 255);

    Button& corner = menu.cornerButton;
    for (Image2D* image : {&corner.normal, &corner.pressed, &corner.hover})
        image->Load(kIconFile, true, kBlackKey);
    Size(corner, 16, 16);
    // In 256ths this is an 11 by 11 cell at (129, 33). Normal and hover share it and differ in
    // colour only; pressed uses the cell at (145, 49).
    Cell(corner.normal, 0.50390625f, 0.12890625f, 0.04296875f, 0.04296875f);
    Cell(corner.hover, 0.50390625f, 0.12890625f, 0.04296875f, 0.04296875f);
    Cell(corner.pressed, 0.56640625f, 0.19140625f, 0.04296875f, 0.04296875f);
    corner.normal.SetColour(172, 172, 255, 255);
    corner.pressed.SetColour(64, 64, 200, 255);
    corner.hover.SetColour(255, 255, 255, 255);

    for (Button* b : {&menu.cancelButton, &menu.okButton}) {
        LoadItemImages(*b);
        // Must match kDialogButtonWidth and kDialogButtonHeight, from which the dialogs work out
        // where OK and Cancel go.
        Size(*b, 128, 22);
        // LayoutButtons colours only the screen's own items, so these two buttons get their label
        // colours here.
        b->normalColour = MenuTables::kItemLabel;
        b->pressedHoverColour = MenuTables::kItemLabelHover;
        b->disabledColour = MenuTables::kItemLabelDisabled;
        b->spareColour = MenuTables::kItemLabelSpare;
    }

    for (Image2D& panel : menu.optionPanels) panel.Load(nullptr, false, 0);
    menu.lockIcon.Load(kIconFile, true, kBlackKey);
    Cell(menu.lockIcon, 0.7109375f, 0.26953125f, 0.26171875f, 0.484375f);
}

void BuildLabels(Menu& menu) {
    const float w = static_cast<float>(ScreenWidth);
    const float h = static_cast<float>(ScreenHeight);
    for (int i = 0; i < Menu::kShipLabelCount; ++i) {
        // An index that is no ship class gets empty text, so the labels can still be indexed by
        // class number.
        const char* name = IsShipClass(i) ? ShipData[i].ShipName : "";
        const char* desc = IsShipClass(i) ? ShipData[i].desc : "";
        menu.shipNames[i].Set(name, 100.0f, 100.0f, 1.0f, w - 104.0f, 0.0f);
        menu.shipDescriptions[i].Set(desc, 100.0f, 100.0f, 0.5f, 2.0f * w / 3.0f - 4.0f,
                                     h - 104.0f);
        menu.shipDescriptions[i].SetColour(MenuTables::kDescription);
    }
    for (int i = 0; i < 3; ++i) {
        // The position is provisional: ShowBestScores moves these names into its own column.
        menu.difficultyNames[i].Set(MenuTables::kDifficultyNames[i], 200.0f, 200.0f, 1.0f, 400.0f,
                                    0.0f);
        menu.classNames[i].Set(MenuTables::kClassNames[i], 400.0f, 200.0f, 1.0f, 400.0f, 0.0f);
        menu.classNames[i].SetColour(MenuTables::kClassColours[i]);
    }
    // The values line up with the item rows of LayoutButtons, which start at 0.2 of the height and
    // are 41 pixels apart: 123 is row 3, 164 row 4, 205 row 5, 287 row 7 and 328 row 8. Row 6
    // belongs to the player limit. A change of row height must be made in both places.
    const float column = 0.2f * h;
    for (int i = 0; i < Menu::kBattlefieldCount; ++i)
        menu.battlefieldNames[i].Set(MenuTables::kBattlefieldNames[i], 184.0f, column + 123.0f,
                                     1.0f, 0.0f, 0.0f);
    for (int i = 0; i < Menu::kScoreGoalCount; ++i)
        menu.scoreGoalNames[i].Set(MenuTables::kScoreGoals[i].label, 184.0f, column + 164.0f, 1.0f,
                                   0.0f, 0.0f);
    // The false answer comes first, so a flag can serve as the index.
    const char* const publicNames[2] = {"Private", "Public"};
    const char* const noYes[2] = {"No", "Yes"};
    for (int i = 0; i < 2; ++i) {
        menu.publicNames[i].Set(publicNames[i], 184.0f, column + 205.0f, 1.0f, 0.0f, 0.0f);
        menu.botNames[i].Set(noYes[i], 184.0f, column + 287.0f, 1.0f, 0.0f, 0.0f);
        menu.continuousNames[i].Set(noYes[i], 184.0f, column + 328.0f, 1.0f, 0.0f, 0.0f);
        menu.teamNames[i].Set(MenuTables::kTeamNames[i], 0.0f, 640.0f, 1.0f, 400.0f, 0.0f);
        menu.teamNames[i].SetColour(MenuTables::kTeamColours[i]);
    }
    menu.connectingText.Set("Attempting to Connect with server...", 4.0f, 128.0f, 1.5f, 0.0f, 0.0f);
}

// A TextString added to Menu has to be added here by hand, or the visitor will not reach it.
void ForEachLabel(Menu& menu, const std::function<void(TextString&)>& visit) {
    for (TextString& t : menu.shipNames) visit(t);
    for (TextString& t : menu.shipDescriptions) visit(t);
    for (TextString& t : menu.difficultyNames) visit(t);
    for (TextString& t : menu.classNames) visit(t);
    for (TextString& t : menu.bestScoreLines) visit(t);
    visit(menu.lastGameLine);
    visit(menu.callsignLabel);
    visit(menu.connectingText);
    for (TextString& t : menu.battlefieldNames) visit(t);
    for (TextString& t : menu.scoreGoalNames) visit(t);
    for (TextString& t : menu.publicNames) visit(t);
    for (TextString& t : menu.botNames) visit(t);
    for (TextString& t : menu.continuousNames) visit(t);
    for (TextString& t : menu.teamNames) visit(t);
    visit(menu.maxPlayersLabel);
}
