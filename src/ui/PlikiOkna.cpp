// Settings files and scope recordings: saving and opening them, their default names and
// folders, the read-choice window, and the files named on the command line or dropped on the
// window.
#include "PlikiOkna.h"
#include "AdresyNastaw.h"

#include "ArchiwumZip.h"
#include "KluczeUstawien.h"
#include "LTKontrolkaNastawy1.h"
#include "LogikaNastawy.h"
#include "PanelBoczny.h"
#include "PlikOscyloskopu.h"
#include "PlikUstawien.h"
#include "ProgramSettings.h"
#include "Prompts.h"
#include "StronaOscyloskopu.h"
#include "TFrmOdczytUstawien.h"
#include "TModulJezyka.h"
#include "TScope.h"
#include "TSilnikAplikacji.h"
#include "WartoscPokazywana.h"

#include <QDateTime>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>

namespace {

namespace Tekst {
constexpr int Tytul = 0;
constexpr int Zastapic = 32;
constexpr int NastawyPozaGranicami = 90;
constexpr int WyslacMimoTo = 91;
}  // namespace Tekst

// The stored program-setting values of the three folders, in the order of PlikiOkna::Folder.
const char* const kWartosciFolderow[] = {KluczUstawien::FolderUstawien, KluczUstawien::FolderNagran,
                                         KluczUstawien::FolderObrazow};

// The message number of a key like "K041".
int numerKomunikatu(const char* klucz)
{
    return QByteArray(klucz + 1).toInt();
}

// "Name (*.ext)|*.ext" as a Qt file filter.
QString filtrQt(const QString& filtr)
{
    return filtr.section(QLatin1Char('|'), 0, 0);
}

}  // namespace

PlikiOkna::PlikiOkna(QWidget* rodzic, ProgramSettings& ustawienia, Okno okno)
    : QObject(rodzic), m_rodzic(rodzic), m_ustawienia(ustawienia), m_okno(std::move(okno))
{
    // The dialogs' title is the product name.
    m_dialogi.zapisz = [tytul = m_okno.nazwaProduktu](QWidget* nad, const QString& folder, const QString& nazwa,
                                                      const QString& filtr, const QString& rozszerzenie) {
        QFileDialog d(nad, tytul, folder, filtrQt(filtr));
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setDefaultSuffix(rozszerzenie);
        // The overwrite question is the program's own.
        d.setOption(QFileDialog::DontConfirmOverwrite);
        d.selectFile(nazwa);
        return d.exec() == QDialog::Accepted ? d.selectedFiles().value(0) : QString();
    };
    m_dialogi.otworz = [tytul = m_okno.nazwaProduktu](QWidget* nad, const QString& folder, const QString& filtr) {
        return QFileDialog::getOpenFileName(nad, tytul, folder, filtrQt(filtr));
    };
    m_dialogi.modalnie = [](QDialog& dialog) { dialog.exec(); };
    rodzic->installEventFilter(this);
}

void PlikiOkna::DodajDoMenu(QMenu* plik)
{
    QAction* pierwsza = plik->actions().value(0);
    QAction* zapisz = new QAction(QStringLiteral("Save settings to file"), plik);
    zapisz->setObjectName(QStringLiteral("Zapiszustawieniazpliku1"));
    zapisz->setProperty("Tag", 8);
    QAction* odczytaj = new QAction(QStringLiteral("Read settings from file"), plik);
    odczytaj->setObjectName(QStringLiteral("Odczytajzpliku1"));
    odczytaj->setProperty("Tag", 7);
    plik->insertAction(pierwsza, odczytaj);
    plik->insertAction(pierwsza, zapisz);
    plik->insertSeparator(pierwsza);
    connect(zapisz, &QAction::triggered, this, [this] { Zapiszustawieniazpliku1Click(); });
    connect(odczytaj, &QAction::triggered, this, [this] { Odczytajzpliku1Click(); });
}

bool PlikiOkna::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    if (obiekt == m_rodzic && zdarzenie->type() == QEvent::DragEnter) {
        Przeciaganie(static_cast<QDragEnterEvent&>(*zdarzenie));
        return true;
    }
    if (obiekt == m_rodzic && zdarzenie->type() == QEvent::Drop) {
        Upuszczenie(static_cast<QDropEvent&>(*zdarzenie));
        return true;
    }
    return QObject::eventFilter(obiekt, zdarzenie);
}

PlikiOkna::~PlikiOkna()
{
    // A recording still being read is waited for: its thread ends on its own and its result,
    // addressed to this window, goes with it.
    if (m_watekNagrania)
        m_watekNagrania->wait();
}

