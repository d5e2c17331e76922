/*
 * Edits the typed line in place and rebuilds the prompted copy after each change.
 */
#include "game/ChatLine.h"

#include <cstring>

namespace {

constexpr char kPrompt[] = "*>";
constexpr char kBackspace = 8;

}  // namespace

bool ChatLine::Add(const char* typed, int count) {
    if (!typed || count <= 0) return true;
    // Counts raw input, backspaces included: at length 1020, four characters are refused whole.
    if (m_length + count > MaxLength) return false;
    for (int i = 0; i < count; ++i) {
        const char c = typed[i];
        if (c == kBackspace) {
            if (m_length > 0) --m_length;
        } else if (c >= 32 && c <= 126) {
            m_text[m_length++] = c;
        }
    }
    m_text[m_length] = '\0';
    UpdateDisplay();
    return true;
}

void ChatLine::Clear() {
    m_length = 0;
    m_text[0] = '\0';
    UpdateDisplay();
}

void ChatLine::UpdateDisplay() {
    std::memcpy(m_display, kPrompt, 2);
    // The extra byte copies the terminator.
    std::memcpy(m_display + 2, m_text, static_cast<size_t>(m_length) + 1);
}
