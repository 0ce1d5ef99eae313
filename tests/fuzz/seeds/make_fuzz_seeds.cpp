// Writes the fuzz harnesses' seed corpora from valid inputs: the controller emulator's own reply
// frames and contents, and files this program writes. Run it from a test build when a decoder's
// input changes shape:  build/tests/fuzz/make_fuzz_seeds tests/fuzz/corpus

#include "ArchiwumZip.h"
#include "DostepTestowyLacza.h"
#include "EmulatorSterownika.h"
#include "HistoriaZmian.h"
#include "IdentyfikacjaSterownika.h"
#include "LanguageFile.h"
#include "PlikOscyloskopu.h"
#include "PlikUstawien.h"
#include "PortEmulatora.h"
#include "SiteConfig.h"
#include "TSterownik.h"
#include "UkladArchiwow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

QDir g_korzen;

// Writes one seed to <root>/<harness>/<nazwa>, creating the harness folder first; WriteOnly
// truncates, so a rerun replaces a seed of the same name. A failed open or a short write only
// prints to stderr, and the program still ends with 0.
void Zapisz(const char* harness, const QString& nazwa, const Bytes& b)
{
    // mkpath also succeeds when the folder already exists, so every seed of one harness may call
    // it again.
    g_korzen.mkpath(QString::fromLatin1(harness));
    QFile f(g_korzen.filePath(QString::fromLatin1(harness) + QLatin1Char('/') + nazwa));
    if (!f.open(QIODevice::WriteOnly)
        || f.write(reinterpret_cast<const char*>(b.data()), static_cast<qint64>(b.size()))
            != static_cast<qint64>(b.size()))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
}

// Bytes of a NUL-terminated string without the terminator; an embedded zero byte ends the copy
// there, so Tekst("ab") gives two bytes.
Bytes Tekst(const char* t)
{
    return Bytes(t, t + std::strlen(t));
}

// Concatenates the parts in the order given: Polacz({{1}, a, b}) with a of 3 bytes and b of 2
// gives 6 bytes, the 1 first.
Bytes Polacz(std::initializer_list<Bytes> czesci)
{
    Bytes out;
    for (const auto& c : czesci)
        out.insert(out.end(), c.begin(), c.end());
    return out;
}

/// The link and the emulator on one in-process line; each request gives the emulator's reply bytes.
struct Lacze
{
    // ster takes ownership of the port while port keeps a raw pointer for reading replies. The
    // generator always returns the same value for a bound, e.g. bound 16 gives 0xA7 % 16 = 7, so
    // every run produces the same bytes.
    Lacze() : model(7)
    {
        auto owned = std::make_unique<PortEmulatora>(model);
        port = owned.get();
        ster.UstawPortCom(std::move(owned));
        ster.UstawGenerator([](int bound) { return bound > 0 ? 0xA7 % bound : 0; });
    }
    // Unused data bytes stay -1. After sending, the emulator's queued output is delivered and read
    // in one go, so the result is the whole reply to this request and nothing else.
    Bytes Zapytaj(int type, int subtype, int b0 = -1, int b1 = -1, int b2 = -1, int b3 = -1, int b4 = -1)
    {
        DostepTestowyLacza::Wyslij(ster, type, subtype, b0, b1, b2, b3, b4);
        port->DostarczWszystko();
        // Sized from the input queue so one Read takes everything; the resize trims to what Read
        // actually returned, and a negative result is clamped to 0, leaving an empty reply.
        Bytes out(static_cast<std::size_t>(port->InQueCount()));
        out.resize(static_cast<std::size_t>(std::max(port->Read(out.data(), static_cast<int>(out.size())), 0)));
        return out;
    }
    // Members are built in declaration order and destroyed in reverse, so model exists before the
    // port is made from it and outlives ster, which destroys the port.
    EmulatorSterownika model;
    TSterownik ster;
    PortEmulatora* port = nullptr;
};

// The session byte goes as the first data byte of every identification request here, and into
// bajtSesji for the decoder seeds.
constexpr int Sesja = 0x5C;

