#pragma once

#include <QIcon>
#include <QPixmap>

// The launcher's pictures, painted at start: the two 500 by 250 banners behind the main
// window's buttons and the window icon.
class BannerPainter {
public:
    static constexpr int Width = 500;
    static constexpr int Height = 250;

    // Banner 0 or 1; the same picture for the same choice every time.
    static QPixmap Banner(int choice);
    static QIcon Icon();
};
