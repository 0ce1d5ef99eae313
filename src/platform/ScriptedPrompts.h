#pragma once

#include "Prompts.h"

#include <deque>
#include <vector>

/// Prompts for tests: records every prompt and answers questions from a script.
class ScriptedPrompts : public Prompts
{
public:
    enum class Kind { Warning, Information, Error, Question, YesNoCancel };
    struct Shown
    {
        Kind kind;
        QString caption;
        QString text;
    };

    void warning(QWidget* parent, const QString& caption, const QString& text) override;
    void information(QWidget* parent, const QString& caption, const QString& text) override;
    void error(QWidget* parent, const QString& caption, const QString& text) override;
    bool question(QWidget* parent, const QString& caption, const QString& text) override;
    Answer yesNoCancel(QWidget* parent, const QString& caption, const QString& text) override;

    /// The next questions' answers, in order; when they run out defaultAnswer is given.
    std::deque<Answer> answers;
    Answer defaultAnswer = Answer::No;
    std::vector<Shown> shown;

private:
    Answer next();
};
