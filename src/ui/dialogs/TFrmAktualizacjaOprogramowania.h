#pragma once

#include <QDialog>

/// The firmware update window; its own contents come with its own work, the main window
/// creates, hosts and frees it now.
class TFrmAktualizacjaOprogramowania : public QDialog
{
public:
    explicit TFrmAktualizacjaOprogramowania(QWidget* owner = nullptr);

    /// Takes the firmware panel the main window moves in.
    void PrzyjmijPanel(QWidget* panel);
};
