#include "ArchiwumZip.h"

#include "SiteConfig.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <libdeflate.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace {

constexpr int PoziomKompresji = 1;  // deflate, fastest

// The ZIP records (all numbers little-endian).
constexpr std::uint32_t SygnaturaLokalna = 0x04034b50;
constexpr std::uint32_t SygnaturaCentralna = 0x02014b50;
constexpr std::uint32_t SygnaturaKonca = 0x06054b50;
constexpr std::size_t RozmiarLokalnego = 30;
constexpr std::size_t RozmiarCentralnego = 46;
constexpr std::size_t RozmiarKonca = 22;
constexpr std::uint32_t Zip64 = 0xFFFFFFFF;  // a size or offset kept in a ZIP64 field instead

constexpr std::uint16_t MetodaAes = 99;  // the real method is in the AES field
constexpr std::uint16_t MetodaBezKompresji = 0;
constexpr std::uint16_t MetodaDeflate = 8;
constexpr std::uint16_t FlagaSzyfrowania = 0x0001;
constexpr std::uint16_t FlagaSzybkiejKompresji = 0x0004;  // deflate's "fast" setting, levels 1 and 2
constexpr std::uint16_t FlagaOpisuPoDanych = 0x0008;  // sizes and CRC follow the data
constexpr std::uint16_t WersjaPotrzebna = 51;  // 5.1: AES encryption
constexpr std::uint16_t WersjaTworcy = 63;  // 6.3, host 0 (MS-DOS): DOS attributes
constexpr std::uint16_t PoleAes = 0x9901;
constexpr std::uint16_t DlugoscPolaAes = 7;
constexpr std::uint16_t WersjaAe2 = 2;
constexpr std::uint8_t SilaAes256 = 3;

// WinZip AES-256: a random 16-byte salt per entry; PBKDF2-HMAC-SHA1 (1000 rounds) turns the
// password and salt into the AES key, the HMAC key and a 2-byte password check stored after the
// salt; the encrypted data is followed by the first 10 bytes of its HMAC-SHA1.
constexpr std::size_t DlugoscSoli = 16;
constexpr std::size_t DlugoscKlucza = 32;
constexpr std::size_t DlugoscWeryfikatora = 2;
constexpr std::size_t DlugoscKodu = 10;
constexpr int Rundy = 1000;
constexpr std::size_t NarzutAes = DlugoscSoli + DlugoscWeryfikatora + DlugoscKodu;
// AE-2 entries this small store no CRC (it would tell too much of so few bytes); larger ones keep
// it, as every file of this program has, so that older readers that check it still open them.
constexpr std::size_t CrcOd = 20;
// Deflate cannot unpack to more than this many times its packed size.
constexpr std::size_t NajwiekszyWspolczynnik = 1032;

std::uint16_t le16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

std::uint32_t le32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

/// Appends little-endian numbers and bytes to a buffer sized in advance.
struct Pisak
{
    std::uint8_t* p;
    void u16(std::uint16_t v)
    {
        *p++ = static_cast<std::uint8_t>(v);
        *p++ = static_cast<std::uint8_t>(v >> 8);
    }
    void u32(std::uint32_t v)
    {
        u16(static_cast<std::uint16_t>(v));
        u16(static_cast<std::uint16_t>(v >> 16));
    }
    void bajty(const void* z, std::size_t n)
    {
        if (n > 0)
            std::memcpy(p, z, n);
        p += n;
    }
};

void wyczysc(QByteArray& tajne)
{
    tajne.fill('\0');
    tajne.clear();
}

/// The keys of one entry, wiped when it goes.
struct Klucze
{
    std::array<unsigned char, 2 * DlugoscKlucza + DlugoscWeryfikatora> bajty{};
    Klucze(const Klucze&) = delete;
    Klucze& operator=(const Klucze&) = delete;
    Klucze() = default;
    ~Klucze() { OPENSSL_cleanse(bajty.data(), bajty.size()); }

    bool wyprowadz(const QByteArray& haslo, const std::uint8_t* sol)
    {
        return PKCS5_PBKDF2_HMAC_SHA1(haslo.constData(), static_cast<int>(haslo.size()), sol, DlugoscSoli, Rundy,
                                      static_cast<int>(bajty.size()), bajty.data())
            == 1;
    }
    const unsigned char* aes() const { return bajty.data(); }
    const unsigned char* hmac() const { return bajty.data() + DlugoscKlucza; }
    const unsigned char* weryfikator() const { return bajty.data() + 2 * DlugoscKlucza; }
};

