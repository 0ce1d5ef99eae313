/*
 * A vertical slider that draws itself and holds an integer value from Minimum to Maksimum, shown
 * as tenths under the track. The frame, bevel, scale and track are painted once into the cached
 * image `statyczny_`. That image is rebuilt when the size or the enabled state changes, and each
 * paint draws the knob and value text over it. The value moves with the Up and Down keys or by
 * dragging the knob, and every change goes through `zmieniono`, which repaints and calls
 * `OnZmiana`.
 */
#include "TSuwak.h"

#include "ArytmetykaWykresu.h"

#include <QFocusEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

TSuwak::TSuwak(QWidget* parent) : QWidget(parent)
{
    // The drawing spans c - 33 .. c + 33 around the centre, so this width holds the whole frame.
    setFixedWidth(74);
    setFocusPolicy(Qt::StrongFocus);
    QFont f = font();
    f.setPointSize(8);
    setFont(f);
}

int TSuwak::PozycjaSuwaka(int h, int wartosc)
{
    // Linear map from the track bottom at Minimum to the top (bottom minus length) at Maksimum;
    // long double keeps the product from overflowing int.
    return ArytmetykaWykresu::Obetnij(
        DolToru(h) - static_cast<long double>(wartosc - Minimum) * DlugoscToru(h) / (Maksimum - Minimum));
}

int TSuwak::WartoscZPozycji(int h, int y)
{
    const int dol = DolToru(h);
    const int dlugosc = DlugoscToru(h);
    // A track of no length leaves no position to read, so the value falls back to Minimum.
    if (dlugosc <= 0)
        return Minimum;
    const int yy = std::clamp(y, dol - dlugosc, dol);
    // Inverse of PozycjaSuwaka with truncating division: with Minimum 0, Maksimum 100, bottom 200,
    // length 100 and y 150, the result is 0 + 100 * 50 / 100 = 50.
    return std::clamp(Minimum + (Maksimum - Minimum) * (dol - yy) / dlugosc, Minimum, Maksimum);
}

QString TSuwak::Tekst(int wartosc)
{
    // The value is in tenths, so 123 reads " 12.3 " with the locale's decimal separator.
    return QStringLiteral(" ") + QLocale().toString(wartosc * 0.1, 'f', 1) + QStringLiteral(" ");
}

void TSuwak::UstawWartosc(int wartosc)
{
    wartosc_ = std::clamp(wartosc, Minimum, Maksimum);
    // Notifies even when the clamped value equals the old one.
    zmieniono();
}

void TSuwak::UstawWlaczony(bool wlaczony)
{
    wlaczony_ = wlaczony;
    // The track's fill depends on the enabled state, so the cached image must be rebuilt.
    rysujStatyczne();
    update();
}

bool TSuwak::KeyDown(int key, Qt::KeyboardModifiers)
{
    if (!isVisible() || !wlaczony_)
        return false;
    // Taking focus makes the knob's grip show the focus colour.
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
    if (key == Qt::Key_Up) {
        if (wartosc_ < Maksimum)
            ++wartosc_;
    } else if (key == Qt::Key_Down) {
        if (wartosc_ > Minimum)
            --wartosc_;
    } else {
        return false;
    }
    // Reached at a limit too, so the key counts as handled and the owner is notified without any
    // change.
    zmieniono();
    return true;
}

void TSuwak::zmieniono()
{
    update();
    if (OnZmiana)
        OnZmiana(this);
}

QColor TSuwak::kolor(int odcien) const
{
    // Shifts the button colour by `odcien` on each channel, clamped to 0..255; +10 and -10 give
    // the bevel's light and dark edges.
    const QColor f = palette().color(QPalette::Button);
    return QColor(std::clamp(f.red() + odcien, 0, 255), std::clamp(f.green() + odcien, 0, 255),
                  std::clamp(f.blue() + odcien, 0, 255));
}