void SeedyLacza()
{
    // One request row; -1 marks a data byte not sent.
    struct Zapytanie
    {
        int type, subtype, b0, b1, b2, b3, b4;
    };
    // One request per row of the link's reply table, each answered by the emulator.
    const Zapytanie zapytania[] = {
        {0x02, 0x60, -1, -1, -1, -1, -1},   {0x02, 0x61, -1, -1, -1, -1, -1}, {0x02, 0x62, -1, -1, -1, -1, -1},
        {0x02, 0x63, -1, -1, -1, -1, -1},   {0x02, 0x80, -1, -1, -1, -1, -1}, {0x00, 0x02, -1, -1, -1, -1, -1},
        {0x08, 0x09, -1, -1, -1, -1, -1},   {0x02, 0x70, -1, -1, -1, -1, -1}, {0x02, 0x50, -1, -1, -1, -1, -1},
        {0x04, 0x5F, 0, 0, 1, 0, 7},        {0x08, 0x03, -1, -1, -1, -1, -1}, {0x04, 0x70, 0x41, 0x0D, -1, -1, -1},
        {0x04, 0x8F, 5, 0, 1, 0, 9},        {0x04, 0xFF, 3, 1, 2, -1, -1},    {0x02, 0xC0, -1, -1, -1, -1, -1},
        {0x02, 0xD0, -1, -1, -1, -1, -1},   {0x02, 0xB0, -1, -1, -1, -1, -1}, {0x02, 0xA0, -1, -1, -1, -1, -1},
        {0x08, 0x02, 0x0F, -1, -1, -1, -1}, {0x08, 0x11, -1, -1, -1, -1, -1}, {0x08, 0x14, -1, -1, -1, -1, -1},
        {0x08, 0x01, 1, -1, -1, -1, -1},    {0x04, 0xC0, 1, 2, 3, -1, -1},    {0x04, 0xD0, 1, 2, 3, -1, -1},
        {0x04, 0xB0, 1, 2, 3, -1, -1},      {0x04, 0xAF, 0, 0, 1, 0, 5},      {0x04, 0xE0, 1, -1, -1, -1, -1},
        {0x08, 0x12, -1, -1, -1, -1, -1},   {0x02, 0x10, -1, -1, -1, -1, -1}, {0x02, 0x17, -1, -1, -1, -1, -1},
        {0x02, 0x90, -1, -1, -1, -1, -1},   {0x02, 0x9F, -1, -1, -1, -1, -1}, {0x04, 0x90, 1, 2, -1, -1, -1},
        {0x02, 0x00, -1, -1, -1, -1, -1},   {0x02, 0x07, -1, -1, -1, -1, -1}, {0x02, 0x33, -1, -1, -1, -1, -1},
        {0x08, 0x04, -1, -1, -1, -1, -1},   {0x08, 0x06, -1, -1, -1, -1, -1}, {0x08, 0x07, -1, -1, -1, -1, -1},
        {0x08, 0x0E, 2, -1, -1, -1, -1},    {0x08, 0x15, -1, -1, -1, -1, -1}, {0x08, 0x0D, -1, -1, -1, -1, -1},
        {0x2C, 0x87, -1, -1, -1, -1, -1},   {0x06, 0x0A, -1, -1, -1, -1, -1}, {0x06, 0x1A, -1, -1, -1, -1, -1},
    };
    // Two passes over the same table: the first writes files named "suma" with a leading byte 1,
    // the second "surowa" with a leading byte 0, each followed by the identification and the
    // reply.
    for (bool poprawSumy : {true, false}) {
        // The counter restarts per pass, so the third row {0x02, 0x62} becomes suma-02-0262 in the
        // first pass and surowa-02-0262 in the second.
        int n = 0;
        for (const auto& z : zapytania) {
            // A fresh link per row, so each reply comes from an emulator that has answered only
            // the identification before it.
            Lacze l;
            // The identification is sent first and stored ahead of the reply, matching the order a
            // real connection sees.
            const Bytes ident = l.Zapytaj(0x00, 0x00, Sesja);
            const Bytes odp = l.Zapytaj(z.type, z.subtype, z.b0, z.b1, z.b2, z.b3, z.b4);
            Zapisz("fuzz_lacze_sterownika",
                   QStringLiteral("%1-%2-%3")
                       .arg(poprawSumy ? "suma" : "surowa")
                       .arg(n++, 2, 10, QLatin1Char('0'))
                       .arg(QStringLiteral("%1%2")
                                .arg(z.type, 2, 16, QLatin1Char('0'))
                                .arg(z.subtype, 2, 16, QLatin1Char('0'))),
                   Polacz({{static_cast<std::uint8_t>(poprawSumy ? 1 : 0)}, ident, odp}));
        }
        if (!poprawSumy)
            break;
    }
    // The boot loader: its identification and its own live frame.
    Lacze l;
    // Set before the first request, so the identification itself is already the boot loader's.
    l.model.bootloader = true;
    const Bytes ident = l.Zapytaj(0x00, 0x00, Sesja);
    // Elements of a braced list are evaluated left to right, so the three requests reach the
    // emulator in the order written.
    Zapisz("fuzz_lacze_sterownika", QStringLiteral("bootloader"),
           Polacz({{1}, ident, l.Zapytaj(0x06, 0x0A), l.Zapytaj(0x04, 0xFF, 0, 1, 2)}));
    // A whole connection's reads in one input.
    Lacze c;
    // The same leading byte 1 as the "suma" pass.
    Bytes calosc{1};
    // One link for the whole list, evaluated in order: identification first, then each read, with
    // their replies appended into one input.
    for (const Bytes& b : {c.Zapytaj(0, 0, Sesja), c.Zapytaj(2, 0x60), c.Zapytaj(2, 0x61), c.Zapytaj(2, 0x80),
                           c.Zapytaj(0, 2), c.Zapytaj(2, 0x70), c.Zapytaj(2, 0x50), c.Zapytaj(2, 0xC0),
                           c.Zapytaj(2, 0xD0), c.Zapytaj(2, 0xB0), c.Zapytaj(6, 0x0A)})
        calosc.insert(calosc.end(), b.begin(), b.end());
    Zapisz("fuzz_lacze_sterownika", QStringLiteral("polaczenie"), calosc);
}

