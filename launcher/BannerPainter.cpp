/*
 * Paints the launcher's banner and icon in code, without image files. The banner is built from
 * back to front, with sky, nebula, stars, planet, ships and title each covering what came before,
 * so the order of the steps decides what is visible. Two palettes and two star seeds tell the
 * banners apart, and PaintShip serves both banner and icon.
 */
#include "launcher/BannerPainter.h"

#include <cstdint>

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

struct BannerColours {
    QColor skyTop;
    QColor skyBottom;
    QColor nebula;
    QColor planetLight;
    QColor planetDark;
    QColor title;
};

const BannerColours Palettes[2] = {
    {QColor(4, 8, 28), QColor(0, 0, 6), QColor(40, 70, 150, 120), QColor(120, 170, 220),
     QColor(10, 20, 50), QColor(210, 230, 255)},
    {QColor(24, 4, 20), QColor(4, 0, 4), QColor(150, 50, 40, 120), QColor(230, 150, 90),
     QColor(50, 14, 8), QColor(255, 225, 200)},
};

// A fixed sequence, so a banner looks the same at every start.
class StarSequence {
public:
    explicit StarSequence(std::uint32_t seed) : m_state(seed) {}
    // Answers 0..range - 1 for a positive range. The unsigned multiplication wraps by definition,
    // so the sequence is the same on every platform. Seed 1011 gives state 218898154, whose upper
    // bits are 3340; with a range of 500 the first star has x 340.
    int Next(int range) {
        m_state = m_state * 214013u + 2531011u;
        return int((m_state >> 16) & 0x7FFF) % range;
    }

private:
    std::uint32_t m_state;
};

void PaintShip(QPainter& painter, QPointF at, double scale, const QColor& glow) {
    // The nose points right, and every offset is multiplied by scale around the given point. At
    // scale 1.6 the nose lies 54.4 units ahead of it.
    QPainterPath hull;
    hull.moveTo(at + QPointF(34, 0) * scale);
    hull.lineTo(at + QPointF(-14, -12) * scale);
    hull.lineTo(at + QPointF(-6, 0) * scale);
    hull.lineTo(at + QPointF(-14, 12) * scale);
    hull.closeSubpath();
    QRadialGradient flame(at + QPointF(-10, 0) * scale, 16 * scale);
    flame.setColorAt(0, glow);
    flame.setColorAt(1, Qt::transparent);
    painter.setPen(Qt::NoPen);
    painter.setBrush(flame);
    // Painted before the hull, which then covers the inner part of the flame.
    painter.drawEllipse(at + QPointF(-14, 0) * scale, 18 * scale, 8 * scale);
    painter.setBrush(QColor(190, 195, 205));
    painter.setPen(QPen(QColor(60, 65, 80), 1));
    painter.drawPath(hull);
}

}  // namespace

QPixmap BannerPainter::Banner(int choice, QSize size) {
    // Any choice other than 1 takes the first palette, so the index stays within the array.
    const BannerColours& colours = Palettes[choice == 1 ? 1 : 0];
    QPixmap pixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn in the 500 by 250 frame, scaled to the size asked for.
    painter.scale(double(size.width()) / Width, double(size.height()) / Height);

    // Covers the whole frame, which is why the new pixmap needs no fill beforehand.
    QLinearGradient sky(0, 0, 0, Height);
    sky.setColorAt(0, colours.skyTop);
    sky.setColorAt(1, colours.skyBottom);
    painter.fillRect(QRect(0, 0, Width, Height), sky);

    QRadialGradient nebula(QPointF(Width * 0.62, Height * 0.35), Width * 0.45);
    nebula.setColorAt(0, colours.nebula);
    nebula.setColorAt(1, Qt::transparent);
    painter.fillRect(QRect(0, 0, Width, Height), nebula);

    StarSequence stars(choice == 1 ? 1013u : 1011u);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 260; ++i) {
        // Each star takes four numbers in a fixed order: x, y, brightness, size. Adding, removing
        // or swapping a call changes the whole star field after it.
        const int x = stars.Next(Width);
        const int y = stars.Next(Height);
        const int brightness = 90 + stars.Next(166);
        const double size = stars.Next(8) == 0 ? 1.6 : 0.8;
        // Brightness runs from 90 to 255, so the extra blue has to be capped to remain a valid
        // colour part.
        painter.setBrush(QColor(brightness, brightness, qMin(255, brightness + 20)));
        painter.drawEllipse(QPointF(x, y), size, size);
    }

    // A planet low on the right, lit from the upper left.
    const QPointF centre(Width * 0.80, Height * 1.05);
    const double radius = Height * 0.62;
    QRadialGradient planet(centre - QPointF(radius * 0.45, radius * 0.55), radius * 1.5);
    planet.setColorAt(0, colours.planetLight);
    planet.setColorAt(0.55, colours.planetDark);
    planet.setColorAt(1, Qt::black);
    painter.setBrush(planet);
    painter.drawEllipse(centre, radius, radius);

    PaintShip(painter, QPointF(Width * 0.52, Height * 0.30), 1.6, QColor(120, 200, 255, 220));
    PaintShip(painter, QPointF(Width * 0.40, Height * 0.46), 0.9, QColor(255, 160, 80, 200));

    QFont title(QStringLiteral("DejaVu Sans"));
    // Measured in frame units, so the title grows and shrinks with the banner.
    title.setPixelSize(46);
    title.setBold(true);
    title.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    painter.setFont(title);
    // The first pass is a translucent shadow 2 units right and down; the title proper has to
    // follow to lie on top.
    painter.setPen(QColor(0, 0, 0, 160));
    painter.drawText(QRect(132, 22, Width - 140, 60), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("KORVANE"));
    painter.setPen(colours.title);
    painter.drawText(QRect(130, 20, Width - 140, 60), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("KORVANE"));
    // Painting has to finish before the pixmap is handed out, while the painter object itself
    // lives until the function ends.
    painter.end();
    return pixmap;
}

QIcon BannerPainter::Icon() {
    QPixmap pixmap(32, 32);
    // A new pixmap has undefined content; clearing it leaves the corners outside the disc
    // see-through.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palettes[0].skyTop);
    painter.drawEllipse(QRectF(1, 1, 30, 30));
    // At half size the hull runs from x 6 to 30, just inside the disc's 1 to 31.
    PaintShip(painter, QPointF(13, 16), 0.5, QColor(120, 200, 255, 220));
    painter.end();
    return QIcon(pixmap);
}
