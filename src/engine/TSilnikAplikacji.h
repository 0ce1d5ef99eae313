#pragma once

#include "BibliotekaD2xx.h"
#include "BladArchiwum.h"
#include "IdentyfikacjaSterownika.h"
#include "KomunikatyLacza.h"
#include "RegulyNastaw.h"
#include "StanAplikacji.h"
#include "SterownikInformacje.h"
#include "TNazwaPortu.h"
#include "TOnKomunikat.h"
#include "TOnTekst.h"
#include "TabeleSilnika.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

class ProgramSettings;
class QTimer;
class TComsName;
class TObd;
class TSterownik;
struct DaneUstawien;
struct NastawaPozaGranicami;
struct PolaIdentyfikacji;
struct WyborWysylki;
struct ZawartoscOscyloskopu;
struct ZawartoscUstawien;

/// The one object between the main window, the controller link and the OBD driver: owns both,
/// keeps the tables and the identification of the connected controller, and routes every
/// message by its sender (Nadawca::Okno window commands, Sterownik controller link, Obd OBD
/// driver; the window hears back as Nadawca::Silnik).
class TSilnikAplikacji
{
public:
    /// sciezkaBibliotekiObd: the D2XX library the OBD driver loads (tests pass a path that
    /// does not exist, so the driver finds no adapter).
    explicit TSilnikAplikacji(const QString& sciezkaBibliotekiObd = BibliotekaD2xx::DomyslnaNazwa());
    ~TSilnikAplikacji();
    TSilnikAplikacji(const TSilnikAplikacji&) = delete;
    TSilnikAplikacji& operator=(const TSilnikAplikacji&) = delete;

    /// The dispatcher: window commands (sender Nadawca::Okno), reports of the controller link
    /// (Sterownik) and of the OBD driver (Obd). Every other sender and every code without a
    /// route is dropped.
    /// data holds length bytes and is valid only during the call.
    void ObsluzKomunikat(int sender, int code, int number, int value, void* object, const std::uint8_t* data,
                         int length);
    /// Calls OnKomunikat with sender Nadawca::Silnik when it is set.
    void KomunikatDoGui(int code, int number = 0, int value = 0, void* object = nullptr,
                        const std::uint8_t* data = nullptr, int length = 0);

    bool CzyPolaczony() const { return m_dane->Polaczony; }
    /// The last identification came from the boot loader.
    bool CzyWBootloaderze() const { return m_dane->WBootloaderze; }
    /// What the last identification (or an opened file) told of the controller.
    const SterownikInformacje& Informacje() const { return m_dane->Informacje; }
    /// The identification payload as settings files carry it.
    const TKopiaIdentyfikacji& KopiaIdentyfikacji() const { return m_dane->KopiaIdentyfikacji; }
    /// The car-information block as last read from or written to the controller.
    const std::array<std::uint8_t, StanSilnika::RozmiarInformacjiAuta>& KopiaInformacjiAuta() const
    {
        return m_dane->KopiaInformacjiAuta;
    }
    const QString& NotatkaUstawien() const { return m_dane->NotatkaUstawien; }
    const QString& NumerSeryjnyFtdi() const { return m_dane->NumerSeryjnyFtdi; }

    /// The user's note that settings files carry.
    void UstawNotatkeUstawien(const QString& notatka) { m_dane->NotatkaUstawien = notatka; }
    /// The FTDI adapter the next connect command opens (empty: none chosen).
    void WybierzAdapterFtdi(const QString& numerSeryjny) { m_dane->NumerSeryjnyFtdi = numerSeryjny; }
    /// The car-information block the window has just sent to the controller; bytes past the
    /// copy's size are dropped, the copy's bytes past the block stay as they were.
    void ZapamietajInformacjeAuta(std::span<const std::uint8_t> blok);

