#pragma once

#include <QDialog>

class QPushButton;

/// The sound settings window; its own contents come with its own work, the main window
/// creates, hosts and frees it now.
class TFrmUstawieniaDzwieku : public QDialog
{
public:
    explicit TFrmUstawieniaDzwieku(QWidget* owner = nullptr);

    /// Hosts the window's setting editors, built by the main window.
    QWidget* GridPanel1 = nullptr;
    /// The beeper test; the main window connects its click.
    QPushButton* Button1 = nullptr;
};
