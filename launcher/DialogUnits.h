#pragma once

#include <QRect>

class QFont;

// Positions given in dialog units, turned into pixels of the dialog's font: x units are a
// quarter of the average character width, y units an eighth of the font height.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);

    int X(int units) const { return (units * m_charWidth + 2) / 4; }
    int Y(int units) const { return (units * m_charHeight + 4) / 8; }
    QRect Rect(int x, int y, int width, int height) const {
        return QRect(X(x), Y(y), X(width), Y(height));
    }

private:
    int m_charWidth;
    int m_charHeight;
};
