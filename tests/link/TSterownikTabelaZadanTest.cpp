// The request table level by level and the engine commands code by code, checked against what
// the emulator received on the wire: each request's frame and payload, the ticks it waits, the
// connection step it stands for and the requests it raises after it.

#include "AdresyNastaw.h"
#include "DostepTestowyLacza.h"
#include "Nasluch.h"

#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace {

namespace O = ObrazSterownika;

// Session byte handed to identyfikuj when the fixture is built; the boot-loader enter and leave
// frames and the history-erase frame are expected to carry exactly this byte as their payload.
constexpr int Sesja = 0x5C;

/// A connected, identified link with nothing pending and recognisable bytes in every block the
/// writes send.
struct Tabela : StanowiskoLaczaFixture
{
    // Every test case builds a fresh Tabela, so no request flag, wait counter or recorded frame
    // carries over from one table row or command to the next.
    Tabela()
    {
        identyfikuj(Sesja);
        // Automatic connection starts on; the disconnect check at the end of the command test
        // relies on this and expects Rozlacz to clear it and Polacz to set it again.
        ster.UstawAutoPolaczenie(true);
        // Fills the link's controller image through the writable test accessor, since Stan() gives
        // only a const view. The i / 256 term shifts each 256-byte block: byte 0 is 1, byte 1 is
        // 8, byte 256 is (1792 + 1 + 1) & 0xFF = 2 and byte 512 is 3. Without it the pattern would
        // repeat every 256 bytes, and a write taken from the wrong block would still match.
        for (std::size_t i = 0; i < ster.Stan().ObrazSterownika.size(); ++i)
            DostepTestowyLacza::Stan(ster).ObrazSterownika[i] = static_cast<std::uint8_t>((i * 7 + i / 256 + 1) & 0xFF);
        // Drops every frame recorded so far, including any sent while identifying, so each check
        // counts only the requests that go out after construction.
        model.zadania.clear();
    }

    // Delivers a command to the link as the engine would send it. number and value are passed
    // through unchanged, and data with length is the optional byte block that write commands
    // carry.
    void komenda(int code, int number = 0, int value = 0, const std::uint8_t* data = nullptr, int length = 0)
    {
        ster.ObsluzKomunikat(Nadawca::Silnik, code, number, value, nullptr, data, length);
    }

    // Reads one byte of the link's image of the controller, which the constructor filled with the
    // pattern.
    std::uint8_t obraz(std::size_t offset) const { return ster.Stan().ObrazSterownika[offset]; }
    /// Map cells in the controller's walk: column after column, the used rows of each.
    std::vector<std::uint8_t> mapa(std::size_t blok, std::size_t odKomorki = 0) const
    {
        // Builds the payload a map write is expected to carry, in the order the controller walks
        // its cells.
        std::vector<std::uint8_t> out;
        // k counts cells across the whole walk, not within one column, so odKomorki can start the
        // output partway through a column. With odKomorki 3, the first three cells of column 0 are
        // skipped and the walk goes on from there.
        std::size_t k = 0;
        // Columns form the outer loop and rows the inner loop. O::Komorka turns a (column, row)
        // pair into an offset inside the block that starts at blok.
        for (int c = 0; c < EmulatorSterownika::Kolumny; ++c)
            for (int r = 0; r < EmulatorSterownika::Wiersze; ++r, ++k)
                if (k >= odKomorki)
                    out.push_back(obraz(blok + O::Komorka(static_cast<std::size_t>(c), static_cast<std::size_t>(r))));
        // Without a starting cell the result holds Kolumny * Wiersze bytes, one for each cell.
        return out;
    }
    // Copies the half-open range [od, od + ile) of the image, which is what a block write is
    // expected to send unchanged.
    std::vector<std::uint8_t> blok(std::size_t od, std::size_t ile) const
    {
        return {ster.Stan().ObrazSterownika.begin() + static_cast<std::ptrdiff_t>(od),
                ster.Stan().ObrazSterownika.begin() + static_cast<std::ptrdiff_t>(od + ile)};
    }
};

// Payload pattern that differs from the image pattern, so data taken from the wrong place does not
// match by chance.
std::vector<std::uint8_t> wzor(std::size_t n, int start)
{
    std::vector<std::uint8_t> v(n);
    // Each value is truncated to a byte. With wzor(256, 11), v[0] is 11, v[1] is 14, v[81] is 254
    // and v[82] wraps from 257 to 1.
    for (std::size_t i = 0; i < n; ++i)
        v[i] = static_cast<std::uint8_t>(start + 3 * i);
    return v;
}

// a is taken by value and returned with b appended. The rows use it to put a literal header in
// front of a block of bytes.
std::vector<std::uint8_t> polacz(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Turns bytes into text so that a failed EXPECT_EQ prints readable payloads rather than raw
// vectors.
std::string hex(const std::vector<std::uint8_t>& v)
{
    std::string s;
    // Each byte is two lowercase hex digits followed by a space, zero padded: {10, 0, 5} gives "0a
    // 00 05 ".
    for (auto b : v)
        s += QStringLiteral("%1 ").arg(b, 2, 16, QLatin1Char('0')).toStdString();
    return s;
}

/// One row of the request table as the wire and the link's state show it.
struct Poziomu
{
    // Row label, shown through SCOPED_TRACE when any check in that row fails.
    const char* nazwa;
    // Request level the row stands for. The coverage check below marks it, and several rows may
    // share one level.
    int poziom;
    // Raises the level either by sending an engine command or by setting the request flag
    // directly. Each row runs it on a fresh fixture before the single tick.
    std::function<void(Tabela&)> podnies;
    int typ, podtyp;  // -1: nothing goes out
    std::function<std::vector<std::uint8_t>(const Tabela&)> ladunek;  // expected payload
    int czekaj;  // the wait counter after the tick
    int krok;  // connection step after the tick (1: unchanged)
    std::vector<int> podniesione;  // request flags raised by serving the level
    std::function<void(const Tabela&)> dalej;  // further effects (may be empty)
};

// Wraps a fixed payload so it fits the ladunek field, which otherwise reads expected bytes from
// the fixture's image.
std::function<std::vector<std::uint8_t>(const Tabela&)> stale(std::vector<std::uint8_t> v)
{
    return [v](const Tabela&) { return v; };
}

// Raiser that goes through the link's command handler, so the row also checks that the command
// sets the level shown.
std::function<void(Tabela&)> kom(int code, int number = 0, int value = 0)
{
    return [=](Tabela& f) { f.komenda(code, number, value); };
}

// Raiser that sets the request flag directly through the test accessor, for levels that no engine
// command raises on its own.
std::function<void(Tabela&)> poziom(int level)
{
    return [=](Tabela& f) { DostepTestowyLacza::PodniesZadanie(f.ster, level); };
}

}  // namespace

