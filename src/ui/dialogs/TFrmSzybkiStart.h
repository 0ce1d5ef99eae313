#pragma once

#include "OknoUstawien.h"

/// Fast start - settings: one setting editor that the main window builds into Panel1; Escape and "Close" close it.
class TFrmSzybkiStart : public OknoUstawien
{
public:
    explicit TFrmSzybkiStart(QWidget* owner = nullptr);

    /// Hosts the window's setting editors, built by the main window.
    QWidget* Panel1 = nullptr;
};
