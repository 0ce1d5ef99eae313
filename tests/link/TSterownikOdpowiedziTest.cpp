// The reply table against the emulator's own replies, and against short or oversized frames.

#include "DostepTestowyLacza.h"
#include "KonfiguracjaStanowiskaTestu.h"
#include "Nasluch.h"

#include <gtest/gtest.h>

namespace {

namespace obraz = ObrazSterownika;
using Bytes = std::vector<std::uint8_t>;

std::uint8_t komorka(const TSterownik& s, std::size_t base, int c, int r)
{
    return s.Stan().ObrazSterownika[base + obraz::Komorka(static_cast<std::size_t>(c), static_cast<std::size_t>(r))];
}

}  // namespace

// An identification reply must take the layout values from the emulator, reset the port search
// index, clear its own request and report two messages, the connection state first.
TEST(Odpowiedzi, IdentificationKeepsTheControllerValues)
{
    // The fixture's argument is the protocol generation the emulator reports; the reply must carry
    // 9 into GeneracjaProtokolu.
    StanowiskoLaczaFixture s(9);
    // Value 2 marks the request as sent and not yet answered; the reply must bring it to 0.
    DostepTestowyLacza::Wnetrze(s.ster).Zadania[Poziom::Identyfikacja] = 2;
    // A non-zero search index is planted so that the reset to 0 after a recognised identification
    // is visible.
    DostepTestowyLacza::Wnetrze(s.ster).IndeksSzukania = 3;
    DostepTestowyLacza::Wnetrze(s.ster).BajtSesji = 0x31;
    // The request's first byte equals the session byte set above; the emulator records it as the
    // request payload, which is checked at the end.
    s.zapytaj(Ramka::Typy::Informacje, Ramka::Podtypy::Identyfikacja, 0x31);
    EXPECT_EQ(DostepTestowyLacza::Wnetrze(s.ster).GeneracjaProtokolu, 9);
    EXPECT_EQ(s.ster.Stan().LiczbaBlokowNastaw, EmulatorSterownika::LiczbaBlokow);
    EXPECT_EQ(s.ster.Stan().LiczbaKolumn, EmulatorSterownika::Kolumny);
    EXPECT_EQ(s.ster.Stan().LiczbaWierszy, EmulatorSterownika::Wiersze);
    EXPECT_EQ(s.ster.Stan().DlugoscMnoznika2D, EmulatorSterownika::Dlugosc2D);
    EXPECT_EQ(DostepTestowyLacza::Wnetrze(s.ster).IndeksSzukania, 0);
    EXPECT_FALSE(s.ster.Stan().FlagaBootloadera);
    EXPECT_EQ(DostepTestowyLacza::Wnetrze(s.ster).Zadania[Poziom::Identyfikacja], 0);
    // Exactly two messages: the connection state reported as connecting, then the identification
    // itself.
    ASSERT_EQ(s.komunikaty.size(), 2u);
    EXPECT_EQ(s.komunikaty[0].code, KomunikatLacza::StanPolaczenia);
    EXPECT_EQ(s.komunikaty[0].number, StanPolaczenia::Laczenie);
    EXPECT_EQ(s.komunikaty[1].code, KomunikatLacza::Identyfikacja);
    // The identification message's number is the length of the data it carries, not a fixed count.
    EXPECT_EQ(s.komunikaty[1].number, static_cast<int>(s.komunikaty[1].data.size()));
    EXPECT_EQ(s.model.zadania.back().ladunek, Bytes{0x31});
}

// With the emulator in boot-loader mode, the identification reply drops every pending normal read,
// but a pending history write stays raised.
TEST(Odpowiedzi, BootLoaderIdentificationClearsTheNormalReads)
{
    StanowiskoLaczaFixture s;
    s.model.bootloader = true;
    // Every one of these levels is raised to 1 beforehand, so a cleared slot after the reply shows
    // that the boot-loader path cleared it.
    for (int level : {Poziom::Deskryptory1, Poziom::OdczytNastaw, Poziom::OdczytBledow, Poziom::OdczytAuta,
                      Poziom::OdczytHistorii, Poziom::OdczytBenzyny, Poziom::OdczytGazu, Poziom::OdczytMnoznika2D,
                      Poziom::OdczytKorektyObrotow, Poziom::ZapisHistorii})
        DostepTestowyLacza::Wnetrze(s.ster).Zadania[level] = 1;
    s.zapytaj(Ramka::Typy::Informacje, Ramka::Podtypy::Identyfikacja, 7);
    EXPECT_TRUE(s.ster.Stan().FlagaBootloadera);
    for (int level :
         {Poziom::Deskryptory1, Poziom::OdczytNastaw, Poziom::OdczytBledow, Poziom::OdczytAuta, Poziom::OdczytHistorii,
          Poziom::OdczytBenzyny, Poziom::OdczytGazu, Poziom::OdczytMnoznika2D, Poziom::OdczytKorektyObrotow})
        EXPECT_EQ(DostepTestowyLacza::Wnetrze(s.ster).Zadania[level], 0) << level;
    // The history write was raised alongside the reads but is left at 1: only the reads are
    // cleared.
    EXPECT_EQ(DostepTestowyLacza::Wnetrze(s.ster).Zadania[Poziom::ZapisHistorii], 1);
    // The first message reports the boot-loader connection state instead of the connecting state.
    EXPECT_EQ(s.komunikaty.front().number, StanPolaczenia::Bootloader);
}

