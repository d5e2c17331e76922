/*
 * Builds a pilot name by drawing one of three patterns and then the words that pattern needs from
 * two fixed tables. Each draw takes the next number from platform/rand, so the number of draws and
 * their order decide the name and also what later callers of the generator receive.
 */
#include "game/AiCallsign.h"

#include <cstdio>
#include <iterator>

#include "platform/rand/Random.h"
#include "ships/ShipData.h"

namespace {

// Each table ends in an entry that is never drawn.
constexpr const char* kAdjectives[] = {
    "Gentleman", "Mysterious", "Veteran",   "Crazy",    "Vicious",   "Dangerous",   "Mighty",
    "Deadly",    "Lethal",     "Firey",     "Prize",    "Sly",       "Carniverous", "Friendly",
    "Psycho",    "Steady",     "Brave",     "Killer",   "Troubled",  "Loopy",       "Black-Hearted",
    "Elite",     "Thrashed",   "Champion",  "Laughing", "Mad",       "Sure-Shot",   "Wild",
    "Ice-Cold",  "Bad",        "Evil",      "Deadeye",  "Twitchy",   "Fast",        "Widowmaker",
    "Hungry",    "Famous",     "Calamity",  "Disaster", "Glass-Jaw", "Lone",        "Lucky",
    "Salty",     "Red-Handed", "Hazardous", "Badname"};
constexpr const char* kNouns[] = {
    "Inferno",   "Ace",     "Driver",  "Monkey",     "Runner", "Merc",      "Pilot",   "Terror",
    "Hunter",    "Cowboy",  "Flyboy",  "Gunner",     "Punk",   "Buccaneer", "Corsair", "Freak",
    "Fan",       "Warrior", "Savage",  "Ubo",        "Grokk",  "Vimm",      "Brakka",  "Zibbo",
    "Gox",       "Skeev",   "Kib",     "Wemba",      "Irko",   "Fizzo",     "Tork",    "Uxel",
    "Quarg",     "Jockey",  "Zonko",   "Burninator", "Vesk",   "Drux",      "Ombo",    "Frez",
    "Mouse",     "Wizard",  "Fighter", "Rogue",      "Shark",  "Eagle",     "Buzzard", "Condor",
    "Barracuda", "Wolf",    "Flyer",   "Wibb",       "Dawg",   "Torvo",     "Snurk",   "Badname"};
// The counts leave out the last entry: % 45 yields 0..44, so kAdjectives[45] is not picked. The
// asserts stop the build when a table grows without its count, and new words belong before the
// last entry.
constexpr int kAdjectiveCount = 45;
constexpr int kNounCount = 55;
static_assert(std::size(kAdjectives) == kAdjectiveCount + 1);
static_assert(std::size(kNouns) == kNounCount + 1);

const char* Adjective() {
    return kAdjectives[platform::Random() % kAdjectiveCount];
}

const char* Noun() {
    return kNouns[platform::Random() % kNounCount];
}

}  // namespace

std::string MakeAiCallsign(int shipClass) {
    // The class is checked before it indexes ShipData, so a number that is no ship class does not
    // reach the table.
    const char* className = IsShipClass(shipClass) ? ShipData[shipClass].ShipName : "";
    char text[160];
    switch (platform::Random() % 3) {
        case 0: {
            const char* adjective = Adjective();
            std::snprintf(text, sizeof text, "%s %s", adjective, className);
            break;
        }
        case 1: {
            const char* noun = Noun();
            std::snprintf(text, sizeof text, "%s %s", className, noun);
            break;
        }
        default: {
            // The draws stand in separate statements because C++ leaves the evaluation order of
            // call arguments open; inside the snprintf call the two could swap.
            const char* noun = Noun();
            const char* adjective = Adjective();
            std::snprintf(text, sizeof text, "%s %s", adjective, noun);
            break;
        }
    }
    return text;
}
