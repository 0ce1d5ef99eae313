/*
 * Builds the fast start window: one editor panel, kept in Panel1, above a right-aligned close
 * button.
 */
#include "TFrmSzybkiStart.h"

#include <QVBoxLayout>

TFrmSzybkiStart::TFrmSzybkiStart(QWidget* owner) : OknoUstawien(owner, QStringLiteral("FrmSzybkiStart"))
{
    setWindowTitle(QStringLiteral("Fast start - settings"));
    auto* rozklad = new QVBoxLayout(this);
    Panel1 = UtworzPanelEdytorow(rozklad, QStringLiteral("Panel1"));
    rozklad->addWidget(UtworzPrzyciskZamknij(), 0, Qt::AlignRight);
}