// ---------------------------------------------------------------------------------------------
// Names, folders, kinds of file

PlikiOkna::PlikStartowy PlikiOkna::RodzajPlikuStartowego(const QString& plik)
{
    if (plik.isEmpty())
        return PlikStartowy::Brak;
    // Any case will do: a file copied through another system may have lost its capitals.
    const QString rozszerzenie = QLatin1Char('.') + QFileInfo(plik).suffix();
    if (rozszerzenie.compare(RozszerzenieOscyloskopu, Qt::CaseInsensitive) == 0)
        return PlikStartowy::Oscyloskop;
    if (rozszerzenie.compare(RozszerzenieUstawien, Qt::CaseInsensitive) == 0)
        return PlikStartowy::Ustawienia;
    return PlikStartowy::Brak;
}

QString PlikiOkna::DomyslnaNazwaPliku(const QString& marka, const QString& model, const QDateTime& czas)
{
    return (marka.isEmpty() ? QStringLiteral("Mark") : marka) + QLatin1Char('_')
        + (model.isEmpty() ? QStringLiteral("Model") : model) + QLatin1Char('_')
        + czas.toString(QStringLiteral("yyyyMMdd_HHmmss"));
}

QString PlikiOkna::DomyslnaNazwa() const
{
    const auto [marka, model] = m_okno.markaIModel();
    return DomyslnaNazwaPliku(marka, model, QDateTime::currentDateTime());
}

void PlikiOkna::ZapamietajKatalog(Folder folder, const QString& plik)
{
    const auto i = static_cast<std::size_t>(folder);
    // The dialogs are created at each use and start in these folders.
    m_foldery[i] = QDir::toNativeSeparators(QFileInfo(plik).absolutePath());
    m_ustawienia.writeText(QString::fromLatin1(kWartosciFolderow[i]), m_foldery[i]);
}

void PlikiOkna::PokazNastawyZPliku()
{
    // The engine took the file's values; every editor shows them and stays locked; the
    // injector rows follow the cylinder count and the adaptation editors follow the algorithm.
    const TSilnikAplikacji& silnik = m_okno.silnik();
    for (LTKontrolkaNastawy1* e : m_okno.edytory()) {
        const int adres = e->Numer();
        const int wartosc = adres >= 0 && adres < static_cast<int>(UkladArchiwow::RozmiarNastaw)
            ? silnik.OdczytajNastawe(adres).Value
            : 0;
        e->UstawWartosc(wartosc);
        e->Zablokuj(true);
        if (adres == AdresNastawy::LiczbaCylindrow)
            m_okno.liczbaWtryskiwaczy(wartosc);
    }
    m_okno.widocznoscNastawAdaptacji(silnik.OdczytajNastawe(AdresNastawy::Algorytm).Value);
}

// ---------------------------------------------------------------------------------------------
// Saving

bool PlikiOkna::MoznaZapisac(const QString& plik) const
{
    return !QFileInfo::exists(plik)
        || Prompts::instance().question(m_rodzic, m_okno.komunikat(Tekst::Tytul), m_okno.komunikat(Tekst::Zastapic));
}

void PlikiOkna::Zapiszustawieniazpliku1Click()
{
    TSilnikAplikacji& silnik = m_okno.silnik();
    silnik.ZapytajONastawy();
    const QString plik = m_dialogi.zapisz(m_rodzic, KatalogDialogu(Folder::Ustawienia), DomyslnaNazwa(), FiltrUstawien,
                                          RozszerzenieUstawien.mid(1));
    if (plik.isEmpty() || !MoznaZapisac(plik))
        return;
    ZapamietajKatalog(Folder::Ustawienia, plik);
    const WynikZapisu wynik = silnik.ZapiszPlikUstawien(ArchiwumZip::hasloStrony(), plik);
    // A file that was not written is said so, rather than passing for a saved one.
    if (!wynik)
        PokazBladPliku(wynik.blad());
}

void PlikiOkna::SpeedButton9Click()
{
    if (m_okno.silnik().Stan().ZPliku())
        return;
    TSilnikAplikacji& silnik = m_okno.silnik();
    silnik.ZapytajONastawy();
    const QString plik = m_dialogi.zapisz(m_rodzic, KatalogDialogu(Folder::Oscyloskop), DomyslnaNazwa(),
                                          FiltrOscyloskopu, RozszerzenieOscyloskopu.mid(1));
    if (plik.isEmpty() || !MoznaZapisac(plik))
        return;
    ScopeModel& m = m_okno.oscyloskop().Oscyloskop()->Model();
    const std::size_t bajty = m.Buffer() ? static_cast<std::size_t>(std::max(0, m.RecordedBytes())) : 0;
    const WynikZapisu wynik =
        silnik.ZapiszPlikOscyloskopu(ArchiwumZip::hasloStrony(), plik, {m.Buffer(), bajty}, m_okno.rejestr());
    if (!wynik)
        PokazBladPliku(wynik.blad());
    ZapamietajKatalog(Folder::Oscyloskop, plik);
}

