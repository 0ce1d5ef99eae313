/*
 * Reads the controller's change-history area into entries and free records, picks the 32-byte
 * record a new change goes to and encodes it with a checksum. Wczytaj must run first: Zapisz
 * updates m_wpisy and m_wolne in memory, so later calls see the records just chosen without
 * rereading the area. WierszeInformacji turns the entries into one row per change kind.
 */
#include "HistoriaZmian.h"

#include <QLocale>
#include <algorithm>

namespace {

// A zero or too-large year, month or day makes Wczytaj skip the record, so it is neither listed
// nor free.
constexpr int NajpozniejszyRok = 2100;
constexpr int NajwyzszyLicznik = 30;
constexpr int RekordowRotacji = 15;  // records 1..15 take turns once the area is full

}  // namespace

// Kinds 2 to 6 take the bit of their own number and Nastawa takes bit 0, which WierszeInformacji
// reads back as text number 1.
int HistoriaZmian::BitRodzaju(RodzajZmiany rodzaj)
{
    // Bit 1 is no kind's.
    switch (rodzaj) {
    case RodzajZmiany::Nastawa:
        return 1 << 0;
    case RodzajZmiany::BledySkasowane:
        return 1 << 2;
    case RodzajZmiany::Fabryczne:
        return 1 << 3;
    case RodzajZmiany::Oprogramowanie:
        return 1 << 4;
    case RodzajZmiany::InformacjeAuta:
        return 1 << 5;
    case RodzajZmiany::Kalibracja:
        return 1 << 6;
    case RodzajZmiany::PierwszePolaczenie:
        break;
    }
    return 0;
}

QString HistoriaZmian::TekstDaty(const QDate& data)
{
    return QLocale::system().toString(data, QLocale::ShortFormat);
}

bool HistoriaZmian::Wczytaj(std::span<const std::uint8_t> obszar)
{
    m_wpisy.clear();
    m_wolne.clear();
    const auto b = [&obszar](int i) -> int {
        return static_cast<std::size_t>(i) < obszar.size() ? obszar[static_cast<std::size_t>(i)] : 0xFF;
    };
    // An empty record 0 marks a fresh area. Records 1..15 become free and later records are not
    // read. Record 0 stays out of the free map because it is kept for the first-connection record.
    if (b(Rok) == 0xFF && b(Rok + 1) == 0xFF) {
        for (int i = 1; i < LiczbaRekordow; ++i)
            m_wolne[i * RozmiarRekordu] = i;
        return true;
    }
    for (int i = 0; i < LiczbaRekordow; ++i) {
        const int o = i * RozmiarRekordu;
        if (b(o + Rok) == 0xFF && b(o + Rok + 1) == 0xFF) {
            m_wolne[o] = i;
            continue;
        }
        const int rok = b(o + Rok) | (b(o + Rok + 1) << 8);
        const int miesiac = b(o + Miesiac);
        const int dzien = b(o + Dzien);
        if (rok == 0 || miesiac == 0 || dzien == 0 || rok > NajpozniejszyRok || miesiac > 12 || dzien > 31)
            continue;
        TZmiana z;
        // A day the calendar does not have (31 April) still names the record's date.
        const QDate data(rok, miesiac, dzien);
        // The zero-padded text never equals TekstDaty of a real day, so Zapisz never adds a change
        // to such a record.
        z.Data = data.isValid() ? TekstDaty(data)
                                : QStringLiteral("%1-%2-%3")
                                      .arg(rok, 4, 10, QLatin1Char('0'))
                                      .arg(miesiac, 2, 10, QLatin1Char('0'))
                                      .arg(dzien, 2, 10, QLatin1Char('0'));
        z.Maska = b(o + Maska);
        z.Licznik = b(o + Licznik);
        z.Przesuniecie = o;
        QString komputer;
        if (b(o + Znacznik) == ZnacznikBinarny) {
            // Two lower-case hex digits per byte, zero bytes left out.
            QByteArray bajty;
            for (int k = 0; k < DlugoscIdentyfikatora; ++k) {
                if (const int v = b(o + Identyfikator + k); v != 0)
                    bajty.append(static_cast<char>(v));
            }
            komputer = QString::fromLatin1(bajty.toHex());
        } else {
            QByteArray tekst;
            for (int k = 0; k < DlugoscTekstuIdentyfikatora; ++k)
                tekst.append(static_cast<char>(b(o + Znacznik + k)));
            komputer = QString::fromLatin1(tekst).trimmed();
        }
        z.Komputer = komputer;
        m_wpisy.push_back(z);
    }
    return false;
}

std::pair<int, int> HistoriaZmian::PobierzWolneMiejsce()
{
    if (m_wolne.empty())
        return {-1, -1};
    // The map is ordered by offset: with records 3 and 7 free, calls return (96, 3), then (224,
    // 7), then (-1, -1).
    const auto it = m_wolne.begin();
    const std::pair<int, int> wynik{it->first, it->second};
    m_wolne.erase(it);
    return wynik;
}