// Each row runs on its own fixture with one raise and one tick. The row then checks the frame that
// reached the emulator, the link's wait counter and connection step, the request flags raised, and
// any further effects. A final pass checks that every level has at least one row.
TEST(TabelaZadan, EveryLevelSendsItsFrameWaitsAndRaisesWhatItShould)
{
    using F = Tabela;
    // These payloads are captured by reference in the row lambdas, so they must stay alive for as
    // long as the table is used.
    const std::vector<std::uint8_t> informacjeAuta = wzor(256, 11);
    const std::vector<std::uint8_t> rekord = wzor(32, 5);
    const std::vector<std::uint8_t> strona = wzor(256, 9);
    using B = std::vector<std::uint8_t>;

    // One row for each served case; several levels have more than one row, one for each variant of
    // the command. The final live-data row raises nothing: that frame is what one tick sends when
    // no other request is pending.
    const Poziomu tabela[] = {
        {"car information",
         Poziom::ZapisAuta,
         [&](F& f) {
             // The car information travels as its 256 bytes without a header, which is why the
             // expected payload is the input vector itself.
             f.komenda(KomendaLacza::ZapiszInformacjeAuta, 0, 0, informacjeAuta.data(),
                       static_cast<int>(informacjeAuta.size()));
         },
         Ramka::Typy::Zapis,
         Ramka::Podtypy::InformacjeAuta,
         [&](const F&) { return informacjeAuta; },
         2,
         1,
         {},
         nullptr},
        {"settings block",
         Poziom::ZapisNastaw,
         kom(KomendaLacza::ZapiszBlokNastaw, 10, 5),
         Ramka::Typy::Zapis,
         Ramka::Podtypy::Nastawy,
         [](const F& f) {
             // The header holds number and value as two bytes each, low byte first: offset 10 and
             // count 5 give {10, 0, 5, 0}. The 5 bytes follow, taken from the image at settings
             // offset 10. A write this short is expected to leave the wait counter at 0.
             return polacz({10, 0, 5, 0}, f.blok(O::Nastawy + 10, 5));
         },
         0,
         1,
         {},
         nullptr},
        {"whole settings block",
         Poziom::ZapisNastaw,
         kom(KomendaLacza::ZapiszBlokNastaw, 0, 256),
         Ramka::Typy::Zapis,
         Ramka::Podtypy::Nastawy,
         [](const F& f) {
             // A count of 256 does not fit one byte, so it is sent as low 0 and high 1. The full
             // block is expected to set a wait of 3 ticks, not the 0 of the short write.
             return polacz({0, 0, 0, 1}, f.blok(O::Nastawy, 256));
         },
         3,
         1,
         {},
         nullptr},
        {"petrol map",
         Poziom::ZapisBenzyny,
         kom(KomendaLacza::ZapiszMapeBenzyny),
         Ramka::Typy::Zapis,
         Ramka::Podtypy::MapaBenzyny,
         [](const F& f) { return f.mapa(O::MapaBenzyny); },
         2,
         1,
         {},
         nullptr},
        {"gas map",
         Poziom::ZapisGazu,
         kom(KomendaLacza::ZapiszMapeGazu),
         Ramka::Typy::Zapis,
         Ramka::Podtypy::MapaGazu,
         [](const F& f) { return f.mapa(O::MapaGazu); },
         2,
         1,
         {},
         nullptr},
        {"2D multiplier",
         Poziom::ZapisMnoznika2D,
         kom(KomendaLacza::ZapiszMnoznik2D),
         Ramka::Typy::Zapis,
         Ramka::Podtypy::Mnoznik2D,
         [](const F& f) { return f.blok(O::Mnoznik2D, 256); },
         2,
         1,
         {},
         nullptr},
        {"RPM correction from cell 3",
         Poziom::ZapisKorektyObrotow,
         kom(KomendaLacza::ZapiszKorekcjeObrotow, 3, 10),
         Ramka::Typy::Zapis,
         Ramka::Podtypy::KorekcjaObrotow,
         [](const F& f) {
             // Starting at cell 3 with value 10, the payload holds the header and then the cells
             // from index 3 of the controller's walk to the end of the map, not just 10 of them.
             B p = polacz({3, 0, 10, 0}, f.mapa(O::KorekcjaObrotow, 3));
             // The payload has a fixed length of a 4-byte header plus one byte for each map cell,
             // so the three cells skipped at the front come back as three zero bytes at the end.
             p.resize(4 + EmulatorSterownika::Kolumny * EmulatorSterownika::Wiersze, 0);
             return p;
         },
         3,
         1,
         {},
         nullptr},
        {"pattern write: nothing to send",
         Poziom::ZapisWzoru,
         kom(KomendaLacza::ZapiszWzor),
         -1,
         -1,
         nullptr,
         2,
         1,
         {},
         nullptr},
        {"working mode",
         Poziom::TrybPracy,
         kom(KomendaLacza::TrybPracy),
         Ramka::Typy::Komenda,
         Ramka::Komendy::TrybPracy,
         stale({0}),
         0,
         1,
         {},
         nullptr},
        {"active injectors",
         Poziom::AktywneWtryskiwacze,
         kom(KomendaLacza::Wtryskiwacze, 0x0B),
         Ramka::Typy::Komenda,
         Ramka::Komendy::AktywneWtryskiwacze,
         stale({0x0B}),
         0,
         1,
         {},
         nullptr},
        {"factory settings",
         Poziom::NastawyDomyslne,
         kom(KomendaLacza::NastawyDomyslne),
         Ramka::Typy::Komenda,
         Ramka::Komendy::NastawyDomyslne,
         stale({0}),
         2,
         1,
         {Poziom::Deskryptory1, Poziom::OdczytNastaw, Poziom::OdczytMnoznika2D, Poziom::OdczytKorektyObrotow},
         nullptr},
        {"identification",
         Poziom::Identyfikacja,
         poziom(Poziom::Identyfikacja),
         Ramka::Typy::Informacje,
         Ramka::Podtypy::Identyfikacja,
         [](const F& f) { return B{static_cast<std::uint8_t>(f.losowa % 255)}; },
         1,
         1,
         {},
         [](const F& f) {
             // The identification request sends losowa % 255 as its single byte, which keeps the
             // value in 0..254, and the link is expected to keep that same byte as its session
             // byte.
             EXPECT_EQ(DostepTestowyLacza::Wnetrze(f.ster).BajtSesji, f.losowa % 255);
             // ASSERT stops this row before the dereference on the next line if no session-byte
             // message was emitted.
             ASSERT_NE(f.ostatni(KomunikatLacza::BajtSesji), nullptr);
             // The session byte reported to the engine must be the one the link stored, not just
             // any value.
             EXPECT_EQ(f.ostatni(KomunikatLacza::BajtSesji)->number, DostepTestowyLacza::Wnetrze(f.ster).BajtSesji);
         }},
        {"descriptor block 1",
         Poziom::Deskryptory1,
         poziom(Poziom::Deskryptory1),
         Ramka::Typy::Odczyt,
         Ramka::Podtypy::PierwszyBlokOpisow,
         stale({}),
         2,
         2,
         {},
         nullptr},
        {"descriptor block 2",
         Poziom::Deskryptory2,
         poziom(Poziom::Deskryptory2),
         Ramka::Typy::Odczyt,
         0x61,
         stale({}),
         2,
         3,
         {},
         nullptr},
        {"descriptor block 3",
         Poziom::Deskryptory3,
         poziom(Poziom::Deskryptory3),
         Ramka::Typy::Odczyt,
         0x62,
         stale({}),
         2,
         1,
         {},
         nullptr},
        {"descriptor block 4",
         Poziom::Deskryptory4,
         poziom(Poziom::Deskryptory4),
         Ramka::Typy::Odczyt,
         Ramka::Podtypy::OstatniBlokOpisow,
         stale({}),
         2,
         1,
         {},
         nullptr},
        {"settings read",
         Poziom::OdczytNastaw,
         kom(KomendaLacza::CzytajNastawy),
         Ramka::Typy::Odczyt,
         Ramka::Podtypy::WartosciNastaw,
         stale({}),
         2,
         4,
         {},
         nullptr},
        {"one setting",
         Poziom::ZmianaNastawy,
         kom(KomendaLacza::ZmianaNastawy, 40, 77),
         Ramka::Typy::Zapis,
         Ramka::Podtypy::Nastawy,
         stale({40, 0, 1, 0, 77}),
         2,
         1,
         {},
         nullptr},
        {"setting 63 changes the tables behind it",
         Poziom::ZmianaNastawy,
         kom(KomendaLacza::ZmianaNastawy, AdresNastawy::Algorytm, 1),
         Ramka::Typy::Zapis,
         Ramka::Podtypy::Nastawy,
         stale({63, 0, 1, 0, 1}),
         2,
         1,
         {Poziom::OdczytNastaw, Poziom::OdczytMnoznika2D, Poziom::OdczytKorektyObrotow},
         nullptr},
        {"supported OBD PIDs",
         Poziom::PidyObd,
         [](F& f) { DostepTestowyLacza::odbOdczytPidowWspieranych(f.ster); },
         Ramka::Typy::OdczytObd,
         Ramka::Podtypy::PidyObd,
         stale({}),
         2,
         1,
         {},
         nullptr},
        {"errors read",
         Poziom::OdczytBledow,
         kom(KomendaLacza::CzytajBledy),
         Ramka::Typy::Informacje,
         Ramka::Podtypy::Bledy,
         stale({}),
         1,
         1,
         {},
         nullptr},
        {"errors erased",
         Poziom::KasowanieBledow,
         kom(KomendaLacza::KasujBledy),
         Ramka::Typy::Komenda,
         Ramka::Komendy::KasujBledy,
         stale({0}),
         0,
         1,
         {},
         nullptr},
        {"car information read",
         Poziom::OdczytAuta,
         kom(KomendaLacza::CzytajInformacjeAuta),
         Ramka::Typy::Odczyt,
         Ramka::Podtypy::InformacjeAuta,
         stale({}),
         2,
         5,
         {},
         nullptr},
        {"change history read",
         Poziom::OdczytHistorii,
         kom(KomendaLacza::CzytajHistorie),
         Ramka::Typy::Odczyt,
         Ramka::Podtypy::Historia,
         stale({}),
         3,
         6,
         {},
         nullptr},
        {"enter the boot loader",
         Poziom::WejscieBootloadera,
         kom(KomendaLacza::WejdzDoBootloadera),
         Ramka::Typy::Komenda,
         Ramka::Komendy::WejscieDoBootloadera,
         stale({Sesja}),
         5,
         1,
         {Poziom::Identyfikacja},
         [](const F& f) { EXPECT_TRUE(f.ster.Stan().TrybAktualizacji); }},
        {"leave the boot loader",
         Poziom::WyjscieBootloadera,
         kom(KomendaLacza::WyjdzZBootloadera),
         Ramka::Typy::Komenda,
         Ramka::Komendy::WyjscieZBootloadera,
         stale({Sesja}),
         10,
         1,
         {Poziom::Identyfikacja, Poziom::Deskryptory1, Poziom::OdczytNastaw, Poziom::OdczytBledow, Poziom::OdczytAuta,
          Poziom::OdczytHistorii, Poziom::OdczytBenzyny, Poziom::OdczytGazu, Poziom::OdczytMnoznika2D,
          Poziom::OdczytKorektyObrotow},
         [](const F& f) {
             // Leaving the boot loader clears the update mode that entering it set, and it raises
             // the whole read sequence listed in the row above.
             EXPECT_FALSE(f.ster.Stan().TrybAktualizacji);
             // ASSERT stops before the dereference if no connection-state message went out.
             ASSERT_NE(f.ostatni(KomunikatLacza::StanPolaczenia), nullptr);
             // After leaving the boot loader the link reports that it is connecting again,
             // matching the identification and reads it has just raised.
             EXPECT_EQ(f.ostatni(KomunikatLacza::StanPolaczenia)->number, StanPolaczenia::Laczenie);
         }},
        {"raw page",
         Poziom::StronaSurowa,
         [&](F& f) { f.komenda(KomendaLacza::ZapiszSurowaStrone, 17, 256, strona.data(), 256); },
         Ramka::Typy::Zapis,
         Ramka::Podtypy::StronaSurowa,
         [&](const F&) { return polacz({17}, strona); },
         0,
         1,
         {},
         [](const F& f) { EXPECT_TRUE(f.ster.Stan().TrybAktualizacji); }},
        {"petrol map erased",
         Poziom::KasowanieBenzyny,
         kom(KomendaLacza::KasujMapeBenzyny),
         Ramka::Typy::Komenda,
         Ramka::Komendy::KasujMapeBenzyny,
         stale({0}),
         0,
         1,
         {Poziom::OdczytBenzyny},
         nullptr},
        {"gas map erased",
         Poziom::KasowanieGazu,
         kom(KomendaLacza::KasujMapeGazu),
         Ramka::Typy::Komenda,
         Ramka::Komendy::KasujMapeGazu,
         stale({0}),
         0,
         1,
         {Poziom::OdczytGazu},
         nullptr},
        {"2D multiplier erased",
         Poziom::KasowanieMnoznika2D,
         kom(KomendaLacza::KasujMnoznik2D),
         Ramka::Typy::Komenda,
         Ramka::Komendy::KasujMnoznik2D,
         stale({130}),
         0,
         1,
         {Poziom::OdczytNastaw, Poziom::OdczytMnoznika2D},
         nullptr},
        {"RPM correction erased",
         Poziom::KasowanieKorektyObrotow,
         kom(KomendaLacza::KasujKorekcjeObrotow),
         Ramka::Typy::Komenda,
         Ramka::Komendy::KasujKorekcjeObrotow,
         stale({100}),
         0,
         1,
         {Poziom::OdczytKorektyObrotow},
         nullptr},
        {"petrol map read",
         Poziom::OdczytBenzyny,
         kom(KomendaLacza::CzytajMapeBenzyny),
         Ramka::Typy::Odczyt,
         Ramka::Podtypy::MapaBenzyny,
         stale({}),
         4,
         7,
         {},
         nullptr},
        {"gas map read",
         Poziom::OdczytGazu,
         kom(KomendaLacza::CzytajMapeGazu),
         Ramka::Typy::Odczyt,
         Ramka::Podtypy::MapaGazu,
         stale({}),
         4,
         8,
         {},
         nullptr},
        {"2D multiplier read",
         Poziom::OdczytMnoznika2D,
         kom(KomendaLacza::CzytajMnoznik2D),
         Ramka::Typy::Odczyt,
         Ramka::Podtypy::Mnoznik2D,
         stale({}),
         4,
         9,
         {},
         nullptr},
        {"RPM correction read: the procedure is complete",
         Poziom::OdczytKorektyObrotow,
         kom(KomendaLacza::CzytajKorekcjeObrotow),
         Ramka::Typy::Odczyt,
         Ramka::Podtypy::OdczytKorekcjiObrotow,
         stale({}),
         4,
         10,
         {},
         [](const F& f) { EXPECT_EQ(f.ile(KomunikatLacza::PolaczenieGotowe), 1); }},
        {"algorithm",
         Poziom::ZmianaAlgorytmu,
         kom(KomendaLacza::ZmianaAlgorytmu, 2),
         Ramka::Typy::Komenda,
         Ramka::Komendy::ZmianaAlgorytmu,
         stale({2}),
         0,
         1,
         {Poziom::OdczytNastaw, Poziom::OdczytMnoznika2D, Poziom::OdczytKorektyObrotow},
         nullptr},
        {"command 99",
         Poziom::Rozkaz8_4,
         kom(KomendaLacza::Rozkaz8_4, 6),
         Ramka::Typy::Komenda,
         Ramka::Komendy::Kalibracja,
         stale({6}),
         0,
         1,
         {},
         nullptr},
        {"command 98",
         Poziom::Rozkaz8_11,
         kom(KomendaLacza::Rozkaz8_11, 7),
         Ramka::Typy::Komenda,
         Ramka::Komendy::Rozkaz11,
         stale({7}),
         0,
         1,
         {},
         nullptr},
        {"command 106",
         Poziom::PlaskiMnoznik,
         kom(KomendaLacza::PlaskiMnoznik, 8),
         Ramka::Typy::Komenda,
         Ramka::Komendy::PlaskiMnoznik,
         stale({8}),
         0,
         1,
         {},
         nullptr},
        {"calibration start",
         Poziom::StartKalibracji,
         kom(KomendaLacza::Autokalibracja, 3),
         Ramka::Typy::Komenda,
         Ramka::Komendy::Kalibracja,
         stale({3}),
         0,
         1,
         {},
         nullptr},
        {"calibration settings",
         Poziom::UstawieniaKalibracji,
         kom(KomendaLacza::UstawieniaKalibracji, 9),
         Ramka::Typy::Komenda,
         Ramka::Komendy::UstawieniaKalibracji,
         stale({9}),
         0,
         1,
         {},
         nullptr},
        {"page loop outside the boot loader: nothing",
         Poziom::Aktualizacja,
         [](F& f) { DostepTestowyLacza::Stan(f.ster).TrybAktualizacji = true; },
         -1,
         -1,
         nullptr,
         0,
         1,
         {},
         [](const F& f) { EXPECT_TRUE(f.logi.contains(QStringLiteral("Nie Weszło do BL"))); }},
        {"setting 120",
         Poziom::NastawySpecjalne,
         kom(KomendaLacza::PierwszaNastawaSpecjalna, 1),
         Ramka::Typy::Zapis,
         Ramka::Podtypy::Nastawy,
         stale({120, 0, 1, 0, 1}),
         0,
         1,
         {},
         nullptr},
        {"setting 121",
         Poziom::NastawySpecjalne,
         kom(KomendaLacza::PierwszaNastawaSpecjalna + 1, 2),
         Ramka::Typy::Zapis,
         Ramka::Podtypy::Nastawy,
         stale({121, 0, 1, 0, 2}),
         0,
         1,
         {},
         nullptr},
        {"setting 122",
         Poziom::NastawySpecjalne,
         kom(KomendaLacza::PierwszaNastawaSpecjalna + 2, 3),
         Ramka::Typy::Zapis,
         Ramka::Podtypy::Nastawy,
         stale({122, 0, 1, 0, 3}),
         0,
         1,
         {},
         nullptr},
        {"setting 19",
         Poziom::NastawySpecjalne,
         kom(KomendaLacza::PierwszaNastawaSpecjalna + 3, 4),
         Ramka::Typy::Zapis,
         Ramka::Podtypy::Nastawy,
         stale({19, 0, 1, 0, 4}),
         0,
         1,
         {},
         nullptr},
        {"setting 18",
         Poziom::NastawySpecjalne,
         kom(KomendaLacza::PierwszaNastawaSpecjalna + 4, 5),
         Ramka::Typy::Zapis,
         Ramka::Podtypy::Nastawy,
         stale({18, 0, 1, 0, 5}),
         0,
         1,
         {},
         nullptr},
        {"setting 17",
         Poziom::NastawySpecjalne,
         kom(KomendaLacza::PierwszaNastawaSpecjalna + 5, 6),
         Ramka::Typy::Zapis,
         Ramka::Podtypy::Nastawy,
         stale({17, 0, 1, 0, 6}),
         0,
         1,
         {},
         nullptr},
        {"setting 16",
         Poziom::NastawySpecjalne,
         kom(KomendaLacza::OstatniaNastawaSpecjalna, 7),
         Ramka::Typy::Zapis,
         Ramka::Podtypy::Nastawy,
         stale({16, 0, 1, 0, 7}),
         0,
         1,
         {},
         nullptr},
        {"beeper test",
         Poziom::TestBrzeczyka,
         kom(KomendaLacza::TestBrzeczyka, 2),
         Ramka::Typy::Komenda,
         Ramka::Komendy::TestBrzeczyka,
         stale({2}),
         0,
         1,
         {},
         nullptr},
        {"tightness test",
         Poziom::TestSzczelnosci,
         kom(KomendaLacza::TestSzczelnosci),
         Ramka::Typy::Komenda,
         Ramka::Komendy::TestSzczelnosci,
         stale({0}),
         0,
         1,
         {},
         nullptr},
        {"change-history record",
         Poziom::ZapisHistorii,
         [&](F& f) { f.komenda(KomendaLacza::ZapiszRekordHistorii, 0x40, 0, rekord.data(), 32); },
         Ramka::Typy::Zapis,
         Ramka::Podtypy::RekordHistorii,
         [&](const F&) {
             // Header of record number 0x40 and length 32, each as two bytes low first, followed
             // by the 32 record bytes unchanged.
             return polacz({0x40, 0, 32, 0}, rekord);
         },
         2,
         1,
         {},
         nullptr},
        {"change history erased",
         Poziom::KasowanieHistorii,
         kom(KomendaLacza::KasujHistorie),
         Ramka::Typy::Komenda,
         Ramka::Komendy::KasujHistorie,
         stale({Sesja}),
         0,
         1,
         {},
         nullptr},
        {"freeze frames: the first page",
         Poziom::RamkiZamrozone,
         kom(KomendaLacza::CzytajRamkiZamrozone),
         Ramka::Typy::Odczyt,
         Ramka::Podtypy::PierwszaRamkaZamrozona,
         stale({}),
         1,
         1,
         {},
         nullptr},
        {"corrections write",
         Poziom::ZapisKorekt,
         kom(KomendaLacza::ZapiszKorekty, 0x93),
         Ramka::Typy::Zapis,
         0x93,
         [](const F& f) { return f.blok(O::Korekcje, 256); },
         2,
         1,
         {},
         nullptr},
        {"corrections read",
         Poziom::OdczytKorekt,
         kom(KomendaLacza::CzytajKorekty, 0x93),
         Ramka::Typy::Odczyt,
         0x93,
         stale({}),
         2,
         1,
         {},
         nullptr},
        {"oscilloscope page",
         Poziom::Oscyloskop,
         [](F& f) { f.ster.WlaczOscyloskopSterownika(); },
         Ramka::Typy::Odczyt,
         0,
         stale({}),
         1,
         1,
         {},
         nullptr},
        {"live data", Poziom::RamkaBiezaca, [](F&) {}, Ramka::Typy::Biezace, 0, stale({}), 0, 1, {}, nullptr},
    };

    // One mark for each level; rows that share a level mark the same slot.
    std::vector<bool> pokryte(Poziom::Liczba, false);
    for (const Poziomu& c : tabela) {
        SCOPED_TRACE(c.nazwa);
        pokryte[static_cast<std::size_t>(c.poziom)] = true;
        // Fresh fixture for each row, so one row's raised flags or wait counter cannot affect the
        // next.
        F f;
        c.podnies(f);
        // Exactly one tick: the row describes what a single pass over the table sends and leaves
        // behind.
        DostepTestowyLacza::Tyknij(f.ster);

        // A negative type marks a row where serving the level must put nothing on the wire.
        if (c.typ < 0) {
            EXPECT_TRUE(f.model.zadania.empty());
        } else {
            // ASSERT, so the indexing below never runs on an empty list. More than one frame in a
            // single tick also fails here.
            ASSERT_EQ(f.model.zadania.size(), 1u);
            const OdebraneZadanie& z = f.model.zadania[0];
            EXPECT_EQ(z.typ, c.typ);
            EXPECT_EQ(z.podtyp, c.podtyp);
            // Compared as hex text so that a mismatch prints both payloads byte by byte.
            EXPECT_EQ(hex(z.ladunek), hex(c.ladunek(f)));
        }
        // The wait counter is read straight after the tick; 0 means the next tick may send again.
        EXPECT_EQ(DostepTestowyLacza::Wnetrze(f.ster).LicznikOczekiwania, c.czekaj);
        // Rows that leave the step at 1 do not move the connection procedure; the read rows expect
        // the step to which they advance it.
        EXPECT_EQ(f.ster.Stan().KrokPolaczenia, c.krok);
        // Only bit 0 of each listed flag is checked. Flags that a row does not list are not
        // checked to stay clear.
        for (int p : c.podniesione)
            EXPECT_EQ(DostepTestowyLacza::Wnetrze(f.ster).Zadania[static_cast<std::size_t>(p)] & 1, 1) << "level " << p;
        if (c.dalej)
            c.dalej(f);
    }
    // Starts at 1, so level 0 needs no row. Every other level up to Liczba - 1 must appear in at
    // least one row.
    for (int p = 1; p < Poziom::Liczba; ++p)
        EXPECT_TRUE(pokryte[static_cast<std::size_t>(p)]) << "level " << p << " has no row";
}

