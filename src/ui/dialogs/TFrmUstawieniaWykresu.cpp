/*
 * Builds the single-channel chart dialog: a form with name, colour button, position, gain and a
 * visible box, then an OK button. The five controls go to Polacz, the same wiring the all-channels
 * rows use, so the dialog keeps no values of its own. OK only accepts the dialog.
 */
#include "TFrmUstawieniaWykresu.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Component texts: chart name, colour (its hint: click to change the colour), position [%],
// gain, OK, visible.
constexpr int TagNazwa = 410;
constexpr int TagKolor = 411;
constexpr int TagPozycja = 412;
constexpr int TagWzmocnienie = 413;
constexpr int TagOk = 414;
// 433 is also the number of the visible box in the channel row.
constexpr int TagWidoczny = 433;

}  // namespace

TFrmUstawieniaWykresu::TFrmUstawieniaWykresu(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmUstawieniaWykresu"));
    auto* rozklad = new QVBoxLayout(this);
    auto* pola = new QFormLayout;
    edtNazwaWykresu = new QLineEdit(this);
    edtNazwaWykresu->setObjectName(QStringLiteral("edtNazwaWykresu"));
    edtNazwaWykresu->setMinimumWidth(220);
    pnlColor = new QPushButton(this);
    pnlColor->setObjectName(QStringLiteral("pnlColor"));
    pnlColor->setFixedSize(48, 24);
    QLabel* kolor = Etykieta(this, "lblKolor", TagKolor);
    // A label keeps its hint only when it has one to replace.
    kolor->setToolTip(QStringLiteral(" "));
    edtPozycja = new QSpinBox(this);
    edtPozycja->setObjectName(QStringLiteral("edtPozycja"));
    edtWzmocnienie = new QSpinBox(this);
    edtWzmocnienie->setObjectName(QStringLiteral("edtWzmocnienie"));
    chbxWidoczny = new QCheckBox(this);
    chbxWidoczny->setObjectName(QStringLiteral("chbxWidoczny"));
    chbxWidoczny->setProperty("Tag", TagWidoczny);
    pola->addRow(Etykieta(this, "lblNazwa", TagNazwa), edtNazwaWykresu);
    pola->addRow(kolor, pnlColor);
    pola->addRow(Etykieta(this, "lblPozycja", TagPozycja), edtPozycja);
    pola->addRow(Etykieta(this, "lblWzmocnienie", TagWzmocnienie), edtWzmocnienie);
    // The visible box gets an empty label cell so it lines up with the other fields.
    pola->addRow(QString(), chbxWidoczny);
    rozklad->addLayout(pola);
    auto* przyciski = new QHBoxLayout;
    BitBtn1 = new QPushButton(this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setProperty("Tag", TagOk);
    // As the default button, OK is pressed when Enter is hit anywhere in the dialog.
    BitBtn1->setDefault(true);
    przyciski->addStretch(1);
    przyciski->addWidget(BitBtn1);
    rozklad->addLayout(przyciski);
    // Every change has reached the main window already; OK and Esc only close.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    // Needs every control built first; the arguments follow the same order as in the row's call.
    Polacz(pnlColor, chbxWidoczny, edtPozycja, edtWzmocnienie, edtNazwaWykresu);
}
