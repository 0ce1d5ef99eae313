#include "TFrmSzybkiStart.h"

#include <QVBoxLayout>

TFrmSzybkiStart::TFrmSzybkiStart(QWidget* owner) : OknoUstawien(owner, QStringLiteral("FrmSzybkiStart"))
{
    setWindowTitle(QStringLiteral("Fast start - settings"));
    auto* rozklad = new QVBoxLayout(this);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setLayout(new QVBoxLayout);
    rozklad->addWidget(Panel1);
    rozklad->addWidget(UtworzPrzyciskZamknij(), 0, Qt::AlignRight);
}
