/*
 * Holds the player's menu choices and carries them between the Menu's fields, two flags of the
 * Game and the options file. Init sets defaults, loads the file over them and then builds the
 * labels; SavePlayerOptions collects the current values again and writes them out. The callsign
 * and server address pass through CopyPrintable on their way in. Unlocked ships are kept as one
 * text record that UnlockRecord interprets.
 */
#include "ui/Menu.h"

#include <cstdio>
#include <cstring>

#include "core/DebugTrace.h"
#include "game/Game.h"
#include "models/BaseModelLib.h"
#include "models/ModelInstance.h"
#include "render/Scene.h"
#include "ships/Difficulty.h"
#include "ships/ShipData.h"
#include "ui/MenuTables.h"
#include "ui/PlayerOptions.h"
#include "ui/UnlockRecord.h"

namespace {

// Lives outside Menu, so Init does not reset it along with the other choices.
bool g_publicGame = true;

// Copies text into a field of size bytes, keeping printable characters only (a line break
// in a saved field would add lines to the options file).
void CopyPrintable(char* field, std::size_t size, const char* text) {
    // The field needs room for at least the terminator, which is written even for null text.
    // Skipped characters take no room, so a size of 33 holds up to 32 printable ones.
    std::size_t n = 0;
    for (const char* c = text ? text : ""; *c && n + 1 < size; ++c) {
        // Without the cast, bytes from 128 up would be negative where char is signed and would be
        // dropped as control codes.
        const unsigned char ch = static_cast<unsigned char>(*c);
        if (ch >= 32 && ch != 127) field[n++] = *c;
    }
    field[n] = '\0';
}

void ReleaseImage(Image2D& image) {
    if (image.texture) GetScene().Textures().Release(image.texture, false);
    image.texture = nullptr;
    if (image.vertexBuffer) image.vertexBuffer->Release();
    image.vertexBuffer = nullptr;
}

void ReleaseButton(Button& button) {
    ReleaseImage(button.normal);
    ReleaseImage(button.pressed);
    ReleaseImage(button.hover);
    button.label.Release();
}

}  // namespace

Menu::Menu() = default;

Menu::~Menu() = default;

void Menu::Init() {
    scoreGoalIndex = 3;
    maxPlayers = 8;
    battlefieldIndex = 0;
    team = 0;
    chosenShip = 0;
    previewShip_ = 0;
    dialogCount_ = 0;
    messageBoxOpen_ = false;
    endMatchRequest = startRequest = quitRequest = hostChoice = networkChoice = false;
    screen_ = MenuScreenNone;
    SetScreen(MenuScreenMain);
    InitDialogImages(*this);
    // Comes after the defaults, because maxPlayers and scoreGoalIndex are passed in as starting
    // values, and before the labels, so that those are built with the loaded choices in place.
    LoadPlayerOptions();
    BuildLabels(*this);
    BuildCallsignLabel();
    BuildMaxPlayersLabel();
    initialised_ = true;
}

void Menu::Shutdown() {
    ReleasePreview();
    for (Button& b : buttons) ReleaseButton(b);
    for (Button* b : {&cornerButton, &cancelButton, &okButton}) ReleaseButton(*b);
    for (Image2D* image : {&dialogFrame, &dialogPanel, &lockIcon}) ReleaseImage(*image);
    for (Image2D& image : optionPanels) ReleaseImage(image);
    ForEachLabel(*this, [](TextString& text) { text.Release(); });
    messageBox_.Clear();
    editBox_.Clear();
}

void Menu::SetCallsign(const char* name) {
    CopyPrintable(callsign_, kCallsignLength + 1, name);
}

void Menu::SetServerAddress(const char* address) {
    CopyPrintable(serverAddress_, sizeof(serverAddress_), address);
}

int Menu::GetScoreGoal() const {
    if (scoreGoalIndex < 0 || scoreGoalIndex >= kScoreGoalCount)
        return MenuTables::kScoreGoals[3].goal;
    return MenuTables::kScoreGoals[scoreGoalIndex].goal;
}

bool Menu::IsPublicGame() const {
    return IsPublicGameChosen();
}

// Gives an empty string for a bad index or an item without a label, so the result is never null.
const char* Menu::ItemLabel(int i) const {
    return i >= 0 && i < itemCount_ && itemLabels_[i] ? itemLabels_[i] : "";
}

bool Menu::IsShipLocked(int shipClass) const {
    return UnlockRecord::IsLocked(unlockRecord_, shipClass);
}

void Menu::UnlockShip(int shipClass) {
    // Leaving here for a class that is already unlocked avoids a second sound and another write of
    // the file.
    if (!IsShipLocked(shipClass)) return;
    constexpr int kUnlockSound = 17;
    if (Game* game = GetGame()) game->PlaySoundEffect(kUnlockSound, nullptr);
    // The HUD's "Unlocked a new playable ship!" waits for the HUD.
    unlockRecord_ = UnlockRecord::Unlock(unlockRecord_, shipClass);
    SavePlayerOptions();
}

