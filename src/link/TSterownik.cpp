#include "TSterownik.h"

#include "KodekRamki.h"
#include "SiteConfig.h"
#include "TCom.h"
#include "TFtdi.h"

#include <QElapsedTimer>

#include <algorithm>
#include <array>
#include <charconv>
#include <exception>
#include <random>
#include <type_traits>

namespace {

namespace obraz = ::ObrazSterownika;

constexpr int UstawieniePoczatkowe119 = 119;  // the only setting with a non-zero start value
constexpr std::uint8_t WartoscPoczatkowa119 = 6;
constexpr std::uint8_t WartoscNeutralna = 100;  // RPM correction and 2D multiplier start at 100 %

// A log line of texts and whole numbers built in one buffer: the receiver writes these with every
// stray or cut frame, and QString::arg would allocate twice for each number.
template <typename... Czesci>
QString linia(const Czesci&... czesci)
{
    std::array<char, 96> bufor{};
    char* p = bufor.data();
    char* const koniec = p + bufor.size();
    auto dopisz = [&](const auto& czesc) {
        if constexpr (std::is_integral_v<std::decay_t<decltype(czesc)>>) {
            p = std::to_chars(p, koniec, czesc).ptr;
        } else {
            for (const char* t = czesc; *t && p < koniec; ++t)
                *p++ = *t;
        }
    };
    (dopisz(czesci), ...);
    return QString::fromLatin1(bufor.data(), p - bufor.data());
}

}  // namespace

std::array<std::uint8_t, obraz::Rozmiar> StanLacza::ObrazPoczatkowy()
{
    std::array<std::uint8_t, obraz::Rozmiar> o{};
    std::fill_n(o.begin() + obraz::KorekcjaObrotow, obraz::RozmiarMapy, WartoscNeutralna);
    std::fill_n(o.begin() + obraz::Mnoznik2D, obraz::RozmiarMnoznika2D, WartoscNeutralna);
    o[obraz::Nastawy + UstawieniePoczatkowe119] = WartoscPoczatkowa119;
    return o;
}

TSterownik::TSterownik(QObject* parent) : QObject(parent)
{
    auto engine = std::make_shared<std::mt19937>(std::random_device{}());
    m_generator = [engine](int bound) {
        return bound <= 1 ? 0 : std::uniform_int_distribution<int>(0, bound - 1)(*engine);
    };

    UstawPortCom(std::make_unique<TCom>());
    UstawPortFtdi(std::make_unique<TFtdi>());

    m_zegar.setInterval(OkresZegara);
    m_zegar.setTimerType(Qt::PreciseTimer);
    connect(&m_zegar, &QTimer::timeout, this, &TSterownik::TimerPolaczenieOnTime);
    auto staly = std::make_shared<QElapsedTimer>();
    staly->start();
    UstawZegarLacza([staly] { return staly->elapsed(); });
    m_zegar.start();
}

void TSterownik::UstawZegarLacza(std::function<qint64()> zegar)
{
    m_zegarLacza = std::move(zegar);
    const qint64 teraz = m_zegarLacza();
    m_planowanyTick = teraz + OkresZegara;
    m_ostatnieNadanie = teraz - OkresZegara;
}

void TSterownik::ZaplanujTick()
{
    const qint64 teraz = m_zegarLacza();
    m_planowanyTick += OkresZegara;
    // A tick that ran past the next one's due time (a reply handler or a modal loop took longer
    // than a period) starts a new schedule: the request it sent gets a whole period, and missed
    // ticks are not made up in a burst.
    if (m_planowanyTick <= teraz)
        m_planowanyTick = teraz + OkresZegara;
    // A send a little late is made up a few ms a tick rather than at once, so that one late tick
    // does not make the gap after it short as well; a larger delay is made up at once, so that
    // the ticks never stay far behind the schedule.
    qint64 nastepny = std::max(m_planowanyTick, m_ostatnieNadanie + OkresZegara - NadrabianieNaTick);
    if (nastepny - m_planowanyTick > NajwiekszaZaleglosc)
        nastepny = std::max(m_planowanyTick, m_ostatnieNadanie + MinimalnaPrzerwaPoNadaniu);
    m_zegar.start(static_cast<int>(std::max<qint64>(nastepny - teraz, 0)));
}

TSterownik::~TSterownik()
{
    OnKomunikat = nullptr;
    OnTekst = nullptr;
    m_zegar.stop();
    disconnect(&m_zegar, nullptr, this, nullptr);
    SerialClose();
}

