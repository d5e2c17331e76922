/*
 * Keeps the shared models in a fixed array whose index is the slot number handed to users. A slot
 * is in use exactly while its name is not empty, so claiming a slot means writing the name and
 * freeing it means clearing the first character. FindOrLoad claims a slot before it loads, and
 * each failed load gives the slot back. Templates have a separate life: only a failed load and
 * ReleaseAll release them.
 */
#include "models/BaseModelLib.h"

#include <cstring>
#include <string>

#include "core/NoCase.h"
#include "models/ModelTrace.h"
#include "platform/fs/FileSystem.h"

namespace {

struct ModelLibSlot {
    char name[BaseModelLib::NameSize] = "";  // "" marks a free slot
    ModelTemplate modelTemplate;
    ModelTemplate::TextureNames textureNames = {};
};

ModelLibSlot slots[BaseModelLib::SlotCount];

void FreeSlot(ModelLibSlot& slot) {
    slot.name[0] = '\0';
}

}  // namespace

int BaseModelLib::Find(const char* name) {
    if (!name || name[0] == '\0') {
        return -1;
    }
    for (int i = 0; i < SlotCount; ++i) {
        if (slots[i].name[0] != '\0' && std::strcmp(slots[i].name, name) == 0) {
            return i;
        }
    }
    return -1;
}

// Answers a known name without touching the disk. A name that failed to load leaves no trace, so
// the next request for it tries the file again.
int BaseModelLib::FindOrLoad(const char* name) {
    const int found = Find(name);
    if (found >= 0) {
        return found;
    }
    if (!name || name[0] == '\0') {
        return -1;
    }
    const size_t length = std::strlen(name);
    // The terminator needs a place too: 127 characters fit, 128 are refused.
    if (length >= static_cast<size_t>(NameSize)) {
        ModelTrace("BaseModelLib Error: model name '%.40s...' is longer than %d characters.\n",
                   name, NameSize - 1);
        return -1;
    }
    int slot = -1;
    for (int i = 0; i < SlotCount; ++i) {
        if (slots[i].name[0] == '\0') {
            slot = i;
            break;
        }
    }
    if (slot < 0) {
        ModelTrace("BaseModelLib Error: No more model space!!!\n");
        return -1;
    }
    ModelLibSlot& s = slots[slot];
    // The name must be in the slot before the load, because LoadMilkshapeSlot builds its path from
    // it. The extra byte copies the terminator.
    std::memcpy(s.name, name, length + 1);
    // A reused slot may still hold the texture names of its former model, and the script branch
    // below does not fill them.
    std::memset(s.textureNames, 0, sizeof s.textureNames);

    if (length >= 5 && EndsWithNoCase(name, length, ".ms3d", 5)) {
        return LoadMilkshapeSlot(slot) ? slot : -1;
    }
    FILE* file = platform::OpenFile(name, "r");
    if (!file) {
        FreeSlot(s);
        ModelTrace("Failed to open file '%s'. Aborting.\n", name);
        return -1;
    }
    const bool ok = s.modelTemplate.LoadScript(file);
    std::fclose(file);
    if (!ok) {
        s.modelTemplate.Release();
        FreeSlot(s);
        return -1;
    }
    return slot;
}

// Loads the file named by the slot's own name, so the caller must have stored the name first. On
// failure to open or load, the slot is freed here, and FindOrLoad only has to pass on -1.
bool BaseModelLib::LoadMilkshapeSlot(int slot) {
    if (slot < 0 || slot >= SlotCount) {
        return false;
    }
    ModelLibSlot& s = slots[slot];
    const std::string path = std::string("MS_Models/") + s.name;
    FILE* file = platform::OpenFile(path, "rb");
    if (!file) {
        FreeSlot(s);
        ModelTrace("Failed to open file '%s'. Aborting.\n", path.c_str());
        return false;
    }
    const bool ok = s.modelTemplate.LoadMilkshape(file, &s.textureNames, s.name, true);
    std::fclose(file);
    if (!ok) {
        // A refused file may have left part of a template behind; a free slot holds none.
        s.modelTemplate.Release();
        FreeSlot(s);
    }
    return ok;
}

ModelTemplate* BaseModelLib::GetTemplate(int slot) {
    return slot >= 0 && slot < SlotCount ? &slots[slot].modelTemplate : nullptr;
}

const ModelTemplate::TextureNames* BaseModelLib::GetTextureNames(int slot) {
    return slot >= 0 && slot < SlotCount ? &slots[slot].textureNames : nullptr;
}

void BaseModelLib::ClearNames() {
    for (ModelLibSlot& s : slots) {
        FreeSlot(s);
    }
}

// Calls Release on unused slots as well as used ones. Slot numbers held by users no longer stand
// for their models afterwards, and a later load may give the same number to another name.
void BaseModelLib::ReleaseAll() {
    for (ModelLibSlot& s : slots) {
        FreeSlot(s);
        s.modelTemplate.Release();
    }
}
