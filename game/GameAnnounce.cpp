// The chat box's kill and match texts: who destroyed whom, suicides, team kills and call-sign
// changes. The host's kill lines also go into the game log.
#include <cstdio>
#include <cstring>

#include "core/GameLog.h"
#include "game/Game.h"
#include "game/KillMessages.h"
#include "game/ScoreTable.h"
#include "net/NetSession.h"
#include "net/PlayerTable.h"
#include "ui/ChatBox.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::size_t kNameLength = 31;

const char* NameOf(int ship) {
    return GetPlayerTable().Name(PlayerTable::SlotOfShip(ship));
}

}  // namespace

void Game::AddChatLine(std::uint32_t colour, const char* text) {
    if (!chatBox) return;
    chatBox->AddLine(colour, text);
    chatBox->ScrollToNewest();
}

void Game::AnnounceKill(int killer, int victim) {
    char text[kKillMessageSize];
    FormatKillMessage(text, sizeof(text), NameOf(killer), NameOf(victim));
    SendMatchText(text, kWhite);  // a host relays it to every client, from no player
    LogMessage(text);
}

void Game::AnnounceTeamKill(int killer, int victim) {
    char text[kKillMessageSize];
    std::snprintf(text, sizeof(text), "%s team-killed %s", NameOf(killer), NameOf(victim));
    SendMatchText(text, kWhite);
}

void Game::AnnounceSuicide(int ship) {
    char text[kKillMessageSize];
    FormatSuicideMessage(text, sizeof(text), NameOf(ship));
    SendMatchText(text, kWhite);
}

void Game::OnNameChange(int slot, const char* newName) {
    if (slot < 0 || slot >= PlayerTable::kSlotCount || !newName) return;
    // The caller's buffer stays as it was: the cut is made in a copy.
    char name[kNameLength + 1] = {};
    if (newName) std::strncpy(name, newName, kNameLength);
    PlayerTable& players = GetPlayerTable();
    char text[kKillMessageSize];
    std::snprintf(text, sizeof(text), "%s has become '%s'.", players.Name(slot), name);
    AddChatLine(kRed, text);
    players.SetName(slot, name);
    // The host passes the change on to everybody; a client's own change came from it.
    if (mode == GameModeHost) Net().SendNameChange(slot, name);
    ScoreTable::SetName(slot, name);
    ScoreList::Refresh();
}