void TSuwak::rysujStatyczne()
{
    const int W = width(), H = height();
    // At least 1 by 1, so a widget with no size still gets an image to paint into.
    statyczny_ = QImage(std::max(W, 1), std::max(H, 1), QImage::Format_RGB32);
    statyczny_.fill(Qt::white);
    QPainter p(&statyczny_);
    const int c = W / 2;
    p.setPen(QColor(128, 128, 128));
    p.setBrush(kolor(0));
    p.drawRoundedRect(QRect(QPoint(c - 33, 4), QPoint(c + 33, H - 4)), 2.5, 2.5);
    p.setPen(QPen(kolor(10), 3));
    p.drawLine(c - 31, 6, c + 30, 6);
    p.drawLine(c - 31, 6, c - 31, H - 7);
    p.setPen(QPen(kolor(-10), 3));
    p.drawLine(c - 31, H - 7, c + 30, H - 7);
    p.drawLine(c + 30, 6, c + 30, H - 7);
    const int dol = DolToru(H), dl = DlugoscToru(H);
    p.setPen(QColor(0, 0, 128));
    QFont f = font();
    f.setPointSize(8);
    p.setFont(f);
    // One tick per 10 units, each dl / 10 apart, labelled in whole displayed units on both sides.
    for (int i = 0; i <= (Maksimum - Minimum) / 10; ++i) {
        const int y = dol - dl * i / 10;
        p.drawLine(c - 15, y, c + 15, y);
        const QString t = QString::number(Minimum / 10 + i);
        p.drawText(c - 27, y - 7 + p.fontMetrics().ascent(), t);
        p.drawText(c + 20, y - 7 + p.fontMetrics().ascent(), t);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(wlaczony_ ? QColor(128, 128, 128) : kolor(0));
    p.drawRect(QRect(QPoint(c - 3, dol - dl), QPoint(c + 3, dol + 1)));
}

void TSuwak::paintEvent(QPaintEvent*)
{
    const int W = width(), H = height();
    // A resize leaves the cache the wrong size, so it is drawn again before use.
    if (statyczny_.width() != W || statyczny_.height() != H)
        rysujStatyczne();
    QPainter p(this);
    p.drawImage(0, 0, statyczny_);
    const int c = W / 2;
    const int y = PozycjaSuwaka(H, wartosc_);
    p.setPen(wlaczony_ ? QColor(Qt::black) : QColor(128, 128, 128));
    p.setBrush(wlaczony_ ? QColor(Qt::white) : kolor(0));
    p.drawRoundedRect(QRect(QPoint(c - 14, y - 7), QPoint(c + 14, y + 7)), 2.5, 2.5);
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    const QString t = Tekst(wartosc_);
    const int tw = p.fontMetrics().horizontalAdvance(t);
    const QRect r(c - tw / 2, DolToru(H) + 10, tw, p.fontMetrics().height());
    p.fillRect(r, kolor(0));
    p.setPen(Qt::black);
    p.drawText(r, Qt::AlignLeft | Qt::AlignTop, t);
    if (wlaczony_) {
        p.setPen(QPen(kolor(10), 2));
        p.drawLine(c - 8, y - 5, c + 8, y - 5);
        p.setPen(QPen(kolor(-10), 2));
        p.drawLine(c - 8, y + 5, c + 8, y + 5);
        p.setPen(Qt::black);
        p.setBrush(hasFocus() ? QColor(255, 160, 0) : QColor(128, 0, 128));
        p.drawRect(QRect(QPoint(c - 8, y - 3), QPoint(c + 8, y + 3)));
    }
}

void TSuwak::mousePressEvent(QMouseEvent* e)
{
    if (!wlaczony_)
        return;
    setFocus(Qt::MouseFocusReason);
    const int c = width() / 2;
    const int y = PozycjaSuwaka(height(), wartosc_);
    const QPoint q = e->position().toPoint();
    // Only a press strictly inside the knob starts a drag; a click elsewhere on the track leaves
    // the value alone.
    if (c - 14 < q.x() && q.x() < c + 14 && y - 7 < q.y() && q.y() < y + 7)
        ciagniecie_ = true;
}

void TSuwak::mouseMoveEvent(QMouseEvent* e)
{
    if (!wlaczony_ || !ciagniecie_)
        return;
    // The value follows the pointer and is reported on each move of the drag.
    wartosc_ = WartoscZPozycji(height(), e->position().toPoint().y());
    zmieniono();
}

void TSuwak::mouseReleaseEvent(QMouseEvent*)
{
    if (wlaczony_)
        ciagniecie_ = false;
}

void TSuwak::focusOutEvent(QFocusEvent* e)
{
    // Repaints so the grip leaves its focus colour.
    update();
    QWidget::focusOutEvent(e);
}
