#include "TFrmUstawieniaAA.h"

#include <QVBoxLayout>

TFrmUstawieniaAA::TFrmUstawieniaAA(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmUstawieniaAA"));
    auto* rozklad = new QVBoxLayout(this);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setLayout(new QVBoxLayout);
    rozklad->addWidget(Panel1);
}