void TSterownik::PrzywrocStanPoczatkowy()
{
    // Copied from one kept start state: the buffers keep their memory, nothing is allocated.
    // The firmware buffer starts as zeros: it is cleared in place rather than copied, a copy of
    // a vector being a byte-wise move under the address sanitizer the fuzz harness runs with.
    static const StanLacza poczatkowy;
    static const WnetrzeLacza poczatkowe = [] {
        WnetrzeLacza w;
        w.BuforOprogramowania = {};
        return w;
    }();
    static_cast<StanLacza&>(*this) = poczatkowy;
    std::vector<std::uint8_t> bufor = std::move(BuforOprogramowania);
    static_cast<WnetrzeLacza&>(*this) = poczatkowe;
    bufor.assign(RozmiarOprogramowania, 0);
    BuforOprogramowania = std::move(bufor);
}

bool TSterownik::ZapisBlokuCzeka() const
{
    for (int poziom = Poziom::ZapisNastaw; poziom <= Poziom::ZapisKorektyObrotow; ++poziom)
        if (Zadania[static_cast<std::size_t>(poziom)] != 0)
            return true;
    return false;
}

void TSterownik::WpiszDoObrazu(std::size_t poczatek, std::span<const std::uint8_t> bajty)
{
    if (poczatek >= ObrazSterownika.size())
        return;
    const std::size_t ile = std::min(bajty.size(), ObrazSterownika.size() - poczatek);
    std::copy_n(bajty.begin(), ile, ObrazSterownika.begin() + static_cast<std::ptrdiff_t>(poczatek));
}

// ---------------------------------------------------------------- reports

void TSterownik::DoOnTekst(const QString& text, std::uint32_t colour)
{
    if (OnTekst)
        OnTekst(text, colour);
}

void TSterownik::KomunikatDoSilnika(int code, int number, int value, void* object, const std::uint8_t* data, int length)
{
    if (OnKomunikat)
        OnKomunikat(Nadawca::Sterownik, code, number, value, object, data, length);
}

void TSterownik::UstawGenerator(TGenerator generator)
{
    if (generator)
        m_generator = std::move(generator);
}

int TSterownik::Losuj(int bound)
{
    return m_generator(bound);
}

// ---------------------------------------------------------------- requests

void TSterownik::PodniesZadanie(int level)
{
    if (level <= 0 || level >= Poziom::Liczba)
        return;
    if (Poziom::CzySlowo(level))
        Zadania[level] |= 1;
    else
        Zadania[level] = 1;
}

void TSterownik::ZakonczZadanie(int level)
{
    if (level <= 0 || level >= Poziom::Liczba)
        return;
    if (Poziom::CzySlowo(level))
        Zadania[level] &= 1;
    else
        Zadania[level] = 0;
}

void TSterownik::TransmisjaMapyAuto()
{
    namespace B = Ramka::PodtypBiezacych;
    PodtypRamkiBiezacej = static_cast<std::uint8_t>((PodtypRamkiBiezacej & ~B::MaskaTrybuMapy) | B::TrybMapyAuto);
}

// ---------------------------------------------------------------- link primitives

void TSterownik::UstawPortCom(std::unique_ptr<PortSzeregowy> port)
{
    m_com = dynamic_cast<TCom*>(port.get());
    m_portCom = std::move(port);
}

void TSterownik::UstawPortFtdi(std::unique_ptr<PortSzeregowy> port)
{
    m_ftdi = dynamic_cast<TFtdi*>(port.get());
    m_portFtdi = std::move(port);
    m_ftdiOtwierany = false;
}

PortSzeregowy* TSterownik::AktywnyPort() const
{
    return OstatniPort >= PortFtdiOd ? m_portFtdi.get() : m_portCom.get();
}

bool TSterownik::SerialConnected()
{
    PortSzeregowy* port = AktywnyPort();
    if (!port)
        return false;
    try {
        return port->Connected();
    } catch (const std::exception&) {
        return false;
    }
}

// Every primitive: -1 on a closed link, 0 when the port class throws, else the port's result.
#define ORVO_PRIMITIVE(call)          \
    if (!SerialConnected())           \
        return -1;                    \
    try {                             \
        return AktywnyPort()->call;   \
    } catch (const std::exception&) { \
        return 0;                     \
    }

int TSterownik::SerialRead(std::uint8_t* buffer, int count)
{
    ORVO_PRIMITIVE(Read(buffer, count))
}
int TSterownik::SerialWrite(const std::uint8_t* buffer, int count)
{
    ORVO_PRIMITIVE(Write(buffer, count))
}
int TSterownik::SerialInQueCount()
{
    ORVO_PRIMITIVE(InQueCount())
}

