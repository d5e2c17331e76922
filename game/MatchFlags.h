#pragma once

#include <cstdint>

// The bit set of the running match. 0 means no match yet (a client not yet accepted); the
// title match runs with 3 (AI-only and free-for-all).
using MatchFlags = std::uint32_t;

constexpr MatchFlags MatchFlagTitle = 1;  // AI-only title match
constexpr MatchFlags MatchFlagFreeForAll = 2;
constexpr MatchFlags MatchFlagMultiplayer = 4;
constexpr MatchFlags MatchFlagTeam = 8;       // team 0 Alpha, team 1 Bravo
constexpr MatchFlags MatchFlagCampaign = 16;  // campaign mission
constexpr MatchFlags MatchFlagOver = 32;      // the end screen is showing

// What a hosted game runs with: a team game or a free-for-all, both multiplayer.
constexpr MatchFlags MatchFlagsTeamGame = MatchFlagMultiplayer | MatchFlagTeam;              // 12
constexpr MatchFlags MatchFlagsFreeForAllGame = MatchFlagMultiplayer | MatchFlagFreeForAll;  // 6
