#include "TFrmWykrywanieTypuWtrysku.h"

#include <QVBoxLayout>

TFrmWykrywanieTypuWtrysku::TFrmWykrywanieTypuWtrysku(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmWykrywanieTypuWtrysku"));
    auto* rozklad = new QVBoxLayout(this);
    (void)rozklad;
}
