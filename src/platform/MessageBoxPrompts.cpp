#include "MessageBoxPrompts.h"

#include <QMessageBox>

namespace {

// Every box stays on top: the program keeps windows of its own on top (the port search shows
// for as long as no controller answers), and a box opened under one of them could be neither
// seen nor answered, so the program would look frozen.
QMessageBox::StandardButton pokaz(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& text,
                                  QMessageBox::StandardButtons buttons, QMessageBox::StandardButton preset)
{
    QMessageBox box(icon, caption, text, buttons, parent);
    box.setDefaultButton(preset);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

void MessageBoxPrompts::warning(QWidget* parent, const QString& caption, const QString& text)
{
    pokaz(parent, QMessageBox::Warning, caption, text, QMessageBox::Ok, QMessageBox::Ok);
}

void MessageBoxPrompts::information(QWidget* parent, const QString& caption, const QString& text)
{
    pokaz(parent, QMessageBox::Information, caption, text, QMessageBox::Ok, QMessageBox::Ok);
}

void MessageBoxPrompts::error(QWidget* parent, const QString& caption, const QString& text)
{
    pokaz(parent, QMessageBox::Critical, caption, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool MessageBoxPrompts::question(QWidget* parent, const QString& caption, const QString& text)
{
    return pokaz(parent, QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

Prompts::Answer MessageBoxPrompts::yesNoCancel(QWidget* parent, const QString& caption, const QString& text)
{
    switch (pokaz(parent, QMessageBox::Warning, caption, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                  QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}
