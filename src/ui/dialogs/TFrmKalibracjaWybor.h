#pragma once

#include <QDialog>

/// The autocalibration choice window; its own contents come with its own work, the main window
/// creates, hosts and frees it now.
class TFrmKalibracjaWybor : public QDialog
{
public:
    explicit TFrmKalibracjaWybor(QWidget* owner = nullptr);
};
