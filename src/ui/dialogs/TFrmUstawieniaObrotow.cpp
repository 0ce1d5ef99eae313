#include "TFrmUstawieniaObrotow.h"

#include <QVBoxLayout>

TFrmUstawieniaObrotow::TFrmUstawieniaObrotow(QWidget* owner) : OknoUstawien(owner, QStringLiteral("FrmUstawieniaObrotow"))
{
    setWindowTitle(QStringLiteral("RPM settings"));
    auto* rozklad = new QVBoxLayout(this);
    GridPanel1 = new QWidget(this);
    GridPanel1->setObjectName(QStringLiteral("GridPanel1"));
    GridPanel1->setLayout(new QVBoxLayout);
    rozklad->addWidget(GridPanel1);
    rozklad->addWidget(UtworzPrzyciskZamknij(), 0, Qt::AlignRight);
}
