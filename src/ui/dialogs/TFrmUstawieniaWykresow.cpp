#include "TFrmUstawieniaWykresow.h"

#include <QVBoxLayout>

TFrmUstawieniaWykresow::TFrmUstawieniaWykresow(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmUstawieniaWykresow"));
    auto* rozklad = new QVBoxLayout(this);
    (void)rozklad;
}