// ---------------------------------------------------------------------------------------------
// Opening a settings file

void PlikiOkna::Odczytajzpliku1Click()
{
    const QString plik = m_dialogi.otworz(m_rodzic, KatalogDialogu(Folder::Ustawienia), FiltrUstawien);
    if (!plik.isEmpty())
        OdczytajUstawieniaZPliku(QFileInfo(plik).absoluteFilePath());
}

void PlikiOkna::OdczytajUstawieniaZPliku(const QString& plik)
{
    ZapamietajKatalog(Folder::Ustawienia, plik);

    TSilnikAplikacji& silnik = m_okno.silnik();
    TModulJezyka& jezyk = m_okno.jezyk();
    TFrmOdczytUstawien* okno = m_okno.oknoOdczytu();
    okno->setWindowTitle(jezyk.TekstDialogu(36));
    okno->Tlumacz([&jezyk](int tag) { return jezyk.TekstKomponentu(tag); });
    okno->Edit1->setText(QDir::toNativeSeparators(plik));
    okno->connected = silnik.CzyPolaczony();
    okno->UstawTryb(okno->connected ? TFrmOdczytUstawien::TrybWysylka : TFrmOdczytUstawien::TrybProgram);
    m_dialogi.modalnie(*okno);
    if (!okno->confirmed)
        return;
    if (okno->mode == TFrmOdczytUstawien::TrybWysylka)
        WyslijUstawieniaZPliku(plik, okno->Wybor());
    else
        PokazUstawieniaZPliku(plik);
}

void PlikiOkna::WyslijUstawieniaZPliku(const QString& plik, const WyborWysylki& wybor)
{
    TSilnikAplikacji& silnik = m_okno.silnik();
    // A controller of another parameter list is told so in the words saving uses.
    const Wynik<ZawartoscUstawien> wynik = silnik.CzytajPlikDoWyslania(plik, ArchiwumZip::hasloStrony());
    if (!wynik) {
        PokazBladPliku(wynik.blad());
        return;
    }
    // A file of another car may hold values this controller does not take (more cylinders than
    // it drives): they go only when the user, told which, says so.
    if (wybor.nastawy) {
        const auto poza = silnik.NastawyPozaGranicami(wynik.wartosc());
        if (!poza.empty()
            && !Prompts::instance().question(m_rodzic, m_okno.komunikat(Tekst::Tytul), TekstNastawPozaGranicami(poza)))
            return;
    }
    silnik.WyslijUstawienia(wynik.wartosc(), wybor);
    PoOdczycieUstawien();
}

QString PlikiOkna::TekstNastawPozaGranicami(const std::vector<NastawaPozaGranicami>& poza) const
{
    const TSilnikAplikacji& silnik = m_okno.silnik();
    const TModulJezyka& jezyk = m_okno.jezyk();
    QString tekst = m_okno.komunikat(Tekst::NastawyPozaGranicami);
    for (const auto& n : poza) {
        const QString klucz = QStringLiteral("N") + QString::number(n.adres).rightJustified(3, QLatin1Char('0'));
        const LTKontrolkaNastawy1* edytor = m_okno.edytor(n.adres);
        const bool lista = edytor && LogikaNastawy::CzyLista(edytor->Rodzaj());
        // A value as its editor would show it: the option's text, or the number in its unit.
        const auto wartosc = [&](int surowa) {
            if (lista)
                return jezyk.TekstSekcji(3, klucz + QString::number(10 + surowa), QString::number(surowa));
            TNastawa kopia = silnik.OdczytajNastawe(n.adres);
            kopia.Value = surowa;
            return WartoscPokazywana::Tekst(kopia).trimmed();
        };
        tekst += QStringLiteral("\n") + jezyk.TekstSekcji(3, klucz + QStringLiteral("00"), klucz) + QStringLiteral(": ")
            + wartosc(n.wartosc) + QStringLiteral("  [") + wartosc(n.min) + QStringLiteral(" .. ") + wartosc(n.max)
            + QStringLiteral("]");
    }
    return tekst + QStringLiteral("\n\n") + m_okno.komunikat(Tekst::WyslacMimoTo);
}

