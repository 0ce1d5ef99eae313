/*
 * Draws the program's icon into one QIcon at seven square sizes, each painted separately rather
 * than scaled from one picture.
 */
#include "IkonaProgramu.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int Rozmiary[] = {16, 24, 32, 48, 64, 128, 256};

QPixmap obraz(int r)
{
    QPixmap p(r, r);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // Drawing uses a 64-unit square, and the scale maps it onto r pixels, e.g. 0.25 for 16.
    g.scale(r / 64.0, r / 64.0);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0x1F, 0x5F, 0xA8));
    g.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
    // A drop: a point at the top, a round belly below.
    const auto kropla = [](double x, double gora, double dol, double promien) {
        QPainterPath k;
        k.moveTo(x, gora);
        k.cubicTo(x + promien * 0.4, gora + (dol - gora) * 0.35, x + promien, dol - promien * 1.2, x + promien,
                  dol - promien);
        // This is the lower half of a circle whose bottom touches dol: kropla(32, 9, 57, 17) has
        // its tip at 9 and its circle centred at 40.
        k.arcTo(QRectF(x - promien, dol - 2 * promien, 2 * promien, 2 * promien), 0, -180);
        k.cubicTo(x - promien, dol - promien * 1.2, x - promien * 0.4, gora + (dol - gora) * 0.35, x, gora);
        return k;
    };
    g.setBrush(Qt::white);
    g.drawPath(kropla(32, 9, 57, 17));
    g.setBrush(QColor(0x2A, 0xA8, 0x4A));
    g.drawPath(kropla(32, 28, 51, 10));
    return p;
}

}  // namespace

QIcon IkonaProgramu()
{
    QIcon ikona;
    for (int r : Rozmiary)
        ikona.addPixmap(obraz(r));
    return ikona;
}
