#pragma once

#include <functional>

#include <QString>

class QWidget;

// Every message box of the launcher goes through ShowMessageBox, so tests can answer them
// without a user.

enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

// Answers a message box instead of showing it; null shows real boxes.
using MessageBoxHandler =
    std::function<MessageAnswer(const QString& title, const QString& text, MessageButtons buttons)>;

// Shows a modal box with the text as plain text (never interpreted as markup) and answers
// the button chosen; closing a Yes/No box answers No.
MessageAnswer ShowMessageBox(QWidget* parent, const QString& title, const QString& text,
                             MessageButtons buttons = MessageButtons::Ok);

// Installs the test answerer; returns the previous one.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);
