#pragma once

#include <QDialog>

class QPlainTextEdit;

/// The program's history of changes in one read-only text.
class TFrmHistoriaZmian : public QDialog
{
public:
    explicit TFrmHistoriaZmian(QWidget* owner = nullptr);

    QPlainTextEdit* Memo1 = nullptr;
};
