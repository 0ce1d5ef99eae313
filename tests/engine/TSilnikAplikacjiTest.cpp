// The engine between the window, the controller link and the OBD driver: routing by sender,
// what it stores on the way, the predicates, the archives it writes and the files it opens, and
// the application state it announces.

#include "TSilnikAplikacji.h"

#include "AdresyNastaw.h"
#include "ArchiwumZip.h"
#include "DekoderRamkiBiezacej.h"
#include "DostepTestowyLacza.h"
#include "DostepTestowySilnika.h"
#include "EmulatorSterownika.h"
#include "KomendySilnika.h"
#include "PlikOscyloskopu.h"
#include "PlikUstawien.h"
#include "PortEmulatora.h"
#include "PoziomZadania.h"
#include "ProbkiArchiwow.h"
#include "Ramka.h"
#include "TObd.h"
#include "TSterownik.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>
#include <numeric>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The OBD driver loads this instead of the adapter library, so it finds no adapter.
const QString kBrakBibliotekiObd = QStringLiteral("/nonexistent/orvo-test/libftd2xx-missing.so");

// Length of the header that ramka puts before a payload; payload offsets are counted past it.
constexpr std::size_t kNaglowek = 6;
// Start of the settings block in the controller image; bajtObrazu adds a setting's address to it.
constexpr std::size_t kNastawy = ObrazSterownika::Nastawy;

// One message as the window received it. The payload is copied so it can still be checked after
// the callback returns.
struct Komunikat
{
    int sender, code, number, value;
    Bytes data;
};

// A reply frame as the link hands it on: six header bytes (contents unused here), then the payload.
Bytes ramka(int typ, int podtyp, const Bytes& ladunek)
{
    // Byte 3 holds only the low byte of the payload length, so a 300-byte payload is marked 44.
    // The type and subtype follow at bytes 4 and 5.
    Bytes r = {0x55,
               0x40,
               0x00,
               static_cast<std::uint8_t>(ladunek.size() & 0xFF),
               static_cast<std::uint8_t>(typ),
               static_cast<std::uint8_t>(podtyp)};
    r.insert(r.end(), ladunek.begin(), ladunek.end());
    return r;
}

// A live frame of normal view with a byte pattern in every block.
Bytes ramkaBiezacaZeWzorem()
{
    // Seven is odd, so i * 7 + 3 gives a different byte for every i under 256. No two payload
    // bytes match, apart from the one set below, so a parameter read from the wrong offset shows
    // up.
    Bytes ladunek(120);
    for (std::size_t i = 0; i < ladunek.size(); ++i)
        ladunek[i] = static_cast<std::uint8_t>(i * 7 + 3);
    ladunek[DekoderRamkiBiezacej::DlugoscBloku1 - kNaglowek] = 4;
    return ramka(0x21, 0x00, ladunek);
}

// A descriptor block payload: four bytes (value, flags, min, max) for each of 64 addresses.
Bytes blokOpisow(std::uint8_t wartosc, std::uint8_t flagi, std::uint8_t min, std::uint8_t max)
{
    // Sixty-four entries of four bytes make a 256-byte payload covering one block of addresses.
    // Every entry carries the same four values.
    Bytes p;
    for (int k = 0; k < 64; ++k)
        p.insert(p.end(), {wartosc, flagi, min, max});
    return p;
}

/// What TSterownik recorded of the commands it was given: request flags, stored arguments and buffers.
struct StanSterownika
{
    // Request flags of the link, indexed by Poziom and compared whole.
    std::array<int, Poziom::Liczba> zadania;
    Bytes specjalne, zamrozone;
    int podtyp;
    bool logi;
    Bytes obraz, auto_, historia;
    std::vector<int> strona;
    std::vector<int> kody;  // messages it reported

    // Gathers the link's internal request state, its image, car-information and history buffers,
    // and the message codes the caller recorded into one comparable value.
    static StanSterownika z(const TSterownik& s, std::vector<int> kody)
    {
        return {DostepTestowyLacza::Wnetrze(s).Zadania,
                Bytes(DostepTestowyLacza::Wnetrze(s).ZadaniaNastawSpecjalnych.begin(),
                      DostepTestowyLacza::Wnetrze(s).ZadaniaNastawSpecjalnych.end()),
                Bytes(DostepTestowyLacza::Wnetrze(s).ZadaniaRamekZamrozonych.begin(),
                      DostepTestowyLacza::Wnetrze(s).ZadaniaRamekZamrozonych.end()),
                DostepTestowyLacza::Wnetrze(s).PodtypRamkiBiezacej,
                DostepTestowyLacza::Wnetrze(s).LogiRamekBiezacych,
                Bytes(s.Stan().ObrazSterownika.begin(), s.Stan().ObrazSterownika.end()),
                Bytes(s.Stan().BlokInformacjiAuta.begin(), s.Stan().BlokInformacjiAuta.end()),
                Bytes(s.Stan().RekordHistorii.begin(), s.Stan().RekordHistorii.end()),
                std::vector<int>(DostepTestowyLacza::Wnetrze(s).BuforStrony.begin(),
                                 DostepTestowyLacza::Wnetrze(s).BuforStrony.end()),
                std::move(kody)};
    }
    // The defaulted equality compares every field, so two links match only when all requests,
    // buffers and reported codes agree.
    bool operator==(const StanSterownika&) const = default;
};

/// Whether TSterownik's command table is on this branch: a settings-read command raises its request.
/// An engine whose controller link talks to an in-process emulator, with the window's messages recorded.
class SilnikTest : public ::testing::Test
{
protected:
    // The port is built on the emulator and handed to the link, with a raw pointer kept for
    // delivery. A fixed draw keeps the session the same on every run, and every message meant for
    // the window is recorded.
    SilnikTest() : silnik(kBrakBibliotekiObd)
    {
        auto wlasny = std::make_unique<PortEmulatora>(model);
        port = wlasny.get();
        ster().UstawPortCom(std::move(wlasny));
        ster().UstawGenerator([](int bound) { return bound > 1 ? 0x5C % bound : 0; });
        silnik.OnKomunikat = [this](int s, int c, int n, int v, void*, const std::uint8_t* d, int len) {
            okno.push_back({s, c, n, v, d ? Bytes(d, d + len) : Bytes{}});
        };
    }

    TSterownik& ster() { return DostepTestowySilnika::Sterownik(silnik); }

    /// Sends a request straight through the link's codec and lets the reply in.
    void zapytaj(int typ, int podtyp, int b0 = -1)
    {
        // Send, deliver, then receive, in that order. The reply exists only after delivery, and
        // the engine hears it only once the link receives it.
        DostepTestowyLacza::Wyslij(ster(), typ, podtyp, b0);
        port->DostarczWszystko();
        DostepTestowyLacza::Odbior(ster());
    }

    void identyfikuj()
    {
        // Sets the link's session byte to the value the request then carries.
        DostepTestowyLacza::Wnetrze(ster()).BajtSesji = 0x5C;
        zapytaj(Ramka::Typy::Informacje, Ramka::Podtypy::Identyfikacja, 0x5C);
    }

    /// An application's identification as the link hands it on, with only the model, the byte
    /// after it and the protocol generation set.
    void identyfikujJako(int indeksModelu, int wersjaCzwarta, int generacja)
    {
        namespace R = RamkaIdentyfikacji;
        // A 90-byte zero payload. Each field's index is taken relative to R::Dane because the
        // payload starts at the frame's data, past the header.
        Bytes ladunek(90, 0);
        ladunek[R::IndeksModelu - R::Dane] = static_cast<std::uint8_t>(indeksModelu);
        ladunek[R::WersjaCzwarta - R::Dane] = static_cast<std::uint8_t>(wersjaCzwarta);
        ladunek[R::GeneracjaProtokolu - R::Dane] = static_cast<std::uint8_t>(generacja);
        const Bytes r = ramka(Ramka::Typy::OdpInformacje, Ramka::Podtypy::Identyfikacja, ladunek);
        // Handed to the engine as though the link had reported it, with the frame's length as the
        // number.
        doSilnika(Nadawca::Sterownik, KomunikatLacza::Identyfikacja, static_cast<int>(r.size()), 0, r);
    }

    void doSilnika(int sender, int code, int number = 0, int value = 0, const Bytes& data = {})
    {
        // An empty payload goes in as a null pointer with length 0, which is how a message without
        // data arrives.
        silnik.ObsluzKomunikat(sender, code, number, value, nullptr, data.empty() ? nullptr : data.data(),
                               static_cast<int>(data.size()));
    }

    std::vector<int> kodyOkna() const
    {
        std::vector<int> k;
        for (const auto& m : okno)
            k.push_back(m.code);
        return k;
    }

    std::uint8_t bajtObrazu(int adres)
    {
        // A setting's byte in the image: the start of the settings block plus the setting's
        // address.
        return ster().Stan().ObrazSterownika[kNastawy + static_cast<std::size_t>(adres)];
    }

    EmulatorSterownika model;
    TSilnikAplikacji silnik;
    PortEmulatora* port = nullptr;
    std::vector<Komunikat> okno;
};

}  // namespace

// --- construction ---