void SeedyDekoderow()
{
    // Unlike the link seeds, these frames are built directly by the emulator rather than read back
    // through a link.
    EmulatorSterownika model(0);  // unscrambled frames: the decoders see descrambled bytes
    model.bajtSesji = Sesja;
    // One current-frame payload is framed under two subtypes; the third frame carries only the
    // session byte.
    const Bytes biezaca = model.RamkaBiezaca();
    Zapisz("fuzz_ramka_biezaca", QStringLiteral("ramka-0a"), model.Ramka(0x26, 0x0A, biezaca));
    Zapisz("fuzz_ramka_biezaca", QStringLiteral("ramka-1a"), model.Ramka(0x26, 0x1A, biezaca));
    Zapisz("fuzz_ramka_biezaca", QStringLiteral("ramka-ff"), model.Ramka(0x26, 0xFF, Bytes{Sesja}));

    Zapisz("fuzz_identyfikacja", QStringLiteral("aplikacja"), model.Ramka(0x20, 0x00, model.Identyfikacja()));
    model.bootloader = true;
    Zapisz("fuzz_identyfikacja", QStringLiteral("bootloader"), model.Ramka(0x20, 0x00, model.Identyfikacja()));
    model.bootloader = false;
    // The car information is stored raw, with no frame around it.
    const Bytes auta(model.informacjeAuta.begin(), model.informacjeAuta.end());
    Zapisz("fuzz_identyfikacja", QStringLiteral("informacje-auta"), auta);

    Bytes zamrozone{4};
    for (const auto& strona : model.ramkiZamrozone)
        zamrozone.insert(zamrozone.end(), strona.begin(), strona.end());
    Zapisz("fuzz_ramki_zamrozone", QStringLiteral("emulator"), zamrozone);
    zamrozone[0] = 8;
    Zapisz("fuzz_ramki_zamrozone", QStringLiteral("emulator-8"), zamrozone);

    Zapisz("fuzz_historia_zmian", QStringLiteral("emulator"), Bytes(model.historia.begin(), model.historia.end()));
    // The history starts from an area of 512 bytes of 0xFF. Each returned write (bytes and offset)
    // is copied into obszar and reloaded, so every later entry is placed with the earlier ones in
    // view; when Zapisz returns nothing the area is reloaded unchanged.
    HistoriaZmian h;
    h.Wczytaj(Bytes(512, 0xFF));
    Bytes obszar(512, 0xFF);
    // Each entry is dated one day after the previous one.
    int dzien = 1;
    using R = RodzajZmiany;
    for (R rodzaj : {R::PierwszePolaczenie, R::Nastawa, R::BledySkasowane, R::InformacjeAuta, R::Kalibracja}) {
        if (auto z =
                h.Zapisz(rodzaj, QDate(2026, 3, dzien++), QStringLiteral("WARSZTAT-%1").arg(static_cast<int>(rodzaj))))
            std::copy(z->bajty.begin(), z->bajty.end(), obszar.begin() + z->przesuniecie);
        // Reloading after each write keeps h in step with obszar for the next entry.
        h.Wczytaj(obszar);
    }
    Zapisz("fuzz_historia_zmian", QStringLiteral("wpisy"), obszar);

    // Adapter replies as text: CR-separated lines ending in the '>' prompt.
    Zapisz("fuzz_obd", QStringLiteral("skan"), Tekst("4100BE1FA813\r\r>41 20 80 01 80 01\r\r>"));
    Zapisz("fuzz_obd", QStringLiteral("wartosci"),
           Tekst("41 04 7F\r>41 05 5A\r>41 06 80\r>41 0C 1A F8\r>41 0D 32\r>41 0F 40\r>41 11 20\r>"));
    Zapisz("fuzz_obd", QStringLiteral("inicjalizacja"),
           Tekst("ELM327 v1.5\r\r>OK\r\r>SEARCHING...\r41 00 BE 3E B8 11\r\r>NO DATA\r\r>"));

    Zapisz("fuzz_informacja_o_aktualizacji", QStringLiteral("nowsza"),
           Tekst("35;ORVO workshop tool 1.0.0.35;https://example.com/download/orvo-1.0.0.35.zip"));
    Zapisz("fuzz_informacja_o_aktualizacji", QStringLiteral("bez-pol"), Tekst("ftp://example.com/x"));

    // A 32-byte header plus 57344 body bytes, that is 224 pages of 256. Body byte i is i*7 cut to
    // 8 bits, e.g. i = 40 gives 280, stored as 24.
    Bytes obraz(32 + 57344, 0);
    for (std::size_t i = 32; i < obraz.size(); ++i)
        obraz[i] = static_cast<std::uint8_t>(i * 7);
    // 28 header bytes are copied over the start; bytes 28 to 31 stay zero.
    const std::uint8_t naglowek[] = {0, 0, 0, 0, 0, 0, 0, 0,  0,  0, 0,  0,  0,  0,
                                     4, 9, 0, 1, 2, 4, 1, 35, 26, 5, 17, 14, 30, 0};
    std::copy(std::begin(naglowek), std::end(naglowek), obraz.begin());
    // The harness reads the front of an image (see its input) and sizes the body itself.
    Zapisz("fuzz_obraz_oprogramowania", QStringLiteral("obraz"), Bytes(obraz.begin(), obraz.begin() + 32 + 96));
    Zapisz("fuzz_obraz_oprogramowania", QStringLiteral("cialo1"), Bytes(obraz.begin(), obraz.begin() + 32 + 1));
    Zapisz("fuzz_obraz_oprogramowania", QStringLiteral("naglowek"), Bytes(obraz.begin(), obraz.begin() + 32));

    Zapisz("fuzz_site_ini", QStringLiteral("site.ini"),
           Tekst("[Protocol]\nTablicaKluczy=00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F\n"
                 "[Keys]\nBlokKluczy=000102030405060708090A0B0C0D0E0F\n"
                 "[Models]\nSeries1Index4=4412\n"
                 "[Update]\nServer=ftp.example.com\nUser=orvo\nPassword=secret\n"
                 "[Maker]\nEmail=service@example.com\nWeb=https://example.com\nLogo=logo.jpg\n"));
    // What a hand-written file holds besides: a mark, CR LF, remarks, blanks, quotes, escapes.
    std::string tablica;
    // 256 two-digit uppercase hex values, entry i being (i*167 + 13) mod 256, e.g. i = 1 gives
    // 180, written B4. Since 167 is odd, each byte value occurs exactly once.
    for (int i = 0; i < 256; ++i)
        tablica += QByteArray::number((i * 167 + 13) & 0xFF, 16).rightJustified(2, '0').toUpper().toStdString();
    // The temporary std::string lives to the end of the full expression, so Tekst copies its bytes
    // before c_str() is invalidated.
    Zapisz("fuzz_site_ini", QStringLiteral("reczny.ini"),
           Tekst(("\xEF\xBB\xBF; site values\r\n[Protocol]\r\nTablicaKluczy = " + tablica
                  + "\r\n\r\n# models\r\n[Models]\r\nSeries1Index1=101 ; first\r\nSeries2Index3=203\r\n"
                    "[Update]\r\nPassword=\"a b;c\", d\\\"e\\x41\r\n[General]\r\nName=@@x\r\n")
                     .c_str()));
}

