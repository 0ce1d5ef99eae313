#pragma once

#include <QDialog>

/// The autocalibration information window; its own contents come with its own work, the main window
/// creates, hosts and frees it now.
class TFrmAutokalibracjaInfo : public QDialog
{
public:
    explicit TFrmAutokalibracjaInfo(QWidget* owner = nullptr);
};
