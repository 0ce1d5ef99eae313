#pragma once

#include <QDialog>

/// The map chart settings window; its own contents come with its own work, the main window
/// creates, hosts and frees it now.
class TFrmUstawieniaWykresu : public QDialog
{
public:
    explicit TFrmUstawieniaWykresu(QWidget* owner = nullptr);
};
