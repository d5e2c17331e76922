#include "launcher/DialogUnits.h"

#include <QFont>
#include <QFontMetrics>

DialogUnits::DialogUnits(const QFont& font) {
    // The average width of the 52 letters, rounded, as dialog templates measure it.
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    m_charWidth = qMax(1, (letters + 26) / 52);
    m_charHeight = qMax(1, metrics.height());
}
