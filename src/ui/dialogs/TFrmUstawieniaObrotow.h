#pragma once

#include <QDialog>

/// The RPM settings window; its own contents come with its own work, the main window
/// creates, hosts and frees it now.
class TFrmUstawieniaObrotow : public QDialog
{
public:
    explicit TFrmUstawieniaObrotow(QWidget* owner = nullptr);

    /// Hosts the window's setting editors, built by the main window.
    QWidget* GridPanel1 = nullptr;
};
