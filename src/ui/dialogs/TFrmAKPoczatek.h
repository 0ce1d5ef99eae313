#pragma once

#include <QDialog>

/// The autocalibration start window; its own contents come with its own work, the main window
/// creates, hosts and frees it now.
class TFrmAKPoczatek : public QDialog
{
public:
    explicit TFrmAKPoczatek(QWidget* owner = nullptr);
};
