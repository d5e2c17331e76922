#pragma once

#include <string>

// Numbers in KRConfig.xml are read and written in the C numeric form whatever the
// process locale is ("0.500000", never "0,500000").

// The leading decimal integer of the text (after blanks, with an optional sign), as atoi
// reads it; 0 for null, for text without one, and for a value outside the int range.
int ParseConfigInt(const char* text);

// The leading decimal number of the text, as atof reads it in the C locale; 0 for null,
// for text without one, and for values that are not finite or out of range.
double ParseConfigReal(const char* text);

// "%d".
std::string FormatConfigInt(int value);

// "%f": six decimals.
std::string FormatConfigReal(double value);
