#pragma once

#include <QDialog>

/// The injection-type detection window; its own contents come with its own work, the main window
/// creates, hosts and frees it now.
class TFrmWykrywanieTypuWtrysku : public QDialog
{
public:
    explicit TFrmWykrywanieTypuWtrysku(QWidget* owner = nullptr);
};
