#pragma once

#include "BibliotekaD2xx.h"
#include "BladArchiwum.h"
#include "IdentyfikacjaSterownika.h"
#include "SterownikInformacje.h"
#include "TOnKomunikat.h"
#include "TOnTekst.h"
#include "TabeleSilnika.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

class QTimer;
class TComsName;
class TObd;
class TSterownik;
struct StanLacza;
struct DaneUstawien;

/// What the engine keeps of the connected controller, read and written by the main window; a
/// new engine starts from StanSilnika{}. Every such value of the engine belongs here.
struct StanSilnika
{
    static constexpr std::size_t RozmiarInformacjiAuta = 256;

    bool Polaczony = false;
    QString NotatkaUstawien;
    TKopiaIdentyfikacji KopiaIdentyfikacji{};
    std::array<std::uint8_t, RozmiarInformacjiAuta> KopiaInformacjiAuta{};
    /// Serial number of the FTDI adapter to open; set before command 46.
    QString NumerSeryjnyFtdi;
    /// The last identification came from the boot loader.
    bool WBootloaderze = false;
    SterownikInformacje Informacje;

    bool operator==(const StanSilnika&) const = default;
};

/// The one object between the main window, the controller link and the OBD driver: owns both,
/// keeps the tables and the identification of the connected controller, and routes every
/// message by its sender (0 window commands, 2 controller link, 4 OBD driver; the window
/// hears back as sender 1).
class TSilnikAplikacji : public StanSilnika
{
public:
    /// Senders of the numbered messages.
    static constexpr int NadawcaOkno = 0;
    static constexpr int NadawcaSilnik = 1;
    static constexpr int NadawcaSterownik = 2;
    static constexpr int NadawcaObd = 4;

    /// sciezkaBibliotekiObd: the D2XX library the OBD driver loads (tests pass a path that
    /// does not exist, so the driver finds no adapter).
    explicit TSilnikAplikacji(const QString& sciezkaBibliotekiObd = BibliotekaD2xx::DomyslnaNazwa());
    ~TSilnikAplikacji();
    TSilnikAplikacji(const TSilnikAplikacji&) = delete;
    TSilnikAplikacji& operator=(const TSilnikAplikacji&) = delete;

    /// The dispatcher: window commands (sender 0), reports of the controller link (2) and of
    /// the OBD driver (4). Every other sender and every code without a route is dropped.
    /// data holds length bytes and is valid only during the call.
    void ObsluzKomunikat(int sender, int code, int number, int value, void* object, const std::uint8_t* data,
                         int length);
    /// Calls OnKomunikat with sender 1 when it is set.
    void KomunikatDoGui(int code, int number = 0, int value = 0, void* object = nullptr,
                        const std::uint8_t* data = nullptr, int length = 0);

    bool CzyPolaczony() const { return Polaczony; }

    /// Copies; an absent key first gets an entry of zeros (Address or Id 0 as well).
    TNastawa PobierzNastawe(int adres) { return m_tabele.PobierzNastawe(adres); }
    TParametrBiezacy PobierzParametrBiezacy(int id) { return m_tabele.PobierzParametrBiezacy(id); }
    /// Copies for readers: an absent key gives an entry of zeros and the table stays as it is.
    TNastawa OdczytajNastawe(int adres) const { return m_tabele.OdczytajNastawe(adres); }
    TParametrBiezacy OdczytajParametrBiezacy(int id) const { return m_tabele.OdczytajParametrBiezacy(id); }
    TJednostka OdczytajJednostke(int id) const { return m_tabele.OdczytajJednostke(id); }
    void UstawWartoscParametru(int id, double wartosc) { m_tabele.UstawWartoscParametru(id, wartosc); }
    /// A setting value kept in both places: the table entry and the image's settings block.
    void UstawWartoscNastawy(int adres, std::int32_t wartosc);

    /// The tables, for the writers that change single fields in place (language module:
    /// unit texts; main window: values). Walks visit keys in ascending order.
    TabeleSilnika& Tabele() { return m_tabele; }
    const TabeleSilnika& Tabele() const { return m_tabele; }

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

    /// Writes a settings file from the tables, the copies and the controller image. Writes
    /// nothing and says ZapisInnejListy for a controller of another parameter-list type.
    WynikZapisu ZapiszPlikUstawien(const QByteArray& haslo, const QString& plik) const;
    /// Writes a scope recording: the settings block with the last errors reply, the recorded
    /// live-data frames (oldest first) and the work-state register's text.
    WynikZapisu ZapiszPlikOscyloskopu(const QByteArray& haslo, const QString& plik,
                                      std::span<const std::uint8_t> ramki, const QString& rejestr) const;

    /// The owned controller link (its image is edited in place by the map chart and the window).
    TSterownik* Sterownik() const { return m_sterownik.get(); }
    /// The owned OBD driver; there is one for the whole run.
    TObd* Obd() const { return m_obd.get(); }

    /// Puts everything the link's reports change back as in a new engine: the engine's state,
    /// the link's (PrzywrocStanPoczatkowy there), the tables as given (a new engine's copy) and
    /// the start values the engine seeds into the image's settings block. Between ticks only.
    void PrzywrocStanPoczatkowy(const TabeleSilnika& tabeleNowegoSilnika);

    /// The main window's message handler; empty until it is set.
    TOnKomunikat OnKomunikat;

    // --- the link, for the window: what the window does with it, by name, and its state to read ---
    /// The link's state, read-only.
    const StanLacza& Lacze() const;
    /// Starts the automatic connection once the window is up: the port lister the search asks
    /// (lent), the chosen port, the FTDI device's serial number and the search switch.
    void RozpocznijLaczenie(TComsName* porty, int port, const QString& numerSeryjnyFtdi, bool autoSzukanie);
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
    /// The settings read again from the controller.
    void OdczytajNastawyPonownie();
    /// Starts a firmware upload from an image file; false when it does not start.
    bool WgrajOprogramowanie(const QString& sciezka);
    /// Live data came: the next connection starts its steps from the first.
    void ZacznijKrokiPolaczeniaOdPoczatku();
    /// The link's tick timer (the paint measure of the program entry watches it).
    QTimer& ZegarLacza();
    /// The controller image, which the map chart and the live map rows edit in place by design.
    std::span<std::uint8_t> ObrazDoEdycji();
    /// The FTDI driver's version when the link uses the FTDI adapter (0 when it cannot be read),
    /// nothing on a COM port.
    std::optional<std::uint32_t> WersjaSterownikaFtdi() const;

private:
    void KomendaOkna(int code, int number, int value, void* object, const std::uint8_t* data, int length);
    void KomunikatSterownika(int code, int number, int value, void* object, const std::uint8_t* data, int length);
    void ZdarzenieObd(int code);
    /// TSterownik::ObsluzKomunikat with sender 1.
    void DoSterownika(int code, int number = 0, int value = 0, void* object = nullptr,
                      const std::uint8_t* data = nullptr, int length = 0);
    std::span<std::uint8_t> BlokNastawObrazu() const;
    DaneUstawien DaneDoPliku() const;

    std::unique_ptr<TObd> m_obd;
    std::unique_ptr<TSterownik> m_sterownik;
    TabeleSilnika m_tabele;
};
