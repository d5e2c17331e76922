#pragma once

#include "models/ModelInstance.h"
#include "models/ModelTemplate.h"

// The private model of one weapon kind (mine, diamond size, repulsor, shield): one template
// shared by the kind's entries, read from its file on the first use of any entry and kept.
class PrivateModel {
public:
    // failure: traced when the file cannot be opened; null traces nothing.
    PrivateModel(const char* path, const char* name, const char* failure)
        : path_(path), name_(name), failure_(failure) {}
    PrivateModel(const PrivateModel&) = delete;
    PrivateModel& operator=(const PrivateModel&) = delete;

    // Reads the file once; a missing file leaves the template empty.
    void Load();
    // Binds an instance to the template, also to an empty one.
    bool BindAlways(ModelInstance& instance);
    // Binds an instance only once the model has loaded; false while it is missing.
    bool Bind(ModelInstance& instance) { return loaded_ && BindAlways(instance); }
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
