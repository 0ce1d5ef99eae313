#pragma once

#include <QDialog>

/// The settings read-out window; its own contents come with its own work, the main window
/// creates, hosts and frees it now.
class TFrmOdczytUstawien : public QDialog
{
public:
    explicit TFrmOdczytUstawien(QWidget* owner = nullptr);
};
