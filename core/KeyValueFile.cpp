/*
 * Keeps the pairs in one vector and finds keys by a linear scan, so the order in the file is the
 * order in the store. Load cuts the file into lines and passes each to ParseLine, which appends a
 * pair or skips the line. The typed getters convert the stored text on every call, and SetInt goes
 * through SetString, so text is the only form held.
 */
#include "core/KeyValueFile.h"

#include "core/NoCase.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/fs/FileSystem.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// White space as the C library knows it (also CR, LF, VT, FF).
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

bool KeyValueFile::ParseLine(const std::string& line) {
    if (Count() >= kMaxPairs) return false;
    size_t i = 0;
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i >= line.size()) return false;
    const char first = line[i];
    if (first == '\r' || first == '\n' || first == '#' || first == ';') return false;

    // The first '=' or ':' splits the line and later ones belong to the value: "path = C:\x" has
    // the value "C:\x".
    const size_t separator = line.find_first_of("=:");
    if (separator == std::string::npos) return false;

    while (i < line.size() && IsSpace(line[i])) ++i;
    if (i >= separator) return false;  // no key before the separator
    // The key ends at white space as well as at the separator, so "max speed = 5" is stored as
    // "max" with the value "5".
    size_t keyEnd = i;
    while (keyEnd < line.size() && !IsSpace(line[keyEnd]) && line[keyEnd] != '=' &&
           line[keyEnd] != ':')
        ++keyEnd;

    size_t v = separator + 1;
    while (v < line.size() && IsSpace(line[v])) ++v;
    if (v >= line.size()) return false;
    // The value runs to the line end without CR or LF; blanks inside it and after it are kept.
    size_t valueEnd = line.find_first_of("\r\n", v);
    if (valueEnd == std::string::npos) valueEnd = line.size();

    m_pairs.push_back(Pair{line.substr(i, keyEnd - i), line.substr(v, valueEnd - v)});
    return true;
}

bool KeyValueFile::Load(const char* path) {
    Clear();
    std::string bytes;
    if (!path || !platform::ReadFile(path, bytes)) return false;
    // Lines as the C library's fgets hands them over: at most 2047 characters, so a longer
    // physical line continues as the next one; a NUL ends the text of its line.
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t end = bytes.find('\n', pos);
        end = end == std::string::npos ? bytes.size() : end + 1;
        // A line of 3000 characters, newline included, becomes pieces of 2047 and 953, and each
        // piece is parsed as a line of its own.
        if (end - pos > static_cast<size_t>(kMaxLineLength)) end = pos + kMaxLineLength;
        std::string line = bytes.substr(pos, end - pos);
        const size_t nul = line.find('\0');
        if (nul != std::string::npos) line.resize(nul);
        ParseLine(line);
        pos = end;
    }
    return true;
}

bool KeyValueFile::Save(const char* path) const {
    if (!path) return false;
    std::string text;
    for (const Pair& p : m_pairs) {
        text += p.key;
        text += ':';
        text += p.value;
        text += '\n';
    }
    // The whole text is built first, so the file is written in a single call.
    return platform::WriteFileAtomic(path, text);
}

void KeyValueFile::Clear() {
    m_pairs.clear();
}

int KeyValueFile::Find(const char* key) const {
    if (!key) return -1;
    for (size_t i = 0; i < m_pairs.size(); ++i)
        if (EqualsNoCase(m_pairs[i].key.c_str(), key)) return static_cast<int>(i);
    return -1;
}

const char* KeyValueFile::GetString(const char* key) const {
    const int i = Find(key);
    return i < 0 ? nullptr : m_pairs[i].value.c_str();
}

int KeyValueFile::GetInt(const char* key) const {
    const char* value = GetString(key);
    if (!value) return 0;
    // atoi without its undefined overflow: out-of-range numbers saturate.
    errno = 0;
    const long n = std::strtol(value, nullptr, 10);
    // Where long has 64 bits, "3000000000" gets this far and becomes 2147483647; where it has 32,
    // strtol has already saturated.
    if (n > INT_MAX) return INT_MAX;
    if (n < INT_MIN) return INT_MIN;
    return static_cast<int>(n);
}

float KeyValueFile::GetFloat(const char* key) const {
    const char* value = GetString(key);
    if (!value) return 0.0f;
    float f = 0.0f;
    if (std::sscanf(value, "%f", &f) != 1) return 0.0f;
    return f;
}

bool KeyValueFile::GetBool(const char* key) const {
    const char* value = GetString(key);
    if (!value) return false;
    // Only the first character counts, so "0.5" is false and "no" is true.
    return !(value[0] == '0' || value[0] == 'F' || value[0] == 'f');
}

bool KeyValueFile::HasKey(const char* key) const {
    return Find(key) >= 0;
}

bool KeyValueFile::SetInt(const char* key, int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return SetString(key, text);
}

bool KeyValueFile::SetString(const char* key, const char* text) {
    if (!key) return false;
    // Copy first: text may point into the value about to be replaced.
    std::string copy = text ? text : "";
    const int i = Find(key);
    if (i >= 0) {
        // Replacing keeps the pair's place in the order and works on a full store too.
        m_pairs[i].value = std::move(copy);
        return true;
    }
    if (Count() >= kMaxPairs) return false;
    m_pairs.push_back(Pair{key, std::move(copy)});
    return true;
}

const char* KeyValueFile::KeyAt(int index) const {
    return index >= 0 && index < Count() ? m_pairs[index].key.c_str() : nullptr;
}

const char* KeyValueFile::ValueAt(int index) const {
    return index >= 0 && index < Count() ? m_pairs[index].value.c_str() : nullptr;
}