/// UTF-16 with its mark: little-endian is how the program writes a language file.
Bytes Utf16(const QString& tekst, bool malyKoniec = true)
{
    // The mark comes first: FF FE for little-endian, FE FF for big-endian. Each UTF-16 unit then
    // gives two bytes, e.g. 'A' becomes 41 00 or 00 41.
    Bytes b = malyKoniec ? Bytes{0xFF, 0xFE} : Bytes{0xFE, 0xFF};
    for (const QChar c : tekst) {
        const auto nizszy = static_cast<std::uint8_t>(c.unicode() & 0xFF),
                   wyzszy = static_cast<std::uint8_t>(c.unicode() >> 8);
        b.push_back(malyKoniec ? nizszy : wyzszy);
        b.push_back(malyKoniec ? wyzszy : nizszy);
    }
    return b;
}

// With no second argument the path is empty, the open fails, and only the two fixed seeds at the
// end are written.
void SeedyJezyka(const QString& angielski)
{
    QFile f(angielski);
    if (f.open(QIODevice::ReadOnly)) {
        // The built-in file cut into pieces of a few sections that fit the harness's input limit
        // (tests/fuzz/fuzz_plik_jezyka.options); a piece that starts inside a section repeats its head.
        const QStringList linie = LanguageFile::decode(f.readAll()).split(QStringLiteral("\r\n"));
        // 500 UTF-16 units make 1000 bytes, plus 2 for the mark.
        constexpr qsizetype NajwiecejZnakow = 500;  // 1 KB in UTF-16, room left for the fuzzer to grow it
        constexpr int NajwiecejSekcji = 3;
        // Starting with one empty piece keeps back() valid from the first line on.
        std::vector<QString> kawalki{QString()};
        QString naglowek;
        int sekcje = 0;
        for (const QString& linia : linie) {
            const bool nowaSekcja = linia.startsWith(QLatin1Char('['));
            // A piece ends before a fourth section head or before a line whose text plus CR LF
            // would pass 500 characters. A piece opened mid-section starts with the current head,
            // which counts as its one section; one opened at a head starts at 0 and is counted up
            // below. E.g. after three sections, "[D]" opens a new piece and sekcje ends at 1.
            if ((nowaSekcja && sekcje == NajwiecejSekcji)
                || kawalki.back().size() + linia.size() + 2 > NajwiecejZnakow) {
                kawalki.emplace_back(nowaSekcja ? QString() : naglowek + QStringLiteral("\r\n"));
                sekcje = nowaSekcja ? 0 : 1;
            }
            if (nowaSekcja) {
                naglowek = linia;
                ++sekcje;
            }
            kawalki.back() += linia + QStringLiteral("\r\n");
        }
        // Pieces are numbered from 1, zero-padded to two digits: English-01.lng, English-02.lng.
        for (std::size_t i = 0; i < kawalki.size(); ++i)
            Zapisz("fuzz_plik_jezyka", QStringLiteral("English-%1.lng").arg(i + 1, 2, 10, QLatin1Char('0')),
                   Utf16(kawalki[i]));
        // The first piece in the other encodings the reader tells apart.
        const QByteArray utf8 = kawalki.front().toUtf8();
        Zapisz("fuzz_plik_jezyka", QStringLiteral("English-utf16be.lng"), Utf16(kawalki.front(), false));
        Zapisz("fuzz_plik_jezyka", QStringLiteral("English-utf8bom.lng"),
               Polacz({{0xEF, 0xBB, 0xBF}, Bytes(utf8.begin(), utf8.end())}));
        Zapisz("fuzz_plik_jezyka", QStringLiteral("English-utf8.lng"), Bytes(utf8.begin(), utf8.end()));
    } else {
        std::fprintf(stderr, "no %s: the language seeds are left as they were\n", qPrintable(angielski));
    }
    // Written whether or not the language file could be read.
    Zapisz("fuzz_plik_jezyka", QStringLiteral("utf8.lng"),
           Tekst("\xEF\xBB\xBF[Language]\r\nName=Polski\r\nVersion=34\r\n[Messages]\r\nK001=\"Zapisa\xC5\x82 plik\"\r\n"
                 "k001=drugi\r\n; komentarz\r\n[FrmGui]\r\nCaption = Narz\xC4\x99"
                 "dzie \r\n"));
    Zapisz("fuzz_plik_jezyka", QStringLiteral("cp1250.lng"),
           Tekst("[Language]\nName=\xA3\xF3\xBF\nVersion=1\n[Units]\nU1=km/h\n"));
}

