#include "TFrmAktualizacjaOprogramowania.h"

#include <QVBoxLayout>

TFrmAktualizacjaOprogramowania::TFrmAktualizacjaOprogramowania(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmAktualizacjaOprogramowania"));
    auto* rozklad = new QVBoxLayout(this);
    (void)rozklad;
}

void TFrmAktualizacjaOprogramowania::PrzyjmijPanel(QWidget* panel)
{
    panel->setParent(this);
    layout()->addWidget(panel);
}
