#include "ArchiwumZip.h"

#include "SiteConfig.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <ctime>
#include <memory>

namespace {

constexpr zip_uint32_t PoziomKompresji = 1;  // deflate, fastest

struct ZamknijZrodlo {
    void operator()(zip_source_t* z) const { zip_source_free(z); }
};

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

Wynik<ArchiwumZip> ArchiwumZip::otworz(const QString& plik, const QByteArray& haslo)
{
    if (!QFileInfo(plik).isFile())
        return BladArchiwum::PlikNieIstnieje;
    int kod = 0;
    const QByteArray sciezka = QFile::encodeName(plik);
    zip_t* za = zip_open(sciezka.constData(), ZIP_RDONLY | ZIP_CHECKCONS, &kod);
    if (!za)
        return bladOtwarcia(kod);
    return ArchiwumZip(za, haslo);
}

ArchiwumZip::ArchiwumZip(zip* archiwum, QByteArray haslo) : m_archiwum(archiwum), m_haslo(std::move(haslo)) {}

ArchiwumZip::ArchiwumZip(ArchiwumZip&& inne) noexcept
    : m_archiwum(std::exchange(inne.m_archiwum, nullptr)), m_haslo(std::move(inne.m_haslo))
{
}

ArchiwumZip& ArchiwumZip::operator=(ArchiwumZip&& inne) noexcept
{
    if (this != &inne) {
        if (m_archiwum)
            zip_discard(m_archiwum);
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

Wynik<std::vector<std::uint8_t>> ArchiwumZip::czytaj(const char* nazwa, std::size_t limit) const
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

    std::vector<std::uint8_t> dane;
    std::array<std::uint8_t, 64 * 1024> kawalek;
    for (;;) {
        const zip_int64_t n = zip_fread(f, kawalek.data(), kawalek.size());
        if (n < 0) {
            const BladArchiwum b = bladOdczytu(zip_file_get_error(f));
            zip_fclose(f);
            return b;
        }
        if (n == 0)
            break;
        if (dane.size() + static_cast<std::size_t>(n) > limit) {
            zip_fclose(f);
            return BladArchiwum::ZaDuzyWpis;
        }
        dane.insert(dane.end(), kawalek.begin(), kawalek.begin() + n);
    }
    // The authentication code is checked when the end of the data is reached, above.
    zip_fclose(f);
    return dane;
}
