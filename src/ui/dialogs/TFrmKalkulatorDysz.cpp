/*
 * Sets only the dialog's object name, title and starting size; it adds no layout or widgets.
 */
#include "TFrmKalkulatorDysz.h"

TFrmKalkulatorDysz::TFrmKalkulatorDysz(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmKalkulatorDysz"));
    setWindowTitle(QStringLiteral("Jet calculator"));
    resize(489, 312);
}
