#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "game/BattlefieldPresets.h"
#include "game/PickupList.h"
#include "models/BaseModelLib.h"
#include "models/ModelInstancePool.h"
#include "render/Scene.h"
#include "ships/MissileKind.h"
#include "tests/game/GameTestSupport.h"

namespace {

// Library slots holding a loaded model.
int LoadedModels() {
    int n = 0;
    for (int slot = 0; slot < BaseModelLib::SlotCount; ++slot)
        if (BaseModelLib::GetTemplate(slot)->vertices != nullptr) ++n;
    return n;
}

// The collision cache files of the game folder and when each was written.
std::map<std::string, std::filesystem::file_time_type> CacheFiles() {
    std::map<std::string, std::filesystem::file_time_type> files;
    for (const auto& entry : std::filesystem::directory_iterator(GameFolderCopy() / "MS_Models"))
        if (entry.path().extension() == ".col")
            files[entry.path().filename().string()] = entry.last_write_time();
    return files;
}

using WorldCycle = GameFixture;

// Matches on every battlefield type, a hundred in all, each run for a few frames: after the
// first round the instance pool and the model library stand where that round left them.
TEST_F(WorldCycle, AHundredMatchesLeaveThePoolsWhereTheFirstRoundLeftThem) {
    constexpr int kTypes = 16;
    int instances[kTypes] = {};
    int models = 0;
    std::map<std::string, std::filesystem::file_time_type> caches;
    // A missile kind's model loads when the first of its kind flies, whichever match that is.
    for (int kind : {0, 1, 2, 3, 4, 6, 7, 10})
        BaseModelLib::FindOrLoad(GetMissileKindInfo(kind).model);
    for (int match = 0; match < 100; ++match) {
        const int type = match % kTypes;
        game().StartMatch(type, MatchFlagTitle | MatchFlagFreeForAll, 10);
        // Counted as the match starts: the reset gave back all that the last one took,
        // weapons in flight included.
        const int inUse = CountModelInstancesInUse();
        Run(0.25f);
        if (match < kTypes) {
            instances[type] = inUse;
            models = LoadedModels();
            EXPECT_GT(PickupList::Count(), 0) << type;
        } else {
            EXPECT_EQ(inUse, instances[type]) << "match " << match << " on type " << type;
            EXPECT_EQ(LoadedModels(), models) << "match " << match;
        }
        if (match == kTypes - 1) caches = CacheFiles();
    }
    // Every scenery model has its collision tree written once, and no later load rewrites it.
    for (int type = 0; type < kTypes; ++type)
        for (const SceneryPlacement& s : GetBattlefieldPreset(type).scenery)
            EXPECT_EQ(caches.count(std::string(s.model) + ".col"), 1u) << s.model;
    EXPECT_EQ(CacheFiles(), caches);
}

}  // namespace
