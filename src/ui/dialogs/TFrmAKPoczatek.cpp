#include "TFrmAKPoczatek.h"

#include <QVBoxLayout>

TFrmAKPoczatek::TFrmAKPoczatek(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmAKPoczatek"));
    auto* rozklad = new QVBoxLayout(this);
    (void)rozklad;
}
