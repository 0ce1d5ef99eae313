/*
 * A status light whose panel colour, text colour and caption all come from one index into the
 * status table. UstawKolor skips a call that repeats what is shown, puts both colours on the
 * frame's palette (the caption label inherits the text colour) and then fits the caption.
 * DopasujNapis shrinks the bold font until the caption fits; every resize and every font change on
 * the frame runs it again. UstawStatus maps a state to an index with no caption. A left click
 * released inside the light calls OnClick when it is set.
 */
#include "LTVisualStatusControl.h"

#include "WindowsColour.h"
#include "WygladKontrolek.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace {
constexpr int RozmiarCzcionki = 10;
// A caption wider than its light gives way down to this size, still read at a glance.
constexpr int NajmniejszaCzcionka = 7;
}  // namespace

LTVisualStatusControl::LTVisualStatusControl(QWidget* parent) : QFrame(parent)
{
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    auto* uklad = new QHBoxLayout(this);
    uklad->setContentsMargins(2, 2, 2, 2);
    m_napis = new QLabel(this);
    m_napis->setAlignment(Qt::AlignCenter);
    // Ignored in both directions, so the caption's text never changes the size the layout gives
    // the light.
    m_napis->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    uklad->addWidget(m_napis);
    QFont czcionka = font();
    czcionka.setPointSize(RozmiarCzcionki);
    czcionka.setBold(true);
    setFont(czcionka);
}

void LTVisualStatusControl::UstawKolor(int indeks, const QString& tekst)
{
    // The main window gives its states with every live frame; most frames change none.
    if (m_pokazany && indeks == m_indeks && tekst == m_napis->text())
        return;
    m_pokazany = true;
    QPalette paleta = palette();
    std::uint32_t czcionka = WygladKontrolek::Czarny;
    // An index the table does not know keeps the previous background and falls back to black text.
    if (const auto wyglad = WygladKontrolek::Status(indeks)) {
        paleta.setColor(QPalette::Window, windowsColour(wyglad->Tlo));
        czcionka = wyglad->Czcionka;
    }
    paleta.setColor(QPalette::WindowText, windowsColour(czcionka));
    setPalette(paleta);
    m_indeks = indeks;
    m_napis->setText(tekst);
    DopasujNapis();
}

int LTVisualStatusControl::WysokoscNapisu() const
{
    // The frame's own margins (its bevel) are added to the layout's 2-pixel margins.
    const QMargins m = contentsMargins() + layout()->contentsMargins();
    return QFontMetrics(font()).height() + m.top() + m.bottom();
}

void LTVisualStatusControl::DopasujNapis()
{
    // A long caption (a wordier language, a step number) keeps both its ends: the font gives
    // way rather than the text being cut at either side.
    QFont czcionka = font();
    const int miejsce = m_napis->contentsRect().width();
    // With 10 points too wide for the space, the loop tries 9, then 8, and stops at 7 even if the
    // caption still overflows.
    while (czcionka.pointSize() > NajmniejszaCzcionka
           && QFontMetrics(czcionka).horizontalAdvance(m_napis->text()) > miejsce)
        czcionka.setPointSize(czcionka.pointSize() - 1);
    m_napis->setFont(czcionka);
}

void LTVisualStatusControl::resizeEvent(QResizeEvent* zdarzenie)
{
    QFrame::resizeEvent(zdarzenie);
    DopasujNapis();
}

void LTVisualStatusControl::changeEvent(QEvent* zdarzenie)
{
    QFrame::changeEvent(zdarzenie);
    if (zdarzenie->type() == QEvent::FontChange)
        DopasujNapis();
}

void LTVisualStatusControl::UstawStatus(int stan)
{
    m_stan = stan;
    // A state with no index is stored in m_stan and leaves the panel as it is.
    if (const auto indeks = WygladKontrolek::IndeksStanu(stan))
        UstawKolor(*indeks, QString());
}

QString LTVisualStatusControl::Napis() const
{
    return m_napis->text();
}

QColor LTVisualStatusControl::KolorTla() const
{
    return palette().color(QPalette::Window);
}

QColor LTVisualStatusControl::KolorCzcionki() const
{
    return m_napis->palette().color(QPalette::WindowText);
}

void LTVisualStatusControl::mouseReleaseEvent(QMouseEvent* zdarzenie)
{
    QFrame::mouseReleaseEvent(zdarzenie);
    // A press inside that is released outside the light fires nothing.
    if (zdarzenie->button() == Qt::LeftButton && rect().contains(zdarzenie->position().toPoint()) && OnClick)
        OnClick();
}
