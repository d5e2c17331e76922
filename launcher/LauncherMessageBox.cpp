/*
 * Puts each message box through one replaceable handler: when one is installed it gives the
 * answer, otherwise a modal QMessageBox does.
 */
#include "launcher/LauncherMessageBox.h"

#include <utility>

#include <QMessageBox>

namespace {

// The function-local static is built on first use, so it exists whenever a caller needs it.
MessageBoxHandler& Handler() {
    static MessageBoxHandler handler;
    return handler;
}

}  // namespace

MessageAnswer ShowMessageBox(QWidget* parent, const QString& title, const QString& text,
                             MessageButtons buttons) {
    if (Handler()) return Handler()(title, text, buttons);
    const bool yesNo = buttons == MessageButtons::YesNo;
    QMessageBox box(yesNo ? QMessageBox::Question : QMessageBox::Warning, title, text,
                    yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    // Esc and the close box then end exec() with No.
    if (yesNo) box.setEscapeButton(QMessageBox::No);
    const int chosen = box.exec();
    // An Ok box answers Ok however it was closed.
    if (!yesNo) return MessageAnswer::Ok;
    return chosen == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}
