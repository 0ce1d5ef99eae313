#pragma once

#include <QDialog>
#include <QPushButton>

class LTKontrolkaNastawy1;
class QBoxLayout;

/// The common form of the program's small windows: a fixed border with only the system menu,
/// on top of the owner, centred on it; Escape and the "Close" button close it. FormShow and
/// FormClose run once per opening, however the window is closed.
class OknoUstawien : public QDialog
{
public:
    explicit OknoUstawien(QWidget* owner, const QString& nazwa);

    /// The "Close" button (Tag 587).
    QPushButton* UtworzPrzyciskZamknij(const QString& nazwa = QStringLiteral("Button1"));
    /// A panel the main window builds setting editors into, added to the window's layout.
    QWidget* UtworzPanelEdytorow(QBoxLayout* rozklad, const QString& nazwa);

    /// Gives a window's editor the options of the main window's editor of the same setting
    /// (the language module fills only the main window's lists).
    static void KopiujListe(const LTKontrolkaNastawy1* zrodlo, LTKontrolkaNastawy1* cel);

    void done(int wynik) override;

protected:
    virtual void FormShow() { }
    virtual void FormClose() { }
    void showEvent(QShowEvent* zdarzenie) override;

private:
    bool m_otwarte = false;
};
