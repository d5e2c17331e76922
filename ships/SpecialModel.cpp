/*
 * Reads a shared model file at most once and binds instances to it; Bind succeeds only after a
 * Load that worked.
 */
#include "ships/SpecialModel.h"

#include <cstdio>

#include "core/DebugTrace.h"
#include "platform/fs/FileSystem.h"

void SpecialModel::Load() {
    if (tried_) return;
    // Set before the file is opened, so a failure is not tried again.
    tried_ = true;
    FILE* file = platform::OpenFile(path_, "rb");
    if (!file) {
        DebugTrace(failure_);
        return;
    }
    loaded_ = template_.LoadMilkshape(file, &names_, name_, false);
    std::fclose(file);
}

bool SpecialModel::Bind(ModelInstance& instance) {
    return loaded_ && instance.SetTemplate(&template_, &names_);
}
