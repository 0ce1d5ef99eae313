#pragma once

#include "KontrolkiOkna.h"
#include "ScriptedPrompts.h"
#include "TFrmGui.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

class LTKontrolkaNastawy1;
class LTVisualParamControl;
class LTVisualStatusControl;
class ProgramSettings;

/// One journey through the whole program: the real main window on program settings of its own
/// in a temporary folder, connected over a pseudo-terminal to the emulator runner in its own
/// process (a simulated car), driven only through its controls. Every page it visits is
/// photographed under the build folder's journeys/<journey>/.
class Podroz : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// Starts the emulator runner with these extra knobs (before the window starts), with its
    /// link at Lacze(), as ./run starts it.
    void UruchomEmulator(const QStringList& pokretla = {});
    /// Starts the main window as a user's first start: fresh settings naming the emulator's
    /// link as the port COM900, as ./run does.
    void UruchomProgram();
    /// The emulator runner's --link path: a symbolic link to its pseudo-terminal.
    QString Lacze() const { return m_katalog.filePath(QStringLiteral("emulator-tty")); }
    /// Stops the emulator runner as a pulled cable does: killed (nagle: it leaves its link
    /// behind, pointing at a pseudo-terminal that is gone) or asked to stop.
    void ZatrzymajEmulator(bool nagle);
    /// Starts the emulator runner again with the knobs of its first start, on the same link; it
    /// serves on another pseudo-terminal than the one before.
    void UruchomPonownieEmulator();
    /// Starts both and waits until live data arrive.
    void Polacz(const QStringList& pokretla = {});

    /// Connects (Polacz) and opens a page (OtworzStrone).
    void PolaczNaStronie(const QStringList& pokretla, const QString& nazwaStrony);
    /// Puts this firmware image into the program's firmware folder, connects (Polacz) and opens
    /// the firmware window from its menu entry; `okienko` gets the window once its upload button
    /// can be clicked.
    void OtworzAktualizacje(const QByteArray& obraz, QWidget*& okienko);

    /// Runs the event loop until the condition holds or the time is up; true when it holds.
    static bool Czekaj(const std::function<bool()>& warunek, int ms);
    /// Runs the event loop until the condition holds or the program's link has ticked this many
    /// times; true when it holds. The link sends at most one request a tick and the simulated car
    /// moves on with the requests it serves, so a busy machine makes the wait longer, never
    /// shorter. A link that stops ticking altogether (a hung program) ends it after BezTaktowMs.
    bool CzekajTaktow(const std::function<bool()>& warunek, int takty);
    /// Waits (CzekajTaktow) until live data are shown: the whole connection procedure, with room
    /// for several attempts that a controller left unanswered.
    bool CzekajNaPolaczenie()
    {
        return CzekajTaktow([this] { return Polaczony(); }, TaktyPolaczenia);
    }
    /// Ticks a connection or its loss may take: on a quiet machine a connection takes about 50,
    /// and an attempt the controller leaves unanswered costs a dozen more before the next one.
    static constexpr int TaktyPolaczenia = 400;
    /// Wall-clock time without a single tick of the link that counts as a hung program.
    static constexpr int BezTaktowMs = 60000;
    /// Lets the program run for a while (the car moves on), checking nothing.
    static void Jedz(int ms);

    /// A widget of the main window or of any of its windows by object name.
    template <typename T = QWidget>
    T* Znajdz(const QString& nazwa) const
    {
        if (T* w = okno->findChild<T*>(nazwa))
            return w;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (T* w = top->findChild<T*>(nazwa))
                return w;
        return nullptr;
    }
    /// Clicks the main page control's tab of this page and waits until it shows.
    void OtworzStrone(const QString& nazwaStrony);
    /// Clicks a button found by object name.
    void Kliknij(const QString& nazwa);
    /// Triggers a menu entry found by object name, as choosing it from its menu does.
    void Wybierz(const QString& nazwaPozycji);
    /// Chooses the language of this name from the Language menu; false when it has none.
    bool WybierzJezyk(const QString& nazwa);

    /// The next modal window that opens (a file dialog, a choice window) is answered by this,
    /// through its controls; handlers wait in line, one per window.
    void GdyOknoModalne(std::function<void(QWidget* okno)> odpowiedz);
    /// An answer for a file dialog: types the path into its name field and presses Enter.
    static std::function<void(QWidget*)> WpiszPlik(const QString& sciezka);
    bool WszystkieOknaOdpowiedziane() const { return m_odpowiedzi.empty(); }
    /// Drops the answers still waiting in line (the window they were meant for was not modal).
    void ZapomnijOdpowiedzi() { m_odpowiedzi.clear(); }

    /// Saves a picture of the window (or of one widget) as <nn>-<name>.png; returns it.
    QImage Zdjecie(const QString& nazwa, QWidget* co = nullptr);
    /// Whether a picture shows something: more than a few colours in it.
    static int LiczbaKolorow(const QImage& obraz);

    /// The first setting editor on a page that a user can change from its option list.
    LTKontrolkaNastawy1* EdytorListy(const QString& nazwaStrony) const;
    /// Steps an editor's option list by one with the keyboard, as a user does; returns the
    /// option index now chosen.
    int ZmienOpcje(LTKontrolkaNastawy1* edytor);

    /// Texts a user sees in this window (labels, buttons, tabs, group titles, list items, menu
    /// entries) that are a language key instead of a text, as "object: text".
    static QStringList GoleKlucze(QWidget* okno);

    bool Polaczony() const;
    LTVisualParamControl* Wyswietlacz(int parametr) const;
    LTVisualStatusControl* Status(const QString& nazwa) const;
    /// The number shown by a live display (its text up to the unit).
    double Wartosc(int parametr) const;

    /// Waits until the emulator reports a change that matches (its journal, one line per change
    /// the program made in the controller), looking only at lines after the last one found;
    /// returns the line, empty when none came in time.
    QString CzekajNaWpis(const QString& wzor, int ms);
    /// Every journal line so far.
    QStringList Dziennik();

    /// The program's own data folder of this run (firmware images, documents).
    QString FolderDanych() const;
    QString FolderTymczasowy() const { return m_katalog.path(); }

    /// Called every few milliseconds from the window's start on (set before UruchomProgram), to
    /// see states that pass quickly.
    std::function<void()> obserwator;
    /// The main window's size once shown (set before UruchomProgram); an empty size leaves the
    /// size the program chooses itself on fresh settings.
    QSize rozmiarOkna{1280, 860};

    std::shared_ptr<ScriptedPrompts> prompts;
    std::shared_ptr<ProgramSettings> ustawienia;
    std::unique_ptr<TFrmGui> okno;
    QProcess emulator;
    QString pseudoterminal;

private:
    QTemporaryDir m_katalog;
    QTimer m_obserwacja;
    QStringList m_dziennik;
    int m_zbadane = 0;  // journal lines already looked at by CzekajNaWpis
    QStringList m_pokretla;  // the emulator runner's knobs of its first start
    int m_trzymanyTerminal = -1;  // the runner's pseudo-terminal, held open until the next runner is up
    QTimer m_straznikOkien;
    std::deque<std::function<void(QWidget*)>> m_odpowiedzi;
    QPointer<QWidget> m_odpowiadane;  // the modal window whose answer is under way
    QString m_folderZdjec;
    int m_numerZdjecia = 0;
};
