/*
 * Provides the map chart's shared colour constants and small drawing helpers. These are a
 * flat-capped pen setter, an int-to-QColor conversion through windowsColour, a corner-based
 * rectangle builder and text placed by its top edge.
 */
#pragma once

#include "WindowsColour.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QString>
#include <algorithm>
#include <cstdint>

/// Colours and small painting steps shared by the files of the map chart.
namespace RysowanieWykresu {

inline const QColor Granat(0, 0, 128);
inline const QColor Szary(128, 128, 128);
inline const QColor Srebrny(192, 192, 192);
inline const QColor Blekit(246, 246, 255);
inline const QColor Fiolet(128, 0, 128);
inline const QColor Pomarancz(255, 160, 0);
inline const QColor Limonka(0, 255, 0);
inline const QColor TloPodpowiedzi(255, 255, 196);

inline QColor kolorW(int wartosc)
{
    return windowsColour(static_cast<std::uint32_t>(wartosc));
}

inline void pioro(QPainter& p, const QColor& c, int szerokosc = 1, Qt::PenStyle styl = Qt::SolidLine)
{
    QPen pen(c, szerokosc, styl);
    // Flat caps make lines end exactly at their endpoints instead of overshooting by half the pen
    // width.
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
}

// Windows-style rectangle between two corners, right and bottom exclusive.
inline QRect prostokat(int l, int t, int r, int b)
{
    // The corners can come in any order. Example: (10, 20, 5, 8) gives the QRect from (5, 8) to
    // (9, 19).
    return QRect(QPoint(std::min(l, r), std::min(t, b)), QPoint(std::max(l, r) - 1, std::max(t, b) - 1));
}

inline void tekst(QPainter& p, int x, int y, const QString& t)
{
    // y is the text's top, so the ascent is added to reach the baseline.
    p.drawText(x, y + p.fontMetrics().ascent(), t);
}

inline void czcionka(QPainter& p, int rozmiar, bool gruba = false)
{
    QFont f = p.font();
    f.setPointSize(std::max(rozmiar, 1));
    f.setBold(gruba);
    p.setFont(f);
}

}  // namespace RysowanieWykresu
