// The engine's messages in the main window: identification, settings, errors, car information,
// change history, the session byte, the supported OBD PIDs and the injector mask.

#include "TFrmGui.h"

#include "BlokInformacjiAuta.h"
#include "IdentyfikacjaSterownika.h"
#include "LTCarInfoControl.h"
#include "LTCzasWtrysku.h"
#include "LTKontrolkaNastawy1.h"
#include "LTVisualParamControl.h"
#include "ObrazSterownika.h"
#include "PoziomZadania.h"
#include "ProgramSettings.h"
#include "Prompts.h"
#include "TFtdi.h"
#include "TModulJezyka.h"
#include "TSilnikAplikacji.h"
#include "TSterownik.h"
#include "StronaMap.h"
#include "StronaBledow.h"
#include "StronaSerwisu.h"
#include "StronaFirmware.h"
#include "TWykres3D.h"
#include "StronaKalibracji.h"
#include "TekstyStanu.h"
#include "TFrmAutoWyszukiwanie.h"
#include "OknaProgramu.h"
#include "TFrmSterownikInfo.h"
#include "TFrmWpg.h"

#include <algorithm>

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The errors page's button that empties the work-state register.
// The working-time box of the car-parameters page and its captions.
constexpr int TagCzasPracy = 101;
constexpr int TagBenzyna = 102;
constexpr int TagGaz = 103;
constexpr int TagDoPrzegladu = 104;
constexpr int TagOkresPrzegladu = 120;

// Dialog texts of the change history's column headers.
namespace Dialog {
constexpr int Data = 21;
constexpr int Komputer = 25;
constexpr int RodzajZmiany = 29;
}  // namespace Dialog

namespace Wiadomosc {
constexpr int AktywneWtryskiwacze = 1;
constexpr int RamkaBiezaca = 50;
constexpr int Identyfikacja = 54;
constexpr int Nastawy = 60;
constexpr int Bledy = 61;
constexpr int BledySkasowane = 62;
constexpr int InformacjeAuta = 63;
constexpr int Historia = 65;
constexpr int FabryczneOdtworzone = 69;
constexpr int InformacjeAutaZapisane = 70;
constexpr int NastawaZapisana = 71;
constexpr int BajtSesji = 77;
constexpr int MapaBenzyny = 83;
constexpr int MapaGazu = 84;
constexpr int Mnoznik2D = 94;
constexpr int KorektaObrotow = 124;
constexpr int RamkiZamrozone = 129;
constexpr int BlokOscyloskopu = 132;
constexpr int PidyObd = 138;
constexpr int PolaczenieGotowe = 140;
}  // namespace Wiadomosc

namespace Komenda {
constexpr int ZapiszInformacjeAuta = 9;
constexpr int Wtryskiwacze = 45;
constexpr int Rozlacz = 47;
constexpr int ZapiszHistorie = 67;
constexpr int CzytajNastawy = 104;
constexpr int CzytajMapeBenzyny = 81;
constexpr int CzytajMapeGazu = 82;
constexpr int CzytajMnoznik2D = 93;
constexpr int CzytajKorekcjeObrotow = 123;
constexpr int PrzegladWlaczony = 114;
constexpr int PrzegladGodzinaNiska = 115;
constexpr int PrzegladGodzinaWysoka = 116;
}  // namespace Komenda

namespace Rodzaj {
constexpr int Pierwsze = 0;
constexpr int Nastawa = 1;
constexpr int BledySkasowane = 2;
constexpr int Fabryczne = 3;
constexpr int InformacjeAuta = 5;
}  // namespace Rodzaj

constexpr int TytulKomunikatu = 0;
constexpr int TekstWymaganaWersja = 11;
constexpr int TekstFabryczneOdtworzone = 22;
constexpr int TekstPrzegladWylaczony = 38;
constexpr int TekstZapisOdrzucony = 60;
constexpr int TekstTestSzczelnosciPorzucony = 61;
constexpr std::uint32_t ProgWersjiFtdi = 0x20802;
constexpr int LiczbaWierszyStrony = 8;
constexpr int BajtGornejGranicyCylindrow = 51;  // identification byte: upper limit of settings 1 and 2
constexpr int KmPrzegladow[] = {1000, 2000, 5000, 10000, 15000, 20000};

