#include "TFrmWpg.h"

#include <QVBoxLayout>

TFrmWpg::TFrmWpg(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmWpg"));
    auto* rozklad = new QVBoxLayout(this);
    (void)rozklad;
}
