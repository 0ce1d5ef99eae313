#include "TFrmUstawieniaWykresu2.h"

#include "WindowsColour.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

constexpr int PozycjaMin = 1;
constexpr int PozycjaMax = 99;
constexpr int WzmocnienieMin = 1;
constexpr int WzmocnienieMax = 20;

// Qt colours carry red high; the records keep it low.
int naWindows(const QColor& c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

}  // namespace

TFrmUstawieniaWykresu2::TFrmUstawieniaWykresu2(QWidget* parent) : QFrame(parent)
{
    setFixedSize(Szerokosc, Wysokosc);
    auto* r = new QHBoxLayout(this);
    r->setContentsMargins(4, 2, 4, 2);
    pnlColor = new QPushButton(this);
    pnlColor->setObjectName(QStringLiteral("pnlColor"));
    pnlColor->setFixedSize(24, 24);
    m_etykietaNazwy = new QLabel(this);
    edtNazwa = new QLineEdit(this);
    edtNazwa->setObjectName(QStringLiteral("edtNazwa"));
    edtNazwa->setReadOnly(true);
    m_etykietaPozycji = new QLabel(this);
    cspinPozycja = new QSpinBox(this);
    cspinPozycja->setObjectName(QStringLiteral("cspinPozycja"));
    // 0 is shown while the position is not in use (any arrangement but the manual one).
    cspinPozycja->setRange(0, PozycjaMax);
    m_etykietaWzmocnienia = new QLabel(this);
    cspinWzmocnienie = new QSpinBox(this);
    cspinWzmocnienie->setObjectName(QStringLiteral("cspinWzmocnienie"));
    cspinWzmocnienie->setRange(0, WzmocnienieMax);
    CheckBox1 = new QCheckBox(this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    for (QWidget* w : std::initializer_list<QWidget*>{pnlColor, m_etykietaNazwy, edtNazwa, m_etykietaPozycji,
                                                      cspinPozycja, m_etykietaWzmocnienia, cspinWzmocnienie, CheckBox1})
        r->addWidget(w);

    wyborKoloru = [this](int biezacy) -> std::optional<int> {
        const QColor c = QColorDialog::getColor(windowsColour(static_cast<std::uint32_t>(biezacy)), this);
        if (!c.isValid())
            return std::nullopt;
        return naWindows(c);
    };
    connect(pnlColor, &QPushButton::clicked, this, [this] { pnlColorClick(); });
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(cspinPozycja, &QSpinBox::valueChanged, this, [this] { cspinPozycjaChange(); });
    connect(cspinWzmocnienie, &QSpinBox::valueChanged, this, [this] { cspinWzmocnienieChange(); });
}

void TFrmUstawieniaWykresu2::UstawKolor(int kolor)
{
    m_kolor = kolor;
    pnlColor->setStyleSheet(QStringLiteral("background-color: %1")
                                .arg(windowsColour(static_cast<std::uint32_t>(kolor)).name()));
}

void TFrmUstawieniaWykresu2::UstawEtykiety(const QString& nazwa, const QString& pozycja, const QString& wzmocnienie,
                                          const QString& widoczny)
{
    m_etykietaNazwy->setText(nazwa);
    m_etykietaPozycji->setText(pozycja);
    m_etykietaWzmocnienia->setText(wzmocnienie);
    CheckBox1->setText(widoczny);
}

void TFrmUstawieniaWykresu2::Zglos(int kod, int wartosc)
{
    if (aktualizacja || !OnKomunikat)
        return;
    OnKomunikat(Nadawca, kod, numerLinii, wartosc, nullptr, nullptr, 0);
}

void TFrmUstawieniaWykresu2::pnlColorClick()
{
    if (aktualizacja)
        return;
    // A stay-on-top owner would hide the colour dialog behind itself.
    QWidget* okno = window();
    const bool naWierzchu = okno->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (naWierzchu)
        okno->setWindowFlag(Qt::WindowStaysOnTopHint, false);
    const std::optional<int> kolor = wyborKoloru ? wyborKoloru(m_kolor) : std::nullopt;
    if (kolor) {
        UstawKolor(*kolor);
        Zglos(KodKolor, *kolor);
    }
    if (naWierzchu)
        okno->setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

void TFrmUstawieniaWykresu2::CheckBox1Click()
{
    Zglos(CheckBox1->isChecked() ? KodWidoczny : KodNiewidoczny, 0);
}

void TFrmUstawieniaWykresu2::cspinPozycjaChange()
{
    const int v = cspinPozycja->value();
    if (v >= PozycjaMin && v <= PozycjaMax)
        Zglos(KodPozycja, v);
}

void TFrmUstawieniaWykresu2::cspinWzmocnienieChange()
{
    const int v = cspinWzmocnienie->value();
    if (v >= WzmocnienieMin)
        Zglos(KodWzmocnienie, v);
}
