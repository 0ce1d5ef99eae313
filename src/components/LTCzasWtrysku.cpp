/*
 * A fixed-height row of two value displays side by side, taking equal halves, and an X panel at
 * the right holding a checkbox. Zablokuj shows "X" and hides the checkbox when blocked and records
 * whether the row is on, which UstawWartosci then uses for the right display's name style. A user
 * click on the checkbox sends a record with the left parameter's position and the checked state;
 * messages from the displays are passed on unchanged through the same callback.
 */
#include "LTCzasWtrysku.h"

#include "LTVisualParamControl.h"
#include "NapisWartosci.h"
#include "WindowsColour.h"
#include "WygladKontrolek.h"
#include "ZdarzeniaKontrolek.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <algorithm>

namespace {
// Used until UstawRozmiarCzcionki sets the height from the font.
constexpr int WysokoscPoczatkowa = 20;
constexpr int ZapasWysokosci = 6;
constexpr int SzerokoscPaneluX = 15;
constexpr int SzerokoscPrzelacznika = 13;
constexpr int OdstepPrzelacznika = 2;
constexpr int RozmiarCzcionkiX = 10;
const QString ZnakBlokady = QStringLiteral("X");
}  // namespace

LTCzasWtrysku::LTCzasWtrysku(QWidget* parent) : QFrame(parent)
{
    setFixedHeight(WysokoscPoczatkowa);
    auto* uklad = new QHBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);

    m_siatka = new QWidget(this);
    auto* siatka = new QHBoxLayout(m_siatka);
    // One pixel is left below the displays.
    siatka->setContentsMargins(0, 0, 0, 1);
    siatka->setSpacing(0);
    m_lewy = new LTVisualParamControl(m_siatka, 0);
    m_prawy = new LTVisualParamControl(m_siatka, 0);
    for (LTVisualParamControl* dziecko : {m_lewy, m_prawy}) {
        dziecko->UstawDolnaKrawedz(false);
        dziecko->SetShowUnit(false);
        dziecko->m_nazwa->setAlignment(Qt::AlignCenter);
        dziecko->m_wartosc->setAlignment(Qt::AlignCenter);
        dziecko->UstawKolumny(WygladKontrolek::KolumnyWysrodkowane, true);
        // Ignored width lets the stretch factors split the row equally, whatever text the displays
        // hold.
        dziecko->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        dziecko->setMinimumHeight(0);
        dziecko->setMaximumHeight(QWIDGETSIZE_MAX);
        siatka->addWidget(dziecko, 1);
        // A click on a display's marker reaches the main window through the row.
        dziecko->OnKomunikat = [this](int s, int k, int n, int w, void* o, const std::uint8_t* d, int l) {
            DoOnZdarzenie(s, k, n, w, o, d, l);
        };
    }

    // The X panel's only text is the blocked mark, the same in every language.
    m_panelX = new QLabel(this);
    m_panelX->setFixedWidth(SzerokoscPaneluX);
    m_panelX->setAutoFillBackground(true);
    m_panelX->setAlignment(Qt::AlignCenter);
    QFont czcionkaX = m_panelX->font();
    czcionkaX.setPointSize(RozmiarCzcionkiX);
    czcionkaX.setBold(true);
    m_panelX->setFont(czcionkaX);
    QPalette paletaX = m_panelX->palette();
    // The blocked mark is drawn in red.
    paletaX.setColor(QPalette::WindowText, windowsColour(WygladKontrolek::Czerwony));
    m_panelX->setPalette(paletaX);
    auto* ukladX = new QHBoxLayout(m_panelX);
    ukladX->setContentsMargins(0, 0, 0, 0);
    m_przelacznik = new QCheckBox(m_panelX);
    m_przelacznik->setCursor(Qt::PointingHandCursor);
    // The box takes the width the style draws its indicator in, and the X panel holds it whole.
    const int znacznik = m_przelacznik->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, m_przelacznik);
    // For example an indicator of 16 gives a 16-pixel box in an 18-pixel panel; one of 10 keeps
    // the 13 and 15 minimums.
    m_przelacznik->setFixedWidth(std::max(SzerokoscPrzelacznika, znacznik));
    m_panelX->setFixedWidth(std::max(SzerokoscPaneluX, znacznik + OdstepPrzelacznika));
    // The row starts checked.
    m_przelacznik->setChecked(true);
    ukladX->addWidget(m_przelacznik, 0, Qt::AlignRight);

    uklad->addWidget(m_siatka, 1);
    uklad->addWidget(m_panelX);

    // clicked comes only from the user, never from setChecked.
    connect(m_przelacznik, &QCheckBox::clicked, this, [this](bool zaznaczony) { Klikniety(zaznaczony); });
    // Only after construction do clicks produce messages.
    m_aktualizacja = false;
}

