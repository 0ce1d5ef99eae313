#pragma once

#include "OknoUstawien.h"

/// Switch-over time - settings: one setting editor that the main window builds into Panel1; Escape and "Close" close
/// it.
class TFrmOpoznieniePrzelaczenia : public OknoUstawien
{
public:
    explicit TFrmOpoznieniePrzelaczenia(QWidget* owner = nullptr);

    /// Hosts the window's setting editors, built by the main window.
    QWidget* Panel1 = nullptr;
};
