#pragma once

#include <QDialog>

/// The window of longer messages; its own contents come with its own work, the main window
/// creates, hosts and frees it now.
class TFrmKomunikaty : public QDialog
{
public:
    explicit TFrmKomunikaty(QWidget* owner = nullptr);
};
