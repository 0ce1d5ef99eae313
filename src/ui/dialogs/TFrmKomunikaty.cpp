#include "TFrmKomunikaty.h"

#include <QVBoxLayout>

TFrmKomunikaty::TFrmKomunikaty(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmKomunikaty"));
    auto* rozklad = new QVBoxLayout(this);
    (void)rozklad;
}
