#include "TModulJezyka.h"
#include "AdresyNastaw.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QWidget>
#include <limits>

namespace {

QString cyfry(int liczba, int szerokosc)
{
    return QStringLiteral("%1").arg(liczba, szerokosc, 10, QLatin1Char('0'));
}

/// Section names are the decimal numbers as text.
QString sekcja(int numer)
{
    return QString::number(numer);
}

/// An integer the way the profile reader takes one: blanks, an optional sign and the leading
/// digits; a value without digits counts as missing.
int liczbaProfilu(const QString& tekst, int domyslna)
{
    const QString t = tekst.trimmed();
    qsizetype i = 0;
    const bool ujemna = i < t.size() && t[i] == u'-';
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    const qsizetype start = i;
    while (i < t.size() && t[i] >= u'0' && t[i] <= u'9')
        ++i;
    if (i == start)
        return domyslna;
    bool ok = false;
    const qlonglong wartosc = t.sliced(start, i - start).toLongLong(&ok);
    if (!ok || wartosc > std::numeric_limits<int>::max())
        return domyslna;
    return ujemna ? -static_cast<int>(wartosc) : static_cast<int>(wartosc);
}

}  // namespace

QStringList TModulJezyka::domyslneFoldery()
{
    QStringList foldery{QCoreApplication::applicationDirPath()};
    const QString dane = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!dane.isEmpty() && QDir(dane) != QDir(foldery.front()))
        foldery.append(dane);
    return foldery;
}

TModulJezyka::TModulJezyka(LanguageSettings ustawienia, QStringList foldery)
    : m_ustawienia(std::move(ustawienia)), m_foldery(std::move(foldery))
{
    // A changed, replaced or removed file is read again at the next lookup.
    QObject::connect(&m_obserwator, &QFileSystemWatcher::fileChanged, &m_polaczenia, [this](const QString& sciezka) {
        if (sciezka == m_pamiec.sciezka)
            m_pamiec.wczytana = false;
    });
    WczytajJezyki();
}

