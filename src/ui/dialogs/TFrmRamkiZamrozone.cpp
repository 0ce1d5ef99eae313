#include "TFrmRamkiZamrozone.h"

#include <QVBoxLayout>

TFrmRamkiZamrozone::TFrmRamkiZamrozone(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmRamkiZamrozone"));
    auto* rozklad = new QVBoxLayout(this);
    (void)rozklad;
}
