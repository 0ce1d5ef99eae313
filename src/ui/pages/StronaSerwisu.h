#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QWidget;
class ScopeModel;

/// The service page: the controller log, the boot-loader console, the diagnostic switches and
/// the service buttons, shown only after the service code was typed.
class StronaSerwisu : public QObject
{
public:
    /// What the page asks of the main window.
    struct Okno
    {
        /// An engine command with sender 0, with the console's bytes where it carries some.
        std::function<void(int kod, int numer, int wartosc, const std::uint8_t* dane, int dlugosc)> wyslij;
        /// Whether a controller is connected.
        std::function<bool()> polaczony;
        /// Whether the controller waits in its boot loader.
        std::function<bool()> wBootloaderze;
        /// The controller's own fast oscilloscope on (true) or off.
        std::function<void(bool wlaczony)> szybkiOscyloskop;
        /// A message text of the current language.
        std::function<QString(int numer)> komunikat;
        /// The warning that no controller is connected.
        std::function<void()> brakPolaczenia;
        /// The connection light back to "connecting" once the boot loader is left.
        std::function<void()> statusLaczenia;
        /// The firmware page's upload, as its button does.
        std::function<void()> wgrajAktualizacje;
        /// Shows (true) or hides the side panel's extra displays.
        std::function<void(bool pokaz)> dodatkoweParametry;
        /// The errors page's freeze-frame read, as its button does.
        std::function<void()> ramkiZamrozone;
        /// The injector time boxes editable (true) or not.
        std::function<void(bool wlaczone)> czasyWtrysku;
        /// Every injector active again.
        std::function<void()> wszystkieWtryskiwacze;
        /// The oscilloscope's recording; null while there is no oscilloscope.
        std::function<ScopeModel*()> zapisOscyloskopu;
        /// The page the window shows when the service page is hidden.
        std::function<void()> pokazNastawy;
        /// The link's log wanted (true) or not: its lines are built only while this page can
        /// show them, not for every stray frame of a day's work.
        std::function<void(bool chciany)> logLacza;
    };

    /// Builds the log and the control rows into the page (a tab of `zakladki`) and Alt+F8 on
    /// the page's window.
    StronaSerwisu(QWidget* strona, QTabWidget* zakladki, Okno okno);

    /// Asks for the service code; the default shows the password window.
    std::function<QString()> pytajOKod;

    /// Alt+F8: asks for the service code and shows the page when it matches.
    void OtworzTrybSerwisowy();
    bool TrybSerwisowy() const { return m_trybSerwisowy; }
    bool Autoprzewijanie() const { return m_autoprzewijanie; }
    /// The page's tab is shown.
    bool Widoczna() const;
    /// One line of the controller log, only while the page's tab is shown.
    void DopiszLog(const QString& tekst, std::uint32_t kolor);
    /// The session byte the controller was given.
    void BajtSesji(int bajt);

private:
    void Zbuduj();
    void WyslijRamke();
    void Ukryj();
    void SzybkiOscyloskop();
    void ZrzutOscyloskopu();
    void LogZmieniony();

    QWidget* m_strona;
    QTabWidget* m_zakladki;
    Okno m_okno;
    QTextEdit* m_log = nullptr;
    QLineEdit* m_wpis = nullptr;
    QPushButton* m_wyslij = nullptr;
    QLabel* m_sesja = nullptr;
    std::array<QCheckBox*, 4> m_przelaczniki{};
    QPushButton* m_szybko = nullptr;
    bool m_trybSerwisowy = false;
    bool m_autoprzewijanie = true;
    bool m_szybkiOscyloskop = false;
    bool m_czasyWtrysku = false;
};
