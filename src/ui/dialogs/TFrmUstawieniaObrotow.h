#pragma once

#include "OknoUstawien.h"

/// RPM settings: one setting editor that the main window builds into GridPanel1; Escape and "Close" close it.
class TFrmUstawieniaObrotow : public OknoUstawien
{
public:
    explicit TFrmUstawieniaObrotow(QWidget* owner = nullptr);

    /// Hosts the window's setting editors, built by the main window.
    QWidget* GridPanel1 = nullptr;
};
