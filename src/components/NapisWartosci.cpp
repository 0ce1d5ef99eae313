#include "NapisWartosci.h"

#include <QEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QStyle>
#include <QWindow>

// The value of a live parameter changes its text with most frames, yet it mostly moves among a
// few neighbouring texts. Laying out and drawing a text costs an idle window more than anything
// else it does with a frame; copying a picture of the same text drawn before costs a fraction.
// The label therefore keeps pictures of the texts it showed lately, drawn as the label draws a
// plain text (its background, then the text aligned in its contents) with the look it has (size,
// font, colours, alignment, margins, the screen's pixel format), and copies one when its text is
// shown. Any change of that look drops the pictures.

void NapisWartosci::Pokaz(const QString& tekst)
{
    if (tekst == text())
        return;
    setText(tekst);
    // A window not exposed (minimised, say) paints nothing; the paint on its return draws the text.
    const QWindow* okno = window()->windowHandle();
    if (!m_wyglad || !isVisible() || !okno || !okno->isExposed())
        return;
    // Every picture kept was drawn with the look kept, which the paint compares with the label's
    // before it copies one: a text shown again needs no look of its own here.
    if (m_obrazy.Uzyj(tekst))
        return;
    if (Wyglad w = Biezacy(m_wyglad->format); !(w == *m_wyglad))
        NowyWyglad(std::move(w));
    if (!m_wyglad->prosty)
        return;
    // A new text is drawn once, into its picture, which the paint then copies: drawing it
    // straight onto the screen costs as much, and a text that comes back would be drawn again.
    m_obrazy.Dodaj(tekst, Narysuj(tekst));
}

void NapisWartosci::NowyWyglad(Wyglad wyglad)
{
    m_obrazy.Wyczysc();
    m_wyglad = std::move(wyglad);
    // Whether the background is opaque changes only with the look (its colours, its filling).
    UstawWlasneTlo();
}

void NapisWartosci::changeEvent(QEvent* zdarzenie)
{
    if (zdarzenie->type() == QEvent::PaletteChange)
        UstawWlasneTlo();
    QLabel::changeEvent(zdarzenie);
}

// An opaque background the label fills itself: a picture covers all of it, so Qt filling it
// first (with a painter of its own) would be work thrown away. A background that lets its
// parent show through stays Qt's to draw.
void NapisWartosci::UstawWlasneTlo()
{
    setAttribute(Qt::WA_OpaquePaintEvent, autoFillBackground() && palette().brush(backgroundRole()).isOpaque());
}

void NapisWartosci::paintEvent(QPaintEvent* zdarzenie)
{
    const bool wlasneTlo = testAttribute(Qt::WA_OpaquePaintEvent);
    QPainter p(this);
    const QPaintDevice* cel = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
    if (cel && cel->devType() == QInternal::Image) {
        Wyglad w = Biezacy(static_cast<const QImage*>(cel)->format());
        if (m_wyglad && w == *m_wyglad) {
            if (const QImage* obraz = m_obrazy.Znajdz(text())) {
                p.drawImage(QPoint(0, 0), *obraz);
                return;
            }
        } else {
            NowyWyglad(std::move(w));
        }
    } else {
        UstawWlasneTlo();
    }
    if (wlasneTlo)
        p.fillRect(rect(), palette().brush(backgroundRole()));
    p.end();
    QLabel::paintEvent(zdarzenie);
}

NapisWartosci::Wyglad NapisWartosci::Biezacy(QImage::Format format) const
{
    const QPalette paleta = palette();
    return {format,
            devicePixelRatioF(),
            size(),
            font(),
            paleta.cacheKey(),
            paleta.currentColorGroup(),
            backgroundRole(),
            alignment(),
            contentsMargins(),
            layoutDirection(),
            autoFillBackground(),
            autoFillBackground() && textFormat() == Qt::PlainText && frameShape() == QFrame::NoFrame && indent() < 0
                && margin() == 0 && !wordWrap()};
}

QImage NapisWartosci::Narysuj(const QString& tekst) const
{
    const qreal skala = m_wyglad->skala;
    QImage obraz(size() * skala, m_wyglad->format);
    obraz.setDevicePixelRatio(skala);
    QPainter p(&obraz);
    const QPalette paleta = palette();
    p.fillRect(rect(), paleta.brush(backgroundRole()));
    p.setFont(font());
    p.setLayoutDirection(layoutDirection());
    const bool odPrawej = tekst.isRightToLeft();
    const int flagi = QStyle::visualAlignment(odPrawej ? Qt::RightToLeft : Qt::LeftToRight, alignment())
        | (odPrawej ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight);
    style()->drawItemText(&p, contentsRect(), flagi, paleta, isEnabled(), tekst, foregroundRole());
    return obraz;
}
