#pragma once

#include <QDialog>

/// The autocalibration question on injection times (created, never shown); its own contents come with its own work, the
/// main window creates, hosts and frees it now.
class TFrmAkWtr : public QDialog
{
public:
    explicit TFrmAkWtr(QWidget* owner = nullptr);
};
