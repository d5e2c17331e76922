#include "ui/Menu.h"

#include <cstdio>

namespace {

constexpr int kScoreGoals[Menu::kScoreGoalCount] = {7, 11, 15, 21, 50, 9999};

bool g_publicGame = true;

}  // namespace

void Menu::SetCallsign(const char* name) {
    std::snprintf(callsign_, 33, "%s", name ? name : "");
}

void Menu::SetServerAddress(const char* address) {
    std::snprintf(serverAddress_, sizeof(serverAddress_), "%s", address ? address : "");
}

int Menu::GetScoreGoal() const {
    if (scoreGoalIndex < 0 || scoreGoalIndex >= kScoreGoalCount) return kScoreGoals[3];
    return kScoreGoals[scoreGoalIndex];
}

bool IsPublicGameChosen() {
    return g_publicGame;
}

void SetPublicGameChosen(bool on) {
    g_publicGame = on;
}