/// WinZip's counter mode, the same both ways: the counter is the block number from 1, little-endian
/// in the first 8 bytes of the block, so OpenSSL's big-endian counter mode does not fit. The key
/// stream is made in ECB mode a batch of counters at a time, which keeps the CPU's AES
/// instructions busy on many blocks at once.
bool szyfrujCtr(const unsigned char* klucz, const std::uint8_t* we, std::uint8_t* wy, std::size_t n)
{
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                              &EVP_CIPHER_CTX_free);
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, klucz, nullptr) != 1
        || EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1)
        return false;
    constexpr std::size_t Partia = 16 * 1024;
    alignas(16) std::array<std::uint8_t, Partia> liczniki;
    alignas(16) std::array<std::uint8_t, Partia> strumien;
    std::uint64_t blok = 0;
    bool ok = true;
    for (std::size_t poz = 0; poz < n && ok; poz += Partia) {
        const std::size_t ile = std::min(Partia, n - poz);
        const std::size_t bloki = (ile + 15) / 16;
        for (std::size_t b = 0; b < bloki; ++b) {
            ++blok;
            std::uint8_t* c = liczniki.data() + 16 * b;
            for (int k = 0; k < 8; ++k)
                c[k] = static_cast<std::uint8_t>(blok >> (8 * k));
            std::memset(c + 8, 0, 8);
        }
        int wyszlo = 0;
        ok = EVP_EncryptUpdate(ctx.get(), strumien.data(), &wyszlo, liczniki.data(), static_cast<int>(16 * bloki)) == 1
            && wyszlo == static_cast<int>(16 * bloki);
        for (std::size_t i = 0; i < ile && ok; ++i)
            wy[poz + i] = static_cast<std::uint8_t>(we[poz + i] ^ strumien[i]);
    }
    OPENSSL_cleanse(strumien.data(), strumien.size());
    return ok;
}

/// HMAC-SHA1 of the encrypted bytes.
bool uwierzytelnij(const unsigned char* klucz, const std::uint8_t* dane, std::size_t n,
                   std::array<unsigned char, 20>& kod)
{
    unsigned int dlugosc = 0;
    static const std::uint8_t pusty = 0;
    return HMAC(EVP_sha1(), klucz, DlugoscKlucza, n ? dane : &pusty, n, kod.data(), &dlugosc) != nullptr
        && dlugosc == kod.size();
}

std::uint32_t crc32(const std::uint8_t* dane, std::size_t n)
{
    return static_cast<std::uint32_t>(libdeflate_crc32(0, dane, n));
}

