#pragma once

#include "platform/math/Matrix4.h"

// The rotation that turns a quad in the xy plane to face the scene's camera (the transpose
// of a view looking back along the camera direction, with the camera's up); sprites take
// it with their position as the translation.
platform::Matrix4 BillboardRotation();

// The rotation with the translation row set to the position.
platform::Matrix4 BillboardAt(const platform::Matrix4& rotation, const platform::Vec3& position);
