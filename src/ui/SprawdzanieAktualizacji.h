#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

class PobieranieWTle;
class QByteArray;
class QSystemTrayIcon;
class QWidget;
class Zegar;

/// The update check: downloads "dsinfo.txt" off the window's thread and announces a newer
/// release in a tray balloon once it has arrived, or in a message box on a desktop without a
/// tray.
class SprawdzanieAktualizacji : public QObject
{
public:
    /// What the check asks of the main window.
    struct Okno
    {
        /// A message text of the current language.
        std::function<QString(int numer)> komunikat;
        /// A dialog text of the current language.
        std::function<QString(int numer)> tekstDialogu;
        /// Whether the desktop has a system tray; null: the desktop is asked.
        std::function<bool()> zasobnik;
    };

    /// `glowne` is the prompts' parent and owns the check; its timer runs on `zegar`.
    SprawdzanieAktualizacji(QWidget* glowne, Zegar& zegar, Okno okno);

    /// The check the window makes by itself a while after start-up.
    void SprawdzPoStarcie();
    /// The menu item: like the check after start-up, but also says when there is nothing newer.
    void Sprawdakutalizacje1Click();
    void SprawdzAktualizacje();
    bool Trwa() const;
    /// The check after start-up no longer falls due (the window closes).
    void Zatrzymaj();
    /// The tray icon's tip in the new language.
    void JezykZmieniony();

    /// The check after start-up is still to come.
    bool CzekaNaSprawdzenie() const { return m_tmrAktualizacja.isActive(); }
    const QString& Link() const { return m_link; }
    const QString& TekstDymka() const { return m_tekstDymka; }

private:
    void PokazInformacjeOAktualizacji(const QByteArray& plik);
    /// A click on the tray icon or its balloon: opens the download link once the user agrees.
    void TrayIcon1BalloonClick();
    /// The notice where no tray can show it: the balloon's text in a box over the window,
    /// which offers the download link as the balloon's click does.
    void PokazBezZasobnika(const QString& tytul);
    bool ZasobnikDostepny() const;

    QWidget* m_glowne;
    Okno m_okno;
    QTimer m_tmrAktualizacja;
    bool m_naZyczenie = false;
    QString m_link;
    QString m_tekstDymka;
    QSystemTrayIcon* m_ikona = nullptr;
    PobieranieWTle* m_pobieranie = nullptr;
};