struct ZwolnijKompresor
{
    void operator()(libdeflate_compressor* k) const { libdeflate_free_compressor(k); }
};
struct ZwolnijDekompresor
{
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

/// Local time in DOS form (time, date); before 1980 the earliest DOS date.
std::pair<std::uint16_t, std::uint16_t> czasDos(std::time_t t)
{
    std::tm tm{};
    if (!localtime_r(&t, &tm) || tm.tm_year < 80)
        return {0, (1 << 5) | 1};
    const auto czas = static_cast<std::uint16_t>(tm.tm_hour << 11 | tm.tm_min << 5 | tm.tm_sec / 2);
    const auto data = static_cast<std::uint16_t>((tm.tm_year - 80) << 9 | (tm.tm_mon + 1) << 5 | tm.tm_mday);
    return {czas, data};
}

/// Writes the bytes into a new file beside the target and renames it over the target only when
/// every byte is written, so a failure never leaves half a file in place of a good one.
bool zapiszPrzezTymczasowy(const QByteArray& sciezka, const std::uint8_t* dane, std::size_t n)
{
    int fd = -1;
    QByteArray tymczasowy;
    for (int proba = 0; proba < 16 && fd < 0; ++proba) {
        tymczasowy = sciezka + '.' + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        // The umask applies to 0666 as for any new file.
        fd = ::open(tymczasowy.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        qWarning("archive: cannot create a file beside %s: %s", sciezka.constData(), std::strerror(errno));
        return false;
    }
    bool ok = true;
    // A file being replaced keeps its permissions.
    struct stat stary
    { };
    if (::stat(sciezka.constData(), &stary) == 0 && S_ISREG(stary.st_mode))
        ::fchmod(fd, stary.st_mode & 07777);
    for (std::size_t zapisane = 0; zapisane < n && ok;) {
        const ssize_t w = ::write(fd, dane + zapisane, n - zapisane);
        if (w < 0 && errno == EINTR)
            continue;
        ok = w > 0;
        if (ok)
            zapisane += static_cast<std::size_t>(w);
    }
    int blad = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        blad = errno;
    }
    if (ok && ::rename(tymczasowy.constData(), sciezka.constData()) != 0) {
        ok = false;
        blad = errno;
    }
    if (!ok) {
        qWarning("archive: writing %s failed: %s", sciezka.constData(), std::strerror(blad));
        ::unlink(tymczasowy.constData());
    }
    return ok;
}

/// The most bytes the archive of these entries can take, each entry packed at its worst; nothing
/// when a name or an entry is too large for the plain ZIP fields.
std::optional<std::size_t> najwiekszyRozmiarArchiwum(libdeflate_compressor* kompresor,
                                                     std::span<const ArchiwumZip::Wpis> wpisy)
{
    std::size_t calosc = RozmiarKonca;
    for (const ArchiwumZip::Wpis& w : wpisy) {
        const std::size_t nazwa = std::strlen(w.nazwa);
        // Names and sizes beyond the plain ZIP fields would need ZIP64, which our files never need.
        if (nazwa > 0xFFFF || w.dane.size() > ArchiwumZip::LimitPliku)
            return std::nullopt;
        calosc += RozmiarLokalnego + RozmiarCentralnego + 2 * (nazwa + 4 + DlugoscPolaAes) + NarzutAes
            + libdeflate_deflate_compress_bound(kompresor, w.dane.size());
    }
    return calosc;
}

/// What the central directory repeats of an entry written before it.
struct Centralny
{
    std::uint32_t crc, spakowany, rozmiar, lokalny;
};

/// Lays out an archive's records one after another in a buffer sized in advance: each entry's
/// local header and encrypted data, then the central directory and the end record. Every entry
/// carries the same modification time.
class UkladArchiwum
{
public:
    UkladArchiwum(std::uint8_t* bufor, std::size_t liczbaWpisow, std::time_t kiedy) : m_bufor(bufor), m_out{bufor}
    {
        m_centralne.reserve(liczbaWpisow);
        const auto dos = czasDos(kiedy);
        m_czas = dos.first;
        m_data = dos.second;
    }

    /// The entry's local header, its salt and password check, its data packed and encrypted and
    /// the data's authentication code; false when packing or encrypting fails.
    bool DopiszWpis(libdeflate_compressor* kompresor, const QByteArray& haslo, const ArchiwumZip::Wpis& w)
    {
        const auto dlugoscNazwy = static_cast<std::uint16_t>(std::strlen(w.nazwa));
        std::uint8_t* lokalny = m_out.p;
        m_out.p += RozmiarLokalnego;  // filled in once the sizes are known
        m_out.bajty(w.nazwa, dlugoscNazwy);
        DopiszPoleAes();
        const std::optional<std::size_t> spakowane = DopiszDaneZaszyfrowane(kompresor, haslo, w.dane);
        if (!spakowane)
            return false;

        const Centralny c{w.dane.size() < CrcOd ? 0 : crc32(w.dane.data(), w.dane.size()),
                          static_cast<std::uint32_t>(NarzutAes + *spakowane), static_cast<std::uint32_t>(w.dane.size()),
                          static_cast<std::uint32_t>(lokalny - m_bufor)};
        m_centralne.push_back(c);
        Pisak l{lokalny};
        l.u32(SygnaturaLokalna);
        PolaWspolne(l, c, dlugoscNazwy);
        return true;
    }