int TSterownik::SerialPurgeRx()
{
    PozycjaBufora = 0;
    ORVO_PRIMITIVE(PurgeRx())
}

int TSterownik::SerialPurgeTx()
{
    PozycjaBufora = 0;
    ORVO_PRIMITIVE(PurgeTx())
}

#undef ORVO_PRIMITIVE

// ---------------------------------------------------------------- sending

int TSterownik::Nadawanie(int type, int subtype, int length)
{
    if (!SerialConnected())
        return -1;
    if (length < 0 || length > Ramka::MaksLadunekNadawania) {
        LogujZapisOdrzucony(type, subtype, length);
        return -1;
    }

    auto& b = BuforNadawania;
    b[Ramka::Start] = Ramka::BajtStartowy;
    b[Ramka::Losowy] = static_cast<std::uint8_t>((Losuj(256) & 0xFC) + ((length >> 8) & 1));
    b[Ramka::Suma] = 0;
    b[Ramka::Dlugosc] = static_cast<std::uint8_t>(length & 0xFF);
    b[Ramka::Typ] = static_cast<std::uint8_t>(type);
    b[Ramka::Podtyp] = static_cast<std::uint8_t>(subtype);

    const std::size_t frameLength = static_cast<std::size_t>(length) + Ramka::Naglowek;
    const std::span<std::uint8_t> frame(b.data(), frameLength);

    if ((type != Ramka::Typy::Biezace || LogiRamekBiezacych) && OnTekst)
        DoOnTekst(KodekRamki::Zrzut("    TX:", frame), KolorLogu::Nadawanie);

    if (GeneracjaProtokolu >= Ramka::GeneracjaSzyfrowania && type == Ramka::Typy::Zapis
        && subtype != Ramka::Podtypy::StronaSurowa)
        KodekRamki::Szyfruj(frame, SiteConfig::instance().tablicaKluczy());

    b[Ramka::Suma] = KodekRamki::SumaKontrolna(frame);
    SerialWrite(b.data(), static_cast<int>(frameLength));
    m_ostatnieNadanie = m_zegarLacza();
    return 0;
}

int TSterownik::Wyslij(int type, int subtype, int b0, int b1, int b2, int b3, int b4, int b5, int b6)
{
    const int args[] = {b0, b1, b2, b3, b4, b5, b6};
    int length = 0;
    for (int i = 0; i < 7; ++i) {
        if (args[i] == -1)
            continue;
        BuforNadawania[Ramka::Naglowek + i] = static_cast<std::uint8_t>(args[i]);
        length = i + 1;
    }
    return Nadawanie(type, subtype, length);
}

void TSterownik::LogujZapisOdrzucony(int type, int subtype, int length)
{
    m_zapisOdrzucony = true;
    DoOnTekst(QStringLiteral("Zapis odrzucony (%1/%2): %3 bajtów nie mieści się w ramce lub w bloku")
                  .arg(type, 2, 16, QLatin1Char('0'))
                  .arg(subtype, 2, 16, QLatin1Char('0'))
                  .arg(length),
              KolorLogu::Blad);
}

