#include "TFrmSzybkiStart.h"

#include <QVBoxLayout>

TFrmSzybkiStart::TFrmSzybkiStart(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmSzybkiStart"));
    auto* rozklad = new QVBoxLayout(this);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setLayout(new QVBoxLayout);
    rozklad->addWidget(Panel1);
}
