#pragma once

#include <QDialog>

class QLineEdit;

/// The service page's password window: one entry that upper-cases what is typed and shows
/// it as stars; Enter closes the window.
class TFrmAdminPass : public QDialog
{
public:
    explicit TFrmAdminPass(QWidget* owner = nullptr);

    QString Tekst() const;

    QLineEdit* Edit1 = nullptr;
};
