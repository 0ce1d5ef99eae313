#include "TFrmKomunikaty.h"

#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

TFrmKomunikaty::TFrmKomunikaty(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmKomunikaty"));
    // Created beside the main window without an owner: closing the main window must still end
    // the program while this one is shown.
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* rozklad = new QVBoxLayout(this);
    rchEdtPanelBocznyInfo = new QTextEdit(this);
    rchEdtPanelBocznyInfo->setObjectName(QStringLiteral("rchEdtPanelBocznyInfo"));
    rozklad->addWidget(rchEdtPanelBocznyInfo);
    Button1 = new QPushButton(QStringLiteral("Erase"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setProperty("Tag", 816);
    connect(Button1, &QPushButton::clicked, rchEdtPanelBocznyInfo, &QTextEdit::clear);
    rozklad->addWidget(Button1, 0, Qt::AlignRight);
}