QString CzasTekst(int godziny, int minuty, int sekundy)
{
    return QStringLiteral("%1-%2-%3")
        .arg(godziny, 4, 10, QLatin1Char('0'))
        .arg(minuty, 2, 10, QLatin1Char('0'))
        .arg(sekundy, 2, 10, QLatin1Char('0'));
}

}  // namespace

void TFrmGui::UtworzKontrolkiKomunikatow()
{
    // Working times and the service interval on the car-parameters page: a box titled by its Tag,
    // each value beside its caption (the captions given here show until the first translation).
    auto* czasy = new QGroupBox(QStringLiteral("Working time <HH>-<MM>-<SS>"), atbsParametryAuta);
    czasy->setObjectName(QStringLiteral("gbxCzasPracy"));
    czasy->setProperty("Tag", TagCzasPracy);
    auto* siatka = new QGridLayout(czasy);
    int wiersze = 0;
    const auto wiersz = [czasy, siatka, &wiersze](const char* nazwaPodpisu, int tag, const char* podpis, QWidget* wartosc) {
        auto* l = new QLabel(QString::fromLatin1(podpis), czasy);
        l->setObjectName(QString::fromLatin1(nazwaPodpisu));
        l->setProperty("Tag", tag);
        siatka->addWidget(l, wiersze, 0);
        siatka->addWidget(wartosc, wiersze, 1);
        ++wiersze;
    };
    const auto wartosc = [czasy](const char* nazwa) {
        auto* l = new QLabel(QStringLiteral("-"), czasy);
        l->setObjectName(QString::fromLatin1(nazwa));
        return l;
    };
    lblPracaBenzyna = wartosc("lblPracaBenzyna");
    lblPracaGaz = wartosc("lblPracaGaz");
    lblCzasDoPrzegldu = wartosc("lblCzasDoPrzegldu");
    wiersz("lblPodpisBenzyna", TagBenzyna, "Petrol", lblPracaBenzyna);
    wiersz("lblPodpisGaz", TagGaz, "Gas", lblPracaGaz);
    wiersz("lblPodpisDoPrzegladu", TagDoPrzegladu, "Time to service", lblCzasDoPrzegldu);
    wiersz("lblPodpisPrzegladu", TagOkresPrzegladu, "Service interval [km]", cbxCzasDoPrzegladu);
    siatka->setColumnStretch(1, 1);
    if (auto* pionowy = qobject_cast<QVBoxLayout*>(atbsParametryAuta->layout()))
        pionowy->insertWidget(pionowy->indexOf(grdpnlParametryG1) + 1, czasy);

    // The free note at the page's foot.
    Memo1 = new QTextEdit(atbsParametryAuta);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setAcceptRichText(false);
    Memo1->setMaximumHeight(80);
    atbsParametryAuta->layout()->addWidget(Memo1);
    connect(Memo1, &QTextEdit::textChanged, this, [this] { Memo1Change(); });

    connect(cbxCzasDoPrzegladu, &QComboBox::activated, this, [this](int) { cbxCzasDoPrzegladuChange(); });
}

void TFrmGui::WypelnijCzasDoPrzegladu()
{
    cbxCzasDoPrzegladu->clear();
    cbxCzasDoPrzegladu->addItem(m_jezyk->TekstDialogu(TekstPrzegladWylaczony), 0);
    for (int km : KmPrzegladow)
        cbxCzasDoPrzegladu->addItem(QString::number(km), km);
}

