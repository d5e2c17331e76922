#include "config/ConfigNumber.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace {

// Blanks as the C locale's isspace sees them, then one optional '+' (from_chars takes
// only '-').
const char* SkipToNumber(const char* text) {
    while (*text == ' ' || (*text >= '\t' && *text <= '\r')) ++text;
    if (*text == '+' && text[1] != '-') ++text;
    return text;
}

}  // namespace

int ParseConfigInt(const char* text) {
    if (!text) return 0;
    const char* begin = SkipToNumber(text);
    int value = 0;
    const auto [end, error] = std::from_chars(begin, begin + std::strlen(begin), value);
    (void)end;
    return error == std::errc() ? value : 0;
}

double ParseConfigReal(const char* text) {
    if (!text) return 0.0;
    const char* begin = SkipToNumber(text);
    double value = 0.0;
    const auto [end, error] = std::from_chars(begin, begin + std::strlen(begin), value);
    (void)end;
    if (error != std::errc() || !std::isfinite(value)) return 0.0;
    return value;
}

std::string FormatConfigInt(int value) {
    char buffer[16];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)error;
    return std::string(buffer, end);
}

std::string FormatConfigReal(double value) {
    // Fixed notation of the largest double needs 309 digits plus the decimals.
    char buffer[400];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    if (error != std::errc()) return "0.000000";
    return std::string(buffer, end);
}
