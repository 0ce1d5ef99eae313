#pragma once

#include <QDialog>

/// The gas-level indicator window; its own contents come with its own work, the main window
/// creates, hosts and frees it now.
class TFrmWpg : public QDialog
{
public:
    explicit TFrmWpg(QWidget* owner = nullptr);
};