// Each row sends one request to the emulator after an identification, then checks that the reply
// completes the raised request, resets the no-answer counter and reports the expected message, or
// no message at all.
TEST(Odpowiedzi, TableAgainstTheEmulator)
{
    struct Case
    {
        const char* name;
        int type, subtype, b0;
        int level;  // request raised before (0: none); expected to be completed
        int message;  // expected message code (0: none)
        int number;  // expected number of that message (-1: not checked)
    };
    // Numbers are checked only where the row gives one: 256 for car information, the argument 0x0F
    // echoed back for active injectors, 6 + 8 for supported PIDs. Rows with message 0, including
    // the unlisted read subtype and command 0D, must report nothing.
    const Case cases[] = {
        {"descriptor block 0", Ramka::Typy::Odczyt, Ramka::Podtypy::PierwszyBlokOpisow, -1, Poziom::Deskryptory1,
         KomunikatLacza::PierwszyBlokOpisow, 0},
        {"descriptor block 3", Ramka::Typy::Odczyt, Ramka::Podtypy::OstatniBlokOpisow, -1, Poziom::Deskryptory4,
         KomunikatLacza::OstatniBlokOpisow, 0},
        {"setting values", Ramka::Typy::Odczyt, Ramka::Podtypy::WartosciNastaw, -1, Poziom::OdczytNastaw,
         KomunikatLacza::Nastawy, 0},
        {"errors", Ramka::Typy::Informacje, Ramka::Podtypy::Bledy, -1, Poziom::OdczytBledow, KomunikatLacza::Bledy, 0},
        {"errors erased", Ramka::Typy::Komenda, Ramka::Komendy::KasujBledy, 0, Poziom::KasowanieBledow,
         KomunikatLacza::BledySkasowane, 0},
        {"car information", Ramka::Typy::Odczyt, Ramka::Podtypy::InformacjeAuta, -1, Poziom::OdczytAuta,
         KomunikatLacza::InformacjeAuta, 256},
        {"change history", Ramka::Typy::Odczyt, Ramka::Podtypy::Historia, -1, Poziom::OdczytHistorii,
         KomunikatLacza::Historia, 0},
        {"defaults restored", Ramka::Typy::Komenda, Ramka::Komendy::NastawyDomyslne, 0, Poziom::NastawyDomyslne,
         KomunikatLacza::FabryczneOdtworzone, 0},
        {"active injectors", Ramka::Typy::Komenda, Ramka::Komendy::AktywneWtryskiwacze, 0x0F,
         Poziom::AktywneWtryskiwacze, KomunikatLacza::AktywneWtryskiwacze, 0x0F},
        {"petrol map", Ramka::Typy::Odczyt, Ramka::Podtypy::MapaBenzyny, -1, Poziom::OdczytBenzyny,
         KomunikatLacza::MapaBenzyny, 0},
        {"gas map", Ramka::Typy::Odczyt, Ramka::Podtypy::MapaGazu, -1, Poziom::OdczytGazu, KomunikatLacza::MapaGazu, 0},
        {"2D multiplier", Ramka::Typy::Odczyt, Ramka::Podtypy::Mnoznik2D, -1, Poziom::OdczytMnoznika2D,
         KomunikatLacza::Mnoznik2D, 0},
        {"RPM correction", Ramka::Typy::Odczyt, Ramka::Podtypy::OdczytKorekcjiObrotow, -1, Poziom::OdczytKorektyObrotow,
         KomunikatLacza::KorektaObrotow, 0},
        {"corrections", Ramka::Typy::Odczyt, 0x93, -1, Poziom::OdczytKorekt, KomunikatLacza::Korekty, 0},
        {"algorithm changed", Ramka::Typy::Komenda, Ramka::Komendy::ZmianaAlgorytmu, 1, Poziom::ZmianaAlgorytmu,
         KomunikatLacza::AlgorytmZmieniony, 0},
        {"supported PIDs", Ramka::Typy::OdczytObd, Ramka::Podtypy::PidyObd, -1, Poziom::PidyObd,
         KomunikatLacza::PidyObd, 6 + 8},
        {"operating mode", Ramka::Typy::Komenda, Ramka::Komendy::TrybPracy, 0, Poziom::TrybPracy, 0, -1},
        {"beeper test", Ramka::Typy::Komenda, Ramka::Komendy::TestBrzeczyka, 3, Poziom::TestBrzeczyka, 0, -1},
        {"tightness test", Ramka::Typy::Komenda, Ramka::Komendy::TestSzczelnosci, 0, Poziom::TestSzczelnosci, 0, -1},
        {"calibration start", Ramka::Typy::Komenda, Ramka::Komendy::Kalibracja, 1, Poziom::StartKalibracji, 0, -1},
        {"calibration settings", Ramka::Typy::Komenda, Ramka::Komendy::UstawieniaKalibracji, 1,
         Poziom::UstawieniaKalibracji, 0, -1},
        {"petrol map erased", Ramka::Typy::Komenda, Ramka::Komendy::KasujMapeBenzyny, 0, Poziom::KasowanieBenzyny, 0,
         -1},
        {"gas map erased", Ramka::Typy::Komenda, Ramka::Komendy::KasujMapeGazu, 0, Poziom::KasowanieGazu, 0, -1},
        {"command 0D", Ramka::Typy::Komenda, Ramka::Komendy::PlaskiMnoznik, 0, 0, 0, -1},
        {"unlisted read subtype", Ramka::Typy::Odczyt, 0x44, -1, 0, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture for each row keeps one row's requests and messages out of the next.
        StanowiskoLaczaFixture s;
        // Each row starts from a link that has already been through identification.
        s.identyfikuj();
        if (c.level)
            DostepTestowyLacza::PodniesZadanie(s.ster, c.level);
        // Word-level requests (Poziom::CzySlowo) are set to 2, the in-flight mark, so the check
        // below shows the reply cleared them from that state as well.
        if (c.level && Poziom::CzySlowo(c.level))
            DostepTestowyLacza::Wnetrze(s.ster).Zadania[c.level] = 2;  // sent, not yet answered
        // Planted at 9 so the reset shows; every row must bring it to 0, even rows that report no
        // message, such as read subtype 0x44.
        DostepTestowyLacza::Wnetrze(s.ster).LicznikBrakuOdpowiedzi = 9;
        s.zapytaj(c.type, c.subtype, c.b0);
        EXPECT_EQ(DostepTestowyLacza::Wnetrze(s.ster).LicznikBrakuOdpowiedzi, 0);
        if (c.level) {
            EXPECT_EQ(DostepTestowyLacza::Wnetrze(s.ster).Zadania[c.level], 0);
        }
        if (c.message) {
            // ASSERT ends the row before komunikaty[0] is read if the count is wrong.
            ASSERT_EQ(s.komunikaty.size(), 1u);
            EXPECT_EQ(s.komunikaty[0].code, c.message);
            // Replies are reported with the controller as their sender.
            EXPECT_EQ(s.komunikaty[0].sender, Nadawca::Sterownik);
            if (c.number >= 0) {
                EXPECT_EQ(s.komunikaty[0].number, c.number);
            }
        } else {
            EXPECT_TRUE(s.komunikaty.empty());
        }
    }
}

// Each write goes out through the link and is acknowledged by the emulator; the acknowledgement
// must clear the in-flight bit of every listed request and report the expected message with its
// number.
TEST(Odpowiedzi, WriteAcknowledgementsCompleteTheirRequests)
{
    struct Case
    {
        const char* name;
        int subtype, argument, count;
        std::vector<int> levels;
        int message, number;
    };
    // Settings and the raw page report their argument as the message number (12 and 9); rows with
    // message 0 check only the request state and the counter.
    const Case cases[] = {
        {"car information",
         Ramka::Podtypy::InformacjeAuta,
         0,
         256,
         {Poziom::ZapisAuta},
         KomunikatLacza::InformacjeAutaZapisane,
         0},
        {"settings",
         Ramka::Podtypy::Nastawy,
         12,
         4,
         {Poziom::ZapisNastaw, Poziom::ZmianaNastawy},
         KomunikatLacza::NastawaZapisana,
         12},
        {"history record",
         Ramka::Podtypy::RekordHistorii,
         64,
         32,
         {Poziom::ZapisHistorii},
         KomunikatLacza::RekordHistoriiZapisany,
         0},
        {"petrol map", Ramka::Podtypy::MapaBenzyny, 0, 0, {Poziom::ZapisBenzyny}, 0, 0},
        {"gas map", Ramka::Podtypy::MapaGazu, 0, 0, {Poziom::ZapisGazu}, 0, 0},
        {"2D multiplier", Ramka::Podtypy::Mnoznik2D, 0, 256, {Poziom::ZapisMnoznika2D}, 0, 0},
        {"RPM correction", Ramka::Podtypy::KorekcjaObrotow, 0, 192, {Poziom::ZapisKorektyObrotow}, 0, 0},
        {"corrections", 0x95, 0, 256, {Poziom::ZapisKorekt}, 0, 0},
        {"raw page", Ramka::Podtypy::StronaSurowa, 9, 256, {}, KomunikatLacza::StronaZapisana, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StanowiskoLaczaFixture s;
        s.identyfikuj();
        // Worked value: 3 has both bits set, and the acknowledgement clears the sent bit (2), so 3
        // becomes 1, which is what the check after the reply expects.
        for (int level : c.levels)
            DostepTestowyLacza::Wnetrze(s.ster).Zadania[level] =
                3;  // raised again while in flight: bit 0 survives the reply
        // The link builds the write frame itself; the argument goes out with it and, for settings
        // and the raw page, comes back as the message number.
        DostepTestowyLacza::WyslijZapisDanych(s.ster, Ramka::Typy::Zapis, c.subtype, c.argument, c.count);
        // Carries the queued frame to the emulator and its acknowledgement back into the port,
        // ready for the Odbior call that follows.
        s.port->DostarczWszystko();
        DostepTestowyLacza::Odbior(s.ster);
        for (int level : c.levels)
            EXPECT_EQ(DostepTestowyLacza::Wnetrze(s.ster).Zadania[level], 1) << level;
        if (c.message) {
            ASSERT_NE(s.ostatni(c.message), nullptr);
            EXPECT_EQ(s.ostatni(c.message)->number, c.number);
        }
        EXPECT_EQ(DostepTestowyLacza::Wnetrze(s.ster).LicznikBrakuOdpowiedzi, 0);
    }
}

// Replies to the map, correction, 2D-multiplier and errors reads must land in their image blocks,
// and only inside the grid the emulator reported.
TEST(Odpowiedzi, MapsAndBlocksFillTheImage)
{
    StanowiskoLaczaFixture s;
    s.identyfikuj();
    // img views the live image: the checks below see through it what the replies wrote, and a byte
    // set through it survives them.
    const auto img = s.ster.ObrazDoEdycji();
    // A marker 0xEE here would be overwritten if a map reply wrote past the reported column count.
    img[obraz::MapaBenzyny + obraz::Komorka(20, 0)] = 0xEE;  // outside the used columns
    s.zapytaj(Ramka::Typy::Odczyt, Ramka::Podtypy::MapaBenzyny);
    s.zapytaj(Ramka::Typy::Odczyt, Ramka::Podtypy::MapaGazu);
    s.zapytaj(Ramka::Typy::Odczyt, Ramka::Podtypy::OdczytKorekcjiObrotow);
    s.zapytaj(Ramka::Typy::Odczyt, Ramka::Podtypy::Mnoznik2D);
    // Read subtype 0x92 fills the corrections block; it is compared below with the emulator's
    // korekty[2].
    s.zapytaj(Ramka::Typy::Odczyt, 0x92);
    s.zapytaj(Ramka::Typy::Informacje, Ramka::Podtypy::Bledy);
    // Only the cells inside Kolumny by Wiersze are compared; ASSERT stops at the first mismatch
    // instead of reporting every cell.
    for (int c = 0; c < EmulatorSterownika::Kolumny; ++c)
        for (int r = 0; r < EmulatorSterownika::Wiersze; ++r) {
            const auto k = obraz::Komorka(static_cast<std::size_t>(c), static_cast<std::size_t>(r));
            ASSERT_EQ(komorka(s.ster, obraz::MapaBenzyny, c, r), s.model.mapaBenzyny[k]);
            ASSERT_EQ(komorka(s.ster, obraz::MapaGazu, c, r), s.model.mapaGazu[k]);
            ASSERT_EQ(komorka(s.ster, obraz::KorekcjaObrotow, c, r), s.model.korekcjaObrotow[k]);
        }
    EXPECT_EQ(img[obraz::MapaBenzyny + obraz::Komorka(20, 0)], 0xEE);
    // The first cell of the row just past Wiersze stays 0, so map replies stop at the last
    // reported row.
    EXPECT_EQ(img[obraz::MapaBenzyny + obraz::Komorka(0, EmulatorSterownika::Wiersze)], 0);
    // The 2D block must hold exactly the emulator's first Dlugosc2D multiplier bytes.
    EXPECT_TRUE(std::equal(s.model.mnoznik2D.begin(), s.model.mnoznik2D.begin() + EmulatorSterownika::Dlugosc2D,
                           img.begin() + obraz::Mnoznik2D));
    EXPECT_EQ(img[obraz::Mnoznik2D + EmulatorSterownika::Dlugosc2D], 100);  // beyond the 2D length: as it was
    EXPECT_TRUE(std::equal(s.model.korekty[2].begin(), s.model.korekty[2].end(), img.begin() + obraz::Korekcje));
    // The errors block holds the whole frame from its start byte.
    EXPECT_EQ(s.ster.Stan().BlokBledow[0], 0x55);
    EXPECT_EQ(s.ster.Stan().BlokBledow[4], 0x20);
    // The payload starts at offset 6 of the block, after the frame's leading bytes; byte 0 is the
    // start byte 0x55.
    EXPECT_TRUE(std::equal(s.model.bledy.begin(), s.model.bledy.end(), s.ster.Stan().BlokBledow.begin() + 6));
}

// Eight freeze-frame pages are read one by one; each reply clears its own request, and the
// combined message goes out only after the eighth.
TEST(Odpowiedzi, FreezeFramesReportOnceAfterTheEighthPage)
{
    StanowiskoLaczaFixture s;
    s.identyfikuj();
    // All eight page requests are raised, so the clearing by each reply can be checked.
    DostepTestowyLacza::Wnetrze(s.ster).ZadaniaRamekZamrozonych.fill(1);
    for (int k = 0; k < 8; ++k) {
        s.zapytaj(Ramka::Typy::Odczyt, Ramka::Podtypy::PierwszaRamkaZamrozona + k);
        EXPECT_EQ(DostepTestowyLacza::Wnetrze(s.ster).ZadaniaRamekZamrozonych[static_cast<std::size_t>(k)], 0);
        // Worked: for k = 0 to 6 the count stays 0; at k = 7 it becomes 1.
        EXPECT_EQ(s.ile(KomunikatLacza::RamkiZamrozone), k == 7 ? 1 : 0);
    }
    const auto* m = s.ostatni(KomunikatLacza::RamkiZamrozone);
    // The number is the total size, 8 pages of 256 bytes = 2048, and the data holds page k at
    // offset 256 * k.
    EXPECT_EQ(m->number, 2048);
    EXPECT_EQ(m->value, 64);
    ASSERT_EQ(m->data.size(), 2048u);
    for (std::size_t k = 0; k < 8; ++k)
        EXPECT_TRUE(
            std::equal(s.model.ramkiZamrozone[k].begin(), s.model.ramkiZamrozone[k].end(), m->data.begin() + 256 * k));
}

// Oscilloscope pages come back as read subtypes 0 to 7; each reply sets the next page to ask for,
// and the page-7 reply wraps it to 0 and emits one block message.
TEST(Odpowiedzi, OscilloscopePagesAdvanceAndWrap)
{
    StanowiskoLaczaFixture s;
    s.identyfikuj();
    // Worked: page 3 gives next page 4 and cycle counter 1, with no message yet.
    s.zapytaj(Ramka::Typy::Odczyt, 3);
    EXPECT_EQ(DostepTestowyLacza::Wnetrze(s.ster).NastepnaStronaOscyloskopu, 4);
    EXPECT_EQ(DostepTestowyLacza::Wnetrze(s.ster).LicznikCykluOscyloskopu, 1);
    EXPECT_EQ(s.ile(KomunikatLacza::BlokOscyloskopu), 0);
    // Page 7 is answered although pages 4 to 6 were skipped: the wrap and the message follow page
    // 7 itself.
    s.zapytaj(Ramka::Typy::Odczyt, 7);
    EXPECT_EQ(DostepTestowyLacza::Wnetrze(s.ster).NastepnaStronaOscyloskopu, 0);
    ASSERT_EQ(s.ile(KomunikatLacza::BlokOscyloskopu), 1);
    EXPECT_EQ(s.ostatni(KomunikatLacza::BlokOscyloskopu)->number, 2048);
    // The page lands at StronyOscyloskopu + 7 * 256 in the image.
    EXPECT_TRUE(std::equal(s.model.oscyloskop[7].begin(), s.model.oscyloskop[7].end(),
                           s.ster.Stan().ObrazSterownika.begin() + obraz::StronyOscyloskopu + 7 * 256));
}

// The reply to block 0 raises requests for blocks 2 to 4, but only up to the controller's block
// count.
TEST(Odpowiedzi, DescriptorBlockZeroRaisesTheOthers)
{
    for (int blocks : {1, 2, 3, 4}) {
        SCOPED_TRACE(blocks);
        StanowiskoLaczaFixture s;
        s.identyfikuj();
        // Stan gives write access to the state, so the block count can be set without another
        // identification.
        DostepTestowyLacza::Stan(s.ster).LiczbaBlokowNastaw = blocks;
        s.zapytaj(Ramka::Typy::Odczyt, Ramka::Podtypy::PierwszyBlokOpisow);
        for (int b = 2; b <= 4; ++b)
            EXPECT_EQ(DostepTestowyLacza::Wnetrze(s.ster).Zadania[Poziom::Deskryptory1 + b - 1], b <= blocks ? 1 : 0);
    }
}

// OdczytajNastawyPoZapisie asks for a settings read after the next settings write; the
// acknowledgement raises OdczytNastaw and clears the flag, so the reread happens once.
TEST(Odpowiedzi, SettingsWriteRereadsWhenAsked)
{
    StanowiskoLaczaFixture s;
    s.identyfikuj();
    s.ster.OdczytajNastawyPoZapisie();
    DostepTestowyLacza::WyslijZapisDanych(s.ster, Ramka::Typy::Zapis, Ramka::Podtypy::Nastawy, 0, 8);
    s.port->DostarczWszystko();
    DostepTestowyLacza::Odbior(s.ster);
    EXPECT_EQ(DostepTestowyLacza::Wnetrze(s.ster).Zadania[Poziom::OdczytNastaw], 1);
    EXPECT_FALSE(DostepTestowyLacza::Wnetrze(s.ster).PonownyOdczytNastaw);
}

// An acknowledged history erase completes its own request and raises a history read, so the
// history is fetched again.
TEST(Odpowiedzi, HistoryEraseRereadsTheHistory)
{
    StanowiskoLaczaFixture s;
    s.identyfikuj();
    DostepTestowyLacza::Wnetrze(s.ster).Zadania[Poziom::KasowanieHistorii] = 1;
    s.zapytaj(Ramka::Typy::Komenda, Ramka::Komendy::KasujHistorie, 0x5C);
    EXPECT_EQ(DostepTestowyLacza::Wnetrze(s.ster).Zadania[Poziom::KasowanieHistorii], 0);
    EXPECT_EQ(DostepTestowyLacza::Wnetrze(s.ster).Zadania[Poziom::OdczytHistorii], 1);
}

// Frames of an unknown type, unknown command replies, acknowledgements too short to carry their
// address or page, and an identification of another series must be ignored: no counter reset, no
// confirmed page, no completed request and no message.
TEST(Odpowiedzi, UnrecognisedOrUnusableRepliesDoNotCount)
{
    struct Case
    {
        const char* name;
        Bytes frame;
        int level;  // a request that must stay pending
    };
    // Payload index = frame offset - Ramka::Naglowek, the same indexing the identification fields
    // below use.
    Bytes ident(90, 0);
    ident[Ramka::Ident::Seria - Ramka::Naglowek] = 2;  // series 2: not an answer to our identification
    const Case cases[] = {
        {"unknown type", ramkaOdpowiedzi(0x2A, 0x01, {1, 2}), 0},
        {"unknown command reply", ramkaOdpowiedzi(Ramka::Typy::OdpKomenda, 0x30, {0}), 0},
        {"settings written without the address", ramkaOdpowiedzi(Ramka::Typy::OdpZapis, Ramka::Podtypy::Nastawy, {}),
         Poziom::ZapisNastaw},
        {"page written without the page number",
         ramkaOdpowiedzi(Ramka::Typy::OdpZapis, Ramka::Podtypy::StronaSurowa, {}), 0},
        {"identification of another series",
         ramkaOdpowiedzi(Ramka::Typy::OdpInformacje, Ramka::Podtypy::Identyfikacja, ident), Poziom::Identyfikacja},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StanowiskoLaczaFixture s;
        // Both values are planted so that any change made by an ignored frame shows.
        DostepTestowyLacza::Wnetrze(s.ster).LicznikBrakuOdpowiedzi = 4;
        DostepTestowyLacza::Wnetrze(s.ster).OstatniaPotwierdzonaStrona = -1;
        if (c.level)
            DostepTestowyLacza::Wnetrze(s.ster).Zadania[c.level] = 2;
        // Wstaw puts the raw frame straight into the port's input, bypassing the emulator, so
        // frames the emulator would never send can be tried.
        s.port->Wstaw(c.frame);
        DostepTestowyLacza::Odbior(s.ster);
        EXPECT_EQ(DostepTestowyLacza::Wnetrze(s.ster).LicznikBrakuOdpowiedzi, 4);
        EXPECT_EQ(DostepTestowyLacza::Wnetrze(s.ster).OstatniaPotwierdzonaStrona, -1);
        if (c.level) {
            EXPECT_EQ(DostepTestowyLacza::Wnetrze(s.ster).Zadania[c.level], 2);
        }
        EXPECT_EQ(s.ile(KomunikatLacza::Identyfikacja) + s.ile(KomunikatLacza::NastawaZapisana)
                      + s.ile(KomunikatLacza::StronaZapisana),
                  0);
    }
}

// Sizes that a reply announces or carries are bounded by the image blocks: the identification's
// layout is clamped, and each data reply writes at most its block and at most the bytes it
// carries.
TEST(Odpowiedzi, ShortAndOversizedRepliesStayInsideTheirBlocks)
{
    StanowiskoLaczaFixture s;
    const auto img = s.ster.ObrazDoEdycji();

    // The identification announces 40 columns, 33 rows and a 2D length of 600.
    Bytes ident(84, 0);
    ident[Ramka::Ident::Seria - Ramka::Naglowek] = 1;
    ident[Ramka::Ident::Generacja - Ramka::Naglowek] = 3;
    ident[Ramka::Ident::DlugoscMnoznikaNiski - Ramka::Naglowek] = 600 & 0xFF;
    ident[Ramka::Ident::DlugoscMnoznikaWysoki - Ramka::Naglowek] = 600 >> 8;
    ident[Ramka::Ident::Kolumny - Ramka::Naglowek] = 40;
    ident[Ramka::Ident::Wiersze - Ramka::Naglowek] = 33;
    s.port->Wstaw(ramkaOdpowiedzi(Ramka::Typy::OdpInformacje, Ramka::Podtypy::Identyfikacja, ident));
    DostepTestowyLacza::Odbior(s.ster);
    // Worked: 40 columns and 33 rows become 32 and 32, and the 2D length of 600 becomes 512.
    EXPECT_EQ(s.ster.Stan().LiczbaKolumn, 32);
    EXPECT_EQ(s.ster.Stan().LiczbaWierszy, 32);
    EXPECT_EQ(s.ster.Stan().DlugoscMnoznika2D, 512);

    // A map reply far longer than the grid fills the grid and nothing behind it.
    s.port->Wstaw(ramkaOdpowiedzi(Ramka::Typy::OdpOdczyt, Ramka::Podtypy::MapaGazu, Bytes(1023, 0x33)));
    s.port->DostarczWszystko();
    // A marker in MapaOdniesienia, which must survive the gas-map replies that follow.
    img[obraz::MapaOdniesienia] = 0x44;
    DostepTestowyLacza::Odbior(s.ster);  // more than 1024 waiting: dropped as an overflow
    EXPECT_EQ(img[obraz::MapaGazu], 0);
    // 1018 payload bytes is a size the link accepts; the bytes go into the gas map and stop there.
    s.port->Wstaw(ramkaOdpowiedzi(Ramka::Typy::OdpOdczyt, Ramka::Podtypy::MapaGazu, Bytes(1018, 0x33)));
    DostepTestowyLacza::Odbior(s.ster);
    // Worked: bytes 0 to 1017 are written; 1018 onward keep their earlier 0.
    EXPECT_EQ(img[obraz::MapaGazu + 1017], 0x33);
    EXPECT_EQ(img[obraz::MapaGazu + 1018], 0);  // not carried: unchanged
    EXPECT_EQ(img[obraz::MapaOdniesienia], 0x44);

    // A 2D multiplier of 600 bytes stops at the block's 512.
    s.port->Wstaw(ramkaOdpowiedzi(Ramka::Typy::OdpOdczyt, Ramka::Podtypy::Mnoznik2D, Bytes(600, 0x55)));
    DostepTestowyLacza::Odbior(s.ster);
    // Byte 511 is the last of the 512-byte block and is written; the next block, at
    // KorekcjaObrotow, keeps its earlier 100.
    EXPECT_EQ(img[obraz::Mnoznik2D + 511], 0x55);
    EXPECT_EQ(img[obraz::KorekcjaObrotow], 100);

    // A short petrol map changes only the cells it carries.
    s.port->Wstaw(ramkaOdpowiedzi(Ramka::Typy::OdpOdczyt, Ramka::Podtypy::MapaBenzyny, Bytes(10, 0x66)));
    DostepTestowyLacza::Odbior(s.ster);
    // Only the 10 carried bytes change: index 9 holds 0x66 and index 10 stays 0.
    EXPECT_EQ(img[obraz::MapaBenzyny + 9], 0x66);
    EXPECT_EQ(img[obraz::MapaBenzyny + 10], 0);

    // A short freeze page leaves the rest of the page as it was.
    s.port->Wstaw(ramkaOdpowiedzi(Ramka::Typy::OdpOdczyt, 0x11, Bytes(4, 0x77)));
    // Subtype 0x11 lands in the second 256-byte freeze page; its 4 bytes fill offsets 256 to 259,
    // and 260 stays 0.
    DostepTestowyLacza::Odbior(s.ster);
    EXPECT_EQ(img[obraz::RamkiZamrozone + 256 + 3], 0x77);
    EXPECT_EQ(img[obraz::RamkiZamrozone + 256 + 4], 0);

    // An errors reply longer than the 512-byte block is cut; a shorter one leaves nothing older.
    s.port->Wstaw(ramkaOdpowiedzi(Ramka::Typy::OdpInformacje, Ramka::Podtypy::Bledy, Bytes(700, 0x88)));
    DostepTestowyLacza::Odbior(s.ster);
    // The 700-byte errors reply fills the 512-byte block up to its last byte.
    EXPECT_EQ(s.ster.Stan().BlokBledow[511], 0x88);
    s.port->Wstaw(ramkaOdpowiedzi(Ramka::Typy::OdpInformacje, Ramka::Podtypy::Bledy, Bytes(4, 0x99)));
    DostepTestowyLacza::Odbior(s.ster);
    // Worked: the 4 payload bytes sit at offsets 6 to 9, so 9 is 0x99 and 10 is 0. Byte 511 is 0
    // again, so the block is cleared before each errors reply.
    EXPECT_EQ(s.ster.Stan().BlokBledow[9], 0x99);
    EXPECT_EQ(s.ster.Stan().BlokBledow[10], 0);
    EXPECT_EQ(s.ster.Stan().BlokBledow[511], 0);
}

// For several generated scramble tables, settings and car information written by the link must
// reach the emulator unchanged, and reads must come back unchanged.
TEST(Odpowiedzi, ScrambleRoundTripThroughTheEmulator)
{
    // Any table works end to end as long as both sides read the same site configuration.
    testsupport::ZmianaKonfiguracjiStanowiska stanowisko;
    for (int seed : {0, 1, 77}) {
        SCOPED_TRACE(seed);
        SiteConfig c;
        SiteConfig::ScrambleTable t{};
        // seed + 1 keeps seed 0 from starting the generator at 0; each seed gives a different
        // starting value.
        std::uint32_t x = 0x9E3779B9u * static_cast<std::uint32_t>(seed + 1);
        for (auto& b : t) {
            // A linear congruential step; the top byte of each state becomes the next table entry,
            // until all of t is filled.
            x = x * 1664525u + 1013904223u;
            b = static_cast<std::uint8_t>(x >> 24);
        }
        c.setTablicaKluczy(t);
        // The configuration is replaced before the fixture is built, so link and emulator both
        // start with this table.
        stanowisko.Zastap(c);

        StanowiskoLaczaFixture s(7);
        s.identyfikuj();
        // The generation 7 given to the fixture must survive identification under the new table.
        ASSERT_EQ(DostepTestowyLacza::Wnetrze(s.ster).GeneracjaProtokolu, 7);
        // Byte a is a * 5 + seed, so each seed writes different values and a table mismatch shows
        // as wrong bytes.
        for (int a = 0; a < 64; ++a)
            DostepTestowyLacza::Stan(s.ster).ObrazSterownika[obraz::Nastawy + static_cast<std::size_t>(a)] =
                static_cast<std::uint8_t>(a * 5 + seed);
        for (int i = 0; i < 256; ++i)
            DostepTestowyLacza::Stan(s.ster).BlokInformacjiAuta[static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(255 - i);

        DostepTestowyLacza::WyslijZapisDanych(s.ster, Ramka::Typy::Zapis, Ramka::Podtypy::Nastawy, 0, 64);
        DostepTestowyLacza::WyslijZapisDanych(s.ster, Ramka::Typy::Zapis, Ramka::Podtypy::InformacjeAuta, 0, 256);
        s.port->DostarczWszystko();
        // The emulator's settings must match byte for byte, so its descrambling has to undo the
        // link's scrambling.
        for (int a = 0; a < 64; ++a)
            ASSERT_EQ(s.model.nastawy[static_cast<std::size_t>(a)], static_cast<std::uint8_t>(a * 5 + seed)) << a;
        EXPECT_TRUE(std::equal(s.model.informacjeAuta.begin(), s.model.informacjeAuta.end(),
                               s.ster.Stan().BlokInformacjiAuta.begin()));

        // Read back: the emulator scrambles the read reply, the link descrambles it.
        DostepTestowyLacza::Odbior(s.ster);  // takes the first acknowledgement; the second is dropped with it
        // Odbior has left nothing waiting in the port.
        EXPECT_EQ(s.port->Dostepne(), 0u);
        // Zeroed so that the settings read has to refill the image.
        DostepTestowyLacza::Stan(s.ster).ObrazSterownika.fill(0);
        s.zapytaj(Ramka::Typy::Odczyt, Ramka::Podtypy::WartosciNastaw);
        const auto* m = s.ostatni(KomunikatLacza::Nastawy);
        ASSERT_NE(m, nullptr);
        // The settings message carries the reply payload from data offset 6, and it must match the
        // written values.
        for (int a = 0; a < 64; ++a)
            ASSERT_EQ(m->data[6 + static_cast<std::size_t>(a)], static_cast<std::uint8_t>(a * 5 + seed)) << a;
        s.zapytaj(Ramka::Typy::Odczyt, Ramka::Podtypy::MapaBenzyny);
        // A map read is checked at cell (3, 4) against the emulator's map, so map replies pass
        // through the descrambler as well.
        EXPECT_EQ(komorka(s.ster, obraz::MapaBenzyny, 3, 4), s.model.mapaBenzyny[obraz::Komorka(3, 4)]);
    }
}

// Each emulator fault is switched on, a settings read is sent, and Odbior runs for the row's
// ticks; the read must complete only where the fault still leaves a usable frame.
TEST(Odpowiedzi, FaultKnobsReachTheLink)
{
    struct Case
    {
        const char* name;
        // Captureless lambdas convert to this plain function pointer.
        void (*knob)(UsterkiEmulatora&);
        // ticks is how many Odbior calls the row gets; answered says whether the read must
        // complete.
        int ticks;
        bool answered;
    };
    const Case cases[] = {
        {"silence", [](UsterkiEmulatora& u) { u.cisza = 1; }, 1, false},
        {"split frames", [](UsterkiEmulatora& u) { u.dzielRamki = true; }, 2, true},
        {"bad checksum", [](UsterkiEmulatora& u) { u.zlaSuma = true; }, 2, false},
        {"missing start byte", [](UsterkiEmulatora& u) { u.bezStartu = true; }, 2, false},
        {"burst over 1024 bytes", [](UsterkiEmulatora& u) { u.nadmiar = true; }, 2, false},
        {"two frames at once", [](UsterkiEmulatora& u) { u.dwieRamki = true; }, 1, true},
        {"tail of three bytes", [](UsterkiEmulatora& u) { u.ogon = 3; }, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StanowiskoLaczaFixture s;
        s.identyfikuj();
        c.knob(s.model.usterki);
        // Marked as sent, so an answer brings it to 0 and an ignored reply leaves it at 2.
        DostepTestowyLacza::Wnetrze(s.ster).Zadania[Poziom::OdczytNastaw] = 2;
        DostepTestowyLacza::Wyslij(s.ster, Ramka::Typy::Odczyt, Ramka::Podtypy::WartosciNastaw);
        for (int t = 0; t < c.ticks; ++t)
            DostepTestowyLacza::Odbior(s.ster);
        EXPECT_EQ(s.ile(KomunikatLacza::Nastawy), c.answered ? 1 : 0);
        // Worked: split frames and two frames at once complete the read (0); silence, a bad
        // checksum, a missing start byte, a burst over 1024 bytes and a three-byte tail leave it
        // at 2.
        EXPECT_EQ(DostepTestowyLacza::Wnetrze(s.ster).Zadania[Poziom::OdczytNastaw], c.answered ? 0 : 2);
    }

    StanowiskoLaczaFixture s;
    // Identified with session byte 0x21; the faulty emulator then answers live data with another
    // session byte.
    s.identyfikuj(0x21);
    s.model.usterki.zlyBajtSesji = true;
    s.zapytaj(Ramka::Typy::Biezace, 0x0A);
    EXPECT_EQ(s.ile(KomunikatLacza::RamkaBiezaca), 0);
    // The wrong session byte drops the live frame and raises identification again.
    EXPECT_EQ(DostepTestowyLacza::Wnetrze(s.ster).Zadania[Poziom::Identyfikacja], 1);

    s.model.usterki.zlyBajtSesji = false;
    // Acknowledgements are now withheld, and the counter is planted at 3.
    s.model.usterki.wstrzymajPotwierdzenia = true;
    DostepTestowyLacza::Wnetrze(s.ster).LicznikBrakuOdpowiedzi = 3;
    DostepTestowyLacza::WyslijZapisDanych(s.ster, Ramka::Typy::Zapis, Ramka::Podtypy::InformacjeAuta, 0, 256);
    s.port->DostarczWszystko();
    DostepTestowyLacza::Odbior(s.ster);
    EXPECT_EQ(s.ile(KomunikatLacza::InformacjeAutaZapisane), 0);
    // The counter stays at 3 because no acknowledgement came back.
    EXPECT_EQ(DostepTestowyLacza::Wnetrze(s.ster).LicznikBrakuOdpowiedzi, 3);
    EXPECT_EQ(s.model.zadania.back().podtyp, 0x70);  // received and recorded, not acknowledged
}
