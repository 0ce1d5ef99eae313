#include "TFrmUstawieniaDzwieku.h"

#include <QVBoxLayout>
#include <QPushButton>

TFrmUstawieniaDzwieku::TFrmUstawieniaDzwieku(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmUstawieniaDzwieku"));
    auto* rozklad = new QVBoxLayout(this);
    GridPanel1 = new QWidget(this);
    GridPanel1->setObjectName(QStringLiteral("GridPanel1"));
    GridPanel1->setLayout(new QVBoxLayout);
    rozklad->addWidget(GridPanel1);
    Button1 = new QPushButton(QStringLiteral("Test"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    rozklad->addWidget(Button1);
}
