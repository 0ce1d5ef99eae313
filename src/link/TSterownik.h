#pragma once

#include "ObrazSterownika.h"
#include "PoziomZadania.h"
#include "PortSzeregowy.h"
#include "Ramka.h"
#include "TOnKomunikat.h"
#include "TOnTekst.h"

#include <QObject>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

/// The gas controller's protocol handler: builds and sends request frames, assembles and checks
/// replies, keeps the controller image and the blocks beside it, and reports to the engine.
class TSterownik : public QObject
{
    Q_OBJECT

public:
    /// Draws a random value 0 .. bound - 1; replaceable so that tests are repeatable.
    using TGenerator = std::function<int(int bound)>;

    static constexpr int NadawcaSterownik = 2;        // sender number of TSterownik's messages
    static constexpr int PortFtdiOd = 1024;           // port numbers from here mean the FTDI adapter
    static constexpr std::size_t RozmiarInformacjiAuta = 256;
    static constexpr std::size_t RozmiarRekorduHistorii = 32;
    static constexpr std::size_t RozmiarBlokuBledow = 512;
    static constexpr std::size_t RozmiarStronyZapisu = 256;
    static constexpr std::size_t RozmiarOprogramowania = 57344;
    static constexpr int LiczbaNastawSpecjalnych = 7;

    explicit TSterownik(QObject* parent = nullptr);
    ~TSterownik() override;

    /// Engine commands (sender 1): records the request for the 100 ms tick and returns.
    void ObsluzKomunikat(int sender, int code, int number, int value, void* object, const std::uint8_t* data,
                         int length);

    // --- frames (codec) ---
    int Nadawanie(int type, int subtype, int length);
    int Wyslij(int type, int subtype, int b0 = -1, int b1 = -1, int b2 = -1, int b3 = -1, int b4 = -1,
               int b5 = -1, int b6 = -1);
    int WyslijZapisDanych(int type, int subtype, int argument, int count);
    bool Odbior();

    // --- link primitives: the FTDI port when OstatniPort >= 1024, else the COM port ---
    bool SerialConnected();
    int SerialRead(std::uint8_t* buffer, int count);
    int SerialWrite(const std::uint8_t* buffer, int count);
    int SerialInQueCount();
    int SerialPurgeRx();
    int SerialPurgeTx();

    /// Installs the port objects (the real COM and FTDI classes, or a test's stand-ins).
    void UstawPortCom(std::unique_ptr<PortSzeregowy> port);
    void UstawPortFtdi(std::unique_ptr<PortSzeregowy> port);
    PortSzeregowy* PortCom() const { return m_portCom.get(); }
    PortSzeregowy* PortFtdi() const { return m_portFtdi.get(); }

    // --- reports ---
    void DoOnTekst(const QString& text, std::uint32_t colour);
    void KomunikatDoSilnika(int code, int number = 0, int value = 0, void* object = nullptr,
                            const std::uint8_t* data = nullptr, int length = 0);
    TOnKomunikat OnKomunikat;
    TOnTekst OnTekst;

    void UstawGenerator(TGenerator generator);
    int Losuj(int bound);

    // --- requests: raising and completing the flags of Poziom levels ---
    void PodniesZadanie(int level);
    /// A reply completes its request: a word flag keeps only bit 0, a byte flag is cleared.
    void ZakonczZadanie(int level);

    /// Restarts the connection procedure: buffer and step reset, request flags cleared and the
    /// reads of a fresh connection raised.
    void ProceduraPolaczenia();
    /// Live-data request subtype: map mode 0xA, high bits kept; called after every live frame.
    void TransmisjaMapyAuto();
    void UstawLogiParametrowBiezacych(bool on) { LogiRamekBiezacych = on; }

    // --- state of the codec ---
    std::array<std::uint8_t, Ramka::RozmiarBuforaNadawania> BuforNadawania{};
    std::array<std::uint8_t, Ramka::RozmiarBuforaOdbioru> BuforOdbioru{};
    int PozycjaBufora = 0;
    int LicznikBrakuOdpowiedzi = 0;
    int BajtSesji = 0;
    int GeneracjaProtokolu = 0;
    bool LogiRamekBiezacych = false;
    int OstatniPort = 1;     // the number given to the last SerialOpen
    int BiezacyPort = 1;     // the port actually in use

    // --- controller image and blocks beside it ---
    std::array<std::uint8_t, ObrazSterownika::Rozmiar> ObrazSterownika{};
    std::array<std::uint8_t, RozmiarInformacjiAuta> BlokInformacjiAuta{};
    std::array<std::uint8_t, RozmiarRekorduHistorii> RekordHistorii{};
    std::array<std::uint8_t, RozmiarBlokuBledow> BlokBledow{};
    std::array<int, RozmiarStronyZapisu> BuforStrony{};
    std::vector<std::uint8_t> BuforOprogramowania;

    // --- values kept from the identification reply ---
    int LiczbaBlokowNastaw = 0;
    int LiczbaKolumn = 0;       // at most 32
    int LiczbaWierszy = 0;      // at most 32
    int DlugoscMnoznika2D = 0;  // at most 512
    bool FlagaBootloadera = false;

    // --- state the replies change, read by the scheduler and the connection procedure ---
    std::array<int, Poziom::Liczba> Zadania{};                          // request flag per level
    std::array<std::uint8_t, ObrazSterownika::LiczbaStron> ZadaniaRamekZamrozonych{}; // level 46
    std::array<std::uint8_t, LiczbaNastawSpecjalnych> ZadaniaNastawSpecjalnych{};    // level 41
    bool TrybAktualizacji = false;     // level 40: a firmware upload runs
    bool TrybOscyloskopu = false;      // level 49
    int IndeksSzukania = 0;            // next entry of the port search
    bool PonownyOdczytNastaw = false;  // re-read the settings after a settings write
    int OstatniaPotwierdzonaStrona = -1;
    int NastepnaStronaOscyloskopu = 0;
    int LicznikCykluOscyloskopu = 0;
    std::uint8_t PodtypRamkiBiezacej = 0;  // live-data request subtype
    int KrokPolaczenia = 1;
    bool PolaczenieKompletne = false;

private:
    /// The reply table: effects, completions and messages of one checked, descrambled frame.
    /// Returns whether the reply counts.
    bool ObsluzOdpowiedz(std::span<const std::uint8_t> frame);
    void ObsluzRamkeBiezaca(std::span<const std::uint8_t> frame);
    void PrzepelnienieBufora();
    void LogujZapisOdrzucony(int type, int subtype, int length);
    PortSzeregowy* AktywnyPort() const;

    std::unique_ptr<PortSzeregowy> m_portCom;
    std::unique_ptr<PortSzeregowy> m_portFtdi;
    TGenerator m_generator;

    friend struct OdpowiedziSterownika;
};
