#pragma once

#include <QDialog>

/// The switch-over delay window; its own contents come with its own work, the main window
/// creates, hosts and frees it now.
class TFrmOpoznieniePrzelaczenia : public QDialog
{
public:
    explicit TFrmOpoznieniePrzelaczenia(QWidget* owner = nullptr);

    /// Hosts the window's setting editors, built by the main window.
    QWidget* Panel1 = nullptr;
};