    /// The central directory of the entries written, in their order, and the end record.
    void DopiszKatalog(std::span<const ArchiwumZip::Wpis> wpisy)
    {
        const std::uint8_t* katalog = m_out.p;
        for (std::size_t i = 0; i < wpisy.size(); ++i) {
            const Centralny& c = m_centralne[i];
            const auto dlugoscNazwy = static_cast<std::uint16_t>(std::strlen(wpisy[i].nazwa));
            m_out.u32(SygnaturaCentralna);
            m_out.u16(WersjaTworcy);
            PolaWspolne(m_out, c, dlugoscNazwy);
            m_out.u16(0);  // comment
            m_out.u16(0);  // disk
            m_out.u16(0);  // internal attributes
            m_out.u32(0);  // external (DOS) attributes
            m_out.u32(c.lokalny);
            m_out.bajty(wpisy[i].nazwa, dlugoscNazwy);
            DopiszPoleAes();
        }
        DopiszKoniec(static_cast<std::uint16_t>(wpisy.size()), katalog);
    }

    /// The bytes laid out so far.
    std::size_t Rozmiar() const { return static_cast<std::size_t>(m_out.p - m_bufor); }

private:
    /// The salt, the password check, the packed data encrypted and its authentication code; the
    /// packed size, or nothing when a step fails.
    std::optional<std::size_t> DopiszDaneZaszyfrowane(libdeflate_compressor* kompresor, const QByteArray& haslo,
                                                      std::span<const std::uint8_t> dane)
    {
        std::uint8_t* sol = m_out.p;
        Klucze klucze;
        if (RAND_bytes(sol, DlugoscSoli) != 1 || !klucze.wyprowadz(haslo, sol))
            return std::nullopt;
        m_out.p += DlugoscSoli;
        m_out.bajty(klucze.weryfikator(), DlugoscWeryfikatora);
        std::uint8_t* szyfr = m_out.p;
        const std::size_t spakowane = libdeflate_deflate_compress(
            kompresor, dane.data(), dane.size(), szyfr, libdeflate_deflate_compress_bound(kompresor, dane.size()));
        std::array<unsigned char, 20> kod;
        if (spakowane == 0 || !szyfrujCtr(klucze.aes(), szyfr, szyfr, spakowane)
            || !uwierzytelnij(klucze.hmac(), szyfr, spakowane, kod))
            return std::nullopt;
        m_out.p += spakowane;
        m_out.bajty(kod.data(), DlugoscKodu);
        return spakowane;
    }

    /// The WinZip AES field, the same in both headers of an entry.
    void DopiszPoleAes()
    {
        m_out.u16(PoleAes);
        m_out.u16(DlugoscPolaAes);
        m_out.u16(WersjaAe2);
        m_out.bajty("AE", 2);
        *m_out.p++ = SilaAes256;
        m_out.u16(MetodaDeflate);
    }

    /// The fields both headers of an entry carry alike, from the version needed to the extra
    /// field's length.
    void PolaWspolne(Pisak& p, const Centralny& c, std::uint16_t dlugoscNazwy) const
    {
        p.u16(WersjaPotrzebna);
        p.u16(FlagaSzyfrowania | FlagaSzybkiejKompresji);
        p.u16(MetodaAes);
        p.u16(m_czas);
        p.u16(m_data);
        p.u32(c.crc);
        p.u32(c.spakowany);
        p.u32(c.rozmiar);
        p.u16(dlugoscNazwy);
        p.u16(4 + DlugoscPolaAes);
    }

    /// The end record: the entries' count and where the central directory lies.
    void DopiszKoniec(std::uint16_t liczba, const std::uint8_t* katalog)
    {
        const auto rozmiarKatalogu = static_cast<std::uint32_t>(m_out.p - katalog);
        m_out.u32(SygnaturaKonca);
        m_out.u16(0);
        m_out.u16(0);
        m_out.u16(liczba);
        m_out.u16(liczba);
        m_out.u32(rozmiarKatalogu);
        m_out.u32(static_cast<std::uint32_t>(katalog - m_bufor));
        m_out.u16(0);  // comment
    }

    std::uint8_t* const m_bufor;
    Pisak m_out;
    std::uint16_t m_czas = 0;
    std::uint16_t m_data = 0;
    std::vector<Centralny> m_centralne;
};

}  // namespace

