#pragma once

#include <QDialog>

/// The nozzle calculator window; it has no parts of its own.
class TFrmKalkulatorDysz : public QDialog
{
public:
    explicit TFrmKalkulatorDysz(QWidget* owner = nullptr);
};