namespace {

/// A 16-bit value as the controller reads it: low byte first.
void Wpisz16(std::uint8_t* p, int v)
{
    p[0] = static_cast<std::uint8_t>(v & 0xFF);
    p[1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

}  // namespace

bool TSterownik::OdrzucZapis(int type, int subtype, int count, int payload, int block)
{
    constexpr int room = static_cast<int>(Ramka::RozmiarBuforaNadawania - Ramka::Naglowek);
    // What the length bits cannot say or what would read outside its block: a truncated write
    // would store wrong data in the controller.
    if (count < 0 || count > block || payload > Ramka::MaksLadunekNadawania || payload > room) {
        LogujZapisOdrzucony(type, subtype, payload);
        return true;
    }
    return false;
}

int TSterownik::WyslijBlok(int type, int subtype, const std::uint8_t* source, int count, int block)
{
    if (OdrzucZapis(type, subtype, count, count, block))
        return -1;
    std::copy_n(source, count, BuforNadawania.data() + Ramka::Naglowek);
    return Nadawanie(type, subtype, count);
}

int TSterownik::WyslijBlokZAdresem(int type, int subtype, int argument, const std::uint8_t* source, int count,
                                   int block)
{
    if (OdrzucZapis(type, subtype, count, count + 4, block))
        return -1;
    std::uint8_t* p = BuforNadawania.data() + Ramka::Naglowek;
    Wpisz16(p, argument);
    Wpisz16(p + 2, count);
    std::copy_n(source, count, p + 4);
    return Nadawanie(type, subtype, count + 4);
}

int TSterownik::WyslijStroneSurowa(int type, int subtype, int page, int count)
{
    if (OdrzucZapis(type, subtype, count, count + 1, RozmiarStronyZapisu))
        return -1;
    std::uint8_t* p = BuforNadawania.data() + Ramka::Naglowek;
    p[0] = static_cast<std::uint8_t>(page);
    for (int i = 0; i < count; ++i)
        p[1 + i] = static_cast<std::uint8_t>(BuforStrony[i] & 0xFF);
    return Nadawanie(type, subtype, count + 1);
}

int TSterownik::WyslijMape(int type, int subtype, std::size_t base)
{
    const int cells = LiczbaKolumn * LiczbaWierszy;
    if (OdrzucZapis(type, subtype, cells, cells, obraz::RozmiarMapy))
        return -1;
    std::uint8_t* p = BuforNadawania.data() + Ramka::Naglowek;
    obraz::KomorkiRamki(LiczbaKolumn, LiczbaWierszy,
                        [&](std::size_t k, std::size_t komorka) { p[k] = ObrazSterownika[base + komorka]; });
    return Nadawanie(type, subtype, cells);
}

int TSterownik::WyslijKorekcjeObrotow(int type, int subtype, int first, int count)
{
    const int cells = LiczbaKolumn * LiczbaWierszy;
    // A run that starts or ends past the controller's own table would land in cells it
    // does not have, or in other cells than the ones edited.
    if (cells + 4 > Ramka::MaksLadunekNadawania || first < 0 || count < 0 || first + count > cells) {
        LogujZapisOdrzucony(type, subtype, cells + 4);
        return -1;
    }
    std::fill(BuforNadawania.begin(), BuforNadawania.end(), 0);
    std::uint8_t* p = BuforNadawania.data() + Ramka::Naglowek;
    Wpisz16(p, first);
    Wpisz16(p + 2, count);
    int out = 4;
    obraz::KomorkiRamki(LiczbaKolumn, LiczbaWierszy, [&](std::size_t k, std::size_t komorka) {
        if (static_cast<int>(k) >= first)
            p[out++] = ObrazSterownika[obraz::KorekcjaObrotow + komorka];
    });
    return Nadawanie(type, subtype, cells + 4);
}

int TSterownik::WyslijZapisDanych(int type, int subtype, int argument, int count)
{
    using namespace Ramka::Podtypy;
    if (subtype == InformacjeAuta)
        return WyslijBlok(type, subtype, BlokInformacjiAuta.data(), count, RozmiarInformacjiAuta);
    if (type != Ramka::Typy::Zapis)
        return 0;

    switch (subtype) {
    case Ramka::Podtypy::RekordHistorii:
        return WyslijBlokZAdresem(type, subtype, argument, this->RekordHistorii.data(), count, RozmiarRekorduHistorii);
    case StronaSurowa:
        return WyslijStroneSurowa(type, subtype, argument, count);
    case Mnoznik2D:
        return WyslijBlok(type, subtype, ObrazSterownika.data() + obraz::Mnoznik2D, count, obraz::RozmiarMnoznika2D);
    case MapaBenzyny:
        return WyslijMape(type, subtype, obraz::MapaBenzyny);
    case MapaGazu:
        return WyslijMape(type, subtype, obraz::MapaGazu);
    case Nastawy:
        if (argument < 0 || argument > static_cast<int>(obraz::LiczbaNastaw)) {
            LogujZapisOdrzucony(type, subtype, count);
            return -1;
        }
        return WyslijBlokZAdresem(type, subtype, argument, ObrazSterownika.data() + obraz::Nastawy + argument, count,
                                  static_cast<int>(obraz::LiczbaNastaw) - argument);
    case KorekcjaObrotow:
        return WyslijKorekcjeObrotow(type, subtype, argument, count);
    case Wzor:
        return 0;
    default:
        if (subtype >= KorektyOd && subtype <= KorektyDo)
            return WyslijBlok(type, subtype, ObrazSterownika.data() + obraz::Korekcje, count, obraz::RozmiarKorekcji);
        return 0;
    }
}

// ---------------------------------------------------------------- receiving

void TSterownik::PrzepelnienieBufora()
{
    DoOnTekst(QStringLiteral("Przekroczenie rozmiaru bufora"), KolorLogu::Blad);
    SerialPurgeRx();
    PozycjaBufora = 0;
}

bool TSterownik::Odbior()
{
    const int waiting = SerialInQueCount();
    if (waiting < 6)
        return true;
    // A read that would not fit behind a partly assembled frame is an overflow as well:
    // the receive buffer is never written past its end.
    if (waiting > Ramka::MaksOczekujacych || PozycjaBufora + waiting > static_cast<int>(Ramka::RozmiarBuforaOdbioru)) {
        PrzepelnienieBufora();
        return true;
    }

    const int got = SerialRead(BuforOdbioru.data() + PozycjaBufora, waiting);
    if (got <= 0)
        return true;  // nothing arrived (closed or failing port): stale bytes are never taken
    PozycjaBufora += std::min(got, waiting);

    auto& b = BuforOdbioru;
    if (b[Ramka::Start] != Ramka::BajtStartowy) {
        DoOnTekst(QStringLiteral("Brak bajtu startowego 0x55"), KolorLogu::Blad);
        if (OnTekst)
            DoOnTekst(linia("Pozycja Bufora = ", PozycjaBufora, " len = ", waiting), KolorLogu::Blad);
        SerialPurgeRx();
        PozycjaBufora = 0;
        return true;
    }
    if (PozycjaBufora < static_cast<int>(Ramka::Naglowek))
        return false;  // the header itself is still incomplete

    const int length = Ramka::DlugoscLadunku(b[Ramka::Losowy], b[Ramka::Dlugosc]) + static_cast<int>(Ramka::Naglowek);
    if (length > static_cast<int>(Ramka::RozmiarBuforaOdbioru)) {
        PrzepelnienieBufora();
        return true;
    }
    if (PozycjaBufora < length) {
        if (b[Ramka::Typ] != Ramka::Typy::OdpBiezace && OnTekst) {
            DoOnTekst(linia("len=", waiting), KolorLogu::Blad);
            DoOnTekst(linia("ile=", length), KolorLogu::Blad);
            DoOnTekst(QStringLiteral("len < ile"), KolorLogu::Blad);
            DoOnTekst(linia("PozycjaBuf = ", PozycjaBufora), KolorLogu::Polaczenie);
        }
        return false;
    }
    PozycjaBufora = 0;

    const std::span<std::uint8_t> frame(b.data(), static_cast<std::size_t>(length));
    if (KodekRamki::SumaBajtow(frame) != 0) {
        if (OnTekst) {
            const QString dump = KodekRamki::Zrzut("    RX:", frame);
            DoOnTekst(QStringLiteral("Błędna suma kontrolna"), KolorLogu::Blad);
            DoOnTekst(dump, KolorLogu::Blad);
        }
        return true;
    }

    if (GeneracjaProtokolu >= Ramka::GeneracjaSzyfrowania && frame[Ramka::Typ] == Ramka::Typy::OdpOdczyt)
        KodekRamki::Deszyfruj(frame, SiteConfig::instance().tablicaKluczy());

    const bool live = frame[Ramka::Typ] == Ramka::Typy::OdpBiezace;
    bool counted = true;
    if (live)
        ObsluzRamkeBiezaca(frame);
    else
        counted = ObsluzOdpowiedz(frame);
    if (counted)
        LicznikBrakuOdpowiedzi = 0;

    // Dumps are built only for a log that takes them: with nobody listening a frame costs no text.
    if ((!live || LogiRamekBiezacych) && OnTekst)
        DoOnTekst(KodekRamki::Zrzut("    RX:", frame), KolorLogu::Odbior);
    return true;
}

void TSterownik::ObsluzRamkeBiezaca(std::span<const std::uint8_t> frame)
{
    // A frame without payload carries no session byte, so it cannot be ours.
    const bool ours = frame.size() > Ramka::Naglowek && frame[Ramka::Naglowek] == BajtSesji;
    if (!ours) {
        DoOnTekst(QStringLiteral("Błędny bajt sesji"), KolorLogu::Blad);
        ProceduraPolaczenia();
        return;
    }
    if (frame[Ramka::Podtyp] == Ramka::Podtypy::Bootloader) {
        KomunikatDoSilnika(KomunikatLacza::StanPolaczenia, StanPolaczenia::Bootloader);
        return;
    }
    KomunikatDoSilnika(KomunikatLacza::StanPolaczenia, StanPolaczenia::Aplikacja);
    // Live data came: a connection looked for again later counts its steps from the first.
    KrokPolaczenia = 1;
    KomunikatDoSilnika(KomunikatLacza::RamkaBiezaca, 0, 0, nullptr, frame.data(), static_cast<int>(frame.size()));
    TransmisjaMapyAuto();
}