void TFrmGui::KomunikatSilnika(int code, int number, int value, const std::uint8_t* data, int length)
{
    switch (code) {
    case Wiadomosc::AktywneWtryskiwacze:
        AktywneWtryskiwacze(number);
        break;
    case Wiadomosc::RamkaBiezaca:
        RamkaBiezaca(data, length);
        PokazNiezapisaneBloki();
        break;
    case Wiadomosc::Identyfikacja:
        Identyfikacja();
        break;
    case Wiadomosc::Nastawy:
        NastawyOdczytane();
        break;
    case Wiadomosc::Bledy:
        m_bledy->BledyOdczytane(data, length);
        break;
    case Wiadomosc::BledySkasowane:
        m_bledy->BledySkasowane();
        ZapiszZmianeWHistorii(Rodzaj::BledySkasowane);
        break;
    case Wiadomosc::InformacjeAuta:
        InformacjeAutaOdczytane(value, data, length);
        break;
    case Wiadomosc::Historia:
        HistoriaOdczytana(data, length);
        break;
    case Wiadomosc::FabryczneOdtworzone:
        ZapiszZmianeWHistorii(Rodzaj::Fabryczne);
        break;
    case Wiadomosc::InformacjeAutaZapisane:
        ZapiszZmianeWHistorii(Rodzaj::InformacjeAuta);
        break;
    case Wiadomosc::NastawaZapisana:
        NastawaZapisana(number);
        break;
    case Wiadomosc::BajtSesji:
        m_serwis->BajtSesji(number);
        break;
    case Wiadomosc::MapaBenzyny:
    case Wiadomosc::MapaGazu:
        m_mapy->MapaOdczytana(code == Wiadomosc::MapaBenzyny);
        [[fallthrough]];
    case Wiadomosc::Mnoznik2D:
    case Wiadomosc::KorektaObrotow:
        if (StronaAktywna() == ZdarzeniaOkna::Strona::Mapy)
            m_mapy->OdswiezMapy();
        break;
    case Wiadomosc::RamkiZamrozone:
        m_bledy->RamkiZamrozoneOdczytane(number, value, data, length);
        break;
    case Wiadomosc::BlokOscyloskopu:
        ZapiszBlokSzybkiegoOscyloskopu(data, length);
        break;
    case Wiadomosc::PidyObd:
        ObslugiwanePidy(number, data, length);
        break;
    case Wiadomosc::PolaczenieGotowe:
        if (newFirmwareNotice)
            m_firmware->Odswiez(false);
        break;
    case TSterownik::KomunikatZapisOdrzucony:
        ZapisOdrzucony(number);
        break;
    case TSterownik::KomunikatTestSzczelnosciPorzucony:
        PokazOdmoweLacza(TekstTestSzczelnosciPorzucony);
        break;
    default:
        // 68, 79 and every code without a row change nothing.
        break;
    }
}

void TFrmGui::ZapisOdrzucony(int poziom)
{
    // A refused block leaves the controller as it was while the image holds what was meant for
    // it (a settings file's block, an edit): the block is read back so the window shows what the
    // controller holds, and the message names every block that was not written.
    struct Blok
    {
        int poziom;
        int nazwa;   // component text: the read-choice window's name of the block
        int odczyt;  // engine command that reads it back
    };
    static constexpr Blok kBloki[] = {
        {Poziom::ZapisNastaw, 774, Komenda::CzytajNastawy},
        {Poziom::ZapisBenzyny, 775, Komenda::CzytajMapeBenzyny},
        {Poziom::ZapisGazu, 776, Komenda::CzytajMapeGazu},
        {Poziom::ZapisMnoznika2D, 777, Komenda::CzytajMnoznik2D},
        {Poziom::ZapisKorektyObrotow, 778, Komenda::CzytajKorekcjeObrotow},
    };
    const auto blok = std::find_if(std::begin(kBloki), std::end(kBloki), [poziom](const Blok& b) { return b.poziom == poziom; });
    if (blok == std::end(kBloki)) {
        PokazOdmoweLacza(TekstZapisOdrzucony);
        return;
    }
    WyslijDoSilnika(blok->odczyt);
    const QString nazwa = m_jezyk->TekstKomponentu(blok->nazwa);
    if (!m_niezapisaneBloki.contains(nazwa))
        m_niezapisaneBloki << nazwa;
    // Blocks refused while others of the same sending are still due share one message.
    if (m_odmowaZapisuCzeka)
        return;
    m_odmowaZapisuCzeka = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_odmowaZapisuCzeka = false;
            PokazNiezapisaneBloki();
        },
        Qt::QueuedConnection);
}

void TFrmGui::PokazNiezapisaneBloki()
{
    if (m_niezapisaneBloki.isEmpty())
        return;
    // Until the link has sent every block still due, another may yet be refused; the live data
    // come only once none is.
    const auto& zadania = m_silnik->Sterownik()->Zadania;
    for (int poziom = Poziom::ZapisNastaw; poziom <= Poziom::ZapisKorektyObrotow; ++poziom)
        if (zadania[static_cast<std::size_t>(poziom)] != 0)
            return;
    const QString tekst =
        TekstKomunikatu(TekstZapisOdrzucony) + QStringLiteral("\n\n") + m_niezapisaneBloki.join(QLatin1Char('\n'));
    m_niezapisaneBloki.clear();
    Prompts::instance().warning(this, TekstKomunikatu(TytulKomunikatu), tekst);
}

