#pragma once

#include "ScopeModel.h"
#include "UkladArchiwow.h"
#include "ZdarzeniaOkna.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class LTKontrolkaNastawy1;
class ProgramSettings;
class QDateTime;
class QDialog;
class QDragEnterEvent;
class QDropEvent;
class QEvent;
class QMenu;
class QThread;
class QWidget;
class StronaOscyloskopu;
class TFrmOdczytUstawien;
class TModulJezyka;
class TSilnikAplikacji;
struct NastawaPozaGranicami;
struct PolaIdentyfikacji;
struct WyborWysylki;
struct ZawartoscOscyloskopu;
enum class BladArchiwum;
template <class T>
class Wynik;

/// The main window's files: settings files and scope recordings saved and opened through the
/// File menu, the oscilloscope page's buttons, the keys, a dropped file or the command line; the
/// file dialogs and their folders; the thread that reads a recording away from the window.
/// It reaches the window and its pages only through `Okno`.
class PlikiOkna : public QObject
{
public:
    static inline const QString RozszerzenieOscyloskopu = QString::fromLatin1(UkladArchiwow::RozszerzenieOscyloskopu);
    static inline const QString RozszerzenieUstawien = QString::fromLatin1(UkladArchiwow::RozszerzenieUstawien);
    /// The file filters of the settings and scope file dialogs ("Name (*.ext)|*.ext").
    static inline const QString FiltrOscyloskopu = QStringLiteral("Scope file (*.orvoScope)|*.orvoScope");
    static inline const QString FiltrUstawien = QStringLiteral("Setting file (*.orvoSet)|*.orvoSet");

    /// What a file named on the command line or dropped is, by its extension in any case.
    enum class PlikStartowy { Brak, Oscyloskop, Ustawienia };
    static PlikStartowy RodzajPlikuStartowego(const QString& plik);
    /// make_model_yyyymmdd_hhmmss; "Mark" and "Model" stand in for empty texts.
    static QString DomyslnaNazwaPliku(const QString& marka, const QString& model, const QDateTime& czas);

    /// The dialogs' folders, in the order of their stored values "19", "20" and "21".
    enum class Folder { Ustawienia, Oscyloskop, Obrazy };

    /// The file dialogs and the modal read-choice window; tests replace them. An empty name
    /// means cancelled.
    struct DialogiPlikow
    {
        std::function<QString(QWidget* rodzic, const QString& folder, const QString& nazwa, const QString& filtr,
                              const QString& rozszerzenie)>
            zapisz;
        std::function<QString(QWidget* rodzic, const QString& folder, const QString& filtr)> otworz;
        std::function<void(QDialog& okno)> modalnie;
    };

    /// What the files ask of the main window and its pages.
    struct Okno
    {
        /// The engine; it exists whenever a file is saved or opened.
        std::function<TSilnikAplikacji&()> silnik;
        std::function<TModulJezyka&()> jezyk;
        /// A message text of the current language.
        std::function<QString(int numer)> komunikat;
        /// The modal window that asks what to do with a settings file.
        std::function<TFrmOdczytUstawien*()> oknoOdczytu;
        /// The setting editors stay locked until the next settings read.
        std::function<void()> zablokujEdytory;
        std::function<const std::vector<LTKontrolkaNastawy1*>&()> edytory;
        std::function<LTKontrolkaNastawy1*(int adres)> edytor;
        /// Which adaptation editors show for algorithm `algorytm`, as the settings page decides it.
        std::function<void(int algorytm)> widocznoscNastawAdaptacji;
        /// The side panel: the injector rows, their gas times, the displays' narrow layout and
        /// the connection display's state.
        std::function<void(int liczba)> liczbaWtryskiwaczy;
        std::function<void(int liczba)> czasyWtrysku;
        std::function<void()> waskieWyswietlacze;
        std::function<void(int stan)> stanPolaczenia;
        /// The oscilloscope page.
        std::function<StronaOscyloskopu&()> oscyloskop;
        /// The car-parameters page: make and model, the fields locked, the working times.
        std::function<std::pair<QString, QString>()> markaIModel;
        std::function<void()> zablokujInformacjeAuta;
        std::function<void()> aktualizujCzasPracy;
        /// The errors page: its tab shown or hidden, its work-state register read and replaced.
        std::function<void(bool widoczna)> stronaBledow;
        std::function<QString()> rejestr;
        std::function<void(const QString& tekst)> ustawRejestr;
        /// The settings page's factory-settings button is hidden.
        std::function<void()> ukryjNastawyFabryczne;
        /// The caption names the file the window shows.
        std::function<void(const QString& plik)> podpisZPlikiem;
        /// Holds (true) or lets go the window's repaints while much changes.
        std::function<void(bool zablokuj)> zablokujOdswiezanie;
        /// The corrections control follows the maps.
        std::function<void()> aktualizujKorekty;
        /// The side panel and the pages are laid out again.
        std::function<void()> uloz;
        /// A page is brought to the front.
        std::function<void(ZdarzeniaOkna::Strona strona)> pokazStrone;
        /// The file dialogs' title.
        QString nazwaProduktu;
    };

