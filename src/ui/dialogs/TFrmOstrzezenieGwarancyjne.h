#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

/// The warranty warning: a heading, the maker's picture (a click opens the maker's web page)
/// and a close button.
class TFrmOstrzezenieGwarancyjne : public QDialog
{
public:
    explicit TFrmOstrzezenieGwarancyjne(QWidget* owner = nullptr);

    void UstawAdres(const QString& www) { m_www = www; }

    QLabel* Panel1 = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* BitBtn1 = nullptr;

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

private:
    void OtworzWww();

    QString m_www;
};
