#pragma once

#include <QObject>

class QWidget;

/// Keeps the captions of the program's windows whole: a window whose title bar would cut its
/// caption ("Gas le… ttings") gets the width the caption needs. The window manager draws the
/// title bar, so the room it takes for the icon and the buttons is an allowance.
class PodpisyOkien : public QObject
{
public:
    /// Room of a title bar beside its caption: the window's icon and its buttons.
    static constexpr int MiejsceNaPrzyciski = 160;

    /// Watches every window of the application (the main window installs it once).
    explicit PodpisyOkien(QObject* rodzic);

    /// The width a window needs for its caption.
    static int SzerokoscDlaPodpisu(const QWidget* okno);
    /// Widens a window (and its minimum) to its caption's width; nothing else changes.
    static void Dopasuj(QWidget* okno);

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;
};