TEST_F(SilnikTest, StartsDisconnectedWithTheImageSeededAndTheTablesBuilt)
{
    // A new engine is disconnected and not in the boot loader, assumes 8 cylinders and has an
    // all-zero identification copy. Its tables hold 117 settings, 42 live parameters and 13 units.
    EXPECT_FALSE(silnik.CzyPolaczony());
    EXPECT_FALSE(silnik.CzyWBootloaderze());
    EXPECT_EQ(silnik.Informacje().LiczbaCylindrow, 8);
    EXPECT_TRUE(std::all_of(silnik.KopiaIdentyfikacji().begin(), silnik.KopiaIdentyfikacji().end(),
                            [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(silnik.Tabele().Nastawy().size(), 117u);
    EXPECT_EQ(silnik.Tabele().ParametryBiezace().size(), 42u);
    EXPECT_EQ(silnik.Tabele().Jednostki().size(), 13u);

    // 117 starts at 34 in the image, not at its table value; the others at their table value.
    EXPECT_NE(silnik.OdczytajNastawe(AdresNastawy::PoziomSterownika).Value, 34);
    EXPECT_EQ(bajtObrazu(AdresNastawy::PoziomSterownika), 34);
    // For each of these settings the image byte equals the low byte of the table value.
    for (int adres :
         {AdresNastawy::Algorytm, AdresNastawy::MozliwosciSterownika, AdresNastawy::PrzelacznikiOkien,
          AdresNastawy::MnoznikPunktu0, AdresNastawy::PierwszyPunktMnoznika + 30, AdresNastawy::MnoznikPlaski})
        EXPECT_EQ(bajtObrazu(adres), silnik.OdczytajNastawe(adres).Value & 0xFF) << adres;
    // Nothing else of the block is touched.
    EXPECT_EQ(bajtObrazu(0), 0);
    EXPECT_EQ(bajtObrazu(96), 0);
}

TEST_F(SilnikTest, OBDParametersCarryTheDriversPidRecords)
{
    // Counts the live parameters whose source is OBD. Each must carry exactly the record the
    // driver holds for its PID, and the final check stops the loop from passing with none.
    int obd = 0;
    for (const auto& [id, p] : silnik.Tabele().ParametryBiezace()) {
        if (p.Source != static_cast<int>(ZrodloParametru::Obd))
            continue;
        ++obd;
        const auto pid = silnik.Obd()->PobierzPid(p.Pid.Pid);
        ASSERT_TRUE(pid.has_value()) << id;
        EXPECT_EQ(p.Pid, *pid) << id;
    }
    EXPECT_GT(obd, 0);
}

TEST_F(SilnikTest, LogLinesOfTheLinkGoToTheGivenClosure)
{
    QStringList linie;
    // The colour argument is ignored; only the text is collected.
    silnik.UstawOnTekst([&](const QString& t, std::uint32_t) { linie << t; });
    DostepTestowyLacza::DoOnTekst(ster(), QStringLiteral("proba"), KolorLogu::Blad);
    EXPECT_EQ(linie, QStringList{QStringLiteral("proba")});
}

// --- window commands (sender 0) ---

TEST_F(SilnikTest, WindowCommandsReachTheControllerAsSender1WithTheirArguments)
{
    // Each command goes once through the engine and once straight to a bare TSterownik as sender 1
    // with the arguments the engine should pass on; both links must end in the same state.
    struct Case
    {
        // Says which of the three arguments the bare link should receive. The others are passed as
        // zero or null, so the engine must drop them the same way.
        int kodOkna;
        int kodSterownika;
        bool numer, wartosc, dane;
    };
    const Case cases[] = {
        {KomendaSilnika::RozlaczZOkna, KomendaLacza::Rozlacz, false, false, false},
        {KomendaSilnika::Rozlacz, KomendaLacza::Rozlacz, false, false, false},
        {KomendaSilnika::ZapiszInformacjeAuta, KomendaLacza::ZapiszInformacjeAuta, false, false, true},
        {KomendaSilnika::NastawyDomyslne, KomendaLacza::NastawyDomyslne, false, false, false},
        {KomendaSilnika::CzytajInformacjeAuta, KomendaLacza::CzytajInformacjeAuta, false, false, false},
        {KomendaSilnika::CzytajBledy, KomendaLacza::CzytajBledy, false, false, false},
        {KomendaSilnika::KasujBledy, KomendaLacza::KasujBledy, false, false, false},
        {KomendaSilnika::TrybPracy, KomendaLacza::TrybPracy, false, false, false},
        {KomendaSilnika::WejdzDoBootloadera, KomendaLacza::WejdzDoBootloadera, false, false, false},
        {KomendaSilnika::WyjdzZBootloadera, KomendaLacza::WyjdzZBootloadera, false, false, false},
        {KomendaSilnika::CzytajMapeBenzyny, KomendaLacza::CzytajMapeBenzyny, false, false, false},
        {KomendaSilnika::CzytajMapeGazu, KomendaLacza::CzytajMapeGazu, false, false, false},
        {KomendaSilnika::KasujMapeGazu, KomendaLacza::KasujMapeGazu, false, false, false},
        {KomendaSilnika::KasujMapeBenzyny, KomendaLacza::KasujMapeBenzyny, false, false, false},
        {KomendaSilnika::CzytajNastawy, KomendaLacza::CzytajNastawy, false, false, false},
        {KomendaSilnika::KasujHistorie, KomendaLacza::KasujHistorie, false, false, false},
        {KomendaSilnika::CzytajRamkiZamrozone, KomendaLacza::CzytajRamkiZamrozone, false, false, false},
        {KomendaSilnika::CzytajNastawyIMnoznik, KomendaLacza::CzytajNastawyIMnoznik, false, false, false},
        {KomendaSilnika::Wtryskiwacze, KomendaLacza::Wtryskiwacze, true, false, false},
        {KomendaSilnika::PlaskiMnoznik, KomendaLacza::PlaskiMnoznik, true, false, false},
        {KomendaSilnika::Autokalibracja, KomendaLacza::Autokalibracja, true, false, false},
        {KomendaSilnika::TestBrzeczyka, KomendaLacza::TestBrzeczyka, true, false, false},
        {KomendaSilnika::TestSzczelnosci, KomendaLacza::TestSzczelnosci, true, false, false},
        {KomendaSilnika::UstawieniaKalibracji, KomendaLacza::UstawieniaKalibracji, true, false, false},
        {KomendaSilnika::ZapiszRekordHistorii, KomendaLacza::ZapiszRekordHistorii, true, true, true},
        {KomendaSilnika::RamkaKonsoli, KomendaLacza::RamkaKonsoli, true, true, true},
        {KomendaSilnika::ZapiszSurowaStrone, KomendaLacza::ZapiszSurowaStrone, true, true, true},
        {KomendaSilnika::BezAkcji80, KomendaLacza::BezAkcji80, true, true, true},
        {KomendaSilnika::ZapiszMapeBenzyny, KomendaLacza::ZapiszMapeBenzyny, true, true, false},
        {KomendaSilnika::ZapiszMapeGazu, KomendaLacza::ZapiszMapeGazu, true, true, false},
        {KomendaSilnika::ZapiszMnoznik2D, KomendaLacza::ZapiszMnoznik2D, true, true, false},
        {KomendaSilnika::ZapiszKorekcjeObrotow, KomendaLacza::ZapiszKorekcjeObrotow, true, true, false},
        {KomendaSilnika::ZapiszWzor, KomendaLacza::ZapiszWzor, true, true, false},
        {KomendaSilnika::ZapiszBlokNastaw, KomendaLacza::ZapiszBlokNastaw, true, true, false},
        {KomendaSilnika::CzytajMnoznik2D, KomendaLacza::CzytajMnoznik2D, true, true, false},
        {KomendaSilnika::ZmianaAlgorytmu, KomendaLacza::ZmianaAlgorytmu, true, true, false},
        {KomendaSilnika::KasujMnoznik2D, KomendaLacza::KasujMnoznik2D, true, true, false},
        {KomendaSilnika::KasujKorekcjeObrotow, KomendaLacza::KasujKorekcjeObrotow, true, true, false},
        {KomendaSilnika::Rozkaz8_11, KomendaLacza::Rozkaz8_11, true, true, false},
        {KomendaSilnika::Rozkaz8_4, KomendaLacza::Rozkaz8_4, true, true, false},
        {KomendaSilnika::DaneKalibracjiWlacz, KomendaLacza::DaneKalibracjiWlacz, true, true, false},
        {KomendaSilnika::DaneKalibracjiWylacz, KomendaLacza::DaneKalibracjiWylacz, true, true, false},
        {KomendaSilnika::CzytajKorekcjeObrotow, KomendaLacza::CzytajKorekcjeObrotow, true, true, false},
        {KomendaSilnika::ZapiszKorekty, KomendaLacza::ZapiszKorekty, true, true, false},
        {KomendaSilnika::CzytajKorekty, KomendaLacza::CzytajKorekty, true, true, false},
        {KomendaSilnika::PrzegladWlaczony, KomendaLacza::PrzegladWlaczony, true, false, false},
        {KomendaSilnika::PierwszaNastawaSpecjalna + 3, KomendaLacza::PierwszaNastawaSpecjalna + 3, true, false, false},
        {KomendaSilnika::OstatniaNastawaSpecjalna, KomendaLacza::OstatniaNastawaSpecjalna, true, false, false},
    };
    // 256 bytes counted from 1 in uint8_t, so they run 1 to 255 and the last one wraps to 0.
    Bytes dane(256);
    std::iota(dane.begin(), dane.end(), std::uint8_t{1});
    constexpr int numer = 7;
    constexpr int wartosc = 200;

    for (const Case& c : cases) {
        // A fresh engine and a fresh bare link for each case, so one command's effects never carry
        // into the next.
        TSilnikAplikacji osobny(kBrakBibliotekiObd);
        std::vector<int> kodySilnika;
        osobny.OnKomunikat = [&](int s, int code, int, int, void*, const std::uint8_t*, int) {
            // Everything the engine passes on to the window arrives under the engine's own sender.
            EXPECT_EQ(s, Nadawca::Silnik);
            kodySilnika.push_back(code);
        };
        TSterownik wzor;
        // The bare link starts from the engine's image, so only the command's own effects can
        // differ.
        wzor.WpiszDoObrazu(0, DostepTestowySilnika::Sterownik(osobny).Stan().ObrazSterownika);
        std::vector<int> kodyWzoru;
        wzor.OnKomunikat = [&](int, int code, int, int, void*, const std::uint8_t*, int) { kodyWzoru.push_back(code); };

        // The engine always receives number 7, value 200 and the data. The bare link below
        // receives only what the table says passes through.
        osobny.ObsluzKomunikat(Nadawca::Okno, c.kodOkna, numer, wartosc, nullptr, dane.data(),
                               static_cast<int>(dane.size()));
        wzor.ObsluzKomunikat(Nadawca::Silnik, c.kodSterownika, c.numer ? numer : 0, c.wartosc ? wartosc : 0, nullptr,
                             c.dane ? dane.data() : nullptr, c.dane ? static_cast<int>(dane.size()) : 0);

        EXPECT_EQ(StanSterownika::z(DostepTestowySilnika::Sterownik(osobny), kodySilnika),
                  StanSterownika::z(wzor, kodyWzoru))
            << "window command " << c.kodOkna;
    }
}

// Each command, sent to a fresh engine without data, must raise bit 0 of its request flag in the
// link. Some commands carry the number or value they need, such as the two values 500 and 256.
TEST_F(SilnikTest, WindowCommandsRaiseTheirControllerRequests)
{
    struct Case
    {
        int kod, numer, wartosc;
        int poziom;
    };
    const Case cases[] = {
        {KomendaSilnika::NastawyDomyslne, 0, 0, Poziom::NastawyDomyslne},
        {KomendaSilnika::CzytajInformacjeAuta, 0, 0, Poziom::OdczytAuta},
        {KomendaSilnika::CzytajBledy, 0, 0, Poziom::OdczytBledow},
        {KomendaSilnika::KasujBledy, 0, 0, Poziom::KasowanieBledow},
        {KomendaSilnika::TrybPracy, 0, 0, Poziom::TrybPracy},
        {KomendaSilnika::CzytajMapeBenzyny, 0, 0, Poziom::OdczytBenzyny},
        {KomendaSilnika::CzytajMapeGazu, 0, 0, Poziom::OdczytGazu},
        {KomendaSilnika::KasujMapeGazu, 0, 0, Poziom::KasowanieGazu},
        {KomendaSilnika::KasujMapeBenzyny, 0, 0, Poziom::KasowanieBenzyny},
        {KomendaSilnika::ZapiszMapeBenzyny, 0, 0, Poziom::ZapisBenzyny},
        {KomendaSilnika::ZapiszMapeGazu, 0, 0, Poziom::ZapisGazu},
        {KomendaSilnika::ZapiszMnoznik2D, 0, 0, Poziom::ZapisMnoznika2D},
        {KomendaSilnika::ZapiszKorekcjeObrotow, 0, 500, Poziom::ZapisKorektyObrotow},
        {KomendaSilnika::ZapiszBlokNastaw, 0, 256, Poziom::ZapisNastaw},
        {KomendaSilnika::CzytajMnoznik2D, 0, 0, Poziom::OdczytMnoznika2D},
        {KomendaSilnika::ZmianaAlgorytmu, 1, 0, Poziom::ZmianaAlgorytmu},
        {KomendaSilnika::CzytajNastawy, 0, 0, Poziom::OdczytNastaw},
        {KomendaSilnika::CzytajKorekcjeObrotow, 0, 0, Poziom::OdczytKorektyObrotow},
        {KomendaSilnika::ZapiszKorekty, Ramka::Podtypy::KorektyOd + 1, 0, Poziom::ZapisKorekt},
        {KomendaSilnika::CzytajKorekty, Ramka::Podtypy::KorektyOd + 1, 0, Poziom::OdczytKorekt},
        {KomendaSilnika::Wtryskiwacze, 0x0F, 0, Poziom::AktywneWtryskiwacze},
    };
    for (const Case& c : cases) {
        TSilnikAplikacji s(kBrakBibliotekiObd);
        s.ObsluzKomunikat(Nadawca::Okno, c.kod, c.numer, c.wartosc, nullptr, nullptr, 0);
        EXPECT_EQ(DostepTestowyLacza::Wnetrze(DostepTestowySilnika::Sterownik(s)).Zadania[c.poziom] & 1, 1)
            << "command " << c.kod;
    }
}

TEST_F(SilnikTest, SettingChangeIsStoredAndSentOnlyWhileConnected)
{
    // Before any connection report, a setting change must leave both the table and the link
    // untouched.
    const TNastawa przed = silnik.OdczytajNastawe(40);
    const StanSterownika stanPrzed = StanSterownika::z(ster(), {});
    doSilnika(Nadawca::Okno, KomendaSilnika::ZmianaNastawy, 40, 0x77);
    EXPECT_EQ(silnik.OdczytajNastawe(40), przed);
    EXPECT_EQ(StanSterownika::z(ster(), {}), stanPrzed);

    // Reporting the application state is all it takes for the engine to count as connected.
    doSilnika(Nadawca::Sterownik, KomunikatLacza::StanPolaczenia, StanPolaczenia::Aplikacja);
    ASSERT_TRUE(silnik.CzyPolaczony());
    doSilnika(Nadawca::Okno, KomendaSilnika::ZmianaNastawy, 40, 0x77);
    EXPECT_EQ(silnik.OdczytajNastawe(40).Value, 0x77);
}

TEST_F(SilnikTest, SpecialSettingCommandsStoreTheirValueWhetherConnectedOrNot)
{
    // The seven addresses in command order from PrzegladWlaczony on, so command PrzegladWlaczony +
    // k sets adresy[k].
    const int adresy[] = {
        AdresNastawy::OkresPrzegladu, AdresNastawy::TerminPrzegladuNiski, AdresNastawy::TerminPrzegladuWysoki,
        AdresNastawy::PoziomGazu1,    AdresNastawy::PoziomGazu2,          AdresNastawy::PoziomGazu3,
        AdresNastawy::PoziomGazu4};
    ASSERT_FALSE(silnik.CzyPolaczony());
    for (int k = 0; k < 7; ++k) {
        // The value travels as the number argument, and the engine is still disconnected.
        doSilnika(Nadawca::Okno, KomendaSilnika::PrzegladWlaczony + k, 40 + k);
        EXPECT_EQ(silnik.OdczytajNastawe(adresy[k]).Value, 40 + k) << adresy[k];
        // The stored entry also carries its own address.
        EXPECT_EQ(silnik.OdczytajNastawe(adresy[k]).Address, adresy[k]);
    }
}

TEST_F(SilnikTest, DisconnectCommandClearsTheConnection)
{
    doSilnika(Nadawca::Sterownik, KomunikatLacza::StanPolaczenia, StanPolaczenia::Aplikacja);
    ASSERT_TRUE(silnik.CzyPolaczony());
    doSilnika(Nadawca::Okno, KomendaSilnika::Rozlacz);
    EXPECT_FALSE(silnik.CzyPolaczony());
}

TEST_F(SilnikTest, LiveFrameSwitchesActOnTheLinkDirectly)
{
    // Unrelated bits are preset so the check shows that only the converter-voltage bit is
    // switched.
    DostepTestowyLacza::Wnetrze(ster()).PodtypRamkiBiezacej = 0x2A;
    doSilnika(Nadawca::Okno, KomendaSilnika::NapieciaPrzetwornikow, 1);
    EXPECT_EQ(DostepTestowyLacza::Wnetrze(ster()).PodtypRamkiBiezacej,
              0x2A | Ramka::PodtypBiezacych::NapieciaPrzetwornikow);
    doSilnika(Nadawca::Okno, KomendaSilnika::NapieciaPrzetwornikow, 0);
    EXPECT_EQ(DostepTestowyLacza::Wnetrze(ster()).PodtypRamkiBiezacej, 0x2A);

    // Any non-zero number switches the logs on; 0 switches them off.
    doSilnika(Nadawca::Okno, KomendaSilnika::LogiRamekBiezacych, 5);
    EXPECT_TRUE(DostepTestowyLacza::Wnetrze(ster()).LogiRamekBiezacych);
    doSilnika(Nadawca::Okno, KomendaSilnika::LogiRamekBiezacych, 0);
    EXPECT_FALSE(DostepTestowyLacza::Wnetrze(ster()).LogiRamekBiezacych);
}

TEST_F(SilnikTest, CarInformationShorterThanItsBlockIsPaddedNotOverread)
{
    // The link copies 256 bytes of whatever it is given; a short block must not make it read past.
    Bytes krotki(10, 0xAB);
    // Only ten bytes are given, so the block's first ten read 0xAB and the rest must be 0.
    doSilnika(Nadawca::Okno, KomendaSilnika::ZapiszInformacjeAuta, 0, 0, krotki);
    for (std::size_t i = 0; i < ster().Stan().BlokInformacjiAuta.size(); ++i)
        EXPECT_EQ(ster().Stan().BlokInformacjiAuta[i], i < 10 ? 0xAB : 0) << i;
}

// --- OBD driver ---

TEST_F(SilnikTest, OBDCommandsOpenAndCloseTheDriver)
{
    // Without the adapter library the driver cannot open: it reports no adapter, which the
    // window hears as sender 1.
    doSilnika(Nadawca::Okno, KomendaSilnika::PolaczObd, 1024, 0);
    EXPECT_FALSE(silnik.Obd()->Dziala());
    // Opening reports exactly one message, the missing adapter, under the engine's sender.
    ASSERT_EQ(okno.size(), 1u);
    EXPECT_EQ(okno[0].sender, Nadawca::Silnik);
    EXPECT_EQ(okno[0].code, ZdarzenieObd::BrakAdaptera);

    okno.clear();
    // Closing a driver that never opened still reports that OBD was disconnected.
    doSilnika(Nadawca::Okno, KomendaSilnika::RozlaczObd);
    EXPECT_FALSE(silnik.Obd()->Dziala());
    ASSERT_EQ(okno.size(), 1u);
    EXPECT_EQ(okno[0].sender, Nadawca::Silnik);
    EXPECT_EQ(okno[0].code, KomunikatSilnika::RozlaczonoObd);
}

TEST_F(SilnikTest, OBDCommandsSelectAndDeselectPids)
{
    // Selecting and deselecting act on the driver's record directly and report nothing to the
    // window.
    doSilnika(Nadawca::Okno, KomendaSilnika::WybierzPidObd, 0x0D);
    EXPECT_TRUE(silnik.Obd()->PobierzPid(0x0D)->Selected);
    doSilnika(Nadawca::Okno, KomendaSilnika::OdznaczPidObd, 0x0D);
    EXPECT_FALSE(silnik.Obd()->PobierzPid(0x0D)->Selected);
    // Selecting 0x42 leaves the driver with a record for that PID, marked selected.
    doSilnika(Nadawca::Okno, KomendaSilnika::WybierzPidObd, 0x42);
    ASSERT_TRUE(silnik.Obd()->PobierzPid(0x42).has_value());
    EXPECT_TRUE(silnik.Obd()->PobierzPid(0x42)->Selected);
    EXPECT_TRUE(okno.empty());
}

TEST_F(SilnikTest, OBDEventsReachTheWindowWithoutArguments)
{
    // Codes 10 to 30 come from the OBD driver with arguments 3 and 4. Only the seven listed reach
    // the window, in order, and all of them with number and value 0.
    for (int kod = 10; kod <= 30; ++kod)
        silnik.ObsluzKomunikat(Nadawca::Obd, kod, 3, 4, nullptr, nullptr, 0);
    EXPECT_EQ(kodyOkna(),
              (std::vector<int>{ZdarzenieObd::StartInicjalizacji, ZdarzenieObd::AdapterOdpowiedzial,
                                ZdarzenieObd::SzukanieProtokolu, ZdarzenieObd::KoniecSkanu18,
                                ZdarzenieObd::KoniecSkanu20, ZdarzenieObd::BrakAdaptera, ZdarzenieObd::KoniecCyklu}));
    for (const auto& m : okno) {
        EXPECT_EQ(m.sender, Nadawca::Silnik);
        EXPECT_EQ(m.number, 0);
        EXPECT_EQ(m.value, 0);
    }
}

// --- link messages (sender 2) ---

TEST_F(SilnikTest, LinkMessagesReachTheWindowAsSender1WithTheirArguments)
{
    struct Case
    {
        // Says which arguments pass through to the window. wartoscOkna takes the value's place
        // when the engine sets its own.
        int kod;
        bool numer, wartosc, dane;
        int wartoscOkna = -1;  // when the engine sets its own value
    };
    const Case cases[] = {
        {KomunikatLacza::AktywneWtryskiwacze, true, false, false},
        {KomunikatLacza::NastawaZapisana, true, false, false},
        {KomunikatLacza::BajtSesji, true, false, false},
        {KomunikatLacza::StartAktualizacji, true, false, false},
        {KomunikatLacza::StronaPotwierdzona, true, false, false},
        {KomunikatLacza::KoniecAktualizacji, true, false, false},
        {KomunikatLacza::SzukanieNaPorcie, true, false, false},
        {KomunikatLacza::PolaczenieGotowe, true, false, false},
        {KomunikatLacza::StanPolaczenia, true, false, false},
        {KomunikatLacza::Rozlaczony, false, false, false},
        {KomunikatLacza::BledySkasowane, false, false, false},
        {KomunikatLacza::MapaBenzyny, false, false, false},
        {KomunikatLacza::MapaGazu, false, false, false},
        {KomunikatLacza::Mnoznik2D, false, false, false},
        {KomunikatLacza::KorektaObrotow, false, false, false},
        {KomunikatLacza::RamkaBiezaca, true, true, true},
        {KomunikatLacza::PierwszyBlokOpisow, false, false, true},
        {KomunikatLacza::PierwszyBlokOpisow + 1, false, false, true},
        {KomunikatLacza::PierwszyBlokOpisow + 2, false, false, true},
        {KomunikatLacza::OstatniBlokOpisow, false, false, true},
        {KomunikatLacza::Nastawy, false, false, true},
        {KomunikatLacza::Bledy, false, false, true},
        {KomunikatLacza::Historia, false, false, true},
        {KomunikatLacza::FabryczneOdtworzone, false, false, true},
        {KomunikatLacza::InformacjeAutaZapisane, false, false, true},
        {KomunikatLacza::InformacjeAuta, true, false, true, 1},
        {KomunikatLacza::RekordHistoriiZapisany, true, true, true},
        {KomunikatLacza::RamkiZamrozone, true, true, true},
        {KomunikatLacza::BlokOscyloskopu, true, true, true},
        {KomunikatLacza::Korekty, true, true, true},
        {KomunikatLacza::PidyObd, true, true, true},
        {KomunikatLacza::AlgorytmZmieniony, true, true, true},
        {KomunikatLacza::StronaZapisana, true, true, false},
        {KomunikatLacza::Zarezerwowany105, true, true, false},
        {KomunikatLacza::Identyfikacja, false, false, false},
    };
    // One frame serves every case. Number 9 and value 3 are passed each time and show up only
    // where the table says.
    const Bytes dane = ramka(0x22, 0x00, Bytes(64, 0x11));
    for (const Case& c : cases) {
        okno.clear();
        doSilnika(Nadawca::Sterownik, c.kod, 9, 3, dane);
        ASSERT_EQ(okno.size(), 1u) << c.kod;
        const Komunikat& m = okno[0];
        EXPECT_EQ(m.sender, Nadawca::Silnik) << c.kod;
        EXPECT_EQ(m.code, c.kod);
        EXPECT_EQ(m.number, c.numer ? 9 : 0) << c.kod;
        // Car information reaches the window with value 1 whatever the link passed. For the other
        // codes, 3 either passes through or is replaced by 0.
        EXPECT_EQ(m.value, c.wartoscOkna >= 0 ? c.wartoscOkna : c.wartosc ? 3 : 0) << c.kod;
        EXPECT_EQ(m.data, c.dane ? dane : Bytes{}) << c.kod;
    }
}

TEST_F(SilnikTest, MessagesWithoutARouteAndOtherSendersAreDropped)
{
    // A full descriptor-block payload, so any message that did get through would have data to act
    // on.
    const Bytes dane = ramka(Ramka::Typy::OdpOdczyt, Ramka::Podtypy::PierwszyBlokOpisow, blokOpisow(1, 1, 1, 1));
    // The window's commands are no link messages, whoever sends them.
    for (int kod : {KomendaSilnika::RozlaczZOkna, KomendaLacza::ZmianaNastawy, KomendaLacza::Rozlacz,
                    KomendaLacza::TrybPracy, KomendaLacza::CzytajHistorie, 100, 200})
        doSilnika(Nadawca::Sterownik, kod, 1, 1, dane);
    // Senders other than the window, the link and the OBD driver: the engine's own sender, the
    // controls, and the out-of-range 5 and -1, each given link message codes.
    for (int sender : {Nadawca::Silnik, Nadawca::Kontrolki, 5, -1})
        for (int kod : {KomunikatLacza::StanPolaczenia, KomunikatLacza::PierwszyBlokOpisow, KomunikatLacza::Nastawy,
                        KomendaLacza::ZmianaNastawy, KomendaLacza::Rozlacz})
            doSilnika(sender, kod, 2, 1, dane);
    EXPECT_TRUE(okno.empty());
    EXPECT_FALSE(silnik.CzyPolaczony());
    EXPECT_EQ(silnik.OdczytajNastawe(0).Flags, 1);  // no descriptor block was taken
}

TEST_F(SilnikTest, ConnectionStateFollowsMessage48)
{
    // One engine runs through the whole sequence. The application and boot loader states count as
    // connected; connecting and off do not, and neither does a number outside the named states.
    const struct
    {
        int numer;
        bool polaczony;
    } cases[] = {{StanPolaczenia::Aplikacja, true},  {StanPolaczenia::Laczenie, false},
                 {StanPolaczenia::Bootloader, true}, {StanPolaczenia::Wylaczone, false},
                 {StanPolaczenia::Aplikacja, true},  {3, false}};
    for (const auto& c : cases) {
        doSilnika(Nadawca::Sterownik, KomunikatLacza::StanPolaczenia, c.numer);
        EXPECT_EQ(silnik.CzyPolaczony(), c.polaczony) << c.numer;
    }
}

TEST_F(SilnikTest, ControllerReportsThroughTheRealLinkReachTheWindow)
{
    // Goes through the real link's callback instead of doSilnika, so it checks the engine's hook
    // on the link.
    DostepTestowyLacza::KomunikatDoSilnika(ster(), KomunikatLacza::NastawaZapisana, 5);
    ASSERT_EQ(okno.size(), 1u);
    EXPECT_EQ(okno[0].sender, Nadawca::Silnik);
    EXPECT_EQ(okno[0].code, KomunikatLacza::NastawaZapisana);
    EXPECT_EQ(okno[0].number, 5);
}

// --- identification ---

TEST_F(SilnikTest, IdentificationThroughTheLinkConnectsAndDecodes)
{
    identyfikuj();
    EXPECT_TRUE(silnik.CzyPolaczony());
    EXPECT_FALSE(silnik.CzyWBootloaderze());
    // The link reports the connection state first, then the identification. The identification
    // reaches the window without its frame data.
    EXPECT_EQ(kodyOkna(), (std::vector<int>{KomunikatLacza::StanPolaczenia, KomunikatLacza::Identyfikacja}));
    EXPECT_EQ(okno.back().sender, Nadawca::Silnik);
    EXPECT_TRUE(okno.back().data.empty());

    EXPECT_EQ(silnik.Informacje().IndeksModelu, 3);
    EXPECT_EQ(silnik.Informacje().NazwaSterownika, QStringLiteral("GAS-4"));
    EXPECT_EQ(silnik.Informacje().GeneracjaProtokolu, model.generacja);
    EXPECT_EQ(silnik.Informacje().LiczbaCylindrow, EmulatorSterownika::Cylindry);
    EXPECT_EQ(silnik.Informacje().DataProdukcji, QStringLiteral("2021-06-15"));
    EXPECT_EQ(silnik.Informacje().DlugoscRamkiBiezacej, 128);

    // The copy is the payload but its last byte, with the live-frame length and period at 200 and 201.
    Bytes oczekiwana = model.Identyfikacja();
    // Worked through: the payload loses its last byte and is zero-padded to the copy's size, and
    // only then are bytes 200 and 201 set.
    oczekiwana.pop_back();
    oczekiwana.resize(KopiaIdentyfikacji::Rozmiar, 0);
    oczekiwana[200] = 128;
    oczekiwana[201] = 100;
    EXPECT_EQ(Bytes(silnik.KopiaIdentyfikacji().begin(), silnik.KopiaIdentyfikacji().end()), oczekiwana);
}

TEST_F(SilnikTest, BootLoaderIdentificationIsMarked)
{
    // A boot-loader identification still counts as connected, and its state byte 2 is kept as
    // reported.
    model.bootloader = true;
    model.stanBootloadera = 2;  // an upload was interrupted
    identyfikuj();
    EXPECT_TRUE(silnik.CzyPolaczony());
    EXPECT_TRUE(silnik.CzyWBootloaderze());
    EXPECT_EQ(silnik.Informacje().BajtBootloadera, 2);
    model.bootloader = false;
    // The next identification, from the application, clears the boot-loader mark.
    identyfikuj();
    EXPECT_FALSE(silnik.CzyWBootloaderze());
}

TEST_F(SilnikTest, IdentificationLongerThanTheCopyStaysInsideIt)
{
    Bytes ladunek(700);
    std::iota(ladunek.begin(), ladunek.end(), std::uint8_t{0});
    ladunek[0] = 0;  // the application answers
    ladunek[68] = 1;  // another parameter list: 200 and 201 stay as received
    const Bytes r = ramka(Ramka::Typy::OdpInformacje, Ramka::Podtypy::Identyfikacja, ladunek);
    doSilnika(Nadawca::Sterownik, KomunikatLacza::Identyfikacja, static_cast<int>(r.size()), 0, r);
    EXPECT_TRUE(silnik.CzyPolaczony());
    // Only the first 512 bytes are kept. Because the list type is non-zero, bytes 200 and 201 keep
    // the payload's counted values 200 and 201 rather than 128 and 100.
    EXPECT_EQ(Bytes(silnik.KopiaIdentyfikacji().begin(), silnik.KopiaIdentyfikacji().end()),
              Bytes(ladunek.begin(), ladunek.begin() + 512));
}

TEST_F(SilnikTest, ModelAndSettingPredicates)
{
    struct Case
    {
        int indeks, bajt8;
        bool g1, g2, g3;
    };
    // Each row pairs a model index and the byte after it with membership of the three groups. The
    // same engine is identified anew for every row, so only the latest identification counts.
    const Case cases[] = {
        {1, 1, false, false, false}, {2, 1, true, false, false}, {3, 0, false, false, false},
        {4, 0, true, false, false},  {5, 1, false, true, false}, {6, 1, true, true, true},
        {6, 0, true, true, false},   {7, 1, true, true, true},   {8, 1, false, false, false},
        {9, 2, true, true, false},   {10, 1, true, true, true},  {11, 1, false, false, false},
    };
    for (const Case& c : cases) {
        identyfikujJako(c.indeks, c.bajt8, 0);
        EXPECT_EQ(silnik.CzyModelZGrupy1(), c.g1) << c.indeks << "/" << c.bajt8;
        EXPECT_EQ(silnik.CzyModelZGrupy2(), c.g2) << c.indeks << "/" << c.bajt8;
        EXPECT_EQ(silnik.CzyModelZGrupy3(), c.g3) << c.indeks << "/" << c.bajt8;
    }

    // As the four rows show, generations up to 14 give protocol version 1 and generations from 15
    // on give 2.
    for (const auto& [generacja, wersja] : {std::pair{0, 1}, {14, 1}, {15, 2}, {30, 2}}) {
        identyfikujJako(1, 0, generacja);
        EXPECT_EQ(silnik.WersjaProtokolu(), wersja) << generacja;
    }

    // Each predicate reads one bit of the window-switch setting: 0x01 sets only the first, 0x02
    // only the second.
    silnik.UstawWartoscNastawy(AdresNastawy::PrzelacznikiOkien, 0x01);
    EXPECT_TRUE(silnik.CzyNastawa118Bit0());
    EXPECT_FALSE(silnik.CzyNastawa118Bit1());
    silnik.UstawWartoscNastawy(AdresNastawy::PrzelacznikiOkien, 0x02);
    EXPECT_FALSE(silnik.CzyNastawa118Bit0());
    EXPECT_TRUE(silnik.CzyNastawa118Bit1());

    silnik.UstawWartoscNastawy(AdresNastawy::MozliwosciSterownika, 0x40);
    // Bit 6 (0x40) of the capability setting counts only from protocol generation 12 on. At 11 it
    // is ignored, and 0xBF clears it even at 12.
    identyfikujJako(1, 0, 11);
    EXPECT_FALSE(silnik.CzyNastawa119Bit6());
    identyfikujJako(1, 0, 12);
    EXPECT_TRUE(silnik.CzyNastawa119Bit6());
    silnik.UstawWartoscNastawy(AdresNastawy::MozliwosciSterownika, 0xBF);
    EXPECT_FALSE(silnik.CzyNastawa119Bit6());
}

// --- setting descriptors and values ---

TEST_F(SilnikTest, DescriptorBlocksFromTheControllerFillTheSettingTable)
{
    identyfikuj();
    // Four block reads after identifying fill all 256 addresses.
    for (int blok = 0; blok < 4; ++blok)
        zapytaj(Ramka::Typy::Odczyt, Ramka::Podtypy::PierwszyBlokOpisow + blok);
    EXPECT_EQ(kodyOkna(),
              (std::vector<int>{KomunikatLacza::StanPolaczenia, KomunikatLacza::Identyfikacja,
                                KomunikatLacza::PierwszyBlokOpisow, KomunikatLacza::PierwszyBlokOpisow + 1,
                                KomunikatLacza::PierwszyBlokOpisow + 2, KomunikatLacza::OstatniBlokOpisow}));

    const auto& nastawy = silnik.Tabele().Nastawy();
    ASSERT_EQ(nastawy.size(), 256u);
    for (const auto& [a, n] : nastawy) {
        const auto i = static_cast<std::size_t>(a);
        EXPECT_EQ(n.Value, model.nastawy[i]) << a;
        EXPECT_EQ(n.Flags, model.flagi[i]) << a;
        // Each entry takes its value, flags, both nibbles of the flags and its limits from the
        // emulator's block.
        EXPECT_EQ(n.FlagsLow, model.flagi[i] & 0x0F) << a;
        EXPECT_EQ(n.FlagsHigh, model.flagi[i] & 0xF0) << a;
        EXPECT_EQ(n.Min, model.minima[i]) << a;
        EXPECT_EQ(n.Max, model.maksima[i]) << a;
    }
    // Settings the controller lacks (200 and up here) end hidden; scales stay the table's.
    EXPECT_EQ(silnik.OdczytajNastawe(210).Flags, 0);
    EXPECT_EQ(silnik.OdczytajNastawe(AdresNastawy::TemperaturaKalibracji).Offset, -128);
}

TEST_F(SilnikTest, MapPageEditsChangeTheImageByteAndAreAnnounced)
{
    using Zmiana = StanAplikacji::Zmiana;
    std::vector<Zmiana> zmiany;
    silnik.ObserwujStan([&zmiany](Zmiana z) { zmiany.push_back(z); });
    struct Przypadek
    {
        const char* opis;
        std::function<void(TSilnikAplikacji&)> edycja;
        std::size_t offset;  // the byte that changes; none outside the image's block
        int bajt;
        Zmiana zmiana;
    };
    // Each edit changes exactly one image byte and is announced once. A setting byte keeps only
    // the low byte of the value, so 0x1A5 is stored as 0xA5.
    const Przypadek przypadki[] = {
        {"setting byte", [](TSilnikAplikacji& s) { s.ZmienBajtNastawy(70, 0x1A5); }, ObrazSterownika::Nastawy + 70,
         0xA5, Zmiana::Nastawy},
        {"last setting byte", [](TSilnikAplikacji& s) { s.ZmienBajtNastawy(255, 7); }, ObrazSterownika::Nastawy + 255,
         7, Zmiana::Nastawy},
        {"RPM correction cell", [](TSilnikAplikacji& s) { s.ZmienKorekcjeObrotow(3, 5, 117); },
         ObrazSterownika::KorekcjaObrotow + ObrazSterownika::Komorka(3, 5), 117, Zmiana::Mapy},
        {"last RPM correction cell", [](TSilnikAplikacji& s) { s.ZmienKorekcjeObrotow(31, 31, 60); },
         ObrazSterownika::KorekcjaObrotow + ObrazSterownika::Komorka(31, 31), 60, Zmiana::Mapy},
        {"2D multiplier entry", [](TSilnikAplikacji& s) { s.ZmienWpisMnoznika2D(511, 140); },
         ObrazSterownika::Mnoznik2D + 511, 140, Zmiana::Mapy},
        {"corrections entry", [](TSilnikAplikacji& s) { s.ZmienWpisKorekcji(255, 99); },
         ObrazSterownika::Korekcje + 255, 99, Zmiana::Mapy},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        // Cleared for each case, so exactly one announcement is expected from each edit.
        zmiany.clear();
        const Bytes przed(silnik.Stan().Obraz().begin(), silnik.Stan().Obraz().end());
        p.edycja(silnik);
        Bytes oczekiwany = przed;
        // The expected image is the previous one with only this byte changed.
        oczekiwany[p.offset] = static_cast<std::uint8_t>(p.bajt);
        EXPECT_EQ(Bytes(silnik.Stan().Obraz().begin(), silnik.Stan().Obraz().end()), oczekiwany);
        EXPECT_EQ(zmiany, std::vector<Zmiana>{p.zmiana});
    }

    // Places outside a block change nothing, not even the byte next to the block, and say nothing.
    const std::function<void(TSilnikAplikacji&)> poza[] = {
        [](TSilnikAplikacji& s) { s.ZmienBajtNastawy(-1, 1); },
        [](TSilnikAplikacji& s) { s.ZmienBajtNastawy(256, 1); },
        [](TSilnikAplikacji& s) { s.ZmienKorekcjeObrotow(32, 0, 1); },
        [](TSilnikAplikacji& s) { s.ZmienKorekcjeObrotow(0, -1, 1); },
        [](TSilnikAplikacji& s) { s.ZmienWpisMnoznika2D(512, 1); },
        [](TSilnikAplikacji& s) { s.ZmienWpisKorekcji(256, 1); },
        [](TSilnikAplikacji& s) { s.ZmienWpisKorekcji(-1, 1); },
    };
    // The edits above aim one past either end of each block: -1 and 256 for settings, 32 or -1 for
    // the RPM correction grid, 512 for the 2D multiplier, and 256 and -1 for corrections.
    zmiany.clear();
    const Bytes przed(silnik.Stan().Obraz().begin(), silnik.Stan().Obraz().end());
    for (const auto& edycja : poza)
        edycja(silnik);
    EXPECT_EQ(Bytes(silnik.Stan().Obraz().begin(), silnik.Stan().Obraz().end()), przed);
    EXPECT_TRUE(zmiany.empty());
    // Nothing of it reaches the controller: sending is the page's command.
    EXPECT_TRUE(model.zadania.empty());
}

TEST_F(SilnikTest, FlatMultiplierFillsTheWholeTableAndSetsItsSettings)
{
    using Zmiana = StanAplikacji::Zmiana;
    std::vector<Zmiana> zmiany;
    silnik.ObserwujStan([&zmiany](Zmiana z) { zmiany.push_back(z); });
    // 133 fills every 2D multiplier entry and both related settings. The whole change is announced
    // once, as maps, even though two settings changed too.
    silnik.UstawPlaskiMnoznik(133);
    const auto obraz = silnik.Stan().Obraz();
    for (std::size_t m = 0; m < ObrazSterownika::RozmiarMnoznika2D; ++m)
        ASSERT_EQ(obraz[ObrazSterownika::Mnoznik2D + m], 133) << "entry " << m;
    // The first byte past the table must stay untouched.
    EXPECT_NE(obraz[ObrazSterownika::Mnoznik2D + ObrazSterownika::RozmiarMnoznika2D], 133);
    EXPECT_EQ(silnik.OdczytajNastawe(AdresNastawy::MnoznikPunktu0).Value, 133);
    EXPECT_EQ(silnik.OdczytajNastawe(AdresNastawy::MnoznikPlaski).Value, 133);
    EXPECT_EQ(zmiany, std::vector<Zmiana>{Zmiana::Mapy});

    zmiany.clear();
    // The intermediate multiplier goes into both the table and the image byte, and is announced as
    // a settings change.
    silnik.UstawNastawePosrednia(77);
    EXPECT_EQ(silnik.OdczytajNastawe(AdresNastawy::MnoznikPosredni).Value, 77);
    EXPECT_EQ(silnik.Stan().Obraz()[ObrazSterownika::Nastawy + AdresNastawy::MnoznikPosredni], 77);
    EXPECT_EQ(zmiany, std::vector<Zmiana>{Zmiana::Nastawy});
}

TEST_F(SilnikTest, FirstDescriptorBlockClearsEveryEntryFirst)
{
    // Block 0 covers addresses 0..63: every entry beyond keeps its value and scale but loses
    // flags and limits, so a setting the controller does not describe is hidden.
    const TNastawa przed = silnik.OdczytajNastawe(120);
    // Setting 120 must start with flags and a maximum, or the clearing could not be seen.
    ASSERT_NE(przed.Flags, 0);
    ASSERT_NE(przed.Max, 0);
    doSilnika(Nadawca::Sterownik, KomunikatLacza::PierwszyBlokOpisow, 0, 0,
              ramka(Ramka::Typy::OdpOdczyt, Ramka::Podtypy::PierwszyBlokOpisow, blokOpisow(9, 0x5A, 2, 40)));
    const TNastawa po = silnik.OdczytajNastawe(120);
    EXPECT_EQ(po.Flags, 0);
    EXPECT_EQ(po.FlagsLow, 0);
    EXPECT_EQ(po.FlagsHigh, 0);
    EXPECT_EQ(po.Min, 0);
    EXPECT_EQ(po.Max, 0);
    // The value and scale survive the clearing.
    EXPECT_EQ(po.Value, przed.Value);
    EXPECT_EQ(po.Scale, przed.Scale);

    const TNastawa n = silnik.OdczytajNastawe(10);
    EXPECT_EQ(n.Value, 9);
    EXPECT_EQ(n.Flags, 0x5A);
    // Worked through: flags 0x5A split into the high nibble 0x50 and the low nibble 0x0A.
    EXPECT_EQ(n.FlagsHigh, 0x50);
    EXPECT_EQ(n.FlagsLow, 0x0A);
    EXPECT_EQ(n.Min, 2);
    EXPECT_EQ(n.Max, 40);

    // A later block leaves the others as they are.
    doSilnika(Nadawca::Sterownik, KomunikatLacza::PierwszyBlokOpisow + 2, 0, 0,
              ramka(Ramka::Typy::OdpOdczyt, Ramka::Podtypy::PierwszyBlokOpisow + 2, blokOpisow(1, 1, 0, 1)));
    EXPECT_EQ(silnik.OdczytajNastawe(5).Min, 2);
    EXPECT_EQ(silnik.OdczytajNastawe(128).Flags, 1);
    EXPECT_EQ(silnik.OdczytajNastawe(120).Flags, 0);
}

TEST_F(SilnikTest, ShortDescriptorBlockFillsOnlyWholeEntries)
{
    Bytes ladunek = blokOpisow(7, 3, 1, 9);
    // 42 bytes hold ten whole entries plus two bytes of an eleventh. Addresses 64 to 73 are
    // filled, 74 keeps its old limit, and the message still reaches the window once.
    ladunek.resize(4 * 10 + 2);
    doSilnika(Nadawca::Sterownik, KomunikatLacza::PierwszyBlokOpisow + 1, 0, 0,
              ramka(Ramka::Typy::OdpOdczyt, Ramka::Podtypy::PierwszyBlokOpisow + 1, ladunek));
    EXPECT_EQ(silnik.OdczytajNastawe(64 + 9).Max, 9);
    EXPECT_NE(silnik.OdczytajNastawe(64 + 10).Max, 9);
    EXPECT_EQ(okno.size(), 1u);
}

TEST_F(SilnikTest, SettingValuesGoIntoTableAndImageUpTo249)
{
    // Addresses 250 to 255 are given 0x77 first so the read can be seen to leave them alone.
    for (int a = 250; a < 256; ++a) {
        silnik.UstawWartoscNastawy(a, 0x77);
    }
    identyfikuj();
    zapytaj(Ramka::Typy::Odczyt, Ramka::Podtypy::WartosciNastaw);
    ASSERT_EQ(okno.back().code, KomunikatLacza::Nastawy);
    // Addresses 0 to 249 take the emulator's values in both the table and the image.
    for (int a = 0; a < 250; ++a) {
        EXPECT_EQ(silnik.OdczytajNastawe(a).Value, model.nastawy[static_cast<std::size_t>(a)]) << a;
        EXPECT_EQ(bajtObrazu(a), model.nastawy[static_cast<std::size_t>(a)]) << a;
    }
    for (int a = 250; a < 256; ++a) {
        EXPECT_EQ(silnik.OdczytajNastawe(a).Value, 0x77) << a;
        EXPECT_EQ(bajtObrazu(a), 0x77) << a;
    }
}

TEST_F(SilnikTest, CarInformationCopyTakesWhatTheFrameHolds)
{
    struct Case
    {
        int numer;
        std::size_t ladunek;
        std::size_t skopiowane;
    };
    // Each row holds the number, the payload size and the bytes copied. The copy takes the least
    // of the number, the payload and 256; for example 300 with 300 copies 256, and 256 with 40
    // copies 40.
    const Case cases[] = {{256, 256, 256}, {10, 256, 10}, {300, 300, 256}, {256, 40, 40}, {0, 256, 0}};
    for (const Case& c : cases) {
        // Reset to 0xEE before each row, so any byte the copy must not touch stands out.
        silnik.ZapamietajInformacjeAuta(Bytes(StanSilnika::RozmiarInformacjiAuta, 0xEE));
        Bytes ladunek(c.ladunek);
        std::iota(ladunek.begin(), ladunek.end(), std::uint8_t{1});
        doSilnika(Nadawca::Sterownik, KomunikatLacza::InformacjeAuta, c.numer, 0,
                  ramka(Ramka::Typy::OdpOdczyt, Ramka::Podtypy::InformacjeAuta, ladunek));
        for (std::size_t i = 0; i < silnik.KopiaInformacjiAuta().size(); ++i)
            ASSERT_EQ(silnik.KopiaInformacjiAuta()[i], i < c.skopiowane ? ladunek[i] : 0xEE)
                << "number " << c.numer << " byte " << i;
    }
}

// --- archives ---

TEST_F(SilnikTest, SettingsFileCarriesTheEnginesTablesAndImage)
{
    // Identifies and reads the values so the file carries a controller's settings.
    identyfikuj();
    zapytaj(Ramka::Typy::Odczyt, Ramka::Podtypy::WartosciNastaw);
    // A descriptor-less lookup adds an entry whose Address is 0; it must still land at its own address.
    doSilnika(Nadawca::Sterownik, KomunikatLacza::OstatniBlokOpisow, 0, 0,
              ramka(Ramka::Typy::OdpOdczyt, Ramka::Podtypy::OstatniBlokOpisow, blokOpisow(0x33, 1, 0, 255)));
    ASSERT_EQ(silnik.Tabele().Nastawy().at(250).Address, 0);
    silnik.UstawNotatkeUstawien(QStringLiteral("Reduktor wymieniony"));
    Bytes informacje(StanSilnika::RozmiarInformacjiAuta);
    for (std::size_t i = 0; i < informacje.size(); ++i)
        informacje[i] = static_cast<std::uint8_t>(255 - i);
    silnik.ZapamietajInformacjeAuta(informacje);
    // A pattern in the gas map so the file's map can be told apart from an empty one.
    for (std::size_t i = 0; i < ObrazSterownika::RozmiarMapy; ++i)
        DostepTestowyLacza::Stan(ster()).ObrazSterownika[ObrazSterownika::MapaGazu + i] =
            static_cast<std::uint8_t>(i * 5);

    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("auto.orvoSet"));
    const QByteArray haslo = ArchiwumZip::hasloStrony();
    ASSERT_TRUE(silnik.ZapiszPlikUstawien(haslo, plik).ok());

    const auto z = PlikUstawien::odczytaj(plik, haslo);
    ASSERT_TRUE(z.ok());
    EXPECT_EQ(z->identyfikacja, silnik.KopiaIdentyfikacji());
    for (int a = 0; a < 256; ++a)
        EXPECT_EQ(z->nastawy[static_cast<std::size_t>(a)], silnik.OdczytajNastawe(a).Value & 0xFF) << a;
    EXPECT_EQ(z->nastawy[0], model.nastawy[0]);
    // 0x33 came from the last descriptor block and is stored under key 250, even though that
    // entry's Address is 0.
    EXPECT_EQ(z->nastawy[250], 0x33);
    EXPECT_EQ(z->informacjeAuta, silnik.KopiaInformacjiAuta());
    EXPECT_TRUE(std::equal(z->mapaGazu.begin(), z->mapaGazu.end(),
                           ster().Stan().ObrazSterownika.begin() + ObrazSterownika::MapaGazu));
    EXPECT_EQ(z->notatka, silnik.NotatkaUstawien());
    // The file's controller name carries two leading spaces before the name, so only the start is
    // compared.
    EXPECT_TRUE(z->pola().nazwaSterownika.startsWith(QStringLiteral("  GAS-4")));
}

TEST_F(SilnikTest, SettingsFileStoresEachSettingByItsTableKeyAndZeroWhereTheTableHasNone)
{
    // The 117 settings of a program that has not read a controller's settings yet, two of them
    // changed from the window: a special setting (only the table keeps it, in more than 8 bits)
    // and a setting with a value above 255. Changes at addresses outside the block add entries
    // that have no byte in the file.
    ASSERT_EQ(silnik.Tabele().Nastawy().size(), 117u);
    doSilnika(Nadawca::Sterownik, KomunikatLacza::StanPolaczenia,
              StanPolaczenia::Aplikacja);  // the link reports a controller: setting changes are taken
    ASSERT_TRUE(silnik.CzyPolaczony());
    doSilnika(Nadawca::Okno, KomendaSilnika::PrzegladWlaczony, 0x1C3);  // setting 120
    doSilnika(Nadawca::Okno, KomendaSilnika::ZmianaNastawy, 40, 0x2FE);  // setting 40
    // Addresses -1, 256 and 300 lie outside the 256-byte block.
    for (int poza : {-1, 256, 300})
        doSilnika(Nadawca::Okno, KomendaSilnika::ZmianaNastawy, poza, 0x55);
    Bytes informacje(StanSilnika::RozmiarInformacjiAuta);
    for (std::size_t i = 0; i < informacje.size(); ++i)
        informacje[i] = static_cast<std::uint8_t>(i ^ 0x5A);
    silnik.ZapamietajInformacjeAuta(informacje);

    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("auto.orvoSet"));
    const QByteArray haslo = ArchiwumZip::hasloStrony();
    ASSERT_TRUE(silnik.ZapiszPlikUstawien(haslo, plik).ok());
    const auto z = PlikUstawien::odczytaj(plik, haslo);
    ASSERT_TRUE(z.ok());

    const auto& tabela = silnik.Tabele().Nastawy();
    // Counts the addresses with no table entry: 256 - 117 = 139. The out-of-block entries fall
    // outside 0 to 255 and are never counted.
    int zera = 0;
    for (int a = 0; a < 256; ++a) {
        const auto it = tabela.find(a);
        // A missing key means 0 in the file; otherwise the low byte is stored, so 0x1C3 becomes
        // 0xC3 and 0x2FE becomes 0xFE.
        const int oczekiwany = it == tabela.end() ? 0 : it->second.Value & 0xFF;
        EXPECT_EQ(z->nastawy[static_cast<std::size_t>(a)], oczekiwany) << a;
        zera += it == tabela.end();
    }
    EXPECT_EQ(zera, 139);  // the addresses none of the 117 settings has
    EXPECT_EQ(z->nastawy[AdresNastawy::OkresPrzegladu], 0xC3);
    EXPECT_EQ(z->nastawy[40], 0xFE);
    // Setting 117 starts at 34 in the image: the file takes the table's value, never the image's.
    EXPECT_NE(silnik.OdczytajNastawe(AdresNastawy::PoziomSterownika).Value & 0xFF, 34);
    EXPECT_EQ(z->nastawy[AdresNastawy::PoziomSterownika],
              silnik.OdczytajNastawe(AdresNastawy::PoziomSterownika).Value & 0xFF);
    // The entries outside the block took no room from the block behind it.
    EXPECT_EQ(z->informacjeAuta, silnik.KopiaInformacjiAuta());
}

TEST_F(SilnikTest, SettingsFileOfAnotherParameterListIsRefusedAndNothingWritten)
{
    // A controller on parameter list 1: saving is refused with ZapisInnejListy, and no file
    // appears.
    model.typListy = 1;
    identyfikuj();
    ASSERT_EQ(silnik.Informacje().TypListyParametrow, 1);
    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("auto.orvoSet"));
    const auto w = silnik.ZapiszPlikUstawien(ArchiwumZip::hasloStrony(), plik);
    ASSERT_FALSE(w.ok());
    EXPECT_EQ(w.blad(), BladArchiwum::ZapisInnejListy);
    EXPECT_FALSE(QFile::exists(plik));
}

