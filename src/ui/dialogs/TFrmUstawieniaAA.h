#pragma once

#include "TOnKomunikat.h"

#include <QDialog>

/// The auto-adaptation settings window; its own contents come with its own work, the main window
/// creates, hosts and frees it now.
class TFrmUstawieniaAA : public QDialog
{
public:
    explicit TFrmUstawieniaAA(QWidget* owner = nullptr);

    /// Reports to the main window's message handler.
    TOnKomunikat OnKomunikat;
    /// Hosts the window's setting editors, built by the main window.
    QWidget* Panel1 = nullptr;
};
