// The chat line the player types in a network game: shown under the chat box behind its
// prompt while text entry is on, then sent and added to the chat box.
#include "game/Game.h"
#include "input/Input.h"
#include "net/NetSession.h"
#include "net/PlayerTable.h"
#include "render/Overlay.h"
#include "ships/Taunts.h"
#include "ui/TargetMarkers.h"

namespace {

constexpr std::uint32_t kOwnChatColour = 0xffa0a0ffu;

}  // namespace

void Game::UpdateChatInput() {
    if (!overlay) return;
    GameScreenItems& s = screenItems;
    if (Input::IsTextEntry() && !menu.IsDialogOpen()) {
        char typed[256];
        const int count = Input::TakeText(typed, sizeof(typed));
        if (count > 0) chatLine.Add(typed, count);
        if (count > 0 || !chatPromptShown) s.chatEntryBox.SetText(chatLine.DisplayText());
        chatPromptShown = true;
        overlay->AddImage(&s.chatEntryBackdrop);
        overlay->AddTextBox(&s.chatEntryBox);
        return;
    }
    chatPromptShown = false;
    if (chatLine.IsEmpty()) return;
    AddChatLine(kOwnChatColour, chatLine.Text());
    if (IsMultiplayer() && localShip >= 0) Net().SendChat(localShip, chatLine.Text());
    chatLine.Clear();
}

void Game::SendTaunts() {
    if (!IsMultiplayer() || localShip < 0) return;
    for (int i = 0; i < kTauntCount; ++i) {
        if (!controls.taunts[i].pressed) continue;
        const int target = TargetMarkers::Selected();
        const char* name = IsShipIndex(target) ? GetPlayerTable().Name(target) : nullptr;
        const char* text = MakeTauntText(i, name);
        Net().SendChat(localShip, text);
        AddChatLine(kOwnChatColour, text);
    }
}
