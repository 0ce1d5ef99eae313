#include "TFrmAutokalibracjaInfo.h"

#include <QVBoxLayout>

TFrmAutokalibracjaInfo::TFrmAutokalibracjaInfo(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmAutokalibracjaInfo"));
    auto* rozklad = new QVBoxLayout(this);
    (void)rozklad;
}
