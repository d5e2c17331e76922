#pragma once

#include "models/ModelInstance.h"
#include "models/ModelTemplate.h"

// The private model of a special weapon kind (repulsor, shield): one template shared by the
// kind's entries, read on the first activation of any entry and kept.
class SpecialModel {
public:
    SpecialModel(const char* path, const char* name, const char* failure)
        : path_(path), name_(name), failure_(failure) {}
    SpecialModel(const SpecialModel&) = delete;
    SpecialModel& operator=(const SpecialModel&) = delete;

    // Reads the file once (a missing file is traced and leaves the template empty).
    void Load();
    // Binds an entry's instance on its first activation; false while the model is missing.
    bool Bind(ModelInstance& instance);
    bool Loaded() const { return loaded_; }

private:
    const char* path_;
    const char* name_;
    const char* failure_;
    bool tried_ = false;
    bool loaded_ = false;
    ModelTemplate template_;
    ModelTemplate::TextureNames names_ = {};
};
