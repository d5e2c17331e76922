#pragma once

#include "models/ModelTemplate.h"

// The registry of the models the game shares by name: each model is loaded once into a
// slot, and users keep the slot number. Names compare exactly (case and all). A name
// ending in ".ms3d" (any case) is a MilkShape file under "MS_Models/"; any other name is
// the path of a text model script.
class BaseModelLib {
public:
    static constexpr int SlotCount = 75;
    static constexpr int NameSize = 128;

    // The slot of a loaded model of that name, loading it into the first free slot when it
    // is new; -1 when the library is full, the name is empty or too long, or the load fails
    // (the slot then stays free).
    static int FindOrLoad(const char* name);
    static int Find(const char* name);
    // Null outside 0..SlotCount-1 (whether the slot is in use is not checked).
    static ModelTemplate* GetTemplate(int slot);
    static const ModelTemplate::TextureNames* GetTextureNames(int slot);
    // Marks every slot free without releasing its template (only for a library that has
    // not loaded anything since start).
    static void ClearNames();
    // Marks every slot free and releases its template.
    static void ReleaseAll();
    static bool LoadMilkshapeSlot(int slot);
};
