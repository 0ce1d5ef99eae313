// Settings files and scope recordings: the menus and buttons that save and open them, their
// default names and folders, the read-choice window, and the files named on the command line
// or dropped on the window.
#include "TFrmGui.h"

#include "PanelBoczny.h"
#include "StronaMap.h"
#include "StronaOscyloskopu.h"

#include "ArchiwumZip.h"
#include "StronaParametrowAuta.h"
#include "LTCzasWtrysku.h"
#include "LTKontrolkaNastawy1.h"
#include "LTVisualParamControl.h"
#include "LTVisualStatusControl.h"
#include "PlikOscyloskopu.h"
#include "PlikUstawien.h"
#include "ProgramSettings.h"
#include "Prompts.h"
#include "TModulJezyka.h"
#include "TScope.h"
#include "TSilnikAplikacji.h"
#include "TSterownik.h"
#include "Windows1250.h"

#include "OknaProgramu.h"
#include "TFrmOdczytUstawien.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <utility>

namespace {

namespace Komenda {
constexpr int Rozlaczenie = 47;
}

namespace Wiadomosc {
constexpr int Bledy = 61;
constexpr int InformacjeAuta = 63;
}  // namespace Wiadomosc

namespace Tekst {
constexpr int Tytul = 0;
constexpr int Zastapic = 32;
}  // namespace Tekst

constexpr int NadawcaSilnik = 1;
constexpr int WartoscZPliku = 2;  // value of messages 61 and 63 that come from a file
constexpr int StanPlik = 16;
// Settings that decide which adaptation editor shows.
constexpr int NastawaLiczbyCylindrow = 1;
constexpr int NastawaAdaptacji = 63;
constexpr int EdytorAdaptacjiNowy = 184;
constexpr int EdytorAdaptacjiStary = 176;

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

QString tekstPola(QObject* okno, const char* nazwa)
{
    if (auto* t = okno->findChild<QTextEdit*>(QString::fromLatin1(nazwa)))
        return t->toPlainText();
    if (auto* t = okno->findChild<QPlainTextEdit*>(QString::fromLatin1(nazwa)))
        return t->toPlainText();
    return {};
}

void ustawTekstPola(QObject* okno, const char* nazwa, const QString& tekst)
{
    if (auto* t = okno->findChild<QTextEdit*>(QString::fromLatin1(nazwa)))
        t->setPlainText(tekst);
    else if (auto* t2 = okno->findChild<QPlainTextEdit*>(QString::fromLatin1(nazwa)))
        t2->setPlainText(tekst);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Menus, dialogs, names, folders

void TFrmGui::ZbudujMenuPlikow(QMenu* plik)
{
    QAction* pierwsza = plik->actions().value(0);
    Zapiszustawieniazpliku1 = new QAction(QStringLiteral("Save settings to file"), plik);
    Zapiszustawieniazpliku1->setObjectName(QStringLiteral("Zapiszustawieniazpliku1"));
    Zapiszustawieniazpliku1->setProperty("Tag", 8);
    Odczytajzpliku1 = new QAction(QStringLiteral("Read settings from file"), plik);
    Odczytajzpliku1->setObjectName(QStringLiteral("Odczytajzpliku1"));
    Odczytajzpliku1->setProperty("Tag", 7);
    plik->insertAction(pierwsza, Odczytajzpliku1);
    plik->insertAction(pierwsza, Zapiszustawieniazpliku1);
    plik->insertSeparator(pierwsza);
    connect(Zapiszustawieniazpliku1, &QAction::triggered, this, [this] { Zapiszustawieniazpliku1Click(); });
    connect(Odczytajzpliku1, &QAction::triggered, this, [this] { Odczytajzpliku1Click(); });

    dialogiPlikow.zapisz = [](QWidget* rodzic, const QString& folder, const QString& nazwa, const QString& filtr,
                              const QString& rozszerzenie) {
        QFileDialog d(rodzic, NazwaProduktu, folder, filtrQt(filtr));
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setDefaultSuffix(rozszerzenie);
        // The overwrite question is the program's own.
        d.setOption(QFileDialog::DontConfirmOverwrite);
        d.selectFile(nazwa);
        return d.exec() == QDialog::Accepted ? d.selectedFiles().value(0) : QString();
    };
    dialogiPlikow.otworz = [](QWidget* rodzic, const QString& folder, const QString& filtr) {
        return QFileDialog::getOpenFileName(rodzic, NazwaProduktu, folder, filtrQt(filtr));
    };
    dialogiPlikow.modalnie = [](QDialog& okno) { okno.exec(); };
}

QString TFrmGui::DomyslnaNazwaPliku(const QString& marka, const QString& model, const QDateTime& czas)
{
    return (marka.isEmpty() ? QStringLiteral("Mark") : marka) + QLatin1Char('_') +
           (model.isEmpty() ? QStringLiteral("Model") : model) + QLatin1Char('_') +
           czas.toString(QStringLiteral("yyyyMMdd_HHmmss"));
}

void TFrmGui::WczytajNastawyZPliku(const std::array<std::uint8_t, UkladArchiwow::RozmiarNastaw>& nastawy)
{
    // The file's values go into the table and into every editor, which stays locked; the
    // injector rows follow the cylinder count and the adaptation editors follow setting 184.
    for (std::size_t a = 0; a < nastawy.size(); ++a)
        m_silnik->UstawWartoscNastawy(static_cast<int>(a), nastawy[a]);
    for (LTKontrolkaNastawy1* e : m_nastawy) {
        const int adres = e->Numer();
        const int wartosc = adres >= 0 && adres < static_cast<int>(nastawy.size()) ? nastawy[static_cast<std::size_t>(adres)] : 0;
        e->UstawWartosc(wartosc);
        e->Zablokuj(true);
        if (adres == NastawaLiczbyCylindrow)
            m_boczny->UstawLiczbeWtryskiwaczy(wartosc);
    }
    if (LTKontrolkaNastawy1* nowy = Edytor(EdytorAdaptacjiNowy)) {
        LTKontrolkaNastawy1* stary = Edytor(EdytorAdaptacjiStary);
        const bool adaptacja = m_silnik->OdczytajNastawe(NastawaAdaptacji).Value != 0;
        nowy->setVisible(adaptacja);
        if (stary)
            stary->setVisible(!adaptacja && m_silnik->OdczytajNastawe(EdytorAdaptacjiStary).Flags != 0);
    }
}

void TFrmGui::ZapamietajKatalog(QString& katalog, const QString& wartosc, const QString& plik)
{
    katalog = QDir::toNativeSeparators(QFileInfo(plik).absolutePath());
    m_ustawienia->writeText(wartosc, katalog);
    UstawKatalogiDialogow();
}

void TFrmGui::UstawKatalogiDialogow()
{
    // The dialogs are created at each use and take the stored folders (settingsFolder,
    // scopeFolder, pictureFolder) as their initial folders, so nothing more is needed here.
}

namespace {

QString domyslnaNazwa(const StronaParametrowAuta& strona)
{
    const auto [marka, model] = strona.MarkaIModel();
    return TFrmGui::DomyslnaNazwaPliku(marka, model, QDateTime::currentDateTime());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Saving

void TFrmGui::Zapiszustawieniazpliku1Click()
{
    m_silnik->Sterownik()->OdczytajNastawy();
    const QString plik = dialogiPlikow.zapisz(this, settingsFolder, domyslnaNazwa(*m_parametryAuta),
                                              settingsFileFilter, RozszerzenieUstawien.mid(1));
    if (plik.isEmpty())
        return;
    if (QFileInfo::exists(plik) &&
        !Prompts::instance().question(this, TekstKomunikatu(Tekst::Tytul), TekstKomunikatu(Tekst::Zastapic)))
        return;
    ZapamietajKatalog(settingsFolder, QStringLiteral("19"), plik);
    const WynikZapisu wynik = m_silnik->ZapiszPlikUstawien(ArchiwumZip::hasloStrony(), plik);
    // A file that was not written is said so, rather than passing for a saved one.
    if (!wynik)
        PokazBladPliku(wynik.blad());
}

void TFrmGui::SpeedButton9Click()
{
    if (offlineFileMode)
        return;
    m_silnik->Sterownik()->OdczytajNastawy();
    const QString plik = dialogiPlikow.zapisz(this, scopeFolder, domyslnaNazwa(*m_parametryAuta), scopeFileFilter,
                                              RozszerzenieOscyloskopu.mid(1));
    if (plik.isEmpty())
        return;
    if (QFileInfo::exists(plik) &&
        !Prompts::instance().question(this, TekstKomunikatu(Tekst::Tytul), TekstKomunikatu(Tekst::Zastapic)))
        return;
    ScopeModel& m = Oscyloskop()->Model();
    const std::size_t bajty = m.Buffer() ? static_cast<std::size_t>(std::max(0, m.RecordedBytes())) : 0;
    const WynikZapisu wynik = m_silnik->ZapiszPlikOscyloskopu(ArchiwumZip::hasloStrony(), plik, {m.Buffer(), bajty},
                                                              tekstPola(this, "memoRejestrStanuPracy"));
    if (!wynik)
        PokazBladPliku(wynik.blad());
    ZapamietajKatalog(scopeFolder, QStringLiteral("20"), plik);
}

// ---------------------------------------------------------------------------------------------
// Opening a settings file

void TFrmGui::Odczytajzpliku1Click()
{
    const QString plik = dialogiPlikow.otworz(this, settingsFolder, settingsFileFilter);
    if (!plik.isEmpty())
        OdczytajUstawieniaZPliku(QFileInfo(plik).absoluteFilePath());
}

void TFrmGui::OdczytajUstawieniaZPliku(const QString& plik)
{
    ZapamietajKatalog(settingsFolder, QStringLiteral("19"), plik);

    TFrmOdczytUstawien* okno = m_okna->OdczytUstawien();
    okno->setWindowTitle(m_jezyk->TekstDialogu(36));
    okno->Tlumacz([this](int tag) { return m_jezyk->TekstKomponentu(tag); });
    okno->Edit1->setText(QDir::toNativeSeparators(plik));
    okno->connected = m_silnik->CzyPolaczony();
    okno->UstawTryb(okno->connected ? TFrmOdczytUstawien::TrybWysylka : TFrmOdczytUstawien::TrybProgram);
    dialogiPlikow.modalnie(*okno);
    if (!okno->confirmed)
        return;

    const Wynik<ZawartoscUstawien> wynik = PlikUstawien::odczytaj(plik, ArchiwumZip::hasloStrony());
    if (!wynik) {
        // Nothing of a file that cannot be read is applied.
        PokazBladPliku(wynik.blad());
        return;
    }
    const ZawartoscUstawien& z = wynik.wartosc();
    TSterownik* sterownik = m_silnik->Sterownik();
    ustawTekstPola(this, "Memo1", z.notatka);

    if (okno->mode == TFrmOdczytUstawien::TrybWysylka) {
        sterownik->PonownyOdczytNastaw = true;
        const WyborWysylki wybor = okno->Wybor();
        if (wybor.nastawy)
            for (std::size_t a = 0; a < z.nastawy.size(); ++a)
                m_silnik->UstawWartoscNastawy(static_cast<int>(a), z.nastawy[a]);
        // The whole RPM-by-load table is the controller's own: a run past it would be refused.
        const int komorkiKorekcji = sterownik->LiczbaKolumn * sterownik->LiczbaWierszy;
        for (const KrokWysylki& k : PlikUstawien::planWysylki(z, wybor, komorkiKorekcji)) {
            std::copy(k.bajty.begin(), k.bajty.end(), sterownik->ObrazSterownika.begin() + static_cast<std::ptrdiff_t>(k.offsetObrazu));
            WyslijDoSilnika(k.komenda, k.numer, k.wartosc);
        }
    } else {
        setUpdatesEnabled(false);
        const PolaIdentyfikacji pola = z.pola();
        PrzyjmijIdentyfikacjePliku(pola);
        m_boczny->UstawLiczbeWtryskiwaczy(pola.liczbaCylindrow);
        offlineFileMode = true;
        m_boczny->UstawSzerokieWyswietlacze(false);
        Oscyloskop()->ClearChannels();
        advPageControl->setTabVisible(advPageControl->indexOf(atbsBledy), false);
        m_stan.edytoryZablokowane = true;
        WyslijDoSilnika(Komenda::Rozlaczenie);
        m_boczny->PokazStanPolaczenia(StanPlik);
        m_boczny->PokazCzasyWtrysku(pola.liczbaCylindrow);
        m_parametryAuta->UstawKontrolkiNastaw(true);
        ObsluzKomunikat(NadawcaSilnik, Wiadomosc::InformacjeAuta, 0, WartoscZPliku, nullptr, z.informacjeAuta.data(),
                        static_cast<int>(z.informacjeAuta.size()));
        WczytajNastawyZPliku(z.nastawy);
        z.wpiszDoObrazu(sterownik->ObrazSterownika);
        m_mapy->MapyZPliku();
        m_mapy->OdswiezMapy();
        setUpdatesEnabled(true);
        setWindowTitle(baseCaption + QStringLiteral("   ") + QStringLiteral(" [") + QDir::toNativeSeparators(plik) +
                       QLatin1Char(']'));
        m_mapy->AktualizujKontrolkeKorekt();
    }
    // Sent to a controller, the working times stay the connected car's; the service interval
    // follows whatever settings the file brought.
    m_parametryAuta->AktualizujCzasPracy();
    tmrResizeTimer();
}

void TFrmGui::PrzyjmijIdentyfikacjePliku(const PolaIdentyfikacji& pola)
{
    SterownikInformacje& info = m_silnik->Informacje;
    info.IndeksModelu = pola.indeksModelu;
    info.WersjaCzwarta = pola.wersjaCzwarta;
    info.WersjaPierwsza = pola.wersjaPierwsza;
    info.LiczbaCylindrow = pola.liczbaCylindrow;
    info.SeriaModelu = pola.seriaModelu;
    info.GeneracjaProtokolu = pola.generacjaProtokolu;
    PokazWyswietlaczeModelu();
    info.NazwaSterownika = pola.nazwaSterownika;
    // The work-time display shows the file's car, not the one connected before.
    info.CzasPracyBenzyna = pola.czasPracyBenzyny;
    info.CzasPracyGaz = pola.czasPracyGazu;
}

// ---------------------------------------------------------------------------------------------
// Opening a scope recording

void TFrmGui::SpeedButton7Click()
{
    const QString plik = dialogiPlikow.otworz(this, scopeFolder, scopeFileFilter);
    if (!plik.isEmpty())
        OtworzPlikOscyloskopu(QFileInfo(plik).absoluteFilePath());
}

void TFrmGui::OtworzPlikOscyloskopu(const QString& plik)
{
    ZapamietajKatalog(scopeFolder, QStringLiteral("20"), plik);
    if (m_watekNagrania) {
        // The newest choice is the one shown; the recording being read is dropped when it ends.
        m_nastepneNagranie = plik;
        return;
    }
    CzytajNagranie(plik);
}

void TFrmGui::CzytajNagranie(const QString& plik)
{
    m_nagraniePorzucone = false;
    // Reading and unpacking 10 MiB takes longer than a frame: it runs on a thread of its own
    // that touches nothing of the window, which takes the result when the thread has ended.
    struct Odczyt {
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

void TFrmGui::NagranieOdczytane(const QString& plik, const Wynik<ZawartoscOscyloskopu>& wynik,
                                ScopeModel::FrameBuffer& ramki)
{
    // The file is read and checked before the window leaves the controller, so a missing or
    // damaged recording leaves the connection, the caption and the displays as they were.
    if (!wynik) {
        PokazBladPliku(wynik.blad());
        return;
    }
    offlineFileMode = true;
    WyslijDoSilnika(Komenda::Rozlaczenie);
    setWindowTitle(baseCaption + QStringLiteral("   ") + QStringLiteral(" [") + QDir::toNativeSeparators(plik) +
                   QLatin1Char(']'));
    if (QWidget* b = findChild<QWidget*>(QStringLiteral("btnNastawyFabryczne")))
        b->hide();
    m_parametryAuta->UstawKontrolkiNastaw(true);
    advPageControl->setTabVisible(advPageControl->indexOf(atbsBledy), true);
    ustawTekstPola(this, "memoRejestrStanuPracy", QString());
    ZastosujPlikOscyloskopu(wynik.wartosc(), ramki);
}

void TFrmGui::PokazBladPliku(BladArchiwum blad)
{
    const QString tekst = TekstKomunikatu(numerKomunikatu(kluczKomunikatu(blad)));
    if (blad == BladArchiwum::PlikNieIstnieje)
        Prompts::instance().question(this, TekstKomunikatu(Tekst::Tytul), tekst);  // the answer changes nothing
    else
        Prompts::instance().warning(this, TekstKomunikatu(Tekst::Tytul), tekst);
}

void TFrmGui::ZastosujPlikOscyloskopu(const ZawartoscOscyloskopu& z, ScopeModel::FrameBuffer& ramki)
{
    if (z.rejestr)
        ustawTekstPola(this, "memoRejestrStanuPracy", *z.rejestr);

    const PolaIdentyfikacji& pola = z.identyfikacja;
    // The injector slot layout (byte 69) is taken here with the live-data decoding.
    PrzyjmijIdentyfikacjePliku(pola);
    SterownikInformacje& info = m_silnik->Informacje;
    info.RodzinaSterownika = pola.rodzinaSterownika;
    m_boczny->UstawLiczbeWtryskiwaczy(info.LiczbaCylindrow);
    m_boczny->PokazCzasyWtrysku(info.LiczbaCylindrow);

    setUpdatesEnabled(false);
    if (z.ustawienia) {
        const ZawartoscUstawien& u = *z.ustawienia;
        m_oscyloskop->UstawKanaly(0);
        // A recording made before any identification carries no frame length; the frames then
        // keep the size the channels were built with.
        if (pola.dlugoscRamki > 0)
            Oscyloskop()->SetFrameSize(pola.dlugoscRamki);
        if (pola.okresRamki > 0)
            Oscyloskop()->SetSamplePeriod(pola.okresRamki);
        m_stan.edytoryZablokowane = true;
        WczytajNastawyZPliku(u.nastawy);
        ObsluzKomunikat(NadawcaSilnik, Wiadomosc::InformacjeAuta, 0, WartoscZPliku, nullptr, u.informacjeAuta.data(),
                        static_cast<int>(u.informacjeAuta.size()));
        u.wpiszDoObrazu(m_silnik->Sterownik()->ObrazSterownika);
        m_mapy->MapyZPliku();
        ustawTekstPola(this, "Memo1", u.notatka);
        if (z.bledy)
            ObsluzKomunikat(NadawcaSilnik, Wiadomosc::Bledy, 0, WartoscZPliku, nullptr, z.bledy->data(),
                            static_cast<int>(z.bledy->size()));
        // The chart's column base and step are its fixed 1 and 30; it redraws from the file's maps.
        m_mapy->OdswiezMapy();
        const int bajty = static_cast<int>(std::min<std::size_t>(z.bajtyRamek, INT_MAX));
        const ScopeModel::LoadResult r = ramki ? Oscyloskop()->LoadRecording(bajty, ramki)
                                               : Oscyloskop()->LoadRecording(bajty, z.ramki.data());
        (void)r;  // a refused recording has been reported by the oscilloscope itself
    }
    setUpdatesEnabled(true);
    m_oscyloskop->PonowRozmieszczenie();
    m_oscyloskop->UstawFokus();
    m_mapy->AktualizujKontrolkeKorekt();
    m_parametryAuta->AktualizujCzasPracy();
    tmrResizeTimer();
}

// ---------------------------------------------------------------------------------------------
// Dropped files

void TFrmGui::dragEnterEvent(QDragEnterEvent* zdarzenie)
{
    if (zdarzenie->mimeData()->hasUrls())
        zdarzenie->acceptProposedAction();
}

void TFrmGui::dropEvent(QDropEvent* zdarzenie)
{
    QStringList pliki;
    for (const QUrl& u : zdarzenie->mimeData()->urls())
        pliki << u.toLocalFile();
    zdarzenie->acceptProposedAction();
    WMDropFiles(pliki);
}

void TFrmGui::WMDropFiles(const QStringList& pliki)
{
    if (pliki.size() != 1)
        return;
    const QString plik = QFileInfo(pliki.front()).absoluteFilePath();
    switch (RodzajPlikuStartowego(plik)) {
    case PlikStartowy::Oscyloskop:
        OtworzPlikOscyloskopu(plik);
        advPageControl->setCurrentWidget(atbsOscyloskop);
        break;
    case PlikStartowy::Ustawienia:
        OdczytajUstawieniaZPliku(plik);
        advPageControl->setCurrentWidget(atbsMapy);
        break;
    case PlikStartowy::Brak:
        break;
    }
}