TEST_F(SilnikTest, ScopeRecordingCarriesTheErrorsBlockFramesAndRegister)
{
    identyfikuj();
    // A distinct pattern in the errors block and 20 frames of 128 counted bytes, so each part can
    // be recognised in the file.
    for (std::size_t i = 0; i < ster().Stan().BlokBledow.size(); ++i)
        DostepTestowyLacza::Stan(ster()).BlokBledow[i] = static_cast<std::uint8_t>(i ^ 0xA5);
    Bytes ramki(128 * 20);
    std::iota(ramki.begin(), ramki.end(), std::uint8_t{3});
    const QString rejestr = QStringLiteral("12:00 start\r\n");

    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("jazda.orvoScope"));
    const QByteArray haslo = ArchiwumZip::hasloStrony();
    // The frames and the register are passed in; the identification, settings and errors come from
    // the engine.
    ASSERT_TRUE(silnik.ZapiszPlikOscyloskopu(haslo, plik, ramki, rejestr).ok());

    const auto z = PlikOscyloskopu::odczytaj(plik, haslo);
    ASSERT_TRUE(z.ok());
    ASSERT_TRUE(z->ustawienia.has_value());
    EXPECT_EQ(z->ustawienia->identyfikacja, silnik.KopiaIdentyfikacji());
    ASSERT_TRUE(z->bledy.has_value());
    EXPECT_EQ(*z->bledy, ster().Stan().BlokBledow);
    // The frames come back byte for byte. The settings, errors and register are optional in the
    // contents, hence the presence checks.
    EXPECT_EQ(z->ramki, ramki);
    ASSERT_TRUE(z->rejestr.has_value());
    EXPECT_EQ(*z->rejestr, rejestr);
}

