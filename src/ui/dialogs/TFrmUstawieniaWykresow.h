#pragma once

#include "TOnKomunikat.h"

#include <QDialog>

/// The oscilloscope channel settings window; its own contents come with its own work, the main window
/// creates, hosts and frees it now.
class TFrmUstawieniaWykresow : public QDialog
{
public:
    explicit TFrmUstawieniaWykresow(QWidget* owner = nullptr);

    /// Reports to the main window's message handler.
    TOnKomunikat OnKomunikat;
};
