/*
 * A password dialog with one masked entry of at most eight characters, kept in upper case while
 * the user types. Enter accepts the dialog, and Tekst returns the entry upper-cased.
 */
#include "TFrmAdminPass.h"

#include <QLineEdit>
#include <QVBoxLayout>

TFrmAdminPass::TFrmAdminPass(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmAdminPass"));
    setWindowTitle(QStringLiteral("Administracja"));
    auto* rozklad = new QVBoxLayout(this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setEchoMode(QLineEdit::Password);
    Edit1->setMaxLength(8);
    rozklad->addWidget(Edit1);
    // textEdited fires only for user edits and not for setText, so rewriting the text here does
    // not call this handler again. The cursor is put back because setText moves it to the end.
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString wielkie = t.toUpper();
        if (wielkie != t) {
            const int kursor = Edit1->cursorPosition();
            Edit1->setText(wielkie);
            Edit1->setCursorPosition(kursor);
        }
    });
    connect(Edit1, &QLineEdit::returnPressed, this, &QDialog::accept);
}

QString TFrmAdminPass::Tekst() const
{
    return Edit1->text().toUpper();
}