// --- end to end with the scheduler ---

TEST_F(SilnikTest, AfterTheConnectionProcedureTheEngineIsConnectedWithTheControllersSettings)
{
    // Command 46 reaches the link, whose 100 ms tick then runs the whole connection procedure
    // against the emulator; the test calls the tick itself.

    doSilnika(Nadawca::Okno, KomendaSilnika::Polacz, 1);
    for (int tick = 0; tick < 400 && !ster().Stan().PolaczenieKompletne; ++tick) {
        DostepTestowyLacza::Tyknij(ster());
        port->DostarczWszystko();
    }
    // The last read of the procedure is sent when it completes; let its reply and the rest in.
    for (int tick = 0; tick < 40; ++tick) {
        DostepTestowyLacza::Tyknij(ster());
        port->DostarczWszystko();
    }

    ASSERT_TRUE(ster().Stan().PolaczenieKompletne);
    EXPECT_TRUE(silnik.CzyPolaczony());
    EXPECT_EQ(silnik.Informacje().NazwaSterownika, QStringLiteral("GAS-4"));
    const auto& nastawy = silnik.Tabele().Nastawy();
    // Every address the emulator describes takes its flags and limits. Values are checked only
    // below 250, because a read leaves addresses 250 and up to the table.
    for (int a = 0; a < 64 * EmulatorSterownika::LiczbaBlokow; ++a) {
        const auto i = static_cast<std::size_t>(a);
        ASSERT_TRUE(nastawy.contains(a)) << a;
        const TNastawa& n = nastawy.at(a);
        EXPECT_EQ(n.Flags, model.flagi[i]) << a;
        EXPECT_EQ(n.Min, model.minima[i]) << a;
        EXPECT_EQ(n.Max, model.maksima[i]) << a;
        if (a < 250) {
            EXPECT_EQ(n.Value, model.nastawy[i]) << a;
            EXPECT_EQ(bajtObrazu(a), model.nastawy[i]) << a;
        }
    }
}