    /// `rodzic` owns the dialogs and message boxes; the folders are stored in `ustawienia`.
    PlikiOkna(QWidget* rodzic, ProgramSettings& ustawienia, Okno okno);
    ~PlikiOkna() override;

    DialogiPlikow& Dialogi() { return m_dialogi; }
    QString KatalogDialogu(Folder folder) const { return m_foldery[static_cast<std::size_t>(folder)]; }
    std::array<QString, 3> Foldery() const { return m_foldery; }
    /// The folders the program settings give (at start, or changed in the settings window).
    void UstawFoldery(const std::array<QString, 3>& foldery) { m_foldery = foldery; }
    /// The folder of a file just used becomes the dialogs' folder and is stored.
    void ZapamietajKatalog(Folder folder, const QString& plik);
    /// The default name of a saved file, from the car's make and model and the time now.
    QString DomyslnaNazwa() const;

    /// Save and open a settings file; save and open a scope recording (the File menu's items,
    /// the oscilloscope page's buttons and Ctrl+S, Ctrl+O).
    void Zapiszustawieniazpliku1Click();
    void Odczytajzpliku1Click();
    void SpeedButton9Click();
    void SpeedButton7Click();

    /// Opens a recording or a settings file by its extension and brings its page to the front;
    /// false, and nothing done, for any other file.
    bool OtworzPlik(const QString& plik);
    /// The File menu's entries for settings files, put before its first entry.
    void DodajDoMenu(QMenu* plik);
    /// Files dragged over the window are accepted; dropped, they are opened.
    static void Przeciaganie(QDragEnterEvent& zdarzenie);
    void Upuszczenie(QDropEvent& zdarzenie);
    /// Dropped files: acted on only when exactly one file is dropped.
    void WMDropFiles(const QStringList& pliki);

    /// Reads the recording away from the window, which stays responsive, and shows it when it
    /// has been read; a recording opened while another is read takes its place.
    void OtworzPlikOscyloskopu(const QString& plik);
    /// True while a recording that was opened is still being read.
    bool WczytujeNagranie() const { return m_watekNagrania != nullptr; }
    /// The window is closing: a recording still being read is not shown.
    void PorzucNagranie();
    void OdczytajUstawieniaZPliku(const QString& plik);

private:
    /// The window's drag-and-drop events (the window is this object's parent).
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;
    void CzytajNagranie(const QString& plik);
    /// The recording has been read (or could not be): shown, or its error told.
    /// `ramki` holds the frames in a buffer of the oscilloscope's size, filled by the reading
    /// thread, which the oscilloscope takes over.
    void NagranieOdczytane(const QString& plik, const Wynik<ZawartoscOscyloskopu>& wynik,
                           ScopeModel::FrameBuffer& ramki);
    /// Loads a read recording into the window (the window is offline already).
    void ZastosujPlikOscyloskopu(const ZawartoscOscyloskopu& z, ScopeModel::FrameBuffer& ramki);
    /// A reader's or writer's failure, shown with its message.
    void PokazBladPliku(BladArchiwum blad);
    /// The setting values the engine took from a file into the locked editors.
    void PokazNastawyZPliku();
    /// A settings file's chosen blocks sent to the controller; values it would not take go
    /// only when the user agrees.
    void WyslijUstawieniaZPliku(const QString& plik, const WyborWysylki& wybor);
    /// The question that names each such value, the file's and the controller's limits.
    QString TekstNastawPozaGranicami(const std::vector<NastawaPozaGranicami>& poza) const;
    /// A settings file opened into the program: the engine takes it, the window shows it.
    void PokazUstawieniaZPliku(const QString& plik);
    /// What follows either: the working times and service interval, the layout.
    void PoOdczycieUstawien();
    /// Whether an existing file may be replaced (asked only when it exists).
    bool MoznaZapisac(const QString& plik) const;

    QWidget* m_rodzic;
    ProgramSettings& m_ustawienia;
    Okno m_okno;
    DialogiPlikow m_dialogi;
    std::array<QString, 3> m_foldery;
    /// Reads the recording being opened, null when none is.
    QThread* m_watekNagrania = nullptr;
    /// A recording opened while another was read: read next, the other one is not shown.
    QString m_nastepneNagranie;
    /// The window was closed while a recording was read: it is not shown.
    bool m_nagraniePorzucone = false;
    /// The buffer the oscilloscope handed back at the last opening, filled by the next one: its
    /// pages are the system's already, which fresh ones would cost the reading thread again.
    ScopeModel::FrameBuffer m_buforNagrania;
};
