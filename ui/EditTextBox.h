#pragma once

#include "ui/TextBox.h"

// A one-line text-entry field: a TextBox whose text always ends with the cursor '|',
// fed with the characters typed while text entry is on. Main thread only.
class EditTextBox : public TextBox {
public:
    static constexpr char kCursor = '|';

    ~EditTextBox() override;

    // Starts editing with this text and room for at least capacity characters; a buffer
    // that already holds both is kept.
    virtual void BeginEdit(const char* text, int capacity);
    // The text as a new edit at the current capacity (the cursor appended).
    void SetText(const char* text) override;
    // Backspace (8) deletes the last character; others are appended while there is room.
    void AppendTyped(const char* characters, int count);
    // Removes the last character (the cursor) and answers the text ("" without one).
    const char* StripCursor();

    int Capacity() const { return capacity_; }

private:
    int capacity_ = 0;
};
