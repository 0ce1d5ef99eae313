#pragma once

#include "RamkaZamrozona.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QPushButton;
class QTabWidget;
class QTextEdit;
class QWidget;
class TFrmRamkiZamrozone;
class TModulJezyka;
class Zegar;

/// The errors page: the controller's current and stored errors, read again every few seconds
/// while the page is shown, their erasing, the freeze frames and the work-state register.
class StronaBledow : public QObject
{
public:
    /// What the page asks of the main window.
    struct Okno
    {
        /// An engine command with sender 0.
        std::function<void(int kod)> wyslij;
        /// Whether a controller is connected.
        std::function<bool()> polaczony;
        /// The warning that no controller is connected.
        std::function<void()> brakPolaczenia;
        /// The window's language; null before it is loaded.
        std::function<TModulJezyka*()> jezyk;
        /// A message text of the current language.
        std::function<QString(int numer)> komunikat;
        /// The name of a controller error code.
        std::function<QString(int kod)> nazwaBledu;
        /// Whether the service page is open to the user.
        std::function<bool()> trybSerwisowy;
        /// Shows a text in the window's message panel.
        std::function<void(const QString& tekst)> pokazKomunikat;
        /// Clears the window's message panel.
        std::function<void()> czyscKomunikat;
        /// The number of cylinders the controller reported.
        std::function<int()> liczbaCylindrow;
        /// The window that shows the freeze frames.
        std::function<TFrmRamkiZamrozone*()> oknoRamek;
        /// The oscilloscope capture's time in seconds while it records.
        std::function<std::optional<double>()> czasZapisu;
    };

    /// Builds the lists, the buttons and the register into the page (a tab of `zakladki`); the
    /// timer runs on `zegar`.
    StronaBledow(QWidget* strona, QTabWidget* zakladki, Zegar& zegar, Okno okno);

    /// The page was brought to the front: the errors are read at once and then every few seconds.
    void CzytajTeraz();
    /// The page was hidden, or the connection is being made again: no reading until the page
    /// is brought to the front or the live data come back while it is.
    void ZatrzymajOdczyt();
    /// Live data come again: the reading goes on if the page is shown.
    void WznowOdczyt();
    bool OdczytAktywny() const { return m_odczyt.isActive(); }
    int OkresOdczytu() const { return m_odczyt.interval(); }
    /// One reading of the error memory, as the timer does it.
    void OdczytajBledy();

    /// The error memory the controller sent.
    void BledyOdczytane(const std::uint8_t* data, int length);
    /// The controller erased its errors.
    void BledySkasowane();

    /// Whether the controller keeps freeze frames.
    void RamkiDostepne(bool dostepne);
    /// The freeze-frames button, as the user clicks it.
    void KliknijRamki();
    /// The freeze-frame area the controller sent.
    void RamkiZamrozoneOdczytane(int number, int value, const std::uint8_t* data, int length);
    /// The freeze frames asked for have not come yet.
    bool CzekaNaRamki() const { return m_czekaNaRamki; }
    const std::vector<TRamkaZamrozona>& RamkiZamrozone() const { return m_ramki; }

    /// One line of the work-state register; a line equal to the last timed one is left out.
    void DopiszRejestr(const QString& tekst);
    void CzyscRejestr();
    /// The whole register, as a recording saves it and as one read from a file replaces it.
    QString Rejestr() const;
    void UstawRejestr(const QString& tekst);

private:
    void Zbuduj();
    void KasujBledy();
    void CzytajRamki();
    void DopiszBladBiezacy(int rodzaj, int kod);
    void DopiszBladOczekujacy(int licznik, int rodzaj, int kod);

    QWidget* m_strona;
    QTabWidget* m_zakladki;
    Okno m_okno;
    QTimer m_odczyt;
    QTextEdit* m_biezace = nullptr;
    QTextEdit* m_zarejestrowane = nullptr;
    QPushButton* m_kasuj = nullptr;
    QPushButton* m_ramkiPrzycisk = nullptr;
    QTextEdit* m_rejestr = nullptr;
    std::vector<TRamkaZamrozona> m_ramki;
    bool m_czekaNaRamki = false;
    /// The text of the register's last line, without the time it came at.
    QString m_ostatniTekstRejestru;
};
