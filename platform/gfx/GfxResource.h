#pragma once

#include <cstdint>

namespace platform {

// Reference-counted device object. Created with one reference; the last Release destroys
// it. A resource outlives its device safely: once the device is released, the resource is
// inert (every call fails or does nothing) and its release touches no graphics API.
class GfxResource {
public:
    virtual std::uint32_t AddRef() = 0;
    // Drops one reference and answers how many remain; at 0 the object is gone.
    virtual std::uint32_t Release() = 0;

protected:
    virtual ~GfxResource() = default;
};

}  // namespace platform
