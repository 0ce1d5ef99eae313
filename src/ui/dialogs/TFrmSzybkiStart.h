#pragma once

#include <QDialog>

/// The quick start window; its own contents come with its own work, the main window
/// creates, hosts and frees it now.
class TFrmSzybkiStart : public QDialog
{
public:
    explicit TFrmSzybkiStart(QWidget* owner = nullptr);

    /// Hosts the window's setting editors, built by the main window.
    QWidget* Panel1 = nullptr;
};
