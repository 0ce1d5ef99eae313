#include "TFrmUstawieniaWykresu.h"

#include <QVBoxLayout>

TFrmUstawieniaWykresu::TFrmUstawieniaWykresu(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmUstawieniaWykresu"));
    auto* rozklad = new QVBoxLayout(this);
    (void)rozklad;
}
