/*
 * Records each prompt into shown in call order; question and yesNoCancel then take the next
 * scripted answer from the front of answers.
 */
#include "ScriptedPrompts.h"

void ScriptedPrompts::warning(QWidget*, const QString& caption, const QString& text)
{
    shown.push_back({Kind::Warning, caption, text});
}

void ScriptedPrompts::information(QWidget*, const QString& caption, const QString& text)
{
    shown.push_back({Kind::Information, caption, text});
}

void ScriptedPrompts::error(QWidget*, const QString& caption, const QString& text)
{
    shown.push_back({Kind::Error, caption, text});
}

bool ScriptedPrompts::question(QWidget*, const QString& caption, const QString& text)
{
    shown.push_back({Kind::Question, caption, text});
    // Any answer but Yes, Cancel included, counts as No.
    return next() == Answer::Yes;
}

Prompts::Answer ScriptedPrompts::yesNoCancel(QWidget*, const QString& caption, const QString& text)
{
    shown.push_back({Kind::YesNoCancel, caption, text});
    return next();
}

Prompts::Answer ScriptedPrompts::next()
{
    // Once answers runs out, every call gets defaultAnswer, which is No unless a test changes it.
    if (answers.empty())
        return defaultAnswer;
    const Answer a = answers.front();
    answers.pop_front();
    return a;
}
