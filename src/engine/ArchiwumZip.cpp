#include "ArchiwumZip.h"

#include "SiteConfig.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <algorithm>
#include <ctime>
#include <memory>

namespace {

constexpr zip_uint32_t PoziomKompresji = 1;  // deflate, fastest

struct ZamknijZrodlo {
    void operator()(zip_source_t* z) const { zip_source_free(z); }
};

// The ZIP CRC-32 (reflected polynomial 0xEDB88320).
std::uint32_t crc32(std::span<const std::uint8_t> dane)
{
    static const auto tablica = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t b : dane)
        c = tablica[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void wyczysc(QByteArray& tajne)
{
    tajne.fill('\0');
    tajne.clear();
}

BladArchiwum bladOtwarcia(int kod)
{
    switch (kod) {
    case ZIP_ER_NOENT:
        return BladArchiwum::PlikNieIstnieje;
    default:
        return BladArchiwum::Uszkodzony;
    }
}

BladArchiwum bladOdczytu(const zip_error_t* e)
{
    switch (zip_error_code_zip(e)) {
    case ZIP_ER_WRONGPASSWD:
    case ZIP_ER_NOPASSWD:
        return BladArchiwum::ZleHaslo;
    case ZIP_ER_NOENT:
        return BladArchiwum::NieRozpoznany;
    default:
        return BladArchiwum::Uszkodzony;
    }
}

}  // namespace

bool ArchiwumZip::czyAesObslugiwany()
{
    return zip_encryption_method_supported(ZIP_EM_AES_256, 1) && zip_encryption_method_supported(ZIP_EM_AES_256, 0);
}

QByteArray ArchiwumZip::haslo(const std::array<std::uint8_t, 16>& blokKluczy)
{
    static constexpr char Cyfry[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(32);
    for (auto it = blokKluczy.rbegin(); it != blokKluczy.rend(); ++it) {
        out.append(Cyfry[*it >> 4]);
        out.append(Cyfry[*it & 0x0F]);
    }
    return out;
}

QByteArray ArchiwumZip::hasloStrony()
{
    return haslo(SiteConfig::instance().blokKluczy());
}

WynikZapisu ArchiwumZip::zapisz(const QString& plik, const QByteArray& haslo, std::span<const Wpis> wpisy)
{
    if (!czyAesObslugiwany())
        return BladArchiwum::BrakSzyfrowania;
    // libzip removes the file instead of writing an archive without entries.
    if (wpisy.empty())
        return BladArchiwum::ZapisNieudany;

    // libzip writes into a temporary file beside the target and renames it only when
    // every entry is complete, so a failure never leaves half a file in place of a good one.
    int kod = 0;
    const QByteArray sciezka = QFile::encodeName(plik);
    zip_t* za = zip_open(sciezka.constData(), ZIP_CREATE | ZIP_TRUNCATE, &kod);
    if (!za) {
        qWarning("archive: cannot create %s (libzip error %d)", sciezka.constData(), kod);
        return BladArchiwum::ZapisNieudany;
    }
    QByteArray hasloC = haslo;  // NUL-terminated copy for libzip, wiped afterwards
    const std::time_t teraz = std::time(nullptr);
    bool ok = true;
    for (const Wpis& w : wpisy) {
        // The buffers outlive zip_close, which is where libzip reads them.
        zip_source_t* zrodlo = zip_source_buffer(za, w.dane.data(), w.dane.size(), 0);
        if (!zrodlo) {
            ok = false;
            break;
        }
        const zip_int64_t idx = zip_file_add(za, w.nazwa, zrodlo, ZIP_FL_ENC_CP437);
        if (idx < 0) {
            zip_source_free(zrodlo);
            ok = false;
            break;
        }
        const auto i = static_cast<zip_uint64_t>(idx);
        ok = zip_set_file_compression(za, i, ZIP_CM_DEFLATE, PoziomKompresji) == 0 &&
             zip_file_set_encryption(za, i, ZIP_EM_AES_256, hasloC.constData()) == 0 &&
             zip_file_set_mtime(za, i, teraz, 0) == 0 &&
             zip_file_set_external_attributes(za, i, 0, ZIP_OPSYS_DOS, 0) == 0;
        if (!ok)
            break;
    }
    if (ok && zip_close(za) == 0) {
        wyczysc(hasloC);
        return Zapisano{};
    }
    qWarning("archive: writing %s failed: %s", sciezka.constData(), zip_strerror(za));
    zip_discard(za);
    wyczysc(hasloC);
    return BladArchiwum::ZapisNieudany;
}

Wynik<QByteArray> ArchiwumZip::wczytaj(const QString& plik)
{
    const QFileInfo info(plik);
    if (!info.isFile())
        return BladArchiwum::PlikNieIstnieje;
    if (info.size() > LimitPliku)
        return BladArchiwum::ZaDuzyWpis;
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly))
        return BladArchiwum::PlikNieIstnieje;
    // Qt makes the buffer as large as the read asks for: asking for the file's own size keeps
    // opening a small file cheap. The byte over it shows a file that grew past the limit.
    QByteArray dane = f.read(std::min(f.size(), LimitPliku) + 1);
    if (dane.size() > LimitPliku)
        return BladArchiwum::ZaDuzyWpis;
    return dane;
}

