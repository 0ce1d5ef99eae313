#pragma once

#include <QDialog>

class QPushButton;
class QTextEdit;

/// The window of longer messages: a rich text and a button that erases it. Created at start
/// and kept, never shown.
class TFrmKomunikaty : public QDialog
{
public:
    explicit TFrmKomunikaty(QWidget* owner = nullptr);

    QTextEdit* rchEdtPanelBocznyInfo = nullptr;
    QPushButton* Button1 = nullptr;
};