    /// Copies; an absent key first gets an entry of zeros (Address or Id 0 as well).
    TNastawa PobierzNastawe(int adres) { return m_tabele->PobierzNastawe(adres); }
    TParametrBiezacy PobierzParametrBiezacy(int id) { return m_tabele->PobierzParametrBiezacy(id); }
    /// Copies for readers: an absent key gives an entry of zeros and the table stays as it is.
    TNastawa OdczytajNastawe(int adres) const { return m_tabele->OdczytajNastawe(adres); }
    TParametrBiezacy OdczytajParametrBiezacy(int id) const { return m_tabele->OdczytajParametrBiezacy(id); }
    TJednostka OdczytajJednostke(int id) const { return m_tabele->OdczytajJednostke(id); }
    /// A setting value kept in both places: the table entry and the image's settings block.
    void UstawWartoscNastawy(int adres, std::int32_t wartosc);

    /// The tables, to read. Walks visit keys in ascending order.
    const TabeleSilnika& Tabele() const { return *m_tabele; }
    /// The unit texts of the language in use (unit id, text), then every live parameter's and
    /// setting's unit text from them; an empty list only brings those up to date.
    void UstawTekstyJednostek(std::span<const std::pair<int, QString>> teksty);

    // --- the map page's edits of the image; each is announced (Nastawy or Mapy) ---
    /// A byte of the image's settings block, where the chart's curves keep their points; the
    /// settings table keeps the value the controller last reported.
    void ZmienBajtNastawy(int adres, int wartosc);
    /// A cell (column, row, each 0..31) of the RPM correction grid.
    void ZmienKorekcjeObrotow(int kolumna, int wiersz, int wartosc);
    /// An entry (0..511) of the 2D multiplier table.
    void ZmienWpisMnoznika2D(int indeks, int wartosc);
    /// An entry (0..255) of the corrections working table.
    void ZmienWpisKorekcji(int indeks, int wartosc);
    /// The flat multiplier: every entry of the 2D multiplier table, and the values of the
    /// multiplier's settings in the settings table, take the value.
    void UstawPlaskiMnoznik(int wartosc);
    /// The value the flat multiplier gives its intermediate setting, in the table and the image.
    void UstawNastawePosrednia(int wartosc);

    /// The application's data and their source; watchers hear of its changes (ObserwujStan).
    const StanAplikacji& Stan() const { return *m_stanAplikacji; }
    void ObserwujStan(StanAplikacji::Obserwator o) { m_stanAplikacji->Obserwuj(std::move(o)); }

    /// Opens a settings file into the program: the file is read and checked first, so one that
    /// cannot be read changes nothing and says why. Then the data become the file's (source
    /// Plik), the controller is disconnected as by the disconnect command, the identification,
    /// the setting values, the maps and the note are the file's, and the window hears the car
    /// information the file brings as it hears a controller's (report InformacjeAuta).
    WynikOtwarcia OtworzPlikUstawien(const QString& plik, const QByteArray& haslo);
    /// Sending the blocks of a settings file the user chose to the connected controller, in two
    /// steps so the window can ask about values out of limits between them. First the file read
    /// and checked for this controller, nothing applied: a controller of another parameter list
    /// gets nothing (ZapisInnejListy), and a file that cannot be read changes nothing.
    Wynik<ZawartoscUstawien> CzytajPlikDoWyslania(const QString& plik, const QByteArray& haslo) const;
    /// Then the file's values into the tables and image, the commands that write them, and the
    /// settings read back.
    void WyslijUstawienia(const ZawartoscUstawien& z, const WyborWysylki& wybor);
    /// The file's setting values outside the limits this controller gives its settings (its
    /// descriptions, and its identification's upper limit of the cylinder settings), in address
    /// order. Settings the controller does not have, and values it holds already, are not
    /// looked at.
    std::vector<NastawaPozaGranicami> NastawyPozaGranicami(const ZawartoscUstawien& z) const;
    /// Takes a scope recording that has been read (on another thread) into the program the same
    /// way; the recording's errors reply reaches the window as report Bledy. The frames are the
    /// oscilloscope's to take.
    void OtworzNagranie(const QString& plik, const ZawartoscOscyloskopu& nagranie);