TEST_F(SilnikTest, PuttingBackAfterAConnectionLeavesTheStateOfANewEngine)
{
    // A fresh engine serves as the reference state, with a copy of its tables to reset from.
    const TSilnikAplikacji nowy(kBrakBibliotekiObd);
    const TabeleSilnika tabeleNowego = nowy.Tabele();

    // The whole connection procedure and the reads after it change nearly everything there is.
    doSilnika(Nadawca::Okno, KomendaSilnika::Polacz, 1);
    // A fixed 440 ticks: the connection plus the reads that follow it.
    for (int tick = 0; tick < 440; ++tick) {
        DostepTestowyLacza::Tyknij(ster());
        port->DostarczWszystko();
    }
    ASSERT_TRUE(ster().Stan().PolaczenieKompletne);
    // Both differences are asserted first, so the reset has something to undo.
    ASSERT_NE(ster().Stan(), DostepTestowySilnika::Sterownik(nowy).Stan());
    ASSERT_NE(DostepTestowyLacza::Wnetrze(ster()), DostepTestowyLacza::Wnetrze(DostepTestowySilnika::Sterownik(nowy)));

    // Resets from the given tables. Afterwards the link state, image, source and tables must all
    // equal the new engine's.
    silnik.PrzywrocStanPoczatkowy(tabeleNowego);

    EXPECT_TRUE(silnik.Stan().Sterownik() == nowy.Stan().Sterownik());
    EXPECT_EQ(silnik.Stan().Zrodlo(), nowy.Stan().Zrodlo());
    EXPECT_TRUE(ster().Stan() == DostepTestowySilnika::Sterownik(nowy).Stan());
    EXPECT_TRUE(DostepTestowyLacza::Wnetrze(ster())
                == DostepTestowyLacza::Wnetrze(DostepTestowySilnika::Sterownik(nowy)));
    EXPECT_EQ(silnik.Tabele().Nastawy(), nowy.Tabele().Nastawy());
    EXPECT_EQ(silnik.Tabele().ParametryBiezace(), nowy.Tabele().ParametryBiezace());
    EXPECT_EQ(silnik.Tabele().Jednostki(), nowy.Tabele().Jednostki());
    // The link still works afterwards: the port and the generator stayed. The line is not the
    // engine's: the reply to the last tick's request still waits there.
    DostepTestowyLacza::SerialPurgeRx(ster());
    identyfikuj();
    EXPECT_TRUE(silnik.CzyPolaczony());
    EXPECT_EQ(silnik.Informacje().NazwaSterownika, QStringLiteral("GAS-4"));
}

