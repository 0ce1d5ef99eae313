/*
 * Builds one fixed-size row of the all-channels window. It lays out, from left to right, the
 * colour button, a name edit, position and gain spin boxes and a visible box, with a label before
 * each of the three fields. The same five controls go to Polacz in the same order as in the
 * single-channel dialog, so both are wired by the same code.
 */
#include "TFrmUstawieniaWykresu2.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Component texts of the labels: name, Y position in %, gain, visible.
constexpr int TagNazwa = 437;
constexpr int TagPozycja = 438;
constexpr int TagWzmocnienie = 436;
// Same number as the visible box in the single-channel dialog.
constexpr int TagWidoczny = 433;

}  // namespace

TFrmUstawieniaWykresu2::TFrmUstawieniaWykresu2(QWidget* parent) : QFrame(parent)
{
    // A fixed size keeps every row 41 pixels tall, so the window's height follows from how many
    // rows are shown.
    setFixedSize(Szerokosc, Wysokosc);
    auto* r = new QHBoxLayout(this);
    r->setContentsMargins(4, 2, 4, 2);
    pnlColor = new QPushButton(this);
    pnlColor->setObjectName(QStringLiteral("pnlColor"));
    pnlColor->setFixedSize(24, 24);
    QLabel* etykietaNazwy = Etykieta(this, "lblNazwa", TagNazwa);
    edtNazwa = new QLineEdit(this);
    edtNazwa->setObjectName(QStringLiteral("edtNazwa"));
    QLabel* etykietaPozycji = Etykieta(this, "lblPozycja", TagPozycja);
    cspinPozycja = new QSpinBox(this);
    cspinPozycja->setObjectName(QStringLiteral("cspinPozycja"));
    QLabel* etykietaWzmocnienia = Etykieta(this, "lblWzmocnienie", TagWzmocnienie);
    cspinWzmocnienie = new QSpinBox(this);
    cspinWzmocnienie->setObjectName(QStringLiteral("cspinWzmocnienie"));
    CheckBox1 = new QCheckBox(this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setProperty("Tag", TagWidoczny);
    for (QWidget* w : std::initializer_list<QWidget*>{pnlColor, etykietaNazwy, edtNazwa, etykietaPozycji, cspinPozycja,
                                                      etykietaWzmocnienia, cspinWzmocnienie, CheckBox1})
        r->addWidget(w);
    Polacz(pnlColor, CheckBox1, cspinPozycja, cspinWzmocnienie, edtNazwa);
}
