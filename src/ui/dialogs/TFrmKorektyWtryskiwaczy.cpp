#include "TFrmKorektyWtryskiwaczy.h"

#include <QVBoxLayout>

TFrmKorektyWtryskiwaczy::TFrmKorektyWtryskiwaczy(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmKorektyWtryskiwaczy"));
    auto* rozklad = new QVBoxLayout(this);
    (void)rozklad;
}
