/*
 * Turns the controller's identification reply into SterownikInformacje fields and a zero-padded
 * copy of its payload, and builds the date, time, name and version texts from them. Dekoduj reads
 * every field through bajt, which gives 0 past the frame's end, so a short reply still fills each
 * field it reaches. A reply whose first payload byte is not 0 stops after the controller name and
 * byte 48. Model names come from a fixed table of (series, index) pairs, whose numbers SiteConfig
 * can override under the key from KluczNumeruModelu. Dates and times are checked with QDate and
 * QTime, then formatted with snprintf.
 */
#include "IdentyfikacjaSterownika.h"

#include "Windows1250.h"

#include "SiteConfig.h"

#include <QDate>
#include <QStringDecoder>
#include <QTime>
#include <algorithm>
#include <cstdio>

namespace IdentyfikacjaSterownika {

namespace {

namespace R = RamkaIdentyfikacji;

// The maker's product numbers are site configuration; these placeholders only keep the names
// distinct until a site.ini supplies the real ones.
struct NumerModelu
{
    int seria;
    int indeks;
    const char* domyslny;
};

// Only these twelve pairs have a model number. Any other pair gets an empty key and a name with no
// number.
constexpr NumerModelu kNumeryModeli[] = {
    {1, 1, "101"}, {1, 2, "102"}, {1, 3, "103"}, {1, 4, "104"},  {1, 5, "105"},  {1, 6, "106"},
    {1, 7, "107"}, {1, 8, "108"}, {1, 9, "109"}, {1, 10, "110"}, {1, 11, "111"}, {2, 3, "203"},
};

constexpr int RokBazowy = 2000;
constexpr int NajwiekszyBajtRoku = 99;  // "20" + a three-digit byte is no year

int bajt(std::span<const std::uint8_t> ramka, std::size_t i)
{
    // Bytes past the span read 0, so a short reply decodes as zeros instead of failing.
    return i < ramka.size() ? ramka[i] : 0;
}

int slowoNiskiPierwszy(std::span<const std::uint8_t> ramka, std::size_t i)
{
    // Low byte first: bytes 0x10, 0x02 give 0x0210 = 528.
    return bajt(ramka, i) | (bajt(ramka, i + 1) << 8);
}

CzasPracy czasPracy(std::span<const std::uint8_t> ramka, std::size_t i)
{
    // Hours are high byte first, unlike slowoNiskiPierwszy: bytes 0x01, 0x2C give 300 hours,
    // followed by minutes and seconds.
    return {(bajt(ramka, i) << 8) | bajt(ramka, i + 1), bajt(ramka, i + 2), bajt(ramka, i + 3)};
}

template <std::size_t N>
void bajty(std::span<const std::uint8_t> ramka, std::size_t od, std::array<std::int32_t, N>& cel)
{
    // Widens N consecutive bytes into the int array, with 0 past the end.
    for (std::size_t k = 0; k < N; ++k)
        cel[k] = bajt(ramka, od + k);
}

const NumerModelu* znajdzModel(int seria, int indeks)
{
    const auto it = std::find_if(std::begin(kNumeryModeli), std::end(kNumeryModeli),
                                 [&](const NumerModelu& m) { return m.seria == seria && m.indeks == indeks; });
    // Null for a pair not in the table.
    return it == std::end(kNumeryModeli) ? nullptr : it;
}

// A date or a time of valid parts, written without the locale: QDate and QTime format through it,
// which costs dozens of allocations for ten characters, and every identification has three.
QString trzyLiczby(const char* wzor, int a, int b, int c)
{
    char tekst[16];
    // snprintf returns the length it would have written, which can exceed the buffer, or a
    // negative value on error. Clamping to 0..15 keeps fromLatin1 within the text actually
    // written.
    const int n = std::snprintf(tekst, sizeof tekst, wzor, a, b, c);
    return QString::fromLatin1(tekst, std::clamp(n, 0, static_cast<int>(sizeof tekst) - 1));
}

}  // namespace

QString TekstDaty(int bajtRoku, int miesiac, int dzien)
{
    // Bytes 0..99 map to years 2000..2099; a byte outside that range, or an impossible month or
    // day such as 13 or 32, falls through to the fallback.
    if (bajtRoku >= 0 && bajtRoku <= NajwiekszyBajtRoku) {
        const QDate data(RokBazowy + bajtRoku, miesiac, dzien);
        if (data.isValid())
            return trzyLiczby("%04d-%02d-%02d", data.year(), data.month(), data.day());
    }
    // The fallback date 0001-01-01 lies before the date origin, so it is written as a time.
    return QStringLiteral("00:00:00");
}

QString TekstCzasu(int godzina, int minuta, int sekunda)
{
    const QTime czas(godzina, minuta, sekunda);
    return czas.isValid() ? trzyLiczby("%02d:%02d:%02d", czas.hour(), czas.minute(), czas.second())
                          : QStringLiteral("00:00:00");
}

QString TekstOsmiobitowy(std::span<const std::uint8_t> bajty, bool przytnij)
{
    // The bytes are decoded as Windows-1250 before trimming, so trimming works on characters.
    QString tekst = Windows1250::dekoduj(
        QByteArrayView(reinterpret_cast<const char*>(bajty.data()), static_cast<qsizetype>(bajty.size())));
    if (!przytnij)
        return tekst;
    qsizetype poczatek = 0;
    qsizetype koniec = tekst.size();
    // Anything at or below a space, control characters included, is trimmed from both ends; a text
    // made only of such characters becomes empty.
    while (poczatek < koniec && tekst.at(poczatek).unicode() <= u' ')
        ++poczatek;
    while (koniec > poczatek && tekst.at(koniec - 1).unicode() <= u' ')
        --koniec;
    return tekst.mid(poczatek, koniec - poczatek);
}

bool Dekoduj(std::span<const std::uint8_t> ramka, SterownikInformacje& info, TKopiaIdentyfikacji& kopia)
{
    // The copy holds the payload but its last byte; a longer reply is cut at the copy's size,
    // and the rest of the copy is cleared so no byte of an earlier controller stays behind.
    kopia.fill(0);
    // A frame of Dane + 1 bytes or fewer copies nothing. A 100-byte frame copies 100 − 6 − 1 = 93
    // bytes, frame bytes 6 to 98.
    if (ramka.size() > R::Dane + 1) {
        const std::size_t ile = std::min(ramka.size() - R::Dane - 1, kopia.size());
        std::copy_n(ramka.begin() + R::Dane, ile, kopia.begin());
    }

    // A non-zero first payload byte marks the boot loader's reply.
    const bool bootloader = bajt(ramka, R::Dane) != 0;

    info.IndeksModelu = bajt(ramka, R::IndeksModelu);
    info.WersjaCzwarta = bajt(ramka, R::WersjaCzwarta);
    info.WersjaPierwsza = bajt(ramka, R::WersjaPierwsza);
    info.LiczbaCylindrow = bajt(ramka, R::LiczbaCylindrow);
    info.SeriaModelu = bajt(ramka, R::SeriaModelu);
    info.DataProdukcji =
        TekstDaty(bajt(ramka, R::DataProdukcji), bajt(ramka, R::DataProdukcji + 1), bajt(ramka, R::DataProdukcji + 2));
    // The name goes through a fixed 32-byte buffer, so bytes past the frame become 0; trimming
    // then removes them from the ends.
    std::array<std::uint8_t, R::DlugoscNazwy> nazwa{};
    for (std::size_t k = 0; k < nazwa.size(); ++k)
        nazwa[k] = static_cast<std::uint8_t>(bajt(ramka, R::NazwaSterownika + k));
    info.NazwaSterownika = TekstOsmiobitowy(nazwa, true);
    info.Bajt47 = bajt(ramka, R::Bajt47);

    // Fields from byte 48 on keep their previous values, except BajtBootloadera, which is read
    // from that same byte 48.
    if (bootloader) {
        info.BajtBootloadera = bajt(ramka, R::BajtBootloadera);
        return true;
    }

    bajty(ramka, R::Bajty48_52, info.Bajty48_52);
    info.GeneracjaProtokolu = bajt(ramka, R::GeneracjaProtokolu);
    info.DataOprogramowania = TekstDaty(bajt(ramka, R::DataOprogramowania), bajt(ramka, R::DataOprogramowania + 1),
                                        bajt(ramka, R::DataOprogramowania + 2));
    info.CzasOprogramowania = TekstCzasu(bajt(ramka, R::CzasOprogramowania), bajt(ramka, R::CzasOprogramowania + 1),
                                         bajt(ramka, R::CzasOprogramowania + 2));
    bajty(ramka, R::WymaganaWersjaProgramu, info.WymaganaWersjaProgramu);
    info.CzasPracyBenzyna = czasPracy(ramka, R::CzasPracyBenzyna);
    info.CzasPracyGaz = czasPracy(ramka, R::CzasPracyGaz);
    info.MaskaWtryskiwaczy = bajt(ramka, R::MaskaWtryskiwaczy);
    info.TypListyParametrow = bajt(ramka, R::TypListyParametrow);
    info.RodzinaSterownika = bajt(ramka, R::RodzinaSterownika);
    info.Bajt76 = bajt(ramka, R::Bajt76);
    info.Bajt77 = bajt(ramka, R::Bajt77);
    info.LiczbaBlokowNastaw = bajt(ramka, R::LiczbaBlokowNastaw);
    info.DlugoscMnoznika2D = slowoNiskiPierwszy(ramka, R::DlugoscMnoznika2D);
    info.Bajty81_82 = slowoNiskiPierwszy(ramka, R::Bajty81_82);
    info.LiczbaKolumnMapy = bajt(ramka, R::LiczbaKolumnMapy);
    info.LiczbaWierszyMapy = bajt(ramka, R::LiczbaWierszyMapy);
    bajty(ramka, R::Bajty85_89, info.Bajty85_89);

    // Other list types leave both info fields as they were, and the copy keeps whatever payload
    // bytes landed at those positions.
    if (info.TypListyParametrow == 0) {
        info.DlugoscRamkiBiezacej = DlugoscRamkiBiezacejTypu0;
        info.OkresRamkiBiezacej = OkresRamkiBiezacejTypu0;
        // Settings files carry the frame length and period inside the copy.
        kopia[KopiaIdentyfikacji::DlugoscRamkiBiezacej] = DlugoscRamkiBiezacejTypu0;
        kopia[KopiaIdentyfikacji::OkresRamkiBiezacej] = OkresRamkiBiezacejTypu0;
    }
    // false means the application answered.
    return false;
}

QString KluczNumeruModelu(int seria, int indeks)
{
    if (!znajdzModel(seria, indeks))
        return {};
    return QStringLiteral("Models/Series%1Index%2").arg(seria).arg(indeks);
}

QString BudujNazweModelu(int seria, int indeks)
{
    QString numer;
    if (const NumerModelu* m = znajdzModel(seria, indeks))
        numer = SiteConfig::instance().value(KluczNumeruModelu(seria, indeks), QString::fromLatin1(m->domyslny));
    // An unknown pair leaves numer empty, so only the fixed prefix is returned.
    return QStringLiteral("ORVO ") + numer;
}

QString NazwaModelu(int seria, int indeks, int)
{
    return BudujNazweModelu(seria, indeks);
}

QString TekstWersji(int a, int b, int c, int d)
{
    QString tekst = QStringLiteral("%1.%2.%3").arg(a).arg(b).arg(d);
    if (c != 0)
        tekst += QStringLiteral(".%1").arg(c);
    return tekst;
}

}  // namespace IdentyfikacjaSterownika