    /// Every command the engine obeys from the window (or issues for it, as the disconnect of an
    /// opened file): code, number, value, data, length. Empty unless set (tests watch with it).
    std::function<void(int, int, int, const std::uint8_t*, int)> PodgladKomend;

    /// The controller link's log lines go to this closure.
    void UstawOnTekst(TOnTekst onTekst);

    // Tests on the identification and the settings.
    bool CzyModelZGrupy1() const;
    bool CzyModelZGrupy2() const;
    bool CzyModelZGrupy3() const;
    /// 1 below protocol generation 15, else 2.
    int WersjaProtokolu() const;
    bool CzyNastawa118Bit0() const;
    bool CzyNastawa118Bit1() const;
    /// Bit 0x40 of setting 119, counted only from protocol generation 12.
    bool CzyNastawa119Bit6() const;

    /// What the last acknowledgement of a setting (report NastawaZapisana) or settings read
    /// (report Nastawy) brought, as the engine decided it before the window heard the report.
    /// What reaches the controller the engine has sent already; the rest is the window's to show.
    const RegulyNastaw::Skutki& SkutkiNastaw() const { return m_skutkiNastaw; }

    /// Asks the controller for its settings (the link's settings read, at its next tick); they
    /// come back as report Nastawy.
    void ZapytajONastawy();

    /// Writes a settings file from the tables, the copies and the controller image. Writes
    /// nothing and says ZapisInnejListy for a controller of another parameter-list type.
    WynikZapisu ZapiszPlikUstawien(const QByteArray& haslo, const QString& plik) const;
    /// Writes a scope recording: the settings block with the last errors reply, the recorded
    /// live-data frames (oldest first) and the work-state register's text.
    WynikZapisu ZapiszPlikOscyloskopu(const QByteArray& haslo, const QString& plik, std::span<const std::uint8_t> ramki,
                                      const QString& rejestr) const;

    /// The live parameter the fuel level byte of a live frame goes to.
    static constexpr int ParametrPoziomuPaliwa = 10;

    /// The owned OBD driver; there is one for the whole run.
    TObd* Obd() const { return m_obd.get(); }

    /// Puts everything the link's reports change back as in a new engine: the engine's state,
    /// the link's (PrzywrocStanPoczatkowy there), the tables as given (a new engine's copy) and
    /// the start values the engine seeds into the image's settings block. Between ticks only.
    void PrzywrocStanPoczatkowy(const TabeleSilnika& tabeleNowegoSilnika);

    /// The main window's message handler; empty until it is set.
    TOnKomunikat OnKomunikat;

