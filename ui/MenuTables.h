#pragma once

#include <cstdint>
#include <functional>

#include "platform/math/Vec3.h"

class Menu;
class TextString;

// The menu's fixed tables and the builders of its static labels and dialog images.
namespace MenuTables {

struct ScoreGoal {
    const char* label;
    int goal;
};
inline constexpr ScoreGoal kScoreGoals[6] = {{"7", 7},   {"11", 11}, {"15", 15},
                                             {"21", 21}, {"50", 50}, {"Infinite", 9999}};
inline constexpr const char* kBattlefieldNames[7] = {
    "Space Station",  "Drydock",    "Asteroid Anomaly", "Push And Pull",
    "Space Junkyard", "Space Mine", "Skarn's Tomb"};
inline constexpr const char* kDifficultyNames[3] = {"Beginner", "Intermediate", "Advanced"};
inline constexpr const char* kClassNames[3] = {"Class: Beginner", "Class: Intermediate",
                                               "Class: Advanced"};
inline constexpr std::uint32_t kClassColours[3] = {0xff30ff30u, 0xffffff30u, 0xffff3030u};
inline constexpr const char* kTeamNames[2] = {"Team Alpha", "Team Bravo"};
inline constexpr std::uint32_t kTeamColours[2] = {0xff00ff00u, 0xff0000ffu};

inline constexpr std::uint32_t kItemLabel = 0xffd5c796u;
inline constexpr std::uint32_t kItemLabelHover = 0xffffff00u;
inline constexpr std::uint32_t kItemLabelSpare = 0xff303030u;
inline constexpr std::uint32_t kItemLabelDisabled = 0xff222222u;
inline constexpr std::uint32_t kChoiceLabel = 0xff30d0ffu;
inline constexpr std::uint32_t kDescription = 0xffb0d0d0u;
inline constexpr std::uint32_t kBlinkRed = 0xffff0000u;
inline constexpr std::uint32_t kBlinkYellow = 0xffffff00u;
inline constexpr std::uint32_t kBestName = 0xffd0d0dfu;
inline constexpr std::uint32_t kBestLine = 0xffc0ffffu;

inline const platform::Vec3 kPreviewStart{-20.0f, -10.0f, -20.0f};
inline const platform::Vec3 kPreviewEnd{10.0f, 5.0f, 50.0f};

}  // namespace MenuTables

// The dialog's frame and panel, its corner, Cancel and OK buttons, the options screen's
// panels and the lock icon.
void InitDialogImages(Menu& menu);
// Every static label of Menu::Init.
void BuildLabels(Menu& menu);
// Each of the menu's static labels.
void ForEachLabel(Menu& menu, const std::function<void(TextString&)>& visit);