void TFrmGui::PokazOdmoweLacza(int numerTekstu)
{
    // Shown once the link's tick is over, so the link goes on while the message is open.
    QMetaObject::invokeMethod(
        this,
        [this, numerTekstu] {
            Prompts::instance().warning(this, TekstKomunikatu(TytulKomunikatu), TekstKomunikatu(numerTekstu));
        },
        Qt::QueuedConnection);
}

void TFrmGui::AktywneWtryskiwacze(int maska)
{
    for (std::size_t i = 0; i < m_wtryski.size(); ++i) {
        LTCzasWtrysku* w = m_wtryski[i];
        const bool stary = w->Aktualizacja();
        w->UstawAktualizacje(true);
        w->UstawPrzelacznik((maska & (1 << i)) != 0);
        w->UstawAktualizacje(stary);
    }
}

QString TFrmGui::NazwaModeluSterownika() const
{
    const SterownikInformacje& i = m_silnik->Informacje;
    return IdentyfikacjaSterownika::NazwaModelu(i.SeriaModelu, i.IndeksModelu);
}

QString TFrmGui::WersjaOprogramowaniaSterownika() const
{
    const SterownikInformacje& i = m_silnik->Informacje;
    return IdentyfikacjaSterownika::TekstWersji(i.WersjaPierwsza, i.LiczbaCylindrow, i.WersjaCzwarta, i.GeneracjaProtokolu);
}

void TFrmGui::Identyfikacja()
{
    const SterownikInformacje& info = m_silnik->Informacje;
    TSterownik& sterownik = *m_silnik->Sterownik();

    // The name, for the channel-list comparison below.
    QString poprzednia = lastControllerName;
    lastControllerName = info.NazwaSterownika.trimmed();
    if (lastControllerName.isEmpty())
        poprzednia = QStringLiteral("-");
    // A file shown since the last identification has taken the oscilloscope (its recording or
    // no channels at all), so even the same controller gets its channels and a new capture.
    const bool zPliku = offlineFileMode;
    offlineFileMode = false;
    // The image's maps are an earlier controller's (or none) until this one's are read.
    m_mapy->NowySterownik();

    if (!KalibracjaTrwa()) {
        for (QWidget* strona : {atbsOscyloskop, atbsKalibracja, atbsBledy})
            advPageControl->setTabVisible(advPageControl->indexOf(strona), true);
    }
    // Windows that edit the previous controller's settings.
    m_okna->ZamknijOknaNastaw();
    m_firmware->ZamknijOkno();

    // An FTDI adapter with an old driver is worth a warning once per run.
    if (sterownik.BiezacyPort >= TSterownik::PortFtdiOd) {
        if (auto* ftdi = dynamic_cast<TFtdi*>(sterownik.PortFtdi())) {
            std::uint32_t v = ftdi->GetWersjaSterownikaFtdi().value_or(0);
            const QString hex = QStringLiteral("%1").arg(v, 8, 16, QLatin1Char('0')).toUpper();
            DopiszLogSterownika(hex, 0xFF0000);
            DopiszLogSterownika(QString::number(v), 0xFF0000);
            DopiszLogSterownika(QString::number(ProgWersjiFtdi), 255);
            bool ok = false;
            int glowna = hex.left(4).toInt(&ok, 10);
            if (!ok)
                glowna = -1;
            DopiszLogSterownika(QString::number(glowna), 0xFF00FF);
            if (glowna != 2)
                v = 0;
            if (v < ProgWersjiFtdi && !ftdiWarningShown)
                tmrOstrzezenie.start();
        }
    }

    if (btnNastawyFabryczne)
        btnNastawyFabryczne->show();
    if (FrmAutoWyszukiwanie && FrmAutoWyszukiwanie->isVisible())
        FrmAutoWyszukiwanie->close();
    portTag = sterownik.BiezacyPort;
    m_ustawienia->writeInt(QStringLiteral("3"), portTag);
    m_poziomCentralki = 0;

    if (!m_silnik->WBootloaderze) {
        setWindowTitle(baseCaption + QStringLiteral("   -   ") + NazwaModeluSterownika() + QStringLiteral("  ver. ") +
                       WersjaOprogramowaniaSterownika());
        // The two numbers are compared on their own, not as one version.
        const auto& wymagana = info.WymaganaWersjaProgramu;
        if (wymagana[0] > ownVersion[0] || wymagana[3] > ownVersion[3]) {
            Prompts::instance().warning(this, TekstKomunikatu(TytulKomunikatu), TekstKomunikatu(TekstWymaganaWersja));
            WyslijDoSilnika(Komenda::Rozlacz);
        } else {
            if (lastControllerName != poprzednia || poprzednia.isEmpty() || zPliku)
                UstawKanalyPoIdentyfikacji(info.TypListyParametrow);
            PokazWyswietlaczeModelu();
        }
        const int granica = info.Bajty48_52[BajtGornejGranicyCylindrow - 48];
        for (int adres : {1, 2})
            if (LTKontrolkaNastawy1* e = Edytor(adres))
                e->Nastawa().Max = granica;
    } else {
        // A controller that answers from its boot loader needs its firmware first.
        m_firmware->Odswiez(true);
    }

    m_okna->OdswiezMenuWskaznikow();
    PokazCzasyWtrysku(info.LiczbaCylindrow);
    sterownik.WylaczOscyloskopSterownika();
    tmrResize.start();
}

