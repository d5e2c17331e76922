/*
 * Reads a weapon model's file on the first request and binds instances to the shared template.
 */
#include "ships/PrivateModel.h"

#include <cstdio>

#include "core/DebugTrace.h"
#include "platform/fs/FileSystem.h"

void PrivateModel::Load() {
    if (tried_) return;
    // Set before the file is opened, so a missing file is neither tried nor traced again.
    tried_ = true;
    FILE* file = platform::OpenFile(path_, "rb");
    if (!file) {
        if (failure_) DebugTrace(failure_);
        return;
    }
    loaded_ = template_.LoadMilkshape(file, &names_, name_, false);
    std::fclose(file);
}

bool PrivateModel::BindAlways(ModelInstance& instance) {
    return instance.SetTemplate(&template_, &names_);
}
