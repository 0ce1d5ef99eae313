/*
 * Builds the RPM settings window: one editor panel, kept in GridPanel1, above a right-aligned
 * close button.
 */
#include "TFrmUstawieniaObrotow.h"

#include <QVBoxLayout>

TFrmUstawieniaObrotow::TFrmUstawieniaObrotow(QWidget* owner)
    : OknoUstawien(owner, QStringLiteral("FrmUstawieniaObrotow"))
{
    setWindowTitle(QStringLiteral("RPM settings"));
    auto* rozklad = new QVBoxLayout(this);
    GridPanel1 = UtworzPanelEdytorow(rozklad, QStringLiteral("GridPanel1"));
    rozklad->addWidget(UtworzPrzyciskZamknij(), 0, Qt::AlignRight);
}
