#pragma once

#include "models/Drawable.h"

// The effect object a running special ability drives: a ring, hyperspace jump, vampire
// drain, shield, repulsor or laser beam, each from its own pool. The ability knows the kind
// by its special type.
class SpecialEffect : public Drawable {
protected:
    SpecialEffect() = default;
    SpecialEffect(const SpecialEffect&) = default;
    SpecialEffect& operator=(const SpecialEffect&) = default;
    ~SpecialEffect() = default;
};
