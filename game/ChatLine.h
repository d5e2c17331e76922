#pragma once

// The chat line the player types during a network game: at most MaxLength printable
// characters, shown behind the prompt "*>".
class ChatLine {
public:
    static constexpr int MaxLength = 1023;

    ChatLine() { Clear(); }

    // Adds one frame's typed characters: a backspace (8) removes the last character, other
    // characters outside the printable ASCII range are dropped. Nothing is added when the
    // line would reach 1024 characters. False when nothing was added for that reason.
    bool Add(const char* typed, int count);

    void Clear();
    bool IsEmpty() const { return m_length == 0; }
    int Length() const { return m_length; }
    // The line, terminated.
    const char* Text() const { return m_text; }
    // "*>" followed by the line.
    const char* DisplayText() const { return m_display; }

private:
    void UpdateDisplay();

    char m_text[MaxLength + 1];
    char m_display[MaxLength + 3];
    int m_length;
};
