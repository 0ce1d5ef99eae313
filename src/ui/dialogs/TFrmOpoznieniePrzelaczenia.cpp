/*
 * Lays out the switch-over time window: a panel that receives setting editors built elsewhere,
 * with a right-aligned close button below it.
 */
#include "TFrmOpoznieniePrzelaczenia.h"

#include <QVBoxLayout>

TFrmOpoznieniePrzelaczenia::TFrmOpoznieniePrzelaczenia(QWidget* owner)
    : OknoUstawien(owner, QStringLiteral("FrmOpoznieniePrzelaczenia"))
{
    setWindowTitle(QStringLiteral("Switch-over time - settings"));
    auto* rozklad = new QVBoxLayout(this);
    Panel1 = UtworzPanelEdytorow(rozklad, QStringLiteral("Panel1"));
    rozklad->addWidget(UtworzPrzyciskZamknij(), 0, Qt::AlignRight);
}
