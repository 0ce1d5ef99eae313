#pragma once

#include <QDialog>

/// The autocalibration question on RPM (created, never shown); its own contents come with its own work, the main window
/// creates, hosts and frees it now.
class TFrmAkObroty : public QDialog
{
public:
    explicit TFrmAkObroty(QWidget* owner = nullptr);
};