void PlikiOkna::PokazUstawieniaZPliku(const QString& plik)
{
    TSilnikAplikacji& silnik = m_okno.silnik();
    // The engine takes the file whole (identification, settings, maps, note, car information)
    // and leaves the controller; a file it cannot read changes nothing.
    const WynikOtwarcia wynik = silnik.OtworzPlikUstawien(plik, ArchiwumZip::hasloStrony());
    if (!wynik) {
        PokazBladPliku(wynik.blad());
        return;
    }
    const int cylindry = silnik.Informacje().LiczbaCylindrow;
    m_okno.zablokujOdswiezanie(true);
    m_okno.liczbaWtryskiwaczy(cylindry);
    m_okno.waskieWyswietlacze();
    m_okno.oscyloskop().Oscyloskop()->ClearChannels();
    m_okno.stronaBledow(false);
    m_okno.zablokujEdytory();
    m_okno.stanPolaczenia(StanSwiatla::StanPlik);
    m_okno.czasyWtrysku(cylindry);
    m_okno.zablokujInformacjeAuta();
    PokazNastawyZPliku();
    m_okno.zablokujOdswiezanie(false);
    m_okno.podpisZPlikiem(plik);
    m_okno.aktualizujKorekty();
    PoOdczycieUstawien();
}

void PlikiOkna::PoOdczycieUstawien()
{
    // A settings file brings no working times: they stay those of the controller identified
    // last; the service interval follows whatever settings the file brought.
    m_okno.aktualizujCzasPracy();
    m_okno.uloz();
}

// ---------------------------------------------------------------------------------------------
// Opening a scope recording

void PlikiOkna::SpeedButton7Click()
{
    const QString plik = m_dialogi.otworz(m_rodzic, KatalogDialogu(Folder::Oscyloskop), FiltrOscyloskopu);
    if (!plik.isEmpty())
        OtworzPlikOscyloskopu(QFileInfo(plik).absoluteFilePath());
}

void PlikiOkna::OtworzPlikOscyloskopu(const QString& plik)
{
    ZapamietajKatalog(Folder::Oscyloskop, plik);
    if (m_watekNagrania) {
        // The newest choice is the one shown; the recording being read is dropped when it ends.
        m_nastepneNagranie = plik;
        return;
    }
    CzytajNagranie(plik);
}

void PlikiOkna::PorzucNagranie()
{
    m_nastepneNagranie.clear();
    m_nagraniePorzucone = true;
}

void PlikiOkna::CzytajNagranie(const QString& plik)
{
    m_nagraniePorzucone = false;
    // Reading and unpacking 10 MiB takes longer than a frame: it runs on a thread of its own
    // that touches nothing of the window, which takes the result when the thread has ended.
    struct Odczyt
    {
        std::optional<Wynik<ZawartoscOscyloskopu>> wynik;
        ScopeModel::FrameBuffer ramki;
    };
    auto odczyt = std::make_shared<Odczyt>();
    odczyt->ramki = std::move(m_buforNagrania);
    m_watekNagrania = QThread::create([plik, haslo = ArchiwumZip::hasloStrony(), odczyt] {
        // The frames are unpacked straight into a buffer the oscilloscope can take as its own
        // (the one it handed back last time), so neither thread copies them nor waits for the
        // system to give it 10 MiB of fresh pages.
        if (!odczyt->ramki)
            odczyt->ramki = ScopeModel::NewBuffer();
        odczyt->wynik.emplace(PlikOscyloskopu::odczytaj(
            plik, haslo, std::span(odczyt->ramki.get(), static_cast<std::size_t>(ScopeModel::Pojemnosc))));
    });
    m_watekNagrania->setParent(this);
    connect(m_watekNagrania, &QThread::finished, this, [this, plik, odczyt] {
        m_watekNagrania->wait();
        delete std::exchange(m_watekNagrania, nullptr);
        if (!m_nagraniePorzucone && m_nastepneNagranie.isEmpty() && odczyt->wynik)
            NagranieOdczytane(plik, *odczyt->wynik, odczyt->ramki);
        // Whatever became of this reading, its buffer (or the one handed back) serves the next.
        m_buforNagrania = std::move(odczyt->ramki);
        if (!m_nastepneNagranie.isEmpty())
            CzytajNagranie(std::exchange(m_nastepneNagranie, QString()));
    });
    m_watekNagrania->start();
}

