/*
 * Edits one line of text in an owned buffer whose last character is the cursor. BeginEdit makes or
 * reuses the buffer, AppendTyped lifts the cursor off, applies the keys and puts it back, and
 * StripCursor takes it off to hand out the text.
 */
#include "ui/EditTextBox.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr const char* kOwner = "edittextbox";
}  // namespace

EditTextBox::~EditTextBox() {
    TextBoxFree(kOwner, text_);
    text_ = nullptr;
}

void EditTextBox::BeginEdit(const char* text, int capacity) {
    if (!text) text = "";
    const int length = static_cast<int>(std::strlen(text));
    // A dialog that asks for more than the buffer holds gets a bigger one.
    if (!text_ || length >= capacity_ - 1 || capacity > capacity_) {
        TextBoxFree(kOwner, text_);
        text_ = nullptr;
        const int room = std::max(length + 12, capacity);
        // The two extra places hold the cursor and the terminator when the text fills the whole
        // room.
        text_ = TextBoxCopy(kOwner, "", static_cast<std::size_t>(room) + 2);
        capacity_ = text_ ? room : 0;
        if (!text_) return;
    }
    std::memcpy(text_, text, static_cast<std::size_t>(length));
    text_[length] = kCursor;
    text_[length + 1] = '\0';
}

void EditTextBox::SetText(const char* text) {
    BeginEdit(text, capacity_);
}

void EditTextBox::AppendTyped(const char* characters, int count) {
    if (!text_) return;
    std::size_t length = std::strlen(text_);
    // The cursor goes first, so that a backspace meets the last real character.
    if (length > 0) text_[--length] = '\0';
    const std::size_t limit = static_cast<std::size_t>(capacity_);
    for (int i = 0; i < count && characters; ++i) {
        const char c = characters[i];
        if (c == '\b') {
            if (length > 0) text_[--length] = '\0';
        } else if (length < limit) {
            text_[length++] = c;
            text_[length] = '\0';
        }
    }
    text_[length] = kCursor;
    text_[length + 1] = '\0';
}

// Removes whatever character is last, so a second call without a new edit takes a typed one.
const char* EditTextBox::StripCursor() {
    if (!text_) return "";
    const std::size_t length = std::strlen(text_);
    if (length > 0) text_[length - 1] = '\0';
    return text_;
}
