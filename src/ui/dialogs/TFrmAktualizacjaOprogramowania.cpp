/*
 * A dialog that takes a panel into its vertical layout. Both the window close and Esc go through
 * FormCloseQuery, so a false answer from CzyMoznaZamknac keeps the dialog open.
 */
#include "TFrmAktualizacjaOprogramowania.h"

#include <QCloseEvent>
#include <QVBoxLayout>

TFrmAktualizacjaOprogramowania::TFrmAktualizacjaOprogramowania(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmAktualizacjaOprogramowania"));
    auto* rozklad = new QVBoxLayout(this);
    (void)rozklad;
}

void TFrmAktualizacjaOprogramowania::PrzyjmijPanel(QWidget* panel)
{
    // Reparenting makes the dialog own the panel, so the panel is deleted along with the dialog.
    panel->setParent(this);
    layout()->addWidget(panel);
}

void TFrmAktualizacjaOprogramowania::closeEvent(QCloseEvent* zdarzenie)
{
    if (FormCloseQuery())
        zdarzenie->accept();
    else
        zdarzenie->ignore();
}

// Esc reaches reject rather than closeEvent, so reject needs its own check.
void TFrmAktualizacjaOprogramowania::reject()
{
    if (FormCloseQuery())
        QDialog::reject();
}
