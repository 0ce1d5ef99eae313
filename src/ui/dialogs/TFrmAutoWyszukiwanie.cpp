#include "TFrmAutoWyszukiwanie.h"

#include <QVBoxLayout>

TFrmAutoWyszukiwanie::TFrmAutoWyszukiwanie(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmAutoWyszukiwanie"));
    auto* rozklad = new QVBoxLayout(this);
    (void)rozklad;
}