TEST_F(SilnikTest, ConnectHandsTheStoredFtdiSerialNumberToTheLinkAndCommand53SwitchesConverterVoltages)
{
    // Stored before connecting and handed to the link by the connect command.
    silnik.WybierzAdapterFtdi(QStringLiteral("FT12345"));
    doSilnika(Nadawca::Okno, KomendaSilnika::Polacz, 1);
    EXPECT_EQ(DostepTestowyLacza::Wnetrze(ster()).NumerSeryjnyFtdi, QStringLiteral("FT12345"));

    // Starts from whatever bits the connect left. Switching sets and clears only the
    // converter-voltage bit.
    const std::uint8_t przed = DostepTestowyLacza::Wnetrze(ster()).PodtypRamkiBiezacej;
    doSilnika(Nadawca::Okno, KomendaSilnika::NapieciaPrzetwornikow, 1);
    EXPECT_EQ(DostepTestowyLacza::Wnetrze(ster()).PodtypRamkiBiezacej,
              przed | Ramka::PodtypBiezacych::NapieciaPrzetwornikow);
    doSilnika(Nadawca::Okno, KomendaSilnika::NapieciaPrzetwornikow, 0);
    EXPECT_EQ(DostepTestowyLacza::Wnetrze(ster()).PodtypRamkiBiezacej,
              przed & ~Ramka::PodtypBiezacych::NapieciaPrzetwornikow);
}

