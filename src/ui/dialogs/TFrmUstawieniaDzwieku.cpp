/*
 * Builds the sound settings window: an editor panel kept in GridPanel1, then a beep test button
 * whose click is connected elsewhere, then a close button named btnZamknij.
 */
#include "TFrmUstawieniaDzwieku.h"

#include <QPushButton>
#include <QVBoxLayout>

TFrmUstawieniaDzwieku::TFrmUstawieniaDzwieku(QWidget* owner)
    : OknoUstawien(owner, QStringLiteral("FrmUstawieniaDzwieku"))
{
    setWindowTitle(QStringLiteral("Sound settings"));
    auto* rozklad = new QVBoxLayout(this);
    GridPanel1 = UtworzPanelEdytorow(rozklad, QStringLiteral("GridPanel1"));
    Button1 = new QPushButton(QStringLiteral("Beep test"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setProperty("Tag", 61);
    Button1->setToolTip(QStringLiteral("Test beeper"));
    // Off, so the button does not become the default button when it takes focus.
    Button1->setAutoDefault(false);
    rozklad->addWidget(Button1);
    rozklad->addWidget(UtworzPrzyciskZamknij(QStringLiteral("btnZamknij")), 0, Qt::AlignRight);
}