Wynik<ArchiwumZip> ArchiwumZip::otworz(const QString& plik, const QByteArray& haslo)
{
    auto dane = wczytaj(plik);
    if (!dane)
        return dane.blad();
    return otworzZPamieci(std::move(dane.wartosc()), haslo);
}

Wynik<ArchiwumZip> ArchiwumZip::otworzZPamieci(QByteArray plik, const QByteArray& haslo)
{
    if (plik.size() > LimitPliku)
        return BladArchiwum::ZaDuzyWpis;
    // libzip takes an empty file for an empty archive.
    if (plik.isEmpty())
        return BladArchiwum::Uszkodzony;
    ArchiwumZip a(std::move(plik), haslo);
    if (const BladArchiwum b = a.otworzBufor(); a.m_archiwum == nullptr)
        return b;
    return a;
}

ArchiwumZip::ArchiwumZip(QByteArray plik, QByteArray haslo) : m_plik(std::move(plik)), m_haslo(std::move(haslo)) {}

BladArchiwum ArchiwumZip::otworzBufor()
{
    if (m_archiwum) {
        zip_discard(m_archiwum);
        m_archiwum = nullptr;
    }
    zip_error_t blad;
    zip_error_init(&blad);
    zip_source_t* zrodlo = zip_source_buffer_create(m_plik.constData(), static_cast<zip_uint64_t>(m_plik.size()), 0, &blad);
    if (zrodlo) {
        m_archiwum = zip_open_from_source(zrodlo, ZIP_RDONLY | ZIP_CHECKCONS, &blad);
        if (!m_archiwum)
            zip_source_free(zrodlo);
    }
    const int kod = zip_error_code_zip(&blad);
    zip_error_fini(&blad);
    return bladOtwarcia(kod);
}

ArchiwumZip::ArchiwumZip(ArchiwumZip&& inne) noexcept
    : m_plik(std::move(inne.m_plik)), m_archiwum(std::exchange(inne.m_archiwum, nullptr)), m_haslo(std::move(inne.m_haslo))
{
}

ArchiwumZip& ArchiwumZip::operator=(ArchiwumZip&& inne) noexcept
{
    if (this != &inne) {
        if (m_archiwum)
            zip_discard(m_archiwum);
        m_plik = std::move(inne.m_plik);
        m_archiwum = std::exchange(inne.m_archiwum, nullptr);
        m_haslo = std::move(inne.m_haslo);
    }
    return *this;
}

ArchiwumZip::~ArchiwumZip()
{
    if (m_archiwum)
        zip_discard(m_archiwum);
    wyczysc(m_haslo);
}

int ArchiwumZip::liczbaWpisow() const
{
    const zip_int64_t n = zip_get_num_entries(m_archiwum, 0);
    return n < 0 ? 0 : static_cast<int>(n);
}

bool ArchiwumZip::maWpis(const char* nazwa) const
{
    return zip_name_locate(m_archiwum, nazwa, 0) >= 0;
}

Wynik<std::vector<std::uint8_t>> ArchiwumZip::czytaj(const char* nazwa, std::size_t limit) const
{
    std::optional<std::vector<std::uint8_t>> surowe;
    auto wynik = czytajRaz(nazwa, limit, &surowe);
    if (wynik.ok() || !surowe)
        return wynik;
    // WinZip AE-2 entries (as 7-Zip writes them) store no CRC, but this libzip checks it for
    // entries of 20 bytes and more. Fill the CRC of the unpacked bytes into a private copy of the
    // archive and read again; real damage still fails then.
    ArchiwumZip kopia(m_plik, m_haslo);
    const std::uint32_t crc = crc32(*surowe);
    surowe.reset();
    if (!kopia.uzupelnijCrc(nazwa, crc))
        return wynik;
    kopia.otworzBufor();
    if (!kopia.m_archiwum)
        return wynik;
    return kopia.czytajRaz(nazwa, limit, nullptr);
}

