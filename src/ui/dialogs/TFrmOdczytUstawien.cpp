#include "TFrmOdczytUstawien.h"

#include <QVBoxLayout>

TFrmOdczytUstawien::TFrmOdczytUstawien(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmOdczytUstawien"));
    auto* rozklad = new QVBoxLayout(this);
    (void)rozklad;
}
