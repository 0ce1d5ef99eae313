#pragma once

#include <QString>
#include <memory>

class QWidget;

/// Every message box of the program: warning, question, information, error and yes/no/cancel.
/// The program shows them with QMessageBox; tests install a scripted set of answers.
class Prompts
{
public:
    enum class Answer { Ok, Yes, No, Cancel };

    virtual ~Prompts() = default;

    virtual void warning(QWidget* parent, const QString& caption, const QString& text) = 0;
    virtual void information(QWidget* parent, const QString& caption, const QString& text) = 0;
    virtual void error(QWidget* parent, const QString& caption, const QString& text) = 0;
    /// Yes or No, with the question icon; true for Yes.
    virtual bool question(QWidget* parent, const QString& caption, const QString& text) = 0;
    /// Yes, No or Cancel; the icon is the warning's.
    virtual Answer yesNoCancel(QWidget* parent, const QString& caption, const QString& text) = 0;

    /// The prompts of this run: message boxes until replaced.
    static Prompts& instance();
    /// Replaces the run's prompts (tests); null brings back the message boxes.
    static void setInstance(std::shared_ptr<Prompts> prompts);
};
