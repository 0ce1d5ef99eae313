/*
 * Builds the warranty warning dialog: a centred heading, a picture label that opens the address
 * given to UstawAdres when clicked, and a close button that accepts the dialog. The click comes
 * through an event filter on the picture, because QLabel has no clicked signal.
 */
#include "TFrmOstrzezenieGwarancyjne.h"

#include "Powloka.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFrmOstrzezenieGwarancyjne::TFrmOstrzezenieGwarancyjne(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmOstrzezenieGwarancyjne"));
    auto* rozklad = new QVBoxLayout(this);
    Panel1 = new QLabel(QStringLiteral("Ostrzeżenie"), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setProperty("Tag", 580);
    Panel1->setAlignment(Qt::AlignCenter);
    rozklad->addWidget(Panel1);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setCursor(Qt::PointingHandCursor);
    // Without this filter, eventFilter would never see the picture's mouse releases.
    Image1->installEventFilter(this);
    rozklad->addWidget(Image1, 1);
    BitBtn1 = new QPushButton(QStringLiteral("Zamknij"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setProperty("Tag", 581);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    rozklad->addWidget(BitBtn1, 0, Qt::AlignRight);
}

void TFrmOstrzezenieGwarancyjne::OtworzWww()
{
    Powloka::OtworzWww(m_www);
}

bool TFrmOstrzezenieGwarancyjne::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    if (obiekt == Image1 && zdarzenie->type() == QEvent::MouseButtonRelease)
        OtworzWww();
    // The event is never swallowed here: the base class's result is returned.
    return QDialog::eventFilter(obiekt, zdarzenie);
}
