#include "TFrmUstawieniaWykresu2.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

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
    m_etykietaPozycji = new QLabel(this);
    cspinPozycja = new QSpinBox(this);
    cspinPozycja->setObjectName(QStringLiteral("cspinPozycja"));
    m_etykietaWzmocnienia = new QLabel(this);
    cspinWzmocnienie = new QSpinBox(this);
    cspinWzmocnienie->setObjectName(QStringLiteral("cspinWzmocnienie"));
    CheckBox1 = new QCheckBox(this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    for (QWidget* w : std::initializer_list<QWidget*>{pnlColor, m_etykietaNazwy, edtNazwa, m_etykietaPozycji,
                                                      cspinPozycja, m_etykietaWzmocnienia, cspinWzmocnienie, CheckBox1})
        r->addWidget(w);
    Polacz(pnlColor, CheckBox1, cspinPozycja, cspinWzmocnienie, edtNazwa);
}

void TFrmUstawieniaWykresu2::UstawEtykiety(const QString& nazwa, const QString& pozycja, const QString& wzmocnienie,
                                          const QString& widoczny)
{
    m_etykietaNazwy->setText(nazwa);
    m_etykietaPozycji->setText(pozycja);
    m_etykietaWzmocnienia->setText(wzmocnienie);
    CheckBox1->setText(widoczny);
}
