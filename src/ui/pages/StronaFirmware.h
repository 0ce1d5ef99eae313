#pragma once

#include "InformacjePlikOrvoImg.h"
#include "Zegar.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QWidget;
class TFrmAktualizacjaOprogramowania;

/// The firmware page, in a window of its own: the controller's model and firmware, the images
/// that fit it, and the start and the end of an upload.
class StronaFirmware : public QObject
{
public:
    /// What the page asks of the main window.
    struct Okno
    {
        /// Whether a controller is connected.
        std::function<bool()> polaczony;
        /// Whether the controller waits in its boot loader.
        std::function<bool()> wBootloaderze;
        /// What the connected controller told about itself.
        std::function<const SterownikInformacje&()> informacje;
        /// Whether the live data report petrol mode.
        std::function<bool()> naBenzynie;
        /// Sends the car to petrol before an upload.
        std::function<void()> naBenzyne;
        /// Uploads the image in this file to the controller.
        std::function<void(const QString& sciezka)> wgraj;
        /// Records a firmware change in the controller's change history.
        std::function<void()> zapiszZmiane;
        /// Texts of the current language: messages, dialogs, components (by tag), section 14.
        std::function<QString(int numer)> komunikat;
        std::function<QString(int numer)> tekstDialogu;
        std::function<QString(int tag)> tekstKomponentu;
        std::function<QString(int numer)> tekst14;
        /// The message panel's text.
        std::function<void(const QString& tekst)> panelKomunikatow;
        /// Clears the message panel as its own timer does.
        std::function<void()> czyscKomunikat;
        /// The window's clock, which the page's timers run on.
        Zegar* zegar = &Zegar::Systemowy();
    };

    /// Builds the grids, the progress bar and the upload button into `panel` and moves the
    /// panel into the firmware window, which belongs to `glowne`.
    StronaFirmware(QWidget* glowne, QWidget* panel, Okno okno);
    ~StronaFirmware() override;

    /// Folders searched for images; empty: "FirmWare" beside the program, then in the user's
    /// data folder.
    QStringList foldery;

    /// Reads the controller's row and the images again; shows the window when asked or when a
    /// newer image is on disk.
    void Odswiez(bool pokaz);
    /// The upload button: asks, sends the car to petrol and starts the upload once it is there.
    /// Does nothing while an upload is asked for or runs.
    void Wgraj();
    /// Messages 110 (start), 111 (page acknowledged) and 112 (end) of a firmware upload.
    void Postep(int code, int number);
    /// One live-data frame: the upload button comes back once an image is listed.
    void RamkaBiezaca();
    /// An upload runs: the page keeps its list and its window stays open.
    bool WysylanieTrwa() const { return m_wysylanie; }
    /// Closes the window if it is open, unless an upload holds it.
    void ZamknijOkno();

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

private:
    void Zbuduj(QWidget* panel);
    /// From the user's "Yes" until the upload ends or fails: the wait for petrol or the upload.
    bool Zajety() const;
    /// The upload button back once nothing holds it: no upload, no hold after opening, an image chosen.
    void PrzyciskPoZajeciu();
    /// The notice that the last upload did not finish, until one completes.
    void PokazNieukonczona(bool pokaz);
    void TykCzekania();
    bool GotowyDoAktualizacji() const;
    /// The image row the user has chosen in the image grid, if any.
    std::optional<std::size_t> WybranyWiersz() const;
    void WgrajWybrany();
    void PrzyciskGotowy();
    /// Shows the window, its upload button held back a moment so a stray click does not start it.
    void PokazOkno();
    void PokazKoniec(int numer);
    void DopasujSiatki();

    QWidget* m_glowne;
    Okno m_okno;
    QPointer<TFrmAktualizacjaOprogramowania> m_okienko;
    QTableWidget* m_sterownik = nullptr;
    QTableWidget* m_obrazy = nullptr;
    QGroupBox* m_ramkaPostepu = nullptr;
    QProgressBar* m_postep = nullptr;
    QPushButton* m_wgraj = nullptr;
    QLabel* m_nieukonczona = nullptr;
    /// The image of each row of the image grid, until the next refresh.
    std::vector<InformacjePlikOrvoImg> m_wiersze;
    /// The image the user said "Yes" to; a click in the grid meanwhile does not change it.
    QString m_potwierdzony;
    bool m_wysylanie = false;
    /// The wait for petrol before an upload starts.
    QTimer m_tmrCzekanie;
    /// Holds the upload button back a moment after the window opens.
    QTimer m_tmrPrzycisk;
};
