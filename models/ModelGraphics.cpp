/*
 * Holds one shared copy of the graphics bindings, replaced whole.
 */
#include "models/ModelGraphics.h"

namespace {
ModelGraphics current;
}

void SetModelGraphics(const ModelGraphics& graphics) {
    current = graphics;
}

const ModelGraphics& GetModelGraphics() {
    return current;
}