// --- the application state and opening files ---

namespace {

using Zmiana = StanAplikacji::Zmiana;

/// A second engine with no controller, recording what it announces, what it reports to the
/// window and the commands it obeys.
struct SilnikPlikowy
{
    // Records the state announcements, the window messages and each command's code and number.
    SilnikPlikowy() : silnik(kBrakBibliotekiObd)
    {
        silnik.ObserwujStan([this](Zmiana z) { zmiany.push_back(z); });
        silnik.OnKomunikat = [this](int s, int c, int n, int v, void*, const std::uint8_t* d, int len) {
            okno.push_back({s, c, n, v, d ? Bytes(d, d + len) : Bytes{}});
        };
        silnik.PodgladKomend = [this](int c, int n, int, const std::uint8_t*, int) { komendy.emplace_back(c, n); };
    }

    Bytes obraz() const
    {
        const auto& o = DostepTestowySilnika::Sterownik(silnik).Stan().ObrazSterownika;
        return Bytes(o.begin(), o.end());
    }

    TSilnikAplikacji silnik;
    std::vector<Zmiana> zmiany;
    std::vector<Komunikat> okno;
    std::vector<std::pair<int, int>> komendy;
};

// Copies ile bytes of the image, starting at od.
Bytes blokObrazu(const Bytes& obraz, std::size_t od, std::size_t ile)
{
    return Bytes(obraz.begin() + static_cast<std::ptrdiff_t>(od),
                 obraz.begin() + static_cast<std::ptrdiff_t>(od + ile));
}

}  // namespace

TEST_F(SilnikTest, OpeningASettingsFileEndsInTheTablesAndImageOfReadingTheSameController)
{
    // The controller is read through the link; its maps are in the image as a read leaves them.
    std::vector<Zmiana> zmianyOdczytu;
    // Watched from before identifying: one identification announcement, then five settings
    // announcements, four for the descriptor blocks and one for the values.
    silnik.ObserwujStan([&](Zmiana z) { zmianyOdczytu.push_back(z); });
    identyfikuj();
    for (int blok = 0; blok < 4; ++blok)
        zapytaj(Ramka::Typy::Odczyt, Ramka::Podtypy::PierwszyBlokOpisow + blok);
    zapytaj(Ramka::Typy::Odczyt, Ramka::Podtypy::WartosciNastaw);
    EXPECT_EQ(zmianyOdczytu,
              (std::vector<Zmiana>{Zmiana::Identyfikacja, Zmiana::Nastawy, Zmiana::Nastawy, Zmiana::Nastawy,
                                   Zmiana::Nastawy, Zmiana::Nastawy}));
    // Every image byte below the corrections block, except the settings block, gets the pattern i
    // * 13 + i / 1024, so the maps differ from a new engine's. The settings stay as read.
    for (std::size_t i = 0; i < ObrazSterownika::Korekcje; ++i)
        if (i < ObrazSterownika::Nastawy || i >= ObrazSterownika::Nastawy + ObrazSterownika::LiczbaNastaw)
            DostepTestowyLacza::Stan(ster()).ObrazSterownika[i] = static_cast<std::uint8_t>(i * 13 + i / 1024);
    silnik.UstawNotatkeUstawien(QStringLiteral("Po regulacji"));
    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("auto.orvoSet"));
    ASSERT_TRUE(silnik.ZapiszPlikUstawien(ArchiwumZip::hasloStrony(), plik).ok());

    // A second engine, with no controller, opens the file.
    SilnikPlikowy b;
    const Bytes obrazPrzed = b.obraz();
    ASSERT_TRUE(b.silnik.OtworzPlikUstawien(plik, ArchiwumZip::hasloStrony()).ok());

    // It announces each change once, in the order made, and leaves the controller as the
    // disconnect command does: the window hears the link's disconnect, then the car information.
    EXPECT_EQ(b.zmiany,
              (std::vector<Zmiana>{Zmiana::Zrodlo, Zmiana::BrakDanychBiezacych, Zmiana::Identyfikacja, Zmiana::Nastawy,
                                   Zmiana::Mapy, Zmiana::Notatka}));
    // Opening issues the disconnect command with number 0.
    EXPECT_EQ(b.komendy, (std::vector<std::pair<int, int>>{{KomendaSilnika::Rozlacz, 0}}));
    ASSERT_EQ(b.okno.size(), 2u);
    EXPECT_EQ(b.okno[0].code, KomunikatLacza::Rozlaczony);
    EXPECT_EQ(b.okno[1].code, KomunikatLacza::InformacjeAuta);
    // The car information reaches the window marked as coming from a file, carrying the bytes the
    // first engine holds.
    EXPECT_EQ(b.okno[1].value, KomunikatSilnika::WartoscZPliku);
    EXPECT_EQ(b.okno[1].data, Bytes(silnik.KopiaInformacjiAuta().begin(), silnik.KopiaInformacjiAuta().end()));

    // The state now shows the file as the source, with its path, and the engine counts as
    // disconnected.
    EXPECT_TRUE(b.silnik.Stan().ZPliku());
    EXPECT_EQ(b.silnik.Stan().Plik(), plik);
    EXPECT_FALSE(b.silnik.CzyPolaczony());
    EXPECT_EQ(b.silnik.NotatkaUstawien(), QStringLiteral("Po regulacji"));
    const SterownikInformacje& a = silnik.Informacje();
    const SterownikInformacje& i = b.silnik.Informacje();
    EXPECT_EQ(i.IndeksModelu, a.IndeksModelu);
    EXPECT_EQ(i.WersjaCzwarta, a.WersjaCzwarta);
    EXPECT_EQ(i.WersjaPierwsza, a.WersjaPierwsza);
    EXPECT_EQ(i.LiczbaCylindrow, a.LiczbaCylindrow);
    EXPECT_EQ(i.SeriaModelu, a.SeriaModelu);
    EXPECT_EQ(i.GeneracjaProtokolu, a.GeneracjaProtokolu);
    // The file keeps all 32 characters of the name.
    EXPECT_EQ(QString(i.NazwaSterownika).remove(QChar(0)).trimmed(), a.NazwaSterownika);
    for (int adres = 0; adres < 256; ++adres)
        EXPECT_EQ(b.silnik.OdczytajNastawe(adres).Value, silnik.OdczytajNastawe(adres).Value & 0xFF) << adres;

    // The image: the settings block and the four blocks a file carries are the controller's;
    // everything else is as it was.
    const Bytes obrazA(ster().Stan().ObrazSterownika.begin(), ster().Stan().ObrazSterownika.end());
    const Bytes obrazB = b.obraz();
    namespace O = ObrazSterownika;
    const std::pair<std::size_t, std::size_t> bloki[] = {{O::MapaBenzyny, O::RozmiarMapy},
                                                         {O::MapaGazu, O::RozmiarMapy},
                                                         {O::Nastawy, O::LiczbaNastaw},
                                                         {O::Mnoznik2D, O::RozmiarMnoznika2D},
                                                         {O::KorekcjaObrotow, O::RozmiarMapy}};
    // Starts from the second engine's image before opening and copies in the five blocks. Any
    // other byte that changed fails the final comparison.
    Bytes oczekiwany = obrazPrzed;
    for (const auto& [od, ile] : bloki) {
        EXPECT_EQ(blokObrazu(obrazB, od, ile), blokObrazu(obrazA, od, ile)) << od;
        std::copy_n(obrazA.begin() + static_cast<std::ptrdiff_t>(od), ile,
                    oczekiwany.begin() + static_cast<std::ptrdiff_t>(od));
    }
    EXPECT_EQ(obrazB, oczekiwany);
}

TEST_F(SilnikTest, AFileThatCannotBeOpenedChangesNothingAndSaysWhy)
{
    identyfikuj();
    zapytaj(Ramka::Typy::Odczyt, Ramka::Podtypy::WartosciNastaw);
    std::vector<Zmiana> zmiany;
    silnik.ObserwujStan([&](Zmiana z) { zmiany.push_back(z); });
    std::vector<std::pair<int, int>> komendy;
    silnik.PodgladKomend = [&](int c, int n, int, const std::uint8_t*, int) { komendy.emplace_back(c, n); };

    QTemporaryDir dir;
    const QString zepsuty = dir.filePath(QStringLiteral("zepsuty.orvoSet"));
    // 24 bytes: the local-header signature followed by text, so the file looks like an archive and
    // must be rejected as damaged.
    ASSERT_TRUE(probki::zapiszPlik(zepsuty, QByteArray("PK\x03\x04 this is no archive", 24)));
    const QString nagranie = dir.filePath(QStringLiteral("nagranie.orvoSet"));
    probki::Probka p;
    // A recording saved under a settings file's name. Opening it as settings is refused because it
    // is a recording.
    ASSERT_TRUE(PlikOscyloskopu::zapisz(nagranie, ArchiwumZip::hasloStrony(), 0, p.oscyloskop()).ok());
    const struct
    {
        QString plik;
        BladArchiwum blad;
    } cases[] = {
        {dir.filePath(QStringLiteral("brak.orvoSet")), BladArchiwum::PlikNieIstnieje},
        {zepsuty, BladArchiwum::Uszkodzony},
        {nagranie, BladArchiwum::JestNagraniem},
    };
    // Snapshots of the image, the settings and the identification, each compared again after every
    // failed open.
    const Bytes obraz(ster().Stan().ObrazSterownika.begin(), ster().Stan().ObrazSterownika.end());
    const auto nastawy = silnik.Tabele().Nastawy();
    const SterownikInformacje info = silnik.Informacje();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plik.toStdString());
        okno.clear();
        const WynikOtwarcia w = silnik.OtworzPlikUstawien(c.plik, ArchiwumZip::hasloStrony());
        ASSERT_FALSE(w.ok());
        EXPECT_EQ(nazwaBledu(w.blad()), nazwaBledu(c.blad));
        EXPECT_TRUE(zmiany.empty());
        EXPECT_TRUE(komendy.empty());
        EXPECT_TRUE(okno.empty());
        EXPECT_FALSE(silnik.Stan().ZPliku());
        // A failed open leaves the link connected.
        EXPECT_TRUE(silnik.CzyPolaczony());
        EXPECT_EQ(silnik.Informacje(), info);
        EXPECT_EQ(silnik.Tabele().Nastawy(), nastawy);
        EXPECT_EQ(Bytes(ster().Stan().ObrazSterownika.begin(), ster().Stan().ObrazSterownika.end()), obraz);
    }
}