void TFrmGui::PokazWyswietlaczeModelu()
{
    if (m_parametr19)
        m_parametr19->setVisible(m_silnik->CzyModelZGrupy1());
    if (m_parametr12)
        m_parametr12->setVisible(m_silnik->CzyModelZGrupy3());
    if (m_parametr8)
        m_parametr8->setVisible(m_silnik->CzyModelZGrupy2());
    if (!m_silnik->CzyModelZGrupy2())
        Wykres()->UstawTrybKursora(1);
}

void TFrmGui::NastawyOdczytane()
{
    setUpdatesEnabled(false);
    AktualizujCzasPracy();
    AktualizujKontrolkeKorekt();
    const int maska = m_silnik->Informacje.MaskaWtryskiwaczy;
    const int zablokowane = m_silnik->OdczytajNastawe(179).Value;
    for (std::size_t i = 0; i < m_wtryski.size(); ++i) {
        LTCzasWtrysku* w = m_wtryski[i];
        const bool stary = w->Aktualizacja();
        w->UstawAktualizacje(true);
        w->UstawPrzelacznik((maska & (1 << i)) != 0);
        w->Zablokuj((zablokowane & (1 << i)) != 0);
        w->UstawAktualizacje(stary);
    }
    m_kalibracja->UstawPodstaweSuwaka(m_silnik->OdczytajNastawe(55).Value);

    const bool odblokuj = editorsLocked;
    editorsLocked = false;
    for (LTKontrolkaNastawy1* e : m_nastawy) {
        if (odblokuj)
            e->Zablokuj(false);
        const TNastawa n = m_silnik->OdczytajNastawe(e->Numer());
        TNastawa& kopia = e->Nastawa();
        kopia.Min = n.Min;
        kopia.Max = n.Max;
        kopia.Flags = n.Flags;
        kopia.FlagsHigh = n.FlagsHigh;
        kopia.FlagsLow = n.FlagsLow;
        if (e->Lista())
            m_jezyk->WypelnijListe(e->Lista(), e->Numer(), n.Min, n.Max);
        e->UstawWartosc(n.Value);
    }
    LTKontrolkaNastawy1* e36 = Edytor(36);
    LTKontrolkaNastawy1* e44 = Edytor(44);
    if (e36 && e44) {
        e36->Nastawa().Min = e44->Nastawa().Value;
        e44->Nastawa().Max = e36->Nastawa().Value;
    }
    if (!KalibracjaTrwa()) {
        const int s63 = m_silnik->OdczytajNastawe(63).Value;
        LTKontrolkaNastawy1* e48 = Edytor(48);
        LTKontrolkaNastawy1* e49 = Edytor(49);
        LTKontrolkaNastawy1* e176 = Edytor(176);
        LTKontrolkaNastawy1* e184 = Edytor(184);
        if (s63 == 1) {
            for (LTKontrolkaNastawy1* e : {e48, e49})
                if (e)
                    e->Zablokuj(true);
            if (e184) {
                e184->Zablokuj(false);
                e184->WlaczPrzycisk(true);
                e184->show();
            }
            if (e176)
                e176->hide();
        } else if (s63 == 0) {
            if (e184)
                e184->hide();
            if (e176)
                e176->setVisible(m_silnik->OdczytajNastawe(176).Flags != 0);
            for (LTKontrolkaNastawy1* e : {e48, e49})
                if (e)
                    e->Zablokuj(false);
        }
    }
    if (LTKontrolkaNastawy1* e7 = Edytor(7))
        e7->Zablokuj(m_silnik->OdczytajNastawe(0).Value != 1);
    for (LTCarInfoControl* pole : m_informacjeAuta)
        pole->SetEnabled(false);
    serviceIntervalValue = m_silnik->OdczytajNastawe(120).Value;
    m_bledy->RamkiDostepne(m_silnik->CzyNastawa119Bit6());
    setUpdatesEnabled(true);
    m_mapy->NastawyOdczytane();
    if (defaultsRestorePending) {
        defaultsRestorePending = false;
        Prompts::instance().information(this, TekstKomunikatu(TytulKomunikatu), TekstKomunikatu(TekstFabryczneOdtworzone));
    }
    m_kalibracja->OdswiezOknoStartu();
}