bool ArchiwumZip::czyAesObslugiwany()
{
    // A crypto library limited to other algorithms (a FIPS-only set-up) offers no AES-256-ECB or SHA-1 here.
    const std::unique_ptr<EVP_CIPHER, decltype(&EVP_CIPHER_free)> aes(EVP_CIPHER_fetch(nullptr, "AES-256-ECB", nullptr),
                                                                      &EVP_CIPHER_free);
    const std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)> sha1(EVP_MD_fetch(nullptr, "SHA1", nullptr), &EVP_MD_free);
    return aes && sha1;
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
    // An archive without entries holds nothing of ours.
    if (wpisy.empty() || wpisy.size() > 0xFFFF)
        return BladArchiwum::ZapisNieudany;
    const QByteArray sciezka = QFile::encodeName(plik);
    const std::unique_ptr<libdeflate_compressor, ZwolnijKompresor> kompresor(
        libdeflate_alloc_compressor(PoziomKompresji));
    if (!kompresor)
        return BladArchiwum::ZapisNieudany;

    // The whole archive is laid out in memory and written at once; every size is known up front.
    const std::optional<std::size_t> calosc = najwiekszyRozmiarArchiwum(kompresor.get(), wpisy);
    if (!calosc)
        return BladArchiwum::ZapisNieudany;
    const auto bufor = std::make_unique_for_overwrite<std::uint8_t[]>(*calosc);
    UkladArchiwum uklad(bufor.get(), wpisy.size(), std::time(nullptr));
    for (const Wpis& w : wpisy)
        if (!uklad.DopiszWpis(kompresor.get(), haslo, w))
            return BladArchiwum::ZapisNieudany;
    uklad.DopiszKatalog(wpisy);

    if (!zapiszPrzezTymczasowy(sciezka, bufor.get(), uklad.Rozmiar()))
        return BladArchiwum::ZapisNieudany;
    return Zapisano{};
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
    ArchiwumZip a(std::move(plik), haslo);
    if (const auto b = a.otworzBufor())
        return *b;
    return a;
}

ArchiwumZip::ArchiwumZip(QByteArray plik, QByteArray haslo) : m_plik(std::move(plik)), m_haslo(std::move(haslo)) { }

std::optional<BladArchiwum> ArchiwumZip::otworzBufor()
{
    m_wpisy.clear();
    const auto* b = reinterpret_cast<const std::uint8_t*>(m_plik.constData());
    const auto n = static_cast<std::size_t>(m_plik.size());
    if (n < RozmiarKonca)
        return BladArchiwum::Uszkodzony;

    // The end record is the last one whose comment reaches no further than the file.
    std::size_t koniec = 0;
    bool jest = false;
    for (std::size_t i = n - RozmiarKonca + 1; i-- > 0 && n - RozmiarKonca - i <= 0xFFFF;) {
        if (le32(b + i) == SygnaturaKonca && i + RozmiarKonca + le16(b + i + 20) <= n) {
            koniec = i;
            jest = true;
            break;
        }
    }
    if (!jest)
        return BladArchiwum::Uszkodzony;
    const std::uint8_t* k = b + koniec;
    const std::size_t liczba = le16(k + 10), rozmiarKatalogu = le32(k + 12), katalog = le32(k + 16);
    // Archives split over several disks are none of ours.
    if (le16(k + 4) != 0 || le16(k + 6) != 0 || le16(k + 8) != liczba || katalog > koniec
        || rozmiarKatalogu > koniec - katalog)
        return BladArchiwum::Uszkodzony;

    m_wpisy.reserve(liczba);
    const std::size_t koniecKatalogu = katalog + rozmiarKatalogu;
    for (std::size_t p = katalog, i = 0; i < liczba; ++i) {
        if (RozmiarCentralnego > koniecKatalogu - p || le32(b + p) != SygnaturaCentralna)
            return BladArchiwum::Uszkodzony;
        const std::uint8_t* c = b + p;
        Pozycja w;
        w.flagi = le16(c + 8);
        w.metoda = le16(c + 10);
        w.crc = le32(c + 16);
        w.spakowany = le32(c + 20);
        w.rozmiar = le32(c + 24);
        const std::size_t dlNazwy = le16(c + 28), dlPol = le16(c + 30), dlKomentarza = le16(c + 32);
        const std::size_t lokalny = le32(c + 42);
        if (dlNazwy + dlPol + dlKomentarza > koniecKatalogu - p - RozmiarCentralnego)
            return BladArchiwum::Uszkodzony;
        // Sizes in ZIP64 fields are never needed under the size limit.
        if (le16(c + 34) != 0 || w.spakowany == Zip64 || w.rozmiar == Zip64 || lokalny == Zip64)
            return BladArchiwum::Uszkodzony;
        w.nazwa = static_cast<qsizetype>(p + RozmiarCentralnego);
        w.dlugoscNazwy = static_cast<qsizetype>(dlNazwy);
        for (std::size_t q = p + RozmiarCentralnego + dlNazwy, kp = q + dlPol; kp - q >= 4;) {
            const std::size_t id = le16(b + q), dl = le16(b + q + 2);
            if (dl > kp - q - 4)
                return BladArchiwum::Uszkodzony;
            if (id == PoleAes && dl >= DlugoscPolaAes) {
                w.wersjaAes = le16(b + q + 4);
                w.silaAes = b[q + 8];
                w.metodaAes = le16(b + q + 9);
            }
            q += 4 + dl;
        }

        // The local header must lie before the directory and name the same entry; its sizes
        // agree with the directory's unless they follow the data.
        if (lokalny > katalog || RozmiarLokalnego > katalog - lokalny || le32(b + lokalny) != SygnaturaLokalna)
            return BladArchiwum::Uszkodzony;
        const std::uint8_t* l = b + lokalny;
        const std::size_t dane = lokalny + RozmiarLokalnego + le16(l + 26) + le16(l + 28);
        if (dane > katalog || w.spakowany > katalog - dane || le16(l + 26) != dlNazwy
            || std::memcmp(l + RozmiarLokalnego, c + RozmiarCentralnego, dlNazwy) != 0 || le16(l + 8) != w.metoda)
            return BladArchiwum::Uszkodzony;
        if (!(le16(l + 6) & FlagaOpisuPoDanych)
            && (le32(l + 14) != w.crc || le32(l + 18) != w.spakowany || le32(l + 22) != w.rozmiar))
            return BladArchiwum::Uszkodzony;
        w.dane = static_cast<qsizetype>(dane);
        m_wpisy.push_back(w);
        p += RozmiarCentralnego + dlNazwy + dlPol + dlKomentarza;
    }
    return std::nullopt;
}

