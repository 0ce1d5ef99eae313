/*
 * Builds an empty dialog with only its object name and a vertical layout.
 */
#include "TFrmAkWtr.h"

#include <QVBoxLayout>

TFrmAkWtr::TFrmAkWtr(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmAkWtr"));
    auto* rozklad = new QVBoxLayout(this);
    (void)rozklad;
}
