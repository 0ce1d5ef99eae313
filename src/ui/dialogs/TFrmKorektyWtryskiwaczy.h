#pragma once

#include <QDialog>

/// The injector corrections window; its own contents come with its own work, the main window
/// creates, hosts and frees it now.
class TFrmKorektyWtryskiwaczy : public QDialog
{
public:
    explicit TFrmKorektyWtryskiwaczy(QWidget* owner = nullptr);
};