LTCzasWtrysku::~LTCzasWtrysku()
{
    OnKomunikat = nullptr;
}

void LTCzasWtrysku::UstawWartosci(bool wyroznienie, double lewa, double prawa)
{
    m_lewy->SetValue(lewa);
    m_prawy->SetValue(prawa);
    // The right name's style depends on whether the row is on and on the highlight.
    m_prawy->UstawStylNazwy(WygladKontrolek::StylNazwyWtryskiwacza(m_wlaczony, wyroznienie));
}

void LTCzasWtrysku::Zablokuj(bool zablokowany)
{
    // An unblocked row gets the on style without highlight until the next UstawWartosci.
    m_prawy->UstawStylNazwy(WygladKontrolek::StylNazwyWtryskiwacza(!zablokowany, false));
    m_panelX->setText(zablokowany ? ZnakBlokady : QString());
    m_przelacznik->setHidden(zablokowany);
    m_wlaczony = !zablokowany;
}

void LTCzasWtrysku::UstawParametry(const TParametrBiezacy& lewy, const TParametrBiezacy& prawy)
{
    m_lewy->UstawParametr(lewy);
    m_prawy->UstawParametr(prawy);
}

void LTCzasWtrysku::UstawNazwy(const QString& lewa, const QString& prawa)
{
    m_lewy->SetName(lewa);
    m_prawy->SetName(prawa);
}

void LTCzasWtrysku::UstawRozmiarCzcionki(int rozmiar)
{
    QFont pogrubiona = font();
    pogrubiona.setPointSize(rozmiar);
    pogrubiona.setBold(true);
    // The row is as high as one line of the bold font plus 6 pixels.
    setFixedHeight(QFontMetrics(pogrubiona).height() + ZapasWysokosci);
    m_lewy->SetFontSize(rozmiar);
    m_prawy->SetFontSize(rozmiar);
}

int LTCzasWtrysku::ParametrLewy() const
{
    return m_lewy->Parametr().Id;
}

int LTCzasWtrysku::ParametrPrawy() const
{
    return m_prawy->Parametr().Id;
}

void LTCzasWtrysku::UstawPrzelacznik(bool zaznaczony)
{
    // The earlier flag is restored, so a call made during another update leaves it set.
    const bool bylo = m_aktualizacja;
    m_aktualizacja = true;
    m_przelacznik->setChecked(zaznaczony);
    m_aktualizacja = bylo;
}

QString LTCzasWtrysku::TekstX() const
{
    return m_panelX->text();
}

void LTCzasWtrysku::DoOnZdarzenie(int nadawca, int kod, int numer, int wartosc, void* obiekt, const std::uint8_t* dane,
                                  int dlugosc)
{
    if (OnKomunikat)
        OnKomunikat(nadawca, kod, numer, wartosc, obiekt, dane, dlugosc);
}

// The first byte is the left parameter's position counted from 1 at PierwszyParametrBenzyny, for
// example its id + 2 gives 3; the second byte is 1 when checked, 0 otherwise.
void LTCzasWtrysku::Klikniety(bool zaznaczony)
{
    if (m_aktualizacja)
        return;
    // Valid only during the call, as every message's data.
    const std::array<std::uint8_t, DlugoscRekordu> rekord{
        static_cast<std::uint8_t>(ParametrLewy() - (PierwszyParametrBenzyny - 1)),
        static_cast<std::uint8_t>(zaznaczony ? 1 : 0)};
    DoOnZdarzenie(Nadawca::Kontrolki, ZdarzenieKontrolki::Wtryskiwacz, 0, 0, nullptr, rekord.data(), DlugoscRekordu);
}
