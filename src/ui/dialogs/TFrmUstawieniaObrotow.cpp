#include "TFrmUstawieniaObrotow.h"

#include <QVBoxLayout>

TFrmUstawieniaObrotow::TFrmUstawieniaObrotow(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmUstawieniaObrotow"));
    auto* rozklad = new QVBoxLayout(this);
    GridPanel1 = new QWidget(this);
    GridPanel1->setObjectName(QStringLiteral("GridPanel1"));
    GridPanel1->setLayout(new QVBoxLayout);
    rozklad->addWidget(GridPanel1);
}
