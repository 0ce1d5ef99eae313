#include "LTVisualStatusControl.h"

#include "WindowsColour.h"
#include "WygladKontrolek.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace {
constexpr int RozmiarCzcionki = 10;
}

LTVisualStatusControl::LTVisualStatusControl(QWidget* parent)
    : QFrame(parent)
{
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    auto* uklad = new QHBoxLayout(this);
    uklad->setContentsMargins(2, 2, 2, 2);
    m_napis = new QLabel(this);
    m_napis->setAlignment(Qt::AlignCenter);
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
    if (const auto wyglad = WygladKontrolek::Status(indeks)) {
        paleta.setColor(QPalette::Window, windowsColour(wyglad->Tlo));
        czcionka = wyglad->Czcionka;
    }
    paleta.setColor(QPalette::WindowText, windowsColour(czcionka));
    setPalette(paleta);
    m_indeks = indeks;
    m_napis->setText(tekst);
}

void LTVisualStatusControl::UstawStatus(int stan)
{
    m_stan = stan;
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
    if (zdarzenie->button() == Qt::LeftButton && rect().contains(zdarzenie->position().toPoint()) && OnClick)
        OnClick();
}