void SeedyArchiwow()
{
    EmulatorSterownika model(0);
    TKopiaIdentyfikacji kopia{};
    const Bytes ident = model.Identyfikacja();
    // The identification fills the copy up to the smaller of the two sizes; any rest stays zero.
    std::copy_n(ident.begin(), std::min(ident.size(), kopia.size()), kopia.begin());
    std::array<std::uint8_t, UkladArchiwow::RozmiarInformacjiAuta> auta{};
    std::copy(model.informacjeAuta.begin(), model.informacjeAuta.end(), auta.begin());
    // The image starts all zero; only the petrol map, gas map and settings are placed, each at its
    // own offset.
    std::array<std::uint8_t, ObrazSterownika::Rozmiar> obraz{};
    std::copy(model.mapaBenzyny.begin(), model.mapaBenzyny.end(), obraz.begin() + ObrazSterownika::MapaBenzyny);
    std::copy(model.mapaGazu.begin(), model.mapaGazu.end(), obraz.begin() + ObrazSterownika::MapaGazu);
    std::copy(model.nastawy.begin(), model.nastawy.end(), obraz.begin() + ObrazSterownika::Nastawy);

    DaneUstawien dane{kopia, {}, auta, obraz, QStringLiteral("Notatka: wymiana reduktora")};
    // The settings are also copied into dane's own field after construction.
    std::copy(model.nastawy.begin(), model.nastawy.end(), dane.nastawy.begin());
    std::array<std::uint8_t, UkladArchiwow::RozmiarBledow> bledy{};
    std::copy_n(model.bledy.begin(), std::min(model.bledy.size(), bledy.size()), bledy.begin());
    Bytes ramki;
    // Twenty consecutive current frames form the recording.
    for (int i = 0; i < 20; ++i) {
        const Bytes r = model.RamkaBiezaca();
        ramki.insert(ramki.end(), r.begin(), r.end());
    }

    // The files are written to a temporary folder and read back, so the seeds are exactly what the
    // two writers produce with this password; a file that cannot be opened is skipped without a
    // message.
    const QByteArray haslo = ArchiwumZip::hasloStrony();
    const QString folder = QDir::temp().filePath(QStringLiteral("orvo-fuzz-seeds"));
    QDir().mkpath(folder);
    const QString ustawienia = folder + QStringLiteral("/a.orvoSet");
    const QString nagranie = folder + QStringLiteral("/a.orvoScope");
    PlikUstawien::zapisz(ustawienia, haslo, 0, dane);
    PlikOscyloskopu::zapisz(nagranie, haslo, 0, DaneOscyloskopu{dane, bledy, ramki, QStringLiteral("Praca na gazie")});
    for (const QString& p : {ustawienia, nagranie}) {
        QFile f(p);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray b = f.readAll();
            Zapisz("fuzz_plik_archiwum", QFileInfo(p).fileName(), Bytes(b.begin(), b.end()));
        }
    }

    // Entries as the readers see them once decrypted (the harness's own layout), every block
    // chosen for sending (switches 0xF0).
    const Bytes blok = PlikUstawien::zbudujBlok(dane);
    // The block follows the 0xF0 switch byte.
    Zapisz("fuzz_zawartosc_archiwum", QStringLiteral("ustawienia"), Polacz({{0xF0}, blok}));
    const Bytes rsp = Tekst("Praca na gazie");
    const Bytes bledyB(bledy.begin(), bledy.end());
    // The frames' byte count goes in two bytes, low first: 300 bytes gives 0x2C, 0x01.
    Zapisz("fuzz_zawartosc_archiwum", QStringLiteral("nagranie"),
           Polacz({{0xF5},
                   blok,
                   bledyB,
                   {static_cast<std::uint8_t>(ramki.size() & 0xFF), static_cast<std::uint8_t>(ramki.size() >> 8)},
                   ramki,
                   rsp}));
    // A recording whose frames were too many to read: the reason stands in for "trs.trs".
    Zapisz("fuzz_zawartosc_archiwum", QStringLiteral("nagranie-za-duze"),
           Polacz({{0xFD}, blok, bledyB, {1, 0}, {static_cast<std::uint8_t>(BladArchiwum::ZaDuzyWpis)}, rsp}));
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Without a corpus folder nothing is written and the exit code is 2.
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds CORPUS_FOLDER [English.lng]\n");
        return 2;
    }
    // Installed before any seed writer runs, so code they call sees a default-constructed site
    // configuration.
    SiteConfig::setInstance(SiteConfig());
    // Every seed writer below resolves its paths against this folder.
    g_korzen = QDir(QString::fromLocal8Bit(argv[1]));
    SeedyLacza();
    SeedyDekoderow();
    // The optional second argument names the language file; when absent the path is empty.
    SeedyJezyka(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());
    SeedyArchiwow();
    return 0;
}
