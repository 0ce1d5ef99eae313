#pragma once

#include "Prompts.h"

/// The prompts as modal system message boxes over the given window.
class MessageBoxPrompts : public Prompts
{
public:
    void warning(QWidget* parent, const QString& caption, const QString& text) override;
    void information(QWidget* parent, const QString& caption, const QString& text) override;
    void error(QWidget* parent, const QString& caption, const QString& text) override;
    bool question(QWidget* parent, const QString& caption, const QString& text) override;
    Answer yesNoCancel(QWidget* parent, const QString& caption, const QString& text) override;
};
