#pragma once

#include <string>
#include <vector>

// The small text store behind the plain option files (ship class files, player.opt): up to
// 100 key/value pairs in the order read or added. Lines are "key = value" or "key: value";
// '#' and ';' start comment lines. Keys compare without regard to case; with a key twice,
// lookups find the first. Saved as "key:value" lines.
class KeyValueFile {
public:
    static constexpr int kMaxPairs = 100;
    static constexpr int kMaxLineLength = 2047;

    KeyValueFile() = default;
    ~KeyValueFile() = default;

    // Clears the store and reads the file; false when it cannot be opened (the store stays
    // empty). An empty file loads as true. Lines past the 100th pair are read and ignored.
    bool Load(const char* path);
    // Replaces the file with every pair, atomically; false when it cannot be written.
    bool Save(const char* path) const;
    // Every pair gone.
    void Clear();

    // The value, or null when the key is absent. Valid until the key's value is set again
    // or the store is cleared or reloaded.
    const char* GetString(const char* key) const;
    // The leading decimal number of the value (C atoi); 0 when absent or not a number.
    int GetInt(const char* key) const;
    // The leading floating-point number of the value; 0 when absent or not a number.
    float GetFloat(const char* key) const;
    // False when absent or when the value begins with '0', 'F' or 'f'; true otherwise.
    bool GetBool(const char* key) const;
    bool HasKey(const char* key) const;

    // The value becomes the decimal text of value. An absent key is appended; false only
    // when the key is absent and the store is full.
    bool SetInt(const char* key, int value);
    // The value becomes a copy of text (which may be the store's own value of any key).
    bool SetString(const char* key, const char* text);

    int Count() const { return static_cast<int>(m_pairs.size()); }
    const char* KeyAt(int index) const;
    const char* ValueAt(int index) const;

    // Reads one line of the file syntax into the store; false when the line holds no pair.
    bool ParseLine(const std::string& line);

private:
    struct Pair {
        std::string key;
        std::string value;
    };
    int Find(const char* key) const;

    std::vector<Pair> m_pairs;
};