void Menu::LoadPlayerOptions() {
    Game* game = GetGame();
    PlayerOptions options;
    // The file is rewritten at once when it has no unlock record: the later fields then
    // still hold the menu's own values.
    options.maxPlayers = maxPlayers;
    options.scoreGoalIndex = scoreGoalIndex;
    if (game) {
        options.useBots = game->aiFill;
        options.continuousServer = game->continuousPlay;
    }
    ::LoadPlayerOptions(options, PlayerOptions::FileName,
                        [](int shipClass, const std::string& record) {
                            // IsShipClass comes first because it guards the index into ShipData.
                            // The lock test uses the record handed in, as unlockRecord_ is not set
                            // until after the load.
                            return IsShipClass(shipClass) && ShipData[shipClass].playable &&
                                   !UnlockRecord::IsLocked(record, shipClass);
                        });
    SetCallsign(options.name.c_str());
    SetServerAddress(options.server.c_str());
    chosenShip = options.preferredShip;
    previewShip_ = chosenShip;
    paint = options.paint;
    team = options.team;
    SetDifficulty(options.difficulty);
    unlockRecord_ = options.unlockRecord;
    maxPlayers = options.maxPlayers;
    if (game) {
        game->aiFill = options.useBots;
        game->continuousPlay = options.continuousServer;
    }
    scoreGoalIndex = options.scoreGoalIndex;
}

void Menu::SavePlayerOptions() {
    const Game* game = GetGame();
    PlayerOptions options;
    options.name = callsign_;
    options.server = serverAddress_;
    options.preferredShip = chosenShip;
    options.paint = paint;
    options.difficulty = GetDifficulty();
    options.team = team;
    // An empty record is replaced by the initial one, so the file is given a usable record even if
    // none was loaded.
    options.unlockRecord = unlockRecord_.empty() ? UnlockRecord::Initial() : unlockRecord_;
    options.maxPlayers = maxPlayers;
    options.scoreGoalIndex = scoreGoalIndex;
    options.useBots = game ? game->aiFill : true;
    options.continuousServer = game ? game->continuousPlay : true;
    ::SavePlayerOptions(options, PlayerOptions::FileName);
}

void Menu::JoinServerFromCommandLine(const char* hostName, const char* portText) {
    (void)portText;  // the port is the Game's (NetworkPort)
    // The address is set before the save, so the host from the command line also replaces the
    // remembered server.
    SetServerAddress(hostName);
    SavePlayerOptions();
    // These three flags together ask for a network game as a client: start, on the network, not as
    // host.
    hostChoice = false;
    networkChoice = true;
    startRequest = true;
    SetScreen(MenuScreenConnecting);
}

void Menu::GetBattlefieldFileName(char* destination, int size) const {
    if (!destination || size <= 0) return;
    const int index =
        battlefieldIndex >= 0 && battlefieldIndex < kBattlefieldCount ? battlefieldIndex : 0;
    // A long name is cut to fit and still terminated, and the blanks are replaced afterwards: with
    // size 8, "Red Moon" would become "Red_Moo".
    std::snprintf(destination, static_cast<std::size_t>(size), "%s",
                  MenuTables::kBattlefieldNames[index]);
    for (char* c = destination; *c; ++c)
        if (*c == ' ') *c = '_';
}

void Menu::ReleasePreview() {
    // The ModelInstance itself is kept, so LoadShipPreview can give it a new template instead of
    // making another.
    if (preview_) preview_->Release();
    previewLoaded_ = false;
}

void Menu::LoadShipPreview() {
    // Clears previewLoaded_ first, so that each early return below leaves DrawPreview with nothing
    // to draw.
    ReleasePreview();
    if (!IsShipClass(previewShip_)) return;
    const char* file = ShipData[previewShip_].ShipModelFile;
    const int slot = BaseModelLib::Find(file);
    ModelTemplate* model = slot >= 0 ? BaseModelLib::GetTemplate(slot) : nullptr;
    if (!model) {
        DebugTrace("Unable to find model template index # for ship filename '%s'\n", file);
        return;
    }
    if (!preview_) preview_ = std::make_unique<ModelInstance>();
    if (!preview_->SetTemplate(model, BaseModelLib::GetTextureNames(slot))) return;
    previewLoaded_ = true;
    const platform::Vec3& start = MenuTables::kPreviewStart;
    preview_->SetPosition(start.x, start.y, start.z);
    preview_->SetRotation(20.0f, 0.0f, 0.0f);
    previewSpin_ = 0.0f;
    // DrawPreview counts this down from 1 to move the model from its start to its end position.
    previewZoom_ = 1.0f;
    SavePlayerOptions();
}

bool IsPublicGameChosen() {
    return g_publicGame;
}

void SetPublicGameChosen(bool on) {
    g_publicGame = on;
}

bool IsShipLocked(int shipClass) {
    const Game* game = GetGame();
    // With no Game there is no menu to ask, so the initial record decides.
    return game ? game->menu.IsShipLocked(shipClass)
                : UnlockRecord::IsLocked(UnlockRecord::Initial(), shipClass);
}