void TFrmGui::NastawaZapisana(int adres)
{
    switch (adres) {
    case 19:
        if (m_okna->Wpg()->isVisible())
            m_okna->PokazWpg();
        break;
    case 0:
        if (LTKontrolkaNastawy1* e7 = Edytor(7))
            e7->Zablokuj(m_silnik->OdczytajNastawe(0).Value != 1);
        break;
    case 184:
        WyslijDoSilnika(Komenda::CzytajNastawy);
        m_mapy->OdswiezMapy();
        break;
    case 1:
    case 179: {
        // Every injector of the new count on: mask 2^n - 1 and the first n rows checked.
        const LTKontrolkaNastawy1* e1 = Edytor(1);
        const int n = std::clamp(e1 ? e1->Nastawa().Value : 0, 0, LiczbaWierszyStrony);
        WyslijDoSilnika(Komenda::Wtryskiwacze, (1 << n) - 1);
        for (int i = 0; i < n && i < static_cast<int>(m_wtryski.size()); ++i) {
            LTCzasWtrysku* w = m_wtryski[static_cast<std::size_t>(i)];
            const bool stary = w->Aktualizacja();
            w->UstawAktualizacje(true);
            w->UstawPrzelacznik(true);
            w->UstawAktualizacje(stary);
        }
        break;
    }
    default:
        break;
    }
    ZapiszZmianeWHistorii(Rodzaj::Nastawa);
}

void TFrmGui::ObslugiwanePidy(int number, const std::uint8_t* data, int length)
{
    advgridOBD->setRowCount(1);
    int dodane = 0;
    const auto b = [data, length](int i) -> std::uint32_t { return data && i >= 0 && i < length ? data[i] : 0; };
    const int koniec = std::min(number, length);
    for (int g = 6; g < koniec; g += 5) {
        const int s = static_cast<int>(b(g));
        const std::uint32_t m = (b(g + 1) << 24) | (b(g + 2) << 16) | (b(g + 3) << 8) | b(g + 4);
        for (int k = 1; k <= 32; ++k) {
            if ((m & (1u << (32 - k))) == 0)
                continue;
            const int pid = s + k;
            const int wiersz = advgridOBD->rowCount();
            advgridOBD->setRowCount(wiersz + 1);
            auto* kod = new QTableWidgetItem(QStringLiteral("0x") + QStringLiteral("%1").arg(pid & 0xFF, 2, 16, QLatin1Char('0')).toUpper());
            kod->setTextAlignment(Qt::AlignCenter);
            advgridOBD->setItem(wiersz, 0, kod);
            advgridOBD->setItem(wiersz, 1, new QTableWidgetItem(m_jezyk->NazwaPidu(pid)));
            auto* wybor = new QTableWidgetItem;
            wybor->setFlags(wybor->flags() | Qt::ItemIsUserCheckable);
            wybor->setCheckState(Qt::Unchecked);
            wybor->setTextAlignment(Qt::AlignCenter);
            advgridOBD->setItem(wiersz, 3, wybor);
            ++dodane;
        }
    }
    // With rows below it, row 0 is the grid's fixed header row: it is neither chosen nor edited.
    if (dodane > 0) {
        for (int k = 0; k < advgridOBD->columnCount(); ++k) {
            QTableWidgetItem* naglowek = advgridOBD->item(0, k);
            if (!naglowek) {
                naglowek = new QTableWidgetItem;
                advgridOBD->setItem(0, k, naglowek);
            }
            naglowek->setFlags(Qt::ItemIsEnabled);
        }
    }
}

// --- car information and service interval ---

