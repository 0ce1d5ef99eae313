/*
 * Reads firmware image headers from the first existing firmware folder and chooses which of them
 * fit the identified controller. CzytajObrazy turns each file into a record through ZPliku and
 * ZNaglowka. WybierzObrazy then keeps the matching records, sorts them latest first with
 * CzyNowszyObraz and picks the one to select, measuring version and release against every file
 * read.
 */
#include "InformacjePlikOrvoImg.h"

#include "IdentyfikacjaSterownika.h"
#include "SterownikInformacje.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

namespace {

int bajt(std::span<const std::uint8_t> b, std::size_t i)
{
    return i < b.size() ? b[i] : 0;
}

}  // namespace

std::optional<InformacjePlikOrvoImg> InformacjePlikOrvoImg::ZNaglowka(std::span<const std::uint8_t> n,
                                                                      qint64 rozmiarPliku, const QString& sciezka)
{
    // The size is checked before any header byte, so a 32-byte file holding only a header is
    // rejected.
    if (rozmiarPliku < NajmniejszyPlik)
        return std::nullopt;
    InformacjePlikOrvoImg o;
    o.Bajt15 = bajt(n, Naglowek::Bajt15);
    o.Bajt17 = bajt(n, Naglowek::WersjaCzwarta);
    o.Bajt18 = bajt(n, Naglowek::WersjaPierwsza);
    o.Bajt19 = bajt(n, Naglowek::LiczbaCylindrow);
    o.Bajt20 = bajt(n, Naglowek::SeriaModelu);
    o.Wersja = bajt(n, Naglowek::Wersja);
    const int rok = bajt(n, Naglowek::Rok), miesiac = bajt(n, Naglowek::Miesiac), dzien = bajt(n, Naglowek::Dzien);
    const int godzina = bajt(n, Naglowek::Godzina), minuta = bajt(n, Naglowek::Minuta),
              sekunda = bajt(n, Naglowek::Sekunda);
    o.DataWydania = IdentyfikacjaSterownika::TekstDaty(rok, miesiac, dzien);
    o.CzasWydania = IdentyfikacjaSterownika::TekstCzasu(godzina, minuta, sekunda);
    // The year byte counts from 2000 and the moment is taken as UTC. An impossible date or time
    // leaves ChwilaWydania invalid, while the text fields are still filled.
    const QDate data(2000 + rok, miesiac, dzien);
    const QTime czas(godzina, minuta, sekunda);
    if (data.isValid() && czas.isValid())
        o.ChwilaWydania = QDateTime(data, czas, Qt::UTC);
    o.Sciezka = sciezka;
    return o;
}

std::optional<InformacjePlikOrvoImg> InformacjePlikOrvoImg::ZPliku(const QString& sciezka)
{
    QFile plik(sciezka);
    if (!plik.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray n = plik.read(static_cast<qint64>(Naglowek::Rozmiar));
    return ZNaglowka(
        std::span(reinterpret_cast<const std::uint8_t*>(n.constData()), static_cast<std::size_t>(n.size())),
        plik.size(), sciezka);
}

bool InformacjePlikOrvoImg::PasujeDo(const SterownikInformacje& s) const
{
    return Bajt17 == s.WersjaCzwarta && Bajt18 == s.WersjaPierwsza && Bajt19 == s.LiczbaCylindrow
        && Bajt20 == s.SeriaModelu;
}

bool InformacjePlikOrvoImg::NowszyNiz(const QString& dataOprogramowania) const
{
    const QDate sterownika = QDate::fromString(dataOprogramowania, QStringLiteral("yyyy-MM-dd"));
    // Only the release date is compared, not its time, so an image released on the controller's
    // firmware day is not newer.
    return sterownika.isValid() && ChwilaWydania.isValid() && ChwilaWydania.date() > sterownika;
}

bool CzyNowszyObraz(const InformacjePlikOrvoImg& a, const InformacjePlikOrvoImg& b)
{
    // Two impossible moments compare equal, and a possible one beats an impossible one, so the
    // order stays strict for stable_sort.
    if (!a.ChwilaWydania.isValid())
        return false;
    return !b.ChwilaWydania.isValid() || a.ChwilaWydania > b.ChwilaWydania;
}

WyborObrazow WybierzObrazy(const std::vector<InformacjePlikOrvoImg>& wszystkie, const SterownikInformacje& sterownik)
{
    WyborObrazow w;
    int najwyzszaWersja = -1;
    const InformacjePlikOrvoImg* najnowszy = nullptr;
    // The highest version and the newest file are taken over every image, matching or not.
    for (const auto& o : wszystkie) {
        najwyzszaWersja = std::max(najwyzszaWersja, o.Wersja);
        if (!najnowszy || CzyNowszyObraz(o, *najnowszy))
            najnowszy = &o;
        if (o.PasujeDo(sterownik)) {
            w.obrazy.push_back(o);
            w.obrazy.back().IndeksModelu = sterownik.IndeksModelu;
            if (o.NowszyNiz(sterownik.DataOprogramowania))
                w.nowszyIstnieje = true;
        }
    }
    // stable_sort keeps the name order of files released at the same moment.
    std::stable_sort(w.obrazy.begin(), w.obrazy.end(), CzyNowszyObraz);
    for (std::size_t i = 0; i < w.obrazy.size(); ++i) {
        const auto& o = w.obrazy[i];
        // An empty input never reaches this dereference, because it leaves obrazy empty.
        if (o.Wersja == najwyzszaWersja && o.ChwilaWydania == najnowszy->ChwilaWydania) {
            w.zaznaczony = static_cast<int>(i);
            break;
        }
    }
    return w;
}

QStringList FolderyOprogramowania()
{
    QStringList foldery{QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("FirmWare"))};
    const QString dane = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!dane.isEmpty())
        foldery.append(QDir(dane).filePath(QStringLiteral("FirmWare")));
    return foldery;
}

std::vector<InformacjePlikOrvoImg> CzytajObrazy(const QStringList& foldery)
{
    std::vector<InformacjePlikOrvoImg> obrazy;
    for (const QString& folder : foldery) {
        const QDir katalog(folder);
        if (!katalog.exists())
            continue;
        for (const QFileInfo& f : katalog.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name))
            if (auto o = InformacjePlikOrvoImg::ZPliku(f.absoluteFilePath()))
                obrazy.push_back(std::move(*o));
        // Only the first existing folder is read, even when it holds no image; the next folder is
        // tried only when this one does not exist.
        break;
    }
    return obrazy;
}
