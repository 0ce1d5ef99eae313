/*
 * Builds an empty dialog with only its object name and a vertical layout.
 */
#include "TFrmAkObroty.h"

#include <QVBoxLayout>

TFrmAkObroty::TFrmAkObroty(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmAkObroty"));
    auto* rozklad = new QVBoxLayout(this);
    (void)rozklad;
}