void TFrmGui::InformacjeAutaOdczytane(int value, const std::uint8_t* data, int length)
{
    QString tekst;
    const std::span<const std::uint8_t> dane(data, data ? static_cast<std::size_t>(std::max(0, length)) : 0);
    if (value == 1) {
        // A short reply gives what it has; nothing past its end is read.
        constexpr std::size_t Poczatek = 6;
        if (dane.size() > Poczatek)
            tekst = BlokInformacjiAuta::TekstBloku(dane.subspan(Poczatek, std::min<std::size_t>(BlokInformacjiAuta::Rozmiar, dane.size() - Poczatek)));
    } else if (value == 2) {
        tekst = BlokInformacjiAuta::TekstDoZera(dane.first(std::min<std::size_t>(dane.size(), BlokInformacjiAuta::Rozmiar)));
    }
    setUpdatesEnabled(false);
    const QStringList pola = BlokInformacjiAuta::Podziel(tekst);
    LTCarInfoControl* modele = nullptr;
    for (LTCarInfoControl* p : m_informacjeAuta)
        if (p->Numer() == 3)
            modele = p;
    for (LTCarInfoControl* p : m_informacjeAuta)
        if (p->ListaRozwijana() && (p->Numer() == 2 || p->Numer() == 3))
            p->ListaRozwijana()->setCurrentIndex(-1);
    for (int numer = 1; numer <= BlokInformacjiAuta::LiczbaPol; ++numer) {
        for (LTCarInfoControl* p : m_informacjeAuta) {
            if (p->Numer() != numer)
                continue;
            const QString pole = pola.value(numer - 1);
            p->UstawAktualizacje(true);
            if (QComboBox* lista = p->ListaRozwijana(); lista && (numer == 2 || numer == 3)) {
                const int i = lista->findText(pole);
                lista->setCurrentIndex(i);
                if (numer == 2 && i >= 0 && modele && modele->ListaRozwijana()) {
                    modele->UstawAktualizacje(true);
                    m_marki.WypelnijModele(modele->ListaRozwijana(), lista->itemData(i).toInt());
                    modele->ListaRozwijana()->setCurrentIndex(-1);
                    modele->UstawAktualizacje(false);
                }
            } else if (QLineEdit* e = p->PoleEdycji()) {
                e->setText(pole);
            }
            p->UstawAktualizacje(false);
        }
    }
    setUpdatesEnabled(true);
}

void TFrmGui::ZapiszInformacjeAuta()
{
    QStringList pola;
    for (int numer = 1; numer <= BlokInformacjiAuta::LiczbaPol; ++numer) {
        QString tekst;
        for (LTCarInfoControl* p : m_informacjeAuta) {
            if (p->Numer() != numer)
                continue;
            if (QComboBox* lista = p->ListaRozwijana(); lista && (numer == 2 || numer == 3))
                tekst = lista->currentIndex() >= 0 ? lista->currentText() : QString();
            else if (QLineEdit* e = p->PoleEdycji())
                tekst = e->text();
        }
        pola << tekst;
    }
    const auto blok = BlokInformacjiAuta::Zbuduj(pola);
    WyslijDoSilnika(Komenda::ZapiszInformacjeAuta, 0, 0, nullptr, blok.data(), static_cast<int>(blok.size()));
    std::copy_n(blok.begin(), blok.size() - 1, m_silnik->KopiaInformacjiAuta.begin());
}

void TFrmGui::tmrInformacjeAutaZapisTimer()
{
    if (m_silnik->CzyPolaczony() && !m_silnik->WBootloaderze) {
        ZapiszInformacjeAuta();
        tmrInformacjeAutaZapis.stop();
    }
}

void TFrmGui::AktualizujCzasPracy()
{
    const SterownikInformacje& info = m_silnik->Informacje;
    gasWorkTime = info.CzasPracyGaz;
    lblPracaGaz->setText(CzasTekst(gasWorkTime.Godziny, gasWorkTime.Minuty, gasWorkTime.Sekundy));
    lblPracaBenzyna->setText(CzasTekst(info.CzasPracyBenzyna.Godziny, info.CzasPracyBenzyna.Minuty, info.CzasPracyBenzyna.Sekundy));
    if (m_silnik->OdczytajNastawe(120).Value != 0) {
        const int termin = m_silnik->OdczytajNastawe(121).Value + 256 * m_silnik->OdczytajNastawe(122).Value;
        const int zostalo = termin - gasWorkTime.Godziny;
        // The hours left are whole hours from the last full hour on: the minutes and seconds
        // shown count down what remains of the running hour.
        lblCzasDoPrzegldu->setText(CzasTekst(zostalo, 59 - gasWorkTime.Minuty, 59 - gasWorkTime.Sekundy));
        const int i = cbxCzasDoPrzegladu->findData(zostalo * kmPerWorkHour);
        if (i >= 0)
            cbxCzasDoPrzegladu->setCurrentIndex(i);
    } else {
        lblCzasDoPrzegldu->setText(QStringLiteral("-"));
    }
}