void PlikiOkna::NagranieOdczytane(const QString& plik, const Wynik<ZawartoscOscyloskopu>& wynik,
                                  ScopeModel::FrameBuffer& ramki)
{
    // The file is read and checked before the window leaves the controller, so a missing or
    // damaged recording leaves the connection, the caption and the displays as they were.
    if (!wynik) {
        PokazBladPliku(wynik.blad());
        return;
    }
    const ZawartoscOscyloskopu& z = wynik.wartosc();
    // The engine takes what the recording brings (identification, settings, maps, note, car
    // information, errors) and leaves the controller.
    m_okno.silnik().OtworzNagranie(plik, z);
    m_okno.podpisZPlikiem(plik);
    m_okno.ukryjNastawyFabryczne();
    m_okno.zablokujInformacjeAuta();
    m_okno.stronaBledow(true);
    m_okno.ustawRejestr(QString());
    ZastosujPlikOscyloskopu(z, ramki);
}

void PlikiOkna::PokazBladPliku(BladArchiwum blad)
{
    const QString tekst = m_okno.komunikat(numerKomunikatu(kluczKomunikatu(blad)));
    if (blad == BladArchiwum::PlikNieIstnieje)
        Prompts::instance().question(m_rodzic, m_okno.komunikat(Tekst::Tytul), tekst);  // the answer changes nothing
    else
        Prompts::instance().warning(m_rodzic, m_okno.komunikat(Tekst::Tytul), tekst);
}

void PlikiOkna::ZastosujPlikOscyloskopu(const ZawartoscOscyloskopu& z, ScopeModel::FrameBuffer& ramki)
{
    if (z.rejestr)
        m_okno.ustawRejestr(*z.rejestr);

    const PolaIdentyfikacji& pola = z.identyfikacja;
    const SterownikInformacje& info = m_okno.silnik().Informacje();
    m_okno.liczbaWtryskiwaczy(info.LiczbaCylindrow);
    m_okno.czasyWtrysku(info.LiczbaCylindrow);

    StronaOscyloskopu& strona = m_okno.oscyloskop();
    TScope* oscyloskop = strona.Oscyloskop();
    m_okno.zablokujOdswiezanie(true);
    if (z.ustawienia) {
        strona.UstawKanaly(0);
        // A recording made before any identification carries no frame length; the frames then
        // keep the size the channels were built with.
        if (pola.dlugoscRamki > 0)
            oscyloskop->SetFrameSize(pola.dlugoscRamki);
        if (pola.okresRamki > 0)
            oscyloskop->SetSamplePeriod(pola.okresRamki);
        m_okno.zablokujEdytory();
        PokazNastawyZPliku();
        const int bajty = static_cast<int>(std::min<std::size_t>(z.bajtyRamek, INT_MAX));
        const ScopeModel::LoadResult r = ramki ? oscyloskop->LoadRecording(bajty, ramki)
                                               : oscyloskop->LoadRecording(bajty, z.ramki.data());
        (void)r;  // a refused recording has been reported by the oscilloscope itself
    }
    m_okno.zablokujOdswiezanie(false);
    strona.PonowRozmieszczenie();
    strona.UstawFokus();
    m_okno.aktualizujKorekty();
    m_okno.aktualizujCzasPracy();
    m_okno.uloz();
}

// ---------------------------------------------------------------------------------------------
// Files dropped or named on the command line

bool PlikiOkna::OtworzPlik(const QString& plik)
{
    switch (RodzajPlikuStartowego(plik)) {
    case PlikStartowy::Oscyloskop:
        OtworzPlikOscyloskopu(QFileInfo(plik).absoluteFilePath());
        m_okno.pokazStrone(ZdarzeniaOkna::Strona::Oscyloskop);
        return true;
    case PlikStartowy::Ustawienia:
        OdczytajUstawieniaZPliku(QFileInfo(plik).absoluteFilePath());
        m_okno.pokazStrone(ZdarzeniaOkna::Strona::Mapy);
        return true;
    case PlikStartowy::Brak:
        break;
    }
    return false;
}

void PlikiOkna::Przeciaganie(QDragEnterEvent& zdarzenie)
{
    if (zdarzenie.mimeData()->hasUrls())
        zdarzenie.acceptProposedAction();
}

void PlikiOkna::Upuszczenie(QDropEvent& zdarzenie)
{
    QStringList pliki;
    for (const QUrl& u : zdarzenie.mimeData()->urls())
        pliki << u.toLocalFile();
    zdarzenie.acceptProposedAction();
    WMDropFiles(pliki);
}

void PlikiOkna::WMDropFiles(const QStringList& pliki)
{
    if (pliki.size() == 1)
        OtworzPlik(QFileInfo(pliki.front()).absoluteFilePath());
}