ArchiwumZip::ArchiwumZip(ArchiwumZip&& inne) noexcept = default;
ArchiwumZip& ArchiwumZip::operator=(ArchiwumZip&& inne) noexcept = default;

ArchiwumZip::~ArchiwumZip()
{
    wyczysc(m_haslo);
}

int ArchiwumZip::liczbaWpisow() const
{
    return static_cast<int>(m_wpisy.size());
}

const ArchiwumZip::Pozycja* ArchiwumZip::znajdz(const char* nazwa) const
{
    const std::size_t dlugosc = std::strlen(nazwa);
    for (const Pozycja& w : m_wpisy) {
        if (static_cast<std::size_t>(w.dlugoscNazwy) == dlugosc
            && std::memcmp(m_plik.constData() + w.nazwa, nazwa, dlugosc) == 0)
            return &w;
    }
    return nullptr;
}

bool ArchiwumZip::maWpis(const char* nazwa) const
{
    return znajdz(nazwa) != nullptr;
}

Wynik<std::vector<std::uint8_t>> ArchiwumZip::czytaj(const char* nazwa, std::size_t limit) const
{
    const Pozycja* w = znajdz(nazwa);
    if (!w)
        return BladArchiwum::NieRozpoznany;
    // The stated size is unpacked straight into its place; a stream that goes on beyond it is
    // unpacked again into room for limit + 1 bytes (no more than deflate can give) to tell an
    // entry too large from one merely misstated.
    std::vector<std::uint8_t> dane;
    auto r = rozpakuj(*w, limit, [&](std::size_t n) -> std::span<std::uint8_t> {
        dane.resize(n);
        return dane;
    });
    if (!r)
        return r.blad();
    dane.resize(r.wartosc());
    return dane;
}

Wynik<std::size_t> ArchiwumZip::czytajDo(const char* nazwa, std::span<std::uint8_t> cel) const
{
    const Pozycja* w = znajdz(nazwa);
    if (!w)
        return BladArchiwum::NieRozpoznany;
    // Only an entry that does not unpack to its stated size needs room beyond the target to
    // tell why; that rare case gets a buffer of its own.
    std::vector<std::uint8_t> zapas;
    return rozpakuj(*w, cel.size(), [&](std::size_t n) -> std::span<std::uint8_t> {
        if (n <= cel.size())
            return cel.first(n);
        zapas.resize(n);
        return zapas;
    });
}

