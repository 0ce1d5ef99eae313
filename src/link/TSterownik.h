#pragma once

#include "AdresyNastaw.h"
#include "KomunikatyLacza.h"
#include "PortSzeregowy.h"
#include "Ramka.h"
#include "StanLacza.h"
#include "TOnKomunikat.h"
#include "TOnTekst.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class TCom;
class TComsName;
class TFtdi;

/// The gas controller's protocol handler: builds and sends request frames, assembles and checks
/// replies, keeps the controller image and the blocks beside it, and reports to the engine.
class TSterownik : public QObject, private StanLacza, private WnetrzeLacza
{
    Q_OBJECT

public:
    /// Draws a random value 0 .. bound - 1; replaceable so that tests are repeatable.
    using TGenerator = std::function<int(int bound)>;

    // The sizes of the blocks the link keeps, for its callers as for itself.
    using StanLacza::LiczbaNastawSpecjalnych;
    using StanLacza::RozmiarBlokuBledow;
    using StanLacza::RozmiarInformacjiAuta;
    using StanLacza::RozmiarOprogramowania;
    using StanLacza::RozmiarRekorduHistorii;
    using StanLacza::RozmiarStronyZapisu;

    static constexpr int PortFtdiOd = 1024;  // port numbers from here mean the FTDI adapter

    /// The port lister's registry list of COM port names ("COM3"), read by the automatic search.
    using TListaPortow = std::function<QStringList()>;

    static constexpr int OkresZegara = 100;  // ms between ticks
    /// The most of a late tick's delay that the next tick makes up: the requests after a late
    /// one stay evenly spaced, and the ticks are back on the steady schedule a few ticks later.
    static constexpr int NadrabianieNaTick = 4;
    /// How far behind the steady schedule the ticks may fall while they make up a delay that
    /// way; further behind, the next tick is due on the schedule again at once.
    static constexpr int NajwiekszaZaleglosc = 5 * NadrabianieNaTick;
    /// The shortest time from a send to the next tick, when a long tick ended close to the next
    /// one's due time.
    static constexpr int MinimalnaPrzerwaPoNadaniu = OkresZegara / 2;
    static constexpr int PredkoscLinii = 19200;
    static constexpr int BityDanych = 8;
    static constexpr int ParzystoscNieparzysta = 1;  // TParity::Odd
    static constexpr int JedenBitStopu = 1;  // TStopBits::One
    static constexpr int MaksBrakuOdpowiedzi = 10;  // more unanswered ticks than this: reconnect
    static constexpr int KrokKoncowy = 10;

    /// Sends of an unanswered tightness test before it is given up: three rounds of the
    /// no-reply wait, so it outlives two automatic reconnections and no more.
    static constexpr int MaksProbTestuSzczelnosci = 3 * (MaksBrakuOdpowiedzi + 1);

    /// Addresses of the settings that commands PierwszaNastawaSpecjalna .. OstatniaNastawaSpecjalna
    /// write, in their order.
    static constexpr std::array<int, LiczbaNastawSpecjalnych> AdresyNastawSpecjalnych{
        AdresNastawy::OkresPrzegladu, AdresNastawy::TerminPrzegladuNiski, AdresNastawy::TerminPrzegladuWysoki,
        AdresNastawy::PoziomGazu1,    AdresNastawy::PoziomGazu2,          AdresNastawy::PoziomGazu3,
        AdresNastawy::PoziomGazu4};

    static constexpr std::size_t NaglowekObrazu = 32;  // bytes before the body of a firmware image file
    static constexpr int OstatniaStronaOprogramowania =
        static_cast<int>(RozmiarOprogramowania / RozmiarStronyZapisu) - 1;
    static constexpr int CzasPotwierdzeniaStrony = 20;  // ticks a page may wait for its acknowledgement

    explicit TSterownik(QObject* parent = nullptr);
    ~TSterownik() override;

    /// Engine commands (sender Nadawca::Silnik, the only one obeyed; codes KomendaLacza): records
    /// the request for the 100 ms tick and returns.
    void ObsluzKomunikat(int sender, int code, int number, int value, void* object, const std::uint8_t* data,
                         int length);

    /// The timer of the 100 ms tick, which receives at most one frame and sends at most one request.
    QTimer& Zegar() { return m_zegar; }
    /// The link's clock in milliseconds, which the tick schedule follows (a steady clock unless a
    /// test gives its own); the schedule starts again from the clock's present time.
    void UstawZegarLacza(std::function<qint64()> zegar);

    // --- what the link works with: ports, port lister, generator (the real ones unless replaced) ---
    /// Installs the port objects (the real COM and FTDI classes, or a test's stand-ins).
    void UstawPortCom(std::unique_ptr<PortSzeregowy> port);
    void UstawPortFtdi(std::unique_ptr<PortSzeregowy> port);
    PortSzeregowy* PortFtdi() const { return m_portFtdi.get(); }
    /// The port lister the automatic search asks (lent, not owned; null: no lister).
    void UstawListePortow(TComsName* lister);
    void UstawListowaniePortow(TListaPortow lister) { m_listaPortow = std::move(lister); }
    void UstawGenerator(TGenerator generator);