    // --- the link, for the window: what the window does with it, by name, and what it reads of it ---
    /// What the window reads of the controller link.
    struct WidokLacza
    {
        int BiezacyPort = 1;  // the port in use, or the one the next connection opens
        int KrokPolaczenia = 1;  // the connection step reached
        int LiczbaKolumn = 0;  // the controller's RPM correction table, from its identification
        int LiczbaWierszy = 0;
        bool ZapisBlokuCzeka = false;  // a block write (settings, maps, tables) is still to be sent
    };
    WidokLacza Lacze() const;
    /// The port lister the connection menu and the automatic search share: aliases come from
    /// these program settings, the FTDI adapters are listed through the D2XX library at this
    /// path (empty: the system's). Until it is made, no port is listed.
    void UtworzListePortow(std::shared_ptr<const ProgramSettings> ustawienia, const QString& sciezkaFtdi);
    /// The COM ports ("COM3"), their descriptions refreshed.
    QStringList ListaPortow();
    /// The description of COM port n; empty when none is known.
    QString OpisPortu(int port) const;
    /// The connected FTDI adapters; empty without the adapter library.
    std::vector<TNazwaPortu> UrzadzeniaFtdi();
    /// Starts the automatic connection once the window is up: the chosen port, the FTDI
    /// device's serial number and the search switch.
    void RozpocznijLaczenie(int port, const QString& numerSeryjnyFtdi, bool autoSzukanie);
    /// The system goes to sleep: the link stops connecting on its own.
    void WstrzymajLaczenie();
    /// The port the next connect command opens (a menu item chosen).
    void WybierzPort(int port);
    /// The FTDI device the link opens.
    void WybierzUrzadzenieFtdi(const QString& numerSeryjny);
    /// The automatic port search switched on or off.
    void UstawAutoSzukanie(bool wlaczone);
    /// The controller's oscilloscope stream switched on or off.
    void OscyloskopSterownika(bool wlaczony);
    /// The gas-level sensor's setting window is open (it wants the sensor's values).
    void UstawienieWpg(bool wlaczone);
    /// Starts a firmware upload from an image file; false when it does not start.
    bool WgrajOprogramowanie(const QString& sciezka);
    /// The link's tick timer (the paint measure of the program entry watches it).
    QTimer& ZegarLacza();
    /// The FTDI driver's version when the link uses the FTDI adapter (0 when it cannot be read),
    /// nothing on a COM port.
    std::optional<std::uint32_t> WersjaSterownikaFtdi() const;

private:
    void KomendaOkna(int code, int number, int value, void* object, const std::uint8_t* data, int length);
    void KomunikatSterownika(int code, int number, int value, void* object, const std::uint8_t* data, int length);
    void PrzekazZdarzenieObd(int code);
    /// TSterownik::ObsluzKomunikat with sender Nadawca::Silnik.
    void DoSterownika(int code, int number = 0, int value = 0, void* object = nullptr,
                      const std::uint8_t* data = nullptr, int length = 0);
    std::span<std::uint8_t> BlokNastawObrazu() const;
    /// One byte of the image, announced as zmiana; an offset outside the image changes nothing.
    void ZmienBajtObrazu(std::size_t offset, int wartosc, StanAplikacji::Zmiana zmiana);
    DaneUstawien DaneDoPliku() const;

    /// The identification reply: decoded, and a file shown until now gives way to the controller.
    void PrzyjmijIdentyfikacje(std::span<const std::uint8_t> ramka);
    /// A live-data frame of the controller: every live parameter the frame carries, the fuel
    /// level and a learnt map row; nothing while a file is shown.
    void PrzyjmijRamkeBiezaca(std::span<const std::uint8_t> ramka);
    void PrzyjmijInformacjeAuta(int dlugosc, std::span<const std::uint8_t> dane);
    /// The decisions of a settings rule: what goes to the controller is sent as the window's
    /// own commands would be, the rest is kept for the window.
    void PrzyjmijSkutkiNastaw(RegulyNastaw::Skutki skutki);
    /// Live data stopped or the source changed: the live values go back to rest and watchers
    /// hear it, once per stop (always when a file becomes the source).
    void ZakonczDaneBiezace(bool zawsze);

    /// The data a file brings are taken: source Plik, the link disconnected, the identification
    /// fields of the file's copy (announced by the caller, which may add to them).
    void WejdzWPlik(const QString& plik, const PolaIdentyfikacji& pola);
    /// The setting values, the image blocks, the note and the car information of a file.
    void PrzyjmijUstawieniaPliku(const ZawartoscUstawien& z);

    /// Made before the link and gone after it: the link's search asks it.
    std::unique_ptr<TComsName> m_porty;
    std::unique_ptr<TObd> m_obd;
    std::unique_ptr<TSterownik> m_sterownik;
    std::unique_ptr<StanAplikacji> m_stanAplikacji;
    /// The parts of m_stanAplikacji the engine writes most, for short.
    StanSilnika* m_dane = nullptr;
    TabeleSilnika* m_tabele = nullptr;
    RegulyNastaw::Skutki m_skutkiNastaw;

    /// Tests that put a stand-in port or clock under the owned link, or read what it keeps.
    friend struct DostepTestowySilnika;
};