Wynik<std::size_t> ArchiwumZip::rozpakuj(const Pozycja& wpis, std::size_t limit,
                                         const std::function<std::span<std::uint8_t>(std::size_t)>& miejsce) const
{
    const Pozycja* w = &wpis;
    // Our files are always encrypted; a plain or differently encrypted entry is not ours.
    if (!(w->flagi & FlagaSzyfrowania) || w->metoda != MetodaAes || w->wersjaAes == 0 || w->silaAes != SilaAes256)
        return BladArchiwum::NieRozpoznany;
    // A stated size over the limit is refused at once; a smaller one is not believed either.
    if (w->rozmiar > limit)
        return BladArchiwum::ZaDuzyWpis;
    if ((w->wersjaAes != 1 && w->wersjaAes != WersjaAe2)
        || (w->metodaAes != MetodaDeflate && w->metodaAes != MetodaBezKompresji) || w->spakowany < NarzutAes)
        return BladArchiwum::Uszkodzony;

    const auto* sol = reinterpret_cast<const std::uint8_t*>(m_plik.constData()) + w->dane;
    const std::uint8_t* szyfr = sol + DlugoscSoli + DlugoscWeryfikatora;
    const std::size_t dlSzyfru = w->spakowany - NarzutAes;
    Klucze klucze;
    if (!klucze.wyprowadz(m_haslo, sol))
        return BladArchiwum::Uszkodzony;
    if (CRYPTO_memcmp(klucze.weryfikator(), sol + DlugoscSoli, DlugoscWeryfikatora) != 0)
        return BladArchiwum::ZleHaslo;
    // Nothing is decrypted before the authentication code shows the bytes are as written.
    std::array<unsigned char, 20> kod;
    if (!uwierzytelnij(klucze.hmac(), szyfr, dlSzyfru, kod)
        || CRYPTO_memcmp(kod.data(), szyfr + dlSzyfru, DlugoscKodu) != 0)
        return BladArchiwum::Uszkodzony;

    std::span<std::uint8_t> dane;
    std::size_t wyszlo = 0;
    if (w->metodaAes == MetodaBezKompresji) {
        if (dlSzyfru > limit)
            return BladArchiwum::ZaDuzyWpis;
        dane = miejsce(dlSzyfru);
        if (!szyfrujCtr(klucze.aes(), szyfr, dane.data(), dlSzyfru))
            return BladArchiwum::Uszkodzony;
        wyszlo = dlSzyfru;
    } else {
        const auto spakowane = std::make_unique_for_overwrite<std::uint8_t[]>(std::max<std::size_t>(dlSzyfru, 1));
        if (!szyfrujCtr(klucze.aes(), szyfr, spakowane.get(), dlSzyfru))
            return BladArchiwum::Uszkodzony;
        const std::unique_ptr<libdeflate_decompressor, ZwolnijDekompresor> d(libdeflate_alloc_decompressor());
        if (!d)
            return BladArchiwum::Uszkodzony;
        dane = miejsce(w->rozmiar);
        std::uint8_t zapas = 0;
        auto r = libdeflate_deflate_decompress(d.get(), spakowane.get(), dlSzyfru, dane.empty() ? &zapas : dane.data(),
                                               dane.size(), &wyszlo);
        if (r == LIBDEFLATE_INSUFFICIENT_SPACE) {
            const std::size_t najwiecej = dlSzyfru * NajwiekszyWspolczynnik + 1;
            dane = miejsce(std::min(limit, najwiecej - 1) + 1);
            r = libdeflate_deflate_decompress(d.get(), spakowane.get(), dlSzyfru, dane.data(), dane.size(), &wyszlo);
            if (r == LIBDEFLATE_INSUFFICIENT_SPACE || (r == LIBDEFLATE_SUCCESS && wyszlo > limit))
                return BladArchiwum::ZaDuzyWpis;
        }
        if (r != LIBDEFLATE_SUCCESS)
            return BladArchiwum::Uszkodzony;
    }
    if (wyszlo != w->rozmiar)
        return BladArchiwum::Uszkodzony;
    // AE-2 leaves the check to the authentication code; AE-1 keeps the CRC as well.
    if (w->wersjaAes == 1 && crc32(dane.data(), wyszlo) != w->crc)
        return BladArchiwum::Uszkodzony;
    return wyszlo;
}
