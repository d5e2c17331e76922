#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

// The launcher's pictures, painted at start: the two 500 by 250 banners behind the main
// window's buttons and the window icon.
class BannerPainter {
public:
    static constexpr int Width = 500;
    static constexpr int Height = 250;

    // Banner 0 or 1, drawn at the size given; the same picture for the same choice every
    // time.
    static QPixmap Banner(int choice, QSize size = QSize(Width, Height));
    static QIcon Icon();
};
