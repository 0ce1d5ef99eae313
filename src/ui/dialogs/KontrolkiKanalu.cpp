/*
 * Binds one channel's controls (colour button, visibility box, position and gain spin boxes, name
 * field) to reports sent to OnKomunikat. Polacz stores the widgets and wires their signals, so it
 * has to run before any other member. Wypelnij loads a channel with `aktualizacja` raised, so the
 * signals its own setters fire are not reported. Each user change is then reported with the line
 * number from the last Wypelnij. Colours are held as 0x00BBGGRR values and converted where Qt
 * needs them.
 */
#include "KontrolkiKanalu.h"

#include "WindowsColour.h"
#include "ZdarzeniaKontrolek.h"
#include "wykres.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <cmath>

namespace {

// Qt colours carry red high; the records keep it low.
int naWindows(const QColor& c)
{
    // QColor(255, 128, 0) gives 0x0080FF.
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

// Qt hides a window whose flags change; a shown window comes back where it was.
void UstawNaWierzchu(QWidget* okno, bool naWierzchu)
{
    const bool widoczne = okno->isVisible();
    const QPoint gdzie = okno->pos();
    okno->setWindowFlag(Qt::WindowStaysOnTopHint, naWierzchu);
    if (widoczne) {
        // The window is moved back and shown again because changing its flags hid it.
        okno->move(gdzie);
        okno->show();
    }
}

}  // namespace

void KontrolkiKanalu::Polacz(QAbstractButton* kolor, QCheckBox* widoczny, QSpinBox* pozycja, QSpinBox* wzmocnienie,
                             QLineEdit* nazwa)
{
    m_przyciskKoloru = kolor;
    m_widoczny = widoczny;
    m_pozycja = pozycja;
    m_wzmocnienie = wzmocnienie;
    m_nazwa = nazwa;
    // 0 is shown while the position is not in use and for a parameter without a channel.
    m_pozycja->setRange(0, PozycjaMax);
    // Setting the range may clamp the current values and fire valueChanged. This happens before
    // the connections below are made.
    m_wzmocnienie->setRange(0, WzmocnienieMax);
    m_nazwa->setReadOnly(true);
    // Opens the colour dialog parented to the button. A cancelled dialog gives an invalid colour,
    // which becomes nullopt.
    wyborKoloru = [kolor](int biezacy) -> std::optional<int> {
        const QColor c = QColorDialog::getColor(windowsColour(static_cast<std::uint32_t>(biezacy)), kolor);
        if (!c.isValid())
            return std::nullopt;
        return naWindows(c);
    };
    // Each connection ends when its widget is destroyed, not when this object is, so this object
    // has to outlive the widgets.
    QObject::connect(kolor, &QAbstractButton::clicked, kolor, [this] { WybierzKolor(); });
    QObject::connect(widoczny, &QCheckBox::clicked, widoczny, [this] { ZglosWidocznosc(); });
    // Fires on Wypelnij's setValue calls too; Zglos stays silent then.
    QObject::connect(pozycja, &QSpinBox::valueChanged, pozycja, [this] { ZglosPozycje(); });
    QObject::connect(wzmocnienie, &QSpinBox::valueChanged, wzmocnienie, [this] { ZglosWzmocnienie(); });
}

void KontrolkiKanalu::UstawKolor(int kolor)
{
    m_kolor = kolor;
    m_przyciskKoloru->setStyleSheet(
        QStringLiteral("background-color: %1").arg(windowsColour(static_cast<std::uint32_t>(kolor)).name()));
}

void KontrolkiKanalu::Wypelnij(int numer, const QString& nazwa, const wykres& kanal, bool reczne)
{
    aktualizacja = true;
    numerLinii = numer;
    m_nazwa->setText(nazwa);
    m_widoczny->setChecked(kanal.visible);
    // A gain of 2.9 shows as 2.
    m_wzmocnienie->setValue(static_cast<int>(std::trunc(kanal.gain)));
    UstawKolor(kanal.colour);
    m_pozycja->setEnabled(reczne);
    // Without manual positioning the box is disabled and shows 0.
    m_pozycja->setValue(reczne ? kanal.position : 0);
    aktualizacja = false;
}

void KontrolkiKanalu::Zglos(int kod, int wartosc)
{
    // Nothing is reported while filling or without a handler.
    if (aktualizacja || !OnKomunikat)
        return;
    OnKomunikat(Nadawca::Kontrolki, kod, numerLinii, wartosc, nullptr, nullptr, 0);
}

void KontrolkiKanalu::WybierzKolor()
{
    if (aktualizacja)
        return;
    // A stay-on-top window would cover its own colour dialog.
    QWidget* okno = m_przyciskKoloru->window();
    const bool naWierzchu = okno->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (naWierzchu)
        UstawNaWierzchu(okno, false);
    // With no picker set, no colour is chosen and nothing is reported.
    const std::optional<int> kolor = wyborKoloru ? wyborKoloru(m_kolor) : std::nullopt;
    if (kolor) {
        UstawKolor(*kolor);
        Zglos(ZdarzenieKontrolki::KolorKanalu, *kolor);
    }
    // The on-top flag comes back whether or not a colour was picked.
    if (naWierzchu)
        UstawNaWierzchu(okno, true);
}

void KontrolkiKanalu::ZglosWidocznosc()
{
    Zglos(m_widoczny->isChecked() ? ZdarzenieKontrolki::KanalWidoczny : ZdarzenieKontrolki::KanalNiewidoczny, 0);
}

void KontrolkiKanalu::ZglosPozycje()
{
    const int v = m_pozycja->value();
    // Values outside PozycjaMin..PozycjaMax are not reported.
    if (v >= PozycjaMin && v <= PozycjaMax)
        Zglos(ZdarzenieKontrolki::PozycjaKanalu, v);
}

void KontrolkiKanalu::ZglosWzmocnienie()
{
    const int v = m_wzmocnienie->value();
    // Only a lower bound is checked here; the spin box range already stops values above
    // WzmocnienieMax.
    if (v >= WzmocnienieMin)
        Zglos(ZdarzenieKontrolki::WzmocnienieKanalu, v);
}

QLabel* KontrolkiKanalu::Etykieta(QWidget* rodzic, const char* nazwa, int tag)
{
    auto* l = new QLabel(rodzic);
    l->setObjectName(QString::fromLatin1(nazwa));
    // The tag is kept as the dynamic property "Tag" on the label.
    l->setProperty("Tag", tag);
    return l;
}
