// The chat box's kill and match texts: who destroyed whom, suicides, team kills and call-sign
// changes. The host's kill lines also go into the game log.
#include <cstdio>
#include <cstring>

#include "core/GameLog.h"
#include "game/Game.h"
#include "game/KillMessages.h"
#include "game/ScoreTable.h"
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
    AddChatLine(kWhite, text);
    // The host's relay to every client (sender -1) joins here with the network game.
    LogMessage(text);
}

void Game::AnnounceTeamKill(int killer, int victim) {
    char text[kKillMessageSize];
    std::snprintf(text, sizeof(text), "%s team-killed %s", NameOf(killer), NameOf(victim));
    AddChatLine(kWhite, text);
}

void Game::AnnounceSuicide(int ship) {
    char text[kKillMessageSize];
    FormatSuicideMessage(text, sizeof(text), NameOf(ship));
    AddChatLine(kWhite, text);
}

void Game::OnNameChange(int slot, const char* newName) {
    // The caller's buffer stays as it was: the cut is made in a copy.
    char name[kNameLength + 1] = {};
    if (newName) std::strncpy(name, newName, kNameLength);
    PlayerTable& players = GetPlayerTable();
    char text[kKillMessageSize];
    std::snprintf(text, sizeof(text), "%s has become '%s'.", players.Name(slot), name);
    AddChatLine(kRed, text);
    players.SetName(slot, name);
    // Outside a client, the network game passes the change on here (SendNameChange).
    ScoreTable::SetName(slot, name);
    ScoreList::Refresh();
}