    // --- connection (port numbers below 1024 are COM ports, from 1024 the FTDI adapter) ---
    void UstawNumerSeryjnyFtdi(const QString& serial) { NumerSeryjnyFtdi = serial; }
    void UstawAutoSzukanie(bool on) { AutoSzukanie = on; }
    /// Chooses the port the next connection opens and the automatic search starts from.
    void WybierzPort(int port) { BiezacyPort = port; }
    /// Switches the automatic connection on or off: the tick works only while it is on.
    void UstawAutoPolaczenie(bool on) { AutoPolaczenie = on; }
    /// Restarts the connection procedure: buffer and step reset, request flags cleared and the
    /// reads of a fresh connection raised.
    void ProceduraPolaczenia();

    // --- the state: read through Stan(), changed only by the link and the operations here ---
    /// What others read of the link, read-only.
    const StanLacza& Stan() const { return *this; }
    /// Whether a block write (settings, maps, tables) is still to be sent.
    bool ZapisBlokuCzeka() const;
    /// Once the next settings write is acknowledged, the settings are read back from the controller.
    void OdczytajNastawyPoZapisie() { PonownyOdczytNastaw = true; }
    /// Puts bytes into the image from the given offset; what would fall past its end is left out.
    void WpiszDoObrazu(std::size_t poczatek, std::span<const std::uint8_t> bajty);
    /// The whole image for the editors that change it in place by design (the map chart).
    std::span<std::uint8_t, ::ObrazSterownika::Rozmiar> ObrazDoEdycji() { return ObrazSterownika; }
    /// The image's settings block, which the engine's settings table keeps equal to its values.
    std::span<std::uint8_t, ::ObrazSterownika::LiczbaNastaw> BlokNastawDoEdycji()
    {
        return ObrazDoEdycji().subspan<::ObrazSterownika::Nastawy, ::ObrazSterownika::LiczbaNastaw>();
    }

    // --- switches of the live-data request and the oscilloscope ---
    void WlaczOscyloskopSterownika();
    void WylaczOscyloskopSterownika();
    void TransPrzetrownikiV(bool on);
    void UstawienieWPG(bool on);
    void OdczytajNastawy() { PodniesZadanie(Poziom::OdczytNastaw); }
    void UstawLogiParametrowBiezacych(bool on) { LogiRamekBiezacych = on; }

    // --- reports ---
    TOnKomunikat OnKomunikat;
    TOnTekst OnTekst;

    /// Puts everything frames and commands change back as in a new link (StanLacza and
    /// WnetrzeLacza); the ports, the generator, the port lister, the timer and the report
    /// closures stay. Called between ticks, never from inside one.
    void PrzywrocStanPoczatkowy();

    /// Loads a firmware image (a 32-byte header, then up to 57344 bytes of body; a shorter body
    /// is padded with zeros) and asks the controller to enter its boot loader; StartAktualizacji
    /// reports the start. A file that cannot be read or has no body is refused before anything
    /// is sent: nothing changes and KoniecAktualizacji (ZlyObraz) follows from the event loop, so a
    /// caller that marks itself busy after this call still sees the end. Returns whether the
    /// upload starts.
    bool AktualizujOprogramowanie(const QString& path);

private:
    /// The 100 ms tick: receives at most one frame and sends at most one request.
    void TimerPolaczenieOnTime();

    // --- frames (codec) ---
    int Nadawanie(int type, int subtype, int length);
    int Wyslij(int type, int subtype, int b0 = -1, int b1 = -1, int b2 = -1, int b3 = -1, int b4 = -1, int b5 = -1,
               int b6 = -1);
    int WyslijZapisDanych(int type, int subtype, int argument, int count);
    bool Odbior();

    // --- link primitives: the FTDI port when OstatniPort >= 1024, else the COM port ---
    /// Parity and stop bits in the codes of TParity and TStopBits. Failure is logged in red.
    bool SerialOpen(int port, int baud, int dataBits, int parity, int stopBits);
    void SerialClose();
    bool SerialConnected();
    int SerialRead(std::uint8_t* buffer, int count);
    int SerialWrite(const std::uint8_t* buffer, int count);
    int SerialInQueCount();
    int SerialPurgeRx();
    int SerialPurgeTx();
    PortSzeregowy* PortCom() const { return m_portCom.get(); }
    /// The driver's pause after closing a port before it is reopened (0: none).
    void UstawPrzerwePoZamknieciu(int ms) { PrzerwaPoZamknieciuMs = ms; }

    /// Reports a new connection step (KomunikatLacza::StanPolaczenia) and, at the last one,
    /// completion (PolaczenieGotowe).
    void UstawKrokPolaczenia(int step);
    void TransmisjaDaneKalibracji(bool on);
    void odbOdczytPidowWspieranych() { PodniesZadanie(Poziom::PidyObd); }

