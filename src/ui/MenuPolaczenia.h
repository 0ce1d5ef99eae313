#pragma once

#include "TNazwaPortu.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class ProgramSettings;
class QAction;
class QMenu;
class QMenuBar;
class QWidget;
class TFrmAutoWyszukiwanie;
class TSilnikAplikacji;
struct SettingsAtStart;

/// The "Connection" menu: its port items rebuilt each time it opens, a port chosen, connect or
/// disconnect, the automatic port search switched, and the window that shows the search.
class MenuPolaczenia : public QObject
{
public:
    /// The menu's fixed items are the first three; the port items follow them.
    static constexpr int StalePozycje = 3;

    /// What the menu asks of the main window.
    struct Okno
    {
        /// The engine, with the port lister (it exists once the window is created).
        std::function<TSilnikAplikacji*()> silnik;
        /// The engine's FTDI serial number becomes this one.
        std::function<void(const QString& numer)> numerSeryjnySilnika;
        /// An engine command through the main window.
        std::function<void(int kod, int numer)> wyslij;
        /// The component text of a Tag in the current language.
        std::function<QString(int tag)> tekstKomponentu;
        /// Translates a window into the current language.
        std::function<void(QWidget* okno)> tlumacz;
        /// The side panel shows the connection status in place of the controller picture.
        std::function<void()> pokazSwiatloPolaczenia;
    };

    /// Adds the menu to the end of `pasek`; the search window belongs to `glowne`.
    MenuPolaczenia(QWidget* glowne, QMenuBar* pasek, ProgramSettings& ustawienia, Okno okno);

    /// The choices stored by the last run; the search item shows the search switch.
    void WczytajUstawienia(const SettingsAtStart& start);
    /// The program entry creates the search window through the main window: it belongs to the
    /// main window, so closing the main window ends the program even while it shows.
    void UtworzOknoAutoWyszukiwania();
    /// The automatic search tries this COM port: the window shows it, translated, centred on
    /// the main window and handed the link the first time.
    void PokazWyszukiwaniePortu(int numer);
    void ZamknijOknoWyszukiwania();
    /// The connection state: the connect/disconnect item's action follows it.
    void UstawPolaczony(bool polaczony);
    /// The link has disconnected: the item connects again and says so, and the search window
    /// goes.
    void Rozlaczono();

    /// The stored choices the link starts with.
    int Port() const { return m_port; }
    const QString& PodpisPortu() const { return m_podpisPortu; }
    const QString& NumerSeryjnyFtdi() const { return m_numerSeryjnyFtdi; }
    bool AutoSzukanie() const { return m_autoSzukanie; }

private:
    void menuPolaczenieClick();
    void menuPortClick(QAction* pozycja);
    void menuPolaczRozlaczClick();
    void menuAutoWyszukiwanieClick();

    QWidget* m_glowne;
    ProgramSettings& m_ustawienia;
    Okno m_okno;
    QMenu* menuPolaczenie = nullptr;
    QAction* menuPolaczRozlacz = nullptr;
    QAction* menuAutoWyszukiwanie = nullptr;
    QPointer<TFrmAutoWyszukiwanie> FrmAutoWyszukiwanie;

    int m_port = -1;
    QString m_podpisPortu;
    QString m_numerSeryjnyFtdi;
    bool m_autoSzukanie = false;
    /// Some port item is checked.
    bool m_zaznaczonaPozycja = false;
    /// The FTDI devices the menu listed when it last opened; a port item names one by index.
    std::vector<TNazwaPortu> m_pokazaneFtdi;
};
