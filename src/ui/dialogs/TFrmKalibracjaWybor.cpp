#include "TFrmKalibracjaWybor.h"

#include <QVBoxLayout>

TFrmKalibracjaWybor::TFrmKalibracjaWybor(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmKalibracjaWybor"));
    auto* rozklad = new QVBoxLayout(this);
    (void)rozklad;
}
