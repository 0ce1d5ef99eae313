// The firmware upload through the boot loader: loading the image, and the page loop the tick
// serves while the update mode is on (level 40).

#include "TSterownik.h"

#include <QFile>
#include <QMetaObject>
#include <algorithm>
#include <optional>
#include <vector>

namespace {

/// The bytes of an image file that CialoObrazu looks at, or nothing when the file cannot be
/// read. Only the header and the program area are read of a longer file.
std::optional<QByteArray> CzytajPlikObrazu(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.read(static_cast<qint64>(TSterownik::NaglowekObrazu + TSterownik::RozmiarOprogramowania));
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> TSterownik::CialoObrazu(std::span<const std::uint8_t> plik)
{
    if (plik.size() <= NaglowekObrazu)
        return std::nullopt;
    // A shorter body is what some images are: the rest of the controller's program area is
    // written with zeros.
    const auto cialo = plik.subspan(NaglowekObrazu, std::min(plik.size() - NaglowekObrazu, RozmiarOprogramowania));
    std::vector<std::uint8_t> body(RozmiarOprogramowania, 0);
    std::copy(cialo.begin(), cialo.end(), body.begin());
    return body;
}

bool TSterownik::AktualizujOprogramowanie(const QString& path)
{
    const std::optional<QByteArray> plik = CzytajPlikObrazu(path);
    auto body = plik ? CialoObrazu(std::span(reinterpret_cast<const std::uint8_t*>(plik->constData()),
                                             static_cast<std::size_t>(plik->size())))
                     : std::nullopt;
    if (!body) {
        DoOnTekst(QStringLiteral("Nie można odczytać pliku oprogramowania %1").arg(path), KolorLogu::Blad);
        // From the event loop, so that the caller has finished its own start-up first.
        QMetaObject::invokeMethod(
            this, [this] { KomunikatDoSilnika(KomunikatLacza::KoniecAktualizacji, KoniecAktualizacji::ZlyObraz); },
            Qt::QueuedConnection);
        return false;
    }

    KomunikatDoSilnika(KomunikatLacza::StartAktualizacji, OstatniaStronaOprogramowania);
    BiezacaStronaOprogramowania = 0;
    OstatniaPotwierdzonaStrona = -1;
    LicznikCzekaniaNaStrone = 0;
    StronaWyslana = false;
    BuforOprogramowania = std::move(*body);
    m_obrazZaladowany = true;
    m_aktualizacjaTrwa = true;
    PodniesZadanie(Poziom::WejscieBootloadera);
    return true;
}

void TSterownik::PetlaStronOprogramowania()
{
    if (!FlagaBootloadera) {
        DoOnTekst(QStringLiteral("Nie Weszło do BL"), KolorLogu::Blad);
        return;
    }
    // In the boot loader without a loaded image (the service console's own entry) nothing is
    // sent: pages of an empty buffer would wipe the controller's program.
    if (!m_obrazZaladowany)
        return;

    if (BiezacaStronaOprogramowania >= OstatniaStronaOprogramowania) {
        // The last page went out at the previous tick; its acknowledgement is not waited for.
        m_obrazZaladowany = false;
        PodniesZadanie(Poziom::WyjscieBootloadera);
        ZakonczAktualizacje(KoniecAktualizacji::Wyslana);
        return;
    }

    for (;;) {
        if (!StronaWyslana) {
            const auto first = BuforOprogramowania.begin()
                + static_cast<std::ptrdiff_t>(BiezacaStronaOprogramowania) * RozmiarStronyZapisu;
            std::copy_n(first, RozmiarStronyZapisu, BuforStrony.begin());
            WyslijZapisDanych(Ramka::Typy::Zapis, Ramka::Podtypy::StronaSurowa, BiezacaStronaOprogramowania,
                              static_cast<int>(RozmiarStronyZapisu));
            StronaWyslana = true;
        }
        if (OstatniaPotwierdzonaStrona != BiezacaStronaOprogramowania)
            break;
        // Acknowledged: the next page goes out in the same tick, the last one included.
        LicznikCzekaniaNaStrone = 0;
        ++BiezacaStronaOprogramowania;
        KomunikatDoSilnika(KomunikatLacza::StronaPotwierdzona, OstatniaPotwierdzonaStrona);
        StronaWyslana = false;
    }

    // The page is not sent again; a late acknowledgement still lets the upload go on.
    if (++LicznikCzekaniaNaStrone == CzasPotwierdzeniaStrony)
        ZakonczAktualizacje(KoniecAktualizacji::BrakPotwierdzenia);
}

void TSterownik::ZakonczAktualizacje(int number)
{
    m_aktualizacjaTrwa = false;
    KomunikatDoSilnika(KomunikatLacza::KoniecAktualizacji, number);
}

void TSterownik::PrzerwijAktualizacje()
{
    m_obrazZaladowany = false;
    if (m_aktualizacjaTrwa)
        ZakonczAktualizacje(KoniecAktualizacji::Przerwana);
}
