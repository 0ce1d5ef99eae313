#pragma once

#include <QDialog>

class QLabel;

/// The About window: product name, version, build date and time, the maker's logo and links.
class TFrmAbout : public QDialog
{
public:
    explicit TFrmAbout(QWidget* owner = nullptr);

    /// The maker's e-mail and web addresses of the link labels.
    void UstawKontakt(const QString& email, const QString& www);

    QLabel* AdvSmoothLabel1 = nullptr;
    QLabel* lblWersja = nullptr;
    QLabel* lblData = nullptr;
    QLabel* lblGodzina = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label11 = nullptr;

private:
    void OtworzPoczte();
    void OtworzWww();

    QString m_email;
    QString m_www;
};
