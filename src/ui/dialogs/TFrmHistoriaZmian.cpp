/*
 * A titled dialog whose only content is Memo1, a read-only plain-text box that fills its vertical
 * layout; no text is put into it here.
 */
#include "TFrmHistoriaZmian.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

TFrmHistoriaZmian::TFrmHistoriaZmian(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmHistoriaZmian"));
    setWindowTitle(QStringLiteral("History"));
    auto* rozklad = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    rozklad->addWidget(Memo1);
}
