/*
 * Compares C strings character by character after folding only A to Z, so the result does not
 * depend on the locale.
 */
#pragma once

#include <cstddef>

// ASCII comparisons without regard to case (names in model files are ASCII).
inline char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

inline bool StartsWithNoCase(const char* text, const char* prefix) {
    // A text shorter than the prefix stops here at its NUL, which differs from the prefix
    // character.
    for (; *prefix; ++text, ++prefix) {
        if (LowerAscii(*text) != LowerAscii(*prefix)) {
            return false;
        }
    }
    return true;
}

inline bool EqualsNoCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        if (LowerAscii(*a) != LowerAscii(*b)) {
            return false;
        }
    }
    // At least one string has ended; they are equal only if both have.
    return *a == *b;
}

inline bool EndsWithNoCase(const char* text, size_t length, const char* suffix,
                           size_t suffixLength) {
    if (length < suffixLength) {
        return false;
    }
    return StartsWithNoCase(text + (length - suffixLength), suffix);
}
