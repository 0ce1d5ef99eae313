#pragma once

#include <QDialog>

class QCloseEvent;

/// A stay-on-top window that the program shows by itself (the port search, the calibration's
/// information) and that gives way to the program's questions. Shown over an open question it
/// would cover the question's buttons, while its own buttons could not be used until the
/// question is answered. So it is hidden while a modal window that is not its own is open, a
/// show asked for while any question is open waits, and it comes back once the last question
/// has closed.
class OknoUstepujace : public QDialog
{
public:
    explicit OknoUstepujace(QWidget* owner = nullptr, Qt::WindowFlags flagi = {});
    ~OknoUstepujace() override;

    /// On the screen, or waiting for the questions to close to come back.
    bool Pokazane() const { return isVisible() || m_czeka; }
    /// Waiting for the questions to close.
    bool Czeka() const { return m_czeka; }

    void setVisible(bool widoczne) override;

protected:
    void closeEvent(QCloseEvent* zdarzenie) override;
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

private:
    /// Whether `okno` is a window of this one's own (a question asked over it).
    bool Wlasne(const QWidget* okno) const;
    /// Whether a modal window other than `poza` is open; own ones count only with `wlasne`.
    bool PytanieOtwarte(const QWidget* poza, bool wlasne) const;

    bool m_czeka = false;
};
