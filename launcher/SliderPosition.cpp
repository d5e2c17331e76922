/*
 * Clamps and rounds a fraction to a percentage; the negated first test also sends NaN to 0.
 */
#include "launcher/SliderPosition.h"

#include <cmath>

int SliderPosition(double value) {
    if (!(value > 0.0)) return 0;
    if (!(value < 1.0)) return 100;
    // 0.29 * 100.0 comes out just below 29, so plain truncation would give 28.
    return static_cast<int>(std::lround(value * 100.0));
}
