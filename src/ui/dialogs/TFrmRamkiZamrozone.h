#pragma once

#include <QDialog>

/// The freeze frames window; its own contents come with its own work, the main window
/// creates, hosts and frees it now.
class TFrmRamkiZamrozone : public QDialog
{
public:
    explicit TFrmRamkiZamrozone(QWidget* owner = nullptr);
};