std::array<std::uint8_t, HistoriaZmian::RozmiarRekordu> HistoriaZmian::Koduj(const QDate& data, int maska, int licznik,
                                                                             const QString& komputer)
{
    std::array<std::uint8_t, RozmiarRekordu> r{};
    r[Rok] = static_cast<std::uint8_t>(data.year() & 0xFF);
    r[Rok + 1] = static_cast<std::uint8_t>((data.year() >> 8) & 0xFF);
    r[Miesiac] = static_cast<std::uint8_t>(data.month());
    r[Dzien] = static_cast<std::uint8_t>(data.day());
    r[Maska] = static_cast<std::uint8_t>(maska & 0xFF);
    r[Licznik] = static_cast<std::uint8_t>(licznik & 0xFF);
    r[Znacznik] = ZnacznikBinarny;
    // Each pair of hex digits fills one identity byte, at most 16. A pair that is not hex writes
    // 0, and an odd last digit is dropped.
    for (int k = 0; k < DlugoscIdentyfikatora && 2 * k + 1 < komputer.size(); ++k) {
        bool ok = false;
        const int v = QStringView(komputer).mid(2 * k, 2).toInt(&ok, 16);
        r[static_cast<std::size_t>(Identyfikator + k)] = ok ? static_cast<std::uint8_t>(v) : 0;
    }
    int suma = 0;
    for (int i = 0; i < SumaKontrolna; ++i)
        suma += r[static_cast<std::size_t>(i)];
    // All 32 bytes then sum to 0 modulo 256: bytes summing to 0x1234 give 0xCC, and 0x34 + 0xCC =
    // 0x100.
    r[SumaKontrolna] = static_cast<std::uint8_t>((-suma) & 0xFF);
    return r;
}

std::optional<HistoriaZmian::Zapis> HistoriaZmian::Zapisz(RodzajZmiany rodzaj, const QDate& dzis,
                                                          const QString& komputer)
{
    const QString data = TekstDaty(dzis);
    if (rodzaj == RodzajZmiany::PierwszePolaczenie) {
        m_wpisy.push_back({data, 0, 0, komputer, 0});
        return Zapis{0, Koduj(dzis, 0, 0, komputer)};
    }
    const int bit = BitRodzaju(rodzaj);
    for (TZmiana& z : m_wpisy) {
        // Record 0 is never reused here. A later record with today's date text and this computer
        // gets the bit added and keeps its counter.
        if (z.Przesuniecie != 0 && z.Data == data && z.Komputer == komputer) {
            if (z.Maska & bit)
                return std::nullopt;
            z.Maska |= bit;
            return Zapis{z.Przesuniecie, Koduj(dzis, z.Maska, z.Licznik, komputer)};
        }
    }
    const auto [wolne, indeks] = PobierzWolneMiejsce();
    if (wolne >= 0) {
        // A fresh record takes its own index as its counter.
        m_wpisy.push_back({data, bit, indeks, komputer, wolne});
        return Zapis{wolne, Koduj(dzis, bit, indeks, komputer)};
    }

    // The area is full: records 1..15 take turns, the counters telling the order.
    std::vector<TZmiana*> zajete;
    for (TZmiana& z : m_wpisy)
        if (z.Przesuniecie != 0)
            zajete.push_back(&z);
    if (zajete.empty())
        return std::nullopt;
    int max = zajete.front()->Licznik;
    int min = max;
    for (const TZmiana* z : zajete) {
        max = std::max(max, z->Licznik);
        min = std::min(min, z->Licznik);
    }
    // With a counter spread of at most 14, the target follows the highest counter. Counters 3..17
    // give record 17 % 15 + 1 = 3 and counter 18, and a highest counter of 30 gives record 1 and
    // counter 1.
    int cel = max % RekordowRotacji + 1;
    int licznik = 0;
    if (max - min <= RekordowRotacji - 1) {
        licznik = max >= NajwyzszyLicznik ? 1 : max + 1;
    } else if (max - min >= NajwyzszyLicznik - 1) {
        // With a spread of 29 or more, the target is the first entry, in list order, whose counter
        // exceeds the previous entry's by more than 1, and its counter becomes its record index.
        for (std::size_t i = 1; i < m_wpisy.size(); ++i) {
            if (m_wpisy[i].Licznik - m_wpisy[i - 1].Licznik > 1) {
                cel = m_wpisy[i].Przesuniecie / RozmiarRekordu;
                licznik = cel;
                break;
            }
        }
    }
    const int przesuniecie = cel * RozmiarRekordu;
    // Replacing the chosen record's entry keeps one entry per offset.
    auto it = std::find_if(m_wpisy.begin(), m_wpisy.end(),
                           [przesuniecie](const TZmiana& z) { return z.Przesuniecie == przesuniecie; });
    const TZmiana nowa{data, bit, licznik, komputer, przesuniecie};
    if (it != m_wpisy.end())
        *it = nowa;
    else
        m_wpisy.push_back(nowa);
    return Zapis{przesuniecie, Koduj(dzis, bit, licznik, komputer)};
}

std::vector<HistoriaZmian::WierszInformacji> HistoriaZmian::WierszeInformacji(const std::vector<TZmiana>& wpisy)
{
    std::vector<WierszInformacji> wiersze;
    // A mask-0 entry at record 0 gives one first-connection row, text 0, that does not grow the
    // grid.
    for (auto it = wpisy.rbegin(); it != wpisy.rend(); ++it) {
        if (it->Maska == 0 && it->Przesuniecie == 0) {
            wiersze.push_back({it->Data, 0, it->Komputer, false});
            continue;
        }
        for (int bit = 0; bit < 16; ++bit) {
            // Bit 1 names no kind of change.
            if (bit == 1 || (it->Maska & (1 << bit)) == 0)
                continue;
            // Bit 0 gives text 1 and any other bit gives its own number, so mask 0x41 gives texts
            // 1 and 6.
            wiersze.push_back({it->Data, bit == 0 ? 1 : bit, it->Komputer, true});
        }
    }
    return wiersze;
}
