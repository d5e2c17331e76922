#pragma once

// The position 0..100 of a trackbar that shows a 0..1 setting. Rounded to the nearest step,
// so a value written back from a position (position * 0.01) shows at the same position
// again; values outside 0..1 (and non-numbers) are held at the ends.
int SliderPosition(double value);