void TModulJezyka::WczytajJezyki()
{
    // A scan may find a file written since (the built-in English at a first start).
    m_pamiec = {};
    constexpr int brak = std::numeric_limits<int>::min();
    const int zapisany = m_ustawienia.readInt ? m_ustawienia.readInt(UstawienieJezyka, brak) : brak;
    if (zapisany != brak) {
        AktualnyJezyk = zapisany;
    } else if (m_ustawienia.writeInt) {
        // Without a stored value the current choice (1 at start) is kept and stored.
        m_ustawienia.writeInt(UstawienieJezyka, AktualnyJezyk);
    }

    for (const QString& folder : m_foldery) {
        const QDir lang(QDir(folder).filePath(FolderJezykow));
        // Sorted by name so that, of two files with one Id, the later name wins on every system.
        const QFileInfoList pliki =
            lang.entryInfoList({QStringLiteral("*.lng")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QFileInfo& info : pliki) {
            const auto plik = LanguageFile::load(info.absoluteFilePath());
            if (!plik)
                continue;
            const auto id = plik->value(QStringLiteral("Main"), QStringLiteral("Id"));
            const int numer = id ? liczbaProfilu(*id, -1) : -1;
            if (numer == -1)
                continue;
            Jezyki[numer] =
                WersjaJezyka{numer, info.absoluteFilePath(),
                             plik->value(QStringLiteral("Main"), QStringLiteral("Nazwa"), QStringLiteral("Nazwa"))};
        }
    }
    WybierzDostepnyJezyk();
}

void TModulJezyka::WybierzDostepnyJezyk()
{
    // A stored language that no file offers would show every text as its key although a
    // language is at hand (the first start stores 1, which no file has; so does a start after
    // all settings were deleted). Without any file the choice waits for the built-in English.
    if (Jezyki.empty() || Jezyki.count(AktualnyJezyk) > 0)
        return;
    AktualnyJezyk = Jezyki.count(IdAngielski) > 0 ? IdAngielski : Jezyki.begin()->first;
    ZapiszJezyk(AktualnyJezyk);
}

void TModulJezyka::WypelnijMenuJezykow(QMenu* menu)
{
    if (menu == nullptr)
        return;
    menu->clear();
    for (const auto& [id, jezyk] : Jezyki) {
        auto* pozycja = new QAction(jezyk.Name, menu);
        pozycja->setData(id);
        pozycja->setCheckable(true);
        pozycja->setChecked(id == AktualnyJezyk);
        QObject::connect(pozycja, &QAction::triggered, &m_polaczenia, [this, pozycja] { MenuJezykClick(pozycja); });
        menu->addAction(pozycja);
    }
}

void TModulJezyka::MenuJezykClick(QObject* sender)
{
    auto* pozycja = qobject_cast<QAction*>(sender);
    if (pozycja == nullptr)
        return;
    // A checkable item has already toggled itself; leave exactly the clicked one checked.
    if (auto* menu = qobject_cast<QMenu*>(pozycja->parent())) {
        for (QAction* inna : menu->actions()) {
            if (inna != pozycja && inna->isChecked())
                inna->setChecked(false);
        }
    }
    AktualnyJezyk = pozycja->data().toInt();
    pozycja->setChecked(true);
    ZapiszJezyk(AktualnyJezyk);
    // Only the main window's language menu changes the program's language on screen.
    for (QObject* o = pozycja; o != nullptr; o = o->parent()) {
        if (o == OknoGlowne) {
            Tlumacz(OknoGlowne);
            break;
        }
    }
}

void TModulJezyka::ZapiszJezyk(int id)
{
    if (m_ustawienia.writeInt)
        m_ustawienia.writeInt(UstawienieJezyka, id);
}

TModulJezyka::WynikPierwszegoStartu TModulJezyka::ZapiszWbudowanyJezyk(QMenu* menuJezyk)
{
    QFile zasob(ZasobAngielski);
    if (!zasob.open(QIODevice::ReadOnly))
        return WynikPierwszegoStartu::BrakZasobu;
    const QByteArray bajty = zasob.readAll();

    QString zapisany;
    for (const QString& folder : m_foldery) {
        QDir dir(folder);
        if (!dir.mkpath(FolderJezykow))
            continue;
        const QString sciezka = QDir(dir.filePath(FolderJezykow)).filePath(NazwaPlikuAngielskiego);
        QSaveFile plik(sciezka);
        if (!plik.open(QIODevice::WriteOnly) || plik.write(bajty) != bajty.size() || !plik.commit())
            continue;
        zapisany = sciezka;
        break;
    }
    if (zapisany.isEmpty() || !QFileInfo::exists(zapisany))
        return WynikPierwszegoStartu::BladZapisu;

    AktualnyJezyk = IdAngielski;
    ZapiszJezyk(IdAngielski);
    WczytajJezyki();
    WypelnijMenuJezykow(menuJezyk);
    return WynikPierwszegoStartu::Zapisany;
}

const LanguageFile* TModulJezyka::BiezacyPlik() const
{
    const auto jezyk = Jezyki.find(AktualnyJezyk);
    if (jezyk == Jezyki.end())
        return nullptr;
    // Texts are looked up several times a second while connected; asking the file system about
    // the file at each lookup cost more than the lookups. The watcher says when it changed.
    if (!m_pamiec.wczytana || m_pamiec.sciezka != jezyk->second.Path) {
        const QStringList obserwowane = m_obserwator.files();
        if (!obserwowane.isEmpty())
            m_obserwator.removePaths(obserwowane);
        m_pamiec = Pamiec{jezyk->second.Path, true, LanguageFile::load(jezyk->second.Path)};
        if (m_pamiec.plik)
            m_obserwator.addPath(jezyk->second.Path);
    }
    return m_pamiec.plik ? &*m_pamiec.plik : nullptr;
}

QString TModulJezyka::Czytaj(const QString& sekcja, const QString& klucz, const QString& domyslny) const
{
    const LanguageFile* plik = BiezacyPlik();
    return plik ? plik->value(sekcja, klucz, domyslny) : domyslny;
}

QString TModulJezyka::TekstStatusu(int numer) const
{
    return CzytajKlucz(sekcja(0), QStringLiteral("STS") + cyfry(numer, 3));
}

QString TModulJezyka::NazwaParametru(int numer) const
{
    return CzytajKlucz(sekcja(1), QStringLiteral("PB") + cyfry(numer, 2) + QStringLiteral("00"));
}

QString TModulJezyka::NazwaParametruKrotka(int numer) const
{
    return CzytajKlucz(sekcja(1), QStringLiteral("PB") + cyfry(numer, 2) + QStringLiteral("01"));
}

QString TModulJezyka::NazwaPidu(int pid) const
{
    return CzytajKlucz(sekcja(2),
                       QStringLiteral("PID01") + QStringLiteral("%1").arg(pid, 2, 16, QLatin1Char('0')).toUpper());
}

QString TModulJezyka::Komunikat(int numer) const
{
    return CzytajKlucz(sekcja(6), QStringLiteral("K") + cyfry(numer, 3));
}

QString TModulJezyka::TekstDialogu(int numer) const
{
    return CzytajKlucz(sekcja(7), QStringLiteral("D") + cyfry(numer, 3));
}

QString TModulJezyka::TekstKomponentu(int tag) const
{
    return CzytajKlucz(sekcja(4), cyfry(tag, 4) + QStringLiteral("00"));
}

QString TModulJezyka::Podpowiedz(int tag) const
{
    return CzytajKlucz(sekcja(4), cyfry(tag, 4) + QStringLiteral("01"));
}

QString TModulJezyka::TekstDodatkowy(int numerSekcji, int numer) const
{
    switch (numerSekcji) {
    case 3:
        return CzytajKlucz(sekcja(3), QStringLiteral("N") + cyfry(numer, 3) + QStringLiteral("02"));
    case 4:
        return CzytajKlucz(sekcja(4), cyfry(numer, 4) + QStringLiteral("02"));
    default:
        return {};
    }
}

QString TModulJezyka::TekstKZ(int numer) const
{
    return CzytajKlucz(sekcja(8), QStringLiteral("KZ") + cyfry(numer, 3));
}

QString TModulJezyka::TekstR(int numer) const
{
    return CzytajKlucz(sekcja(9), QStringLiteral("R") + cyfry(numer, 4));
}

QString TModulJezyka::TekstBB(int numer) const
{
    return CzytajKlucz(sekcja(9), QStringLiteral("BB") + cyfry(numer, 4));
}

QString TModulJezyka::TekstHZ(int numer) const
{
    return CzytajKlucz(sekcja(10), QStringLiteral("HZ") + cyfry(numer, 3));
}

QString TModulJezyka::Tekst13(int numer) const
{
    return CzytajKlucz(sekcja(13), QString::number(numer));
}

QString TModulJezyka::Tekst14(int numer) const
{
    return CzytajKlucz(sekcja(14), QString::number(numer));
}

QString TModulJezyka::NazwaJednostki(int jednostka) const
{
    // Unit 5 is shown without any text, brackets included.
    if (jednostka == 5)
        return {};
    return QStringLiteral("[") + CzytajKlucz(sekcja(15), QString::number(jednostka)) + QStringLiteral("]");
}

void TModulJezyka::WypelnijListe(QComboBox* items, int adres, int min, int max)
{
    if (items == nullptr)
        return;
    // Filling is not a user's choice: nobody listening may take it for one.
    const QSignalBlocker cisza(items);
    items->clear();

    // Settings whose options carry the edition code, and which of the marked indexes is theirs.
    constexpr int OpcjaEdycjiAlgorytmu = 1;
    constexpr std::array<int, 3> UstawieniaZnaczone{AdresNastawy::CzujnikTemperaturyReduktora,
                                                    AdresNastawy::CzujnikTemperaturyGazu,
                                                    AdresNastawy::CzujnikPoziomuGazu};

    // The options end at the first empty or missing text; a file is finite, so the walk ends.
    for (int i = 0;; ++i) {
        QString tekst = Czytaj(sekcja(3), QStringLiteral("N") + cyfry(adres, 3) + QString::number(10 + i), {});
        if (tekst.isEmpty())
            break;
        if (min <= i && i <= max) {
            if (adres == AdresNastawy::Algorytm && i == OpcjaEdycjiAlgorytmu)
                tekst = ZnakEdycji;
            for (std::size_t k = 0; k < UstawieniaZnaczone.size(); ++k) {
                if (adres == UstawieniaZnaczone[k] && i == OpcjeZnaczone[k])
                    tekst += QStringLiteral(" (") + ZnakEdycji + QStringLiteral(")");
            }
            if (adres == AdresNastawy::CzujnikPoziomuGazu && i == 0 && !OpcjaZastepcza.isEmpty())
                tekst = OpcjaZastepcza;
            items->addItem(tekst, i);
        }
        if (tekst.size() > NajdluzszaOpcjaListy.size())
            NajdluzszaOpcjaListy = tekst;
    }
}
