#pragma once

#include "OknoUstawien.h"

class QPushButton;

/// Sound settings: the beeper setting that the main window builds into GridPanel1 and a
/// beeper test; Escape and "Close" close it.
class TFrmUstawieniaDzwieku : public OknoUstawien
{
public:
    explicit TFrmUstawieniaDzwieku(QWidget* owner = nullptr);

    /// Hosts the window's setting editors, built by the main window.
    QWidget* GridPanel1 = nullptr;
    /// The beeper test; the main window connects its click.
    QPushButton* Button1 = nullptr;
};