// Each command goes to a fresh fixture, which is then ticked until the live-data frame appears.
// The test compares the whole chain of frames sent before it, so follow-up reads raised by a
// command are checked in the order the table serves them.
TEST(TabelaZadan, EveryEngineCommandReachesTheControllerAsItsRequest)
{
    using F = Tabela;
    struct Komenda
    {
        int kod;
        int numer;
        // An empty list means the command puts nothing ahead of the live data.
        std::vector<std::pair<int, int>> ramki;  // type / subtype of every request before the live data
    };
    // One shared 256-byte block, sent with every command whether it writes data or not.
    const std::vector<std::uint8_t> dane(256, 0x21);
    const Komenda komendy[] = {
        {KomendaLacza::ZmianaNastawy, 5, {{Ramka::Typy::Zapis, Ramka::Podtypy::Nastawy}}},
        {KomendaLacza::NastawyDomyslne,
         0,
         {{Ramka::Typy::Komenda, Ramka::Komendy::NastawyDomyslne},
          {Ramka::Typy::Odczyt, Ramka::Podtypy::PierwszyBlokOpisow},
          {Ramka::Typy::Odczyt, 0x61},
          {Ramka::Typy::Odczyt, 0x62},
          {Ramka::Typy::Odczyt, Ramka::Podtypy::OstatniBlokOpisow},
          {Ramka::Typy::Odczyt, Ramka::Podtypy::WartosciNastaw},
          {Ramka::Typy::Odczyt, Ramka::Podtypy::Mnoznik2D},
          {Ramka::Typy::Odczyt, Ramka::Podtypy::OdczytKorekcjiObrotow}}},
        {KomendaLacza::ZapiszInformacjeAuta, 0, {{Ramka::Typy::Zapis, Ramka::Podtypy::InformacjeAuta}}},
        {KomendaLacza::CzytajInformacjeAuta, 0, {{Ramka::Typy::Odczyt, Ramka::Podtypy::InformacjeAuta}}},
        {KomendaLacza::CzytajBledy, 0, {{Ramka::Typy::Informacje, Ramka::Podtypy::Bledy}}},
        {KomendaLacza::KasujBledy, 0, {{Ramka::Typy::Komenda, Ramka::Komendy::KasujBledy}}},
        {KomendaLacza::Wtryskiwacze, 3, {{Ramka::Typy::Komenda, Ramka::Komendy::AktywneWtryskiwacze}}},
        {KomendaLacza::TrybPracy, 0, {{Ramka::Typy::Komenda, Ramka::Komendy::TrybPracy}}},
        {KomendaLacza::CzytajHistorie, 0, {{Ramka::Typy::Odczyt, Ramka::Podtypy::Historia}}},
        {KomendaLacza::ZapiszRekordHistorii, 0, {{Ramka::Typy::Zapis, Ramka::Podtypy::RekordHistorii}}},
        {KomendaLacza::CzytajMapeBenzyny, 0, {{Ramka::Typy::Odczyt, Ramka::Podtypy::MapaBenzyny}}},
        {KomendaLacza::CzytajMapeGazu, 0, {{Ramka::Typy::Odczyt, Ramka::Podtypy::MapaGazu}}},
        {KomendaLacza::KasujMapeGazu,
         0,
         {{Ramka::Typy::Komenda, Ramka::Komendy::KasujMapeGazu}, {Ramka::Typy::Odczyt, Ramka::Podtypy::MapaGazu}}},
        {KomendaLacza::KasujMapeBenzyny,
         0,
         {{Ramka::Typy::Komenda, Ramka::Komendy::KasujMapeBenzyny},
          {Ramka::Typy::Odczyt, Ramka::Podtypy::MapaBenzyny}}},
        {KomendaLacza::ZapiszMapeBenzyny, 0, {{Ramka::Typy::Zapis, Ramka::Podtypy::MapaBenzyny}}},
        {KomendaLacza::ZapiszMapeGazu, 0, {{Ramka::Typy::Zapis, Ramka::Podtypy::MapaGazu}}},
        {KomendaLacza::ZapiszMnoznik2D, 0, {{Ramka::Typy::Zapis, Ramka::Podtypy::Mnoznik2D}}},
        {KomendaLacza::ZapiszKorekcjeObrotow, 0, {{Ramka::Typy::Zapis, Ramka::Podtypy::KorekcjaObrotow}}},
        {KomendaLacza::ZapiszBlokNastaw, 0, {{Ramka::Typy::Zapis, Ramka::Podtypy::Nastawy}}},
        {KomendaLacza::CzytajMnoznik2D, 0, {{Ramka::Typy::Odczyt, Ramka::Podtypy::Mnoznik2D}}},
        {KomendaLacza::ZmianaAlgorytmu,
         1,
         {{Ramka::Typy::Komenda, Ramka::Komendy::ZmianaAlgorytmu},
          {Ramka::Typy::Odczyt, Ramka::Podtypy::WartosciNastaw},
          {Ramka::Typy::Odczyt, Ramka::Podtypy::Mnoznik2D},
          {Ramka::Typy::Odczyt, Ramka::Podtypy::OdczytKorekcjiObrotow}}},
        {KomendaLacza::KasujMnoznik2D,
         0,
         {{Ramka::Typy::Komenda, Ramka::Komendy::KasujMnoznik2D},
          {Ramka::Typy::Odczyt, Ramka::Podtypy::WartosciNastaw},
          {Ramka::Typy::Odczyt, Ramka::Podtypy::Mnoznik2D}}},
        {KomendaLacza::KasujKorekcjeObrotow,
         0,
         {{Ramka::Typy::Komenda, Ramka::Komendy::KasujKorekcjeObrotow},
          {Ramka::Typy::Odczyt, Ramka::Podtypy::OdczytKorekcjiObrotow}}},
        {KomendaLacza::Rozkaz8_11, 1, {{Ramka::Typy::Komenda, Ramka::Komendy::Rozkaz11}}},
        {KomendaLacza::Rozkaz8_4, 1, {{Ramka::Typy::Komenda, Ramka::Komendy::Kalibracja}}},
        {KomendaLacza::CzytajNastawy, 0, {{Ramka::Typy::Odczyt, Ramka::Podtypy::WartosciNastaw}}},
        {KomendaLacza::PlaskiMnoznik, 1, {{Ramka::Typy::Komenda, Ramka::Komendy::PlaskiMnoznik}}},
        {KomendaLacza::Autokalibracja, 1, {{Ramka::Typy::Komenda, Ramka::Komendy::Kalibracja}}},
        {KomendaLacza::PierwszaNastawaSpecjalna, 1, {{Ramka::Typy::Zapis, Ramka::Podtypy::Nastawy}}},
        {KomendaLacza::PierwszaNastawaSpecjalna + 1, 1, {{Ramka::Typy::Zapis, Ramka::Podtypy::Nastawy}}},
        {KomendaLacza::PierwszaNastawaSpecjalna + 2, 1, {{Ramka::Typy::Zapis, Ramka::Podtypy::Nastawy}}},
        {KomendaLacza::PierwszaNastawaSpecjalna + 3, 1, {{Ramka::Typy::Zapis, Ramka::Podtypy::Nastawy}}},
        {KomendaLacza::PierwszaNastawaSpecjalna + 4, 1, {{Ramka::Typy::Zapis, Ramka::Podtypy::Nastawy}}},
        {KomendaLacza::PierwszaNastawaSpecjalna + 5, 1, {{Ramka::Typy::Zapis, Ramka::Podtypy::Nastawy}}},
        {KomendaLacza::OstatniaNastawaSpecjalna, 1, {{Ramka::Typy::Zapis, Ramka::Podtypy::Nastawy}}},
        {KomendaLacza::TestBrzeczyka, 1, {{Ramka::Typy::Komenda, Ramka::Komendy::TestBrzeczyka}}},
        {KomendaLacza::CzytajKorekcjeObrotow, 0, {{Ramka::Typy::Odczyt, Ramka::Podtypy::OdczytKorekcjiObrotow}}},
        {KomendaLacza::KasujHistorie,
         0,
         {{Ramka::Typy::Komenda, Ramka::Komendy::KasujHistorie}, {Ramka::Typy::Odczyt, Ramka::Podtypy::Historia}}},
        {KomendaLacza::CzytajRamkiZamrozone,
         0,
         {{Ramka::Typy::Odczyt, Ramka::Podtypy::PierwszaRamkaZamrozona},
          {Ramka::Typy::Odczyt, 0x11},
          {Ramka::Typy::Odczyt, 0x12},
          {Ramka::Typy::Odczyt, 0x13},
          {Ramka::Typy::Odczyt, 0x14},
          {Ramka::Typy::Odczyt, 0x15},
          {Ramka::Typy::Odczyt, 0x16},
          {Ramka::Typy::Odczyt, Ramka::Podtypy::OstatniaRamkaZamrozona}}},
        {KomendaLacza::ZapiszKorekty, 0x90, {{Ramka::Typy::Zapis, Ramka::Podtypy::KorektyOd}}},
        {KomendaLacza::CzytajKorekty, 0x9F, {{Ramka::Typy::Odczyt, Ramka::Podtypy::KorektyDo}}},
        {KomendaLacza::TestSzczelnosci, 0, {{Ramka::Typy::Komenda, Ramka::Komendy::TestSzczelnosci}}},
        {KomendaLacza::CzytajNastawyIMnoznik,
         0,
         {{Ramka::Typy::Odczyt, Ramka::Podtypy::WartosciNastaw}, {Ramka::Typy::Odczyt, Ramka::Podtypy::Mnoznik2D}}},
        {KomendaLacza::UstawieniaKalibracji, 1, {{Ramka::Typy::Komenda, Ramka::Komendy::UstawieniaKalibracji}}},
        // Not link commands: nothing but the live data.
        {0, 0, {}},
        {1, 0, {}},
        {100, 0, {}},
        {200, 0, {}},
    };
    // SCOPED_TRACE shows the command code of a failing case.
    for (const Komenda& k : komendy) {
        SCOPED_TRACE(k.kod);
        F f;
        // Writes carry their data: a settings block of a few bytes, 256 bytes of page or block.
        const int wartosc = k.kod == 92 ? 4 : k.kod == 90 ? 10 : 0;
        // Every case gets the same data block; only the value differs for the two codes above.
        f.komenda(k.kod, k.numer, wartosc, dane.data(), static_cast<int>(dane.size()));
        std::vector<std::pair<int, int>> ramki;
        // 80 ticks bound the loop, so a chain that never reaches live data fails the comparison
        // with what it sent instead of looping forever.
        for (int t = 0; t < 80; ++t) {
            const std::size_t przed = f.model.zadania.size();
            DostepTestowyLacza::Tyknij(f.ster);
            // Ticks spent waiting send nothing and are skipped, so only frames that went out
            // count.
            if (f.model.zadania.size() == przed)
                continue;
            // Only the newest frame of a tick is looked at, and the first live-data frame ends the
            // chain without being recorded.
            const OdebraneZadanie& z = f.model.zadania.back();
            if (z.typ == Ramka::Typy::Biezace)
                break;
            ramki.emplace_back(z.typ, z.podtyp);
        }
        EXPECT_EQ(ramki, k.ramki);
    }

    // Commands that switch the live-data request and the connection.
    F f;
    // The same fixture is reused from here on, so each step below builds on the state the step
    // before left.
    f.komenda(KomendaLacza::DaneKalibracjiWlacz);
    DostepTestowyLacza::Tyknij(f.ster);
    ASSERT_FALSE(f.model.zadania.empty());
    EXPECT_EQ(f.model.zadania.back().typ, Ramka::Typy::Biezace);
    // With calibration data on, the live-data request carries bit 0x20 in its subtype.
    EXPECT_EQ(f.model.zadania.back().podtyp & 0x20, 0x20);
    f.komenda(KomendaLacza::DaneKalibracjiWylacz);
    DostepTestowyLacza::Tyknij(f.ster);
    // Turning it off clears that bit again in the next live-data frame. The list is not empty
    // here, since the earlier frames are still kept.
    EXPECT_EQ(f.model.zadania.back().podtyp & 0x20, 0);

    f.komenda(KomendaLacza::Rozlacz);
    // Disconnecting turns automatic connection off and reports one disconnection message.
    EXPECT_FALSE(DostepTestowyLacza::Wnetrze(f.ster).AutoPolaczenie);
    EXPECT_EQ(f.ile(KomunikatLacza::Rozlaczony), 1);
    // Cleared so the check after the tick sees only the frame sent on the new connection.
    f.model.zadania.clear();
    // The number 3 goes to the port as the one to open, which the port double records in otwarcia.
    f.komenda(KomendaLacza::Polacz, 3);
    EXPECT_TRUE(DostepTestowyLacza::Wnetrze(f.ster).AutoPolaczenie);
    EXPECT_EQ(f.port->otwarcia.back(), 3);
    DostepTestowyLacza::Tyknij(f.ster);
    // The first request after reconnecting is one information frame with subtype 0, checked before
    // any other traffic.
    ASSERT_EQ(f.model.zadania.size(), 1u);
    EXPECT_EQ(f.model.zadania[0].typ, Ramka::Typy::Informacje);
    EXPECT_EQ(f.model.zadania[0].podtyp, 0);
}