TEST_F(SilnikTest, TheNextIdentificationGivesTheDataBackToTheController)
{
    probki::Probka p;
    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("auto.orvoSet"));
    // Settings saved straight from the sample, with list type 0.
    ASSERT_TRUE(PlikUstawien::zapisz(plik, ArchiwumZip::hasloStrony(), 0, p.ustawienia()).ok());
    ASSERT_TRUE(silnik.OtworzPlikUstawien(plik, ArchiwumZip::hasloStrony()).ok());
    ASSERT_EQ(silnik.Stan().Zrodlo(), ZrodloDanych::Plik);
    // The name from the file keeps all 32 characters, padding included.
    EXPECT_EQ(silnik.Informacje().NazwaSterownika, QStringLiteral("ORVO TEST CONTROLLER            "));

    // The file disconnected the link: the controller's identification comes as the link hands it on.
    const Bytes identyfikacja = ramka(Ramka::Typy::OdpInformacje, Ramka::Podtypy::Identyfikacja, model.Identyfikacja());
    const auto identyfikuj = [&] {
        doSilnika(Nadawca::Sterownik, KomunikatLacza::Identyfikacja, static_cast<int>(identyfikacja.size()), 0,
                  identyfikacja);
    };
    std::vector<Zmiana> zmiany;
    silnik.ObserwujStan([&](Zmiana z) { zmiany.push_back(z); });
    // The first identification after a file switches the source back to the controller, clears the
    // path and marks that it followed a file. The source change is announced before the
    // identification.
    identyfikuj();
    EXPECT_EQ(silnik.Stan().Zrodlo(), ZrodloDanych::Sterownik);
    EXPECT_TRUE(silnik.Stan().Plik().isEmpty());
    EXPECT_TRUE(silnik.Stan().IdentyfikacjaPoPliku());
    EXPECT_EQ(silnik.Informacje().NazwaSterownika, QStringLiteral("GAS-4"));
    EXPECT_EQ(zmiany, (std::vector<Zmiana>{Zmiana::Zrodlo, Zmiana::Identyfikacja}));

    zmiany.clear();
    // A second identification clears that mark and announces only itself.
    identyfikuj();
    EXPECT_FALSE(silnik.Stan().IdentyfikacjaPoPliku());
    EXPECT_EQ(zmiany, (std::vector<Zmiana>{Zmiana::Identyfikacja}));
}

TEST_F(SilnikTest, OpeningARecordingTakesItsIdentificationSettingsAndErrors)
{
    identyfikuj();
    probki::Probka p;
    // The recording's identification states six cylinders, and the engine must take that count.
    p.identyfikacja[UkladArchiwow::Id::LiczbaCylindrow] = 6;
    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("auto.orvoScope"));
    ASSERT_TRUE(PlikOscyloskopu::zapisz(plik, ArchiwumZip::hasloStrony(), 0, p.oscyloskop()).ok());
    // OtworzNagranie takes contents that have already been read, so the file is read here first.
    const auto z = PlikOscyloskopu::odczytaj(plik, ArchiwumZip::hasloStrony());
    ASSERT_TRUE(z.ok());
    ASSERT_TRUE(z->ustawienia && z->bledy);

    std::vector<Zmiana> zmiany;
    silnik.ObserwujStan([&](Zmiana zm) { zmiany.push_back(zm); });
    okno.clear();
    silnik.OtworzNagranie(plik, z.wartosc());

    EXPECT_EQ(zmiany,
              (std::vector<Zmiana>{Zmiana::Zrodlo, Zmiana::BrakDanychBiezacych, Zmiana::Identyfikacja, Zmiana::Nastawy,
                                   Zmiana::Mapy, Zmiana::Notatka}));
    ASSERT_EQ(kodyOkna(),
              (std::vector<int>{KomunikatLacza::Rozlaczony, KomunikatLacza::InformacjeAuta, KomunikatLacza::Bledy}));
    // The errors block reaches the window marked as coming from a file, carrying the sample's
    // bytes.
    EXPECT_EQ(okno[2].value, KomunikatSilnika::WartoscZPliku);
    EXPECT_EQ(okno[2].data, Bytes(p.bledy.begin(), p.bledy.end()));
    // As when opening settings, the file becomes the source and the engine counts as disconnected.
    EXPECT_TRUE(silnik.Stan().ZPliku());
    EXPECT_FALSE(silnik.CzyPolaczony());
    EXPECT_EQ(silnik.Informacje().LiczbaCylindrow, 6);
    // The family and the gas running time come from the recording's parsed identification.
    EXPECT_EQ(silnik.Informacje().RodzinaSterownika, z->identyfikacja.rodzinaSterownika);
    EXPECT_EQ(silnik.Informacje().CzasPracyGaz, z->identyfikacja.czasPracyGazu);
    // Every setting opens with the sample's value.
    for (int adres = 0; adres < 256; ++adres)
        ASSERT_EQ(silnik.OdczytajNastawe(adres).Value, p.nastawy[static_cast<std::size_t>(adres)]) << adres;
    EXPECT_EQ(
        blokObrazu(Bytes(ster().Stan().ObrazSterownika.begin(), ster().Stan().ObrazSterownika.end()),
                   ObrazSterownika::MapaGazu, ObrazSterownika::RozmiarMapy),
        blokObrazu(Bytes(p.obraz.begin(), p.obraz.end()), ObrazSterownika::MapaGazu, ObrazSterownika::RozmiarMapy));
}

TEST_F(SilnikTest, SendingASettingsFileToAControllerOfAnotherListSendsNothing)
{
    // A controller on list 1 and a file from a list-0 sample: reading the file for sending is
    // refused, nothing is commanded, the table is untouched and no settings re-read is queued.
    model.typListy = 1;
    identyfikuj();
    probki::Probka p;
    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("auto.orvoSet"));
    ASSERT_TRUE(PlikUstawien::zapisz(plik, ArchiwumZip::hasloStrony(), 0, p.ustawienia()).ok());
    std::vector<std::pair<int, int>> komendy;
    silnik.PodgladKomend = [&](int c, int n, int, const std::uint8_t*, int) { komendy.emplace_back(c, n); };
    const auto nastawy = silnik.Tabele().Nastawy();
    const Wynik<ZawartoscUstawien> w = silnik.CzytajPlikDoWyslania(plik, ArchiwumZip::hasloStrony());
    ASSERT_FALSE(w.ok());
    EXPECT_EQ(w.blad(), BladArchiwum::ZapisInnejListy);
    EXPECT_TRUE(komendy.empty());
    EXPECT_EQ(silnik.Tabele().Nastawy(), nastawy);
    EXPECT_FALSE(DostepTestowyLacza::Wnetrze(ster()).PonownyOdczytNastaw);
}

TEST_F(SilnikTest, ALiveFrameSetsEveryLiveParameterItCarriesUnlessAFileIsShown)
{
    identyfikuj();
    const Bytes r = ramkaBiezacaZeWzorem();
    std::vector<Zmiana> zmiany;
    silnik.ObserwujStan([&](Zmiana z) { zmiany.push_back(z); });
    okno.clear();
    doSilnika(Nadawca::Sterownik, KomunikatLacza::RamkaBiezaca, 0, 0, r);

    // The same frame, decoded independently, gives what each parameter should hold.
    const DekoderRamkiBiezacej dekoder(r);
    int ustawione = 0;
    for (const auto& [id, p] : silnik.Tabele().ParametryBiezace()) {
        const auto w = dekoder.Parametr(id, p.Scale, silnik.Informacje().IndeksModelu);
        // The fuel-level parameter is checked against the decoder's fuel level, not its generic
        // value.
        if (id == TSilnikAplikacji::ParametrPoziomuPaliwa) {
            EXPECT_EQ(p.Value, *dekoder.PoziomPaliwa());
        } else if (w.jest) {
            EXPECT_DOUBLE_EQ(p.Value, w.wartosc) << id;
        }
        // Counts the parameters the frame carries. Requiring at least 16 keeps the check from
        // passing on an empty decode.
        ustawione += w.jest;
    }
    EXPECT_GE(ustawione, 16);
    ASSERT_FALSE(zmiany.empty());
    EXPECT_EQ(zmiany.back(), Zmiana::ParametryBiezace) << "announced last, after its map row";
    ASSERT_EQ(kodyOkna(), (std::vector<int>{KomunikatLacza::RamkaBiezaca}));
    EXPECT_EQ(okno[0].data, r);

    // While a file is shown the frame reaches the window but changes no value.
    probki::Probka p;
    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("auto.orvoSet"));
    ASSERT_TRUE(PlikUstawien::zapisz(plik, ArchiwumZip::hasloStrony(), 0, p.ustawienia()).ok());
    ASSERT_TRUE(silnik.OtworzPlikUstawien(plik, ArchiwumZip::hasloStrony()).ok());
    const auto przed = silnik.Tabele().ParametryBiezace();
    Bytes inny = r;
    // Every payload byte is flipped with 0x55, so any value taken from this frame would differ
    // from before.
    for (std::size_t i = kNaglowek; i < inny.size(); ++i)
        inny[i] ^= 0x55;
    zmiany.clear();
    okno.clear();
    doSilnika(Nadawca::Sterownik, KomunikatLacza::RamkaBiezaca, 0, 0, inny);
    EXPECT_EQ(silnik.Tabele().ParametryBiezace(), przed);
    EXPECT_TRUE(zmiany.empty());
    EXPECT_EQ(kodyOkna(), (std::vector<int>{KomunikatLacza::RamkaBiezaca}));
}

// Live data stop however the link says so (it looks for the controller again, its automatic
// connection is off, a boot loader answers, or it is disconnected): the live values go back to
// rest and the watchers hear it once, before the window hears the link's message; the
// application's state keeps the values coming.
TEST_F(SilnikTest, LiveValuesGoBackToRestOnceWhenLiveDataStop)
{
    identyfikuj();
    const Bytes r = ramkaBiezacaZeWzorem();
    // Each announcement with the number of window messages before it.
    std::vector<std::pair<Zmiana, std::size_t>> zmiany;
    // Live-value and map announcements are left out. Every other announcement is stored with the
    // number of window messages already heard, to show that it came first.
    silnik.ObserwujStan([this, &zmiany](Zmiana z) {
        if (z != Zmiana::ParametryBiezace && z != Zmiana::Mapy)
            zmiany.emplace_back(z, okno.size());
    });
    const struct
    {
        const char* nazwa;
        int kod;
        int numer;
    } przypadki[] = {
        {"connecting again", KomunikatLacza::StanPolaczenia, StanPolaczenia::Laczenie},
        {"automatic connection off", KomunikatLacza::StanPolaczenia, StanPolaczenia::Wylaczone},
        {"boot loader", KomunikatLacza::StanPolaczenia, StanPolaczenia::Bootloader},
        {"disconnected", KomunikatLacza::Rozlaczony, 0},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // Each case first brings live data back with a frame.
        doSilnika(Nadawca::Sterownik, KomunikatLacza::RamkaBiezaca, 0, 0, r);
        ASSERT_TRUE(silnik.Stan().DaneBiezace());
        // Parameter 1 must be non-zero before the stop, or the reset to 0 would show nothing.
        ASSERT_NE(silnik.OdczytajParametrBiezacy(1).Value, 0.0);
        // The application's state is no stop.
        zmiany.clear();
        // The application state arriving right after a frame must not stop live data.
        doSilnika(Nadawca::Sterownik, KomunikatLacza::StanPolaczenia, StanPolaczenia::Aplikacja);
        EXPECT_TRUE(zmiany.empty());

        okno.clear();
        doSilnika(Nadawca::Sterownik, p.kod, p.numer);
        using Z = std::pair<Zmiana, std::size_t>;
        // The window list was cleared, so a count of 0 means the announcement came before the
        // window heard the stop.
        EXPECT_EQ(zmiany, (std::vector<Z>{{Zmiana::BrakDanychBiezacych, 0}})) << "heard once, before the window";
        EXPECT_EQ(kodyOkna(), (std::vector<int>{p.kod}));
        // After the stop, every live value reads 0.
        EXPECT_FALSE(silnik.Stan().DaneBiezace());
        for (const auto& [id, parametr] : silnik.Tabele().ParametryBiezace())
            EXPECT_EQ(parametr.Value, 0.0) << id;
        // The link repeats itself while it looks for the controller: nothing more is heard.
        doSilnika(Nadawca::Sterownik, KomunikatLacza::StanPolaczenia, StanPolaczenia::Laczenie);
        // Another connecting report and a disconnect after the stop must add no further
        // announcement.
        doSilnika(Nadawca::Sterownik, KomunikatLacza::Rozlaczony);
        EXPECT_EQ(zmiany.size(), 1u);
    }
}