Wynik<std::vector<std::uint8_t>> ArchiwumZip::czytajRaz(const char* nazwa, std::size_t limit,
                                                        std::optional<std::vector<std::uint8_t>>* bezCrc) const
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(m_archiwum, nazwa, 0, &st) != 0)
        return BladArchiwum::NieRozpoznany;
    // Our files are always encrypted; a plain or differently encrypted entry is not ours.
    if (!(st.valid & ZIP_STAT_ENCRYPTION_METHOD) || st.encryption_method != ZIP_EM_AES_256)
        return BladArchiwum::NieRozpoznany;
    // A stated size over the limit is refused at once; a smaller one is not believed either.
    if ((st.valid & ZIP_STAT_SIZE) && st.size > limit)
        return BladArchiwum::ZaDuzyWpis;

    zip_file_t* f = zip_fopen_encrypted(m_archiwum, nazwa, 0, m_haslo.constData());
    if (!f)
        return bladOdczytu(zip_get_error(m_archiwum));

    // The stated size is unpacked straight into its place; only bytes beyond it (a size that
    // lied) go through the small buffer and grow the vector.
    std::vector<std::uint8_t> dane((st.valid & ZIP_STAT_SIZE) ? static_cast<std::size_t>(st.size) : 0);
    std::size_t mam = 0;
    std::array<std::uint8_t, 64 * 1024> kawalek;
    for (;;) {
        const bool naMiejscu = mam < dane.size();
        std::uint8_t* cel = naMiejscu ? dane.data() + mam : kawalek.data();
        const std::size_t ile = naMiejscu ? dane.size() - mam : kawalek.size();
        const zip_int64_t n = zip_fread(f, cel, ile);
        if (n < 0) {
            const bool zlyCrc = zip_error_code_zip(zip_file_get_error(f)) == ZIP_ER_CRC;
            const BladArchiwum b = bladOdczytu(zip_file_get_error(f));
            zip_fclose(f);
            if (bezCrc && zlyCrc) {
                dane.resize(mam);
                *bezCrc = std::move(dane);
            }
            return b;
        }
        if (n == 0)
            break;
        if (mam + static_cast<std::size_t>(n) > limit) {
            zip_fclose(f);
            return BladArchiwum::ZaDuzyWpis;
        }
        if (!naMiejscu)
            dane.insert(dane.end(), kawalek.begin(), kawalek.begin() + n);
        mam += static_cast<std::size_t>(n);
    }
    // The authentication code is checked when the end of the data is reached, above.
    zip_fclose(f);
    dane.resize(mam);
    return dane;
}

namespace {

// ZIP header fields used to fill in a missing CRC.
constexpr std::uint32_t SygnaturaKonca = 0x06054b50;
constexpr std::uint32_t SygnaturaCentralna = 0x02014b50;
constexpr std::uint32_t SygnaturaLokalna = 0x04034b50;
constexpr qsizetype RozmiarKonca = 22;
constexpr qsizetype RozmiarCentralnego = 46;
constexpr qsizetype RozmiarLokalnego = 30;
constexpr std::uint16_t PoleAes = 0x9901;

std::uint32_t le(const QByteArray& b, qsizetype i, int n)
{
    std::uint32_t v = 0;
    for (int k = n - 1; k >= 0; --k)
        v = (v << 8) | static_cast<std::uint8_t>(b[i + k]);
    return v;
}

bool miesciSie(const QByteArray& b, qsizetype i, qsizetype n)
{
    return i >= 0 && n >= 0 && i <= b.size() - n;
}

void zapiszLe32(QByteArray& b, qsizetype i, std::uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        b[i + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
}

/// Vendor version of the entry's WinZip AES field (1 or 2), 0 when there is none.
int wersjaAes(const QByteArray& b, qsizetype pola, qsizetype dlugosc)
{
    for (qsizetype i = pola; miesciSie(b, i, 4) && i + 4 <= pola + dlugosc;) {
        const auto id = le(b, i, 2);
        const auto n = static_cast<qsizetype>(le(b, i + 2, 2));
        if (id == PoleAes && n >= 7 && miesciSie(b, i + 4, 2))
            return static_cast<int>(le(b, i + 4, 2));
        i += 4 + n;
    }
    return 0;
}

}  // namespace

bool ArchiwumZip::uzupelnijCrc(const char* nazwa, std::uint32_t crc)
{
    QByteArray& b = m_plik;
    qsizetype koniec = -1;
    for (qsizetype i = b.size() - RozmiarKonca; i >= 0 && i >= b.size() - RozmiarKonca - 0xFFFF; --i) {
        if (le(b, i, 4) == SygnaturaKonca) {
            koniec = i;
            break;
        }
    }
    if (koniec < 0)
        return false;
    const auto liczba = le(b, koniec + 10, 2);
    qsizetype pozycja = le(b, koniec + 16, 4);
    const QByteArray szukana(nazwa);
    for (std::uint32_t n = 0; n < liczba; ++n) {
        if (!miesciSie(b, pozycja, RozmiarCentralnego) || le(b, pozycja, 4) != SygnaturaCentralna)
            return false;
        const qsizetype dlNazwy = le(b, pozycja + 28, 2), dlPol = le(b, pozycja + 30, 2), dlKomentarza = le(b, pozycja + 32, 2);
        if (!miesciSie(b, pozycja + RozmiarCentralnego, dlNazwy + dlPol))
            return false;
        if (b.mid(pozycja + RozmiarCentralnego, dlNazwy) == szukana) {
            const qsizetype lokalny = le(b, pozycja + 42, 4);
            // Only an AE-2 entry that stores no CRC is filled in.
            if (wersjaAes(b, pozycja + RozmiarCentralnego + dlNazwy, dlPol) != 2 || le(b, pozycja + 16, 4) != 0 ||
                !miesciSie(b, lokalny, RozmiarLokalnego) || le(b, lokalny, 4) != SygnaturaLokalna)
                return false;
            zapiszLe32(b, pozycja + 16, crc);
            zapiszLe32(b, lokalny + 14, crc);
            return true;
        }
        pozycja += RozmiarCentralnego + dlNazwy + dlPol + dlKomentarza;
    }
    return false;
}