// The window holds its word about refused blocks back while a block write is still due, sent or
// not: a settings block, a map, the 2D multiplier, the RPM correction. The other writes do not
// hold it back.
TEST(TabelaZadan, ABlockWriteIsDueFromItsCommandUntilTheControllerAcknowledgesIt)
{
    // nazwa labels the case, kod with numer and wartosc form the command sent, and blok tells
    // whether that command must count as a pending block write.
    struct Przypadek
    {
        const char* nazwa;
        int kod, numer, wartosc;
        bool blok;
    };
    const Przypadek przypadki[] = {
        {"settings block", KomendaLacza::ZapiszBlokNastaw, 10, 4, true},
        {"petrol map", KomendaLacza::ZapiszMapeBenzyny, 0, 0, true},
        {"gas map", KomendaLacza::ZapiszMapeGazu, 0, 0, true},
        {"2D multiplier", KomendaLacza::ZapiszMnoznik2D, 0, 0, true},
        {"RPM correction", KomendaLacza::ZapiszKorekcjeObrotow, 0, 10, true},
        {"car information", KomendaLacza::ZapiszInformacjeAuta, 0, 0, false},
        {"one setting", KomendaLacza::ZmianaNastawy, 5, 1, false},
    };
    // 256 bytes of data go with every case, enough for the largest block.
    const std::vector<std::uint8_t> dane(256, 0x21);
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        Tabela f;
        // Precondition: a fresh fixture has no block write due, so the next check sees only what
        // the command itself does.
        ASSERT_FALSE(f.ster.ZapisBlokuCzeka());
        f.komenda(p.kod, p.numer, p.wartosc, dane.data(), static_cast<int>(dane.size()));
        // The flag must follow the command at once, before any tick has sent the write.
        EXPECT_EQ(f.ster.ZapisBlokuCzeka(), p.blok);

        // The write counts as sent once any write frame shows up among the recorded requests.
        const auto zapisWyslany = [&f] {
            return std::any_of(f.model.zadania.begin(), f.model.zadania.end(),
                               [](const OdebraneZadanie& z) { return z.typ == Ramka::Typy::Zapis; });
        };
        // Up to 20 ticks to send the write. The loop stops at the first tick that puts a write on
        // the wire, so the acknowledgement has not been handled yet.
        for (int t = 0; t < 20 && !zapisWyslany(); ++t)
            DostepTestowyLacza::Tyknij(f.ster);
        ASSERT_TRUE(zapisWyslany());
        // Sending alone does not clear the flag; block writes stay due until the controller
        // answers.
        EXPECT_EQ(f.ster.ZapisBlokuCzeka(), p.blok) << "sent, its acknowledgement not yet received";

        // Ticks until the acknowledgement clears the flag, at most 20. For writes that never set
        // it, the loop does not run.
        for (int t = 0; t < 20 && f.ster.ZapisBlokuCzeka(); ++t)
            DostepTestowyLacza::Tyknij(f.ster);
        // After the acknowledgement no case may still hold the word back.
        EXPECT_FALSE(f.ster.ZapisBlokuCzeka());
    }
}