    void DoOnTekst(const QString& text, std::uint32_t colour);
    void KomunikatDoSilnika(int code, int number = 0, int value = 0, void* object = nullptr,
                            const std::uint8_t* data = nullptr, int length = 0);
    int Losuj(int bound);

    // --- requests: raising and completing the flags of Poziom levels ---
    void PodniesZadanie(int level);
    /// A reply completes its request: a word flag keeps only bit 0, a byte flag is cleared.
    void ZakonczZadanie(int level);

    /// Live-data request subtype: map mode 0xA, high bits kept; called after every live frame.
    void TransmisjaMapyAuto();

    /// The body of a whole image file's bytes, zero-padded to the program area (a longer body
    /// gives its first 57344 bytes); nothing when no body follows the header.
    static std::optional<std::vector<std::uint8_t>> CialoObrazu(std::span<const std::uint8_t> plik);
    /// The firmware page loop, served at every tick that reaches the send phase while the update
    /// mode is on and nothing higher is pending.
    void PetlaStronOprogramowania();

    /// The steps of ObsluzKomunikat: a command that only raises requests, one that brings a
    /// block of data, one that stores its arguments. The first two say whether the code was theirs.
    bool PodniesPoziomyKomendy(int code);
    bool PrzyjmijBlokKomendy(int code, int number, int value, const std::uint8_t* data, int length);
    void ZapamietajArgumentyKomendy(int code, int number, int value);

    /// The reply table: effects, completions and messages of one checked, descrambled frame.
    /// Returns whether the reply counts.
    bool ObsluzOdpowiedz(std::span<const std::uint8_t> frame);
    void ObsluzRamkeBiezaca(std::span<const std::uint8_t> frame);
    void PrzepelnienieBufora();
    void LogujZapisOdrzucony(int type, int subtype, int length);
    /// Refuses (and logs) a write whose count is outside its block or whose payload the frame
    /// cannot carry; says whether it did.
    bool OdrzucZapis(int type, int subtype, int count, int payload, int block);
    /// The writes of WyslijZapisDanych by their payload: a block as it stands, a block behind its
    /// address and count, a raw firmware page, a map's used cells, a run of the RPM correction.
    int WyslijBlok(int type, int subtype, const std::uint8_t* source, int count, int block);
    int WyslijBlokZAdresem(int type, int subtype, int argument, const std::uint8_t* source, int count, int block);
    int WyslijStroneSurowa(int type, int subtype, int page, int count);
    int WyslijMape(int type, int subtype, std::size_t base);
    int WyslijKorekcjeObrotow(int type, int subtype, int first, int count);
    PortSzeregowy* AktywnyPort() const;

    /// Serves the first pending request of the priority table, else the live data.
    void ObsluzZadania();
    /// The oscilloscope's page request or, every few pages, a live-data request.
    void WyslijStroneOscyloskopu();
    void WyslijRamkeBiezaca();
    /// A write that never went out: its request ends, the window is told.
    void ZakonczOdrzucone(int level);
    /// An unanswered tightness test is given up once it has been sent often enough.
    void PorzucTestSzczelnosci();
    /// More than 10 ticks without a counted reply: reopen the link, on the next port when searching.
    void ProceduraBrakuOdpowiedzi();
    bool OtworzCom(int port, int baud, int dataBits, int parity, int stopBits);
    bool OtworzFtdi(int port, int baud, int dataBits, int parity, int stopBits);
    void Polacz(int port);
    void Rozlacz();
    void ZakonczTestSzczelnosci();
    void PrzerwaPoZamknieciu();
    /// Reports KomunikatLacza::KoniecAktualizacji once per upload.
    void ZakonczAktualizacje(int number);
    /// A restarted or closed connection ends an upload that has not reported its end.
    void PrzerwijAktualizacje();

    std::unique_ptr<PortSzeregowy> m_portCom;
    std::unique_ptr<PortSzeregowy> m_portFtdi;
    TCom* m_com = nullptr;  // m_portCom when it is the real COM port
    TFtdi* m_ftdi = nullptr;  // m_portFtdi when it is the real adapter
    TGenerator m_generator;
    TListaPortow m_listaPortow;
    QTimer m_zegar;
    /// Arms the timer for the next tick of the steady schedule.
    void ZaplanujTick();
    /// The link's clock: the ticks keep a steady 100 ms schedule on it, so a busy window makes a
    /// tick late, and the ticks after it make a small delay up a few ms each, a larger one at once.
    std::function<qint64()> m_zegarLacza;
    qint64 m_planowanyTick = 0;  // when the current tick was due, on the link's clock
    qint64 m_ostatnieNadanie = -OkresZegara;  // the last frame sent, on the link's clock

    friend struct HarmonogramSterownika;
    /// Tests that must set up a state no command or reply gives at that moment, and the tests of
    /// the codec, the primitives and the tick, which drive those parts themselves.
    friend struct DostepTestowyLacza;

    friend struct OdpowiedziSterownika;
};