void TFrmGui::cbxCzasDoPrzegladuChange()
{
    if (!m_silnik->CzyPolaczony())
        return;
    if (cbxCzasDoPrzegladu->currentIndex() <= 0) {
        lblCzasDoPrzegldu->setText(QStringLiteral("-"));
        WyslijDoSilnika(Komenda::PrzegladWlaczony, 0);
        return;
    }
    const int godziny = cbxCzasDoPrzegladu->currentData().toInt() / kmPerWorkHour;
    const int termin = gasWorkTime.Godziny + godziny;
    WyslijDoSilnika(Komenda::PrzegladWlaczony, 1);
    WyslijDoSilnika(Komenda::PrzegladGodzinaNiska, termin & 0xFF);
    WyslijDoSilnika(Komenda::PrzegladGodzinaWysoka, (termin >> 8) & 0xFF);
    lblCzasDoPrzegldu->setText(CzasTekst(godziny, 59 - gasWorkTime.Minuty, 59 - gasWorkTime.Sekundy));
}

// --- change history ---

void TFrmGui::HistoriaOdczytana(const std::uint8_t* data, int length)
{
    constexpr int Poczatek = 6;
    std::span<const std::uint8_t> obszar;
    if (data && length > Poczatek)
        obszar = std::span<const std::uint8_t>(data + Poczatek, static_cast<std::size_t>(std::min(length - Poczatek, HistoriaZmian::RozmiarObszaru)));
    if (m_historia.Wczytaj(obszar))
        ZapiszZmianeWHistorii(Rodzaj::Pierwsze);
}

void TFrmGui::ZapiszZmianeWHistorii(int rodzaj)
{
    if (!changeHistoryOn)
        return;
    const auto zapis = m_historia.Zapisz(rodzaj, QDate::currentDate(), computerIdentity);
    if (zapis)
        WyslijDoSilnika(Komenda::ZapiszHistorie, zapis->przesuniecie, 0, nullptr, zapis->bajty.data(),
                        static_cast<int>(zapis->bajty.size()));
}

std::pair<int, int> TFrmGui::PobierzWolneMiejsceHistorii()
{
    return m_historia.PobierzWolneMiejsce();
}

void TFrmGui::Memo1Change()
{
    m_silnik->NotatkaUstawien = Memo1->toPlainText();
}

// --- controller information window ---

void TFrmGui::WypelnijInformacjeSterownika(TFrmSterownikInfo& okno) const
{
    const SterownikInformacje& info = m_silnik->Informacje;
    okno.PcName = computerIdentity;
    okno.NazwaSterownika = NazwaModeluSterownika();
    okno.Wersja = WersjaOprogramowaniaSterownika();
    okno.NumerSeryjny = info.NazwaSterownika;
    okno.UruchomieniaAwaryjne = QString::number(m_silnik->OdczytajNastawe(126).Value);
    okno.PracaBenzyna = TFrmSterownikInfo::UstawDatePracy(info.CzasPracyBenzyna.Godziny, info.CzasPracyBenzyna.Minuty,
                                                          info.CzasPracyBenzyna.Sekundy);
    okno.PracaGaz = TFrmSterownikInfo::UstawDatePracy(info.CzasPracyGaz.Godziny, info.CzasPracyGaz.Minuty, info.CzasPracyGaz.Sekundy);
    okno.WyczyscHistorie();
    okno.UstawNaglowki(m_jezyk->TekstDialogu(Dialog::Data), m_jezyk->TekstDialogu(Dialog::RodzajZmiany),
                       m_jezyk->TekstDialogu(Dialog::Komputer));
    for (const auto& w : HistoriaZmian::WierszeInformacji(m_historia.Wpisy()))
        okno.DodajWiersz(w.data, m_jezyk->TekstHZ(w.tekst), w.komputer, w.rosnie);
    okno.FormShow();
}
