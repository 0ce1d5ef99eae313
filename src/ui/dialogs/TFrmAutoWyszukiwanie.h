#pragma once

#include <QDialog>

/// The automatic port search window; its own contents come with its own work, the main window
/// creates, hosts and frees it now.
class TFrmAutoWyszukiwanie : public QDialog
{
public:
    explicit TFrmAutoWyszukiwanie(QWidget* owner = nullptr);
};
