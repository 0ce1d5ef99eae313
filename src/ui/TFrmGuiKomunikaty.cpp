// The engine's messages in the main window: identification, settings, errors, car information
// (for the car-parameters page), change history, the session byte, the supported OBD PIDs and
// the injector mask.

#include "AdresyNastaw.h"
#include "KluczeUstawien.h"
#include "KomendySilnika.h"
#include "TFrmGui.h"

#include "IdentyfikacjaSterownika.h"
#include "LTKontrolkaNastawy1.h"
#include "MenuPolaczenia.h"
#include "ObrazSterownika.h"
#include "OknaProgramu.h"
#include "PanelBoczny.h"
#include "PoziomZadania.h"
#include "ProgramSettings.h"
#include "Prompts.h"
#include "SerialDeviceNames.h"
#include "StronaBledow.h"
#include "StronaFirmware.h"
#include "StronaKalibracji.h"
#include "StronaMap.h"
#include "StronaNastaw.h"
#include "StronaOscyloskopu.h"
#include "StronaParametrowAuta.h"
#include "StronaSerwisu.h"
#include "TFrmSterownikInfo.h"
#include "TFrmWpg.h"
#include "TModulJezyka.h"
#include "TSilnikAplikacji.h"
#include "TWykres3D.h"
#include "TekstyStanu.h"

#include <algorithm>

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Dialog texts of the change history's column headers.
namespace Dialog {
constexpr int Data = 21;
constexpr int Komputer = 25;
constexpr int RodzajZmiany = 29;
}  // namespace Dialog

constexpr int TytulKomunikatu = 0;
constexpr int TekstWymaganaWersja = 11;
constexpr int TekstZapisOdrzucony = 60;
constexpr int TekstTestSzczelnosciPorzucony = 61;
constexpr int TekstOdmowaDostepuDoPortu = 67;
constexpr std::uint32_t ProgWersjiFtdi = 0x20802;

QString NazwaModeluSterownika(const SterownikInformacje& i)
{
    return IdentyfikacjaSterownika::NazwaModelu(i.SeriaModelu, i.IndeksModelu);
}

QString WersjaOprogramowaniaSterownika(const SterownikInformacje& i)
{
    return IdentyfikacjaSterownika::TekstWersji(i.WersjaPierwsza, i.LiczbaCylindrow, i.WersjaCzwarta,
                                                i.GeneracjaProtokolu);
}

}  // namespace

void TFrmGui::KomunikatSilnika(int code, int number, int value, const std::uint8_t* dane, int length)
{
    switch (code) {
    case KomunikatLacza::AktywneWtryskiwacze:
        AktywneWtryskiwacze(number);
        break;
    case KomunikatLacza::Identyfikacja:
        Identyfikacja();
        break;
    case KomunikatLacza::Nastawy:
        NastawyOdczytane();
        break;
    case KomunikatLacza::Bledy:
        m_bledy->BledyOdczytane(dane, length);
        break;
    case KomunikatLacza::BledySkasowane:
        m_bledy->BledySkasowane();
        ZapiszZmianeWHistorii(RodzajZmiany::BledySkasowane);
        break;
    case KomunikatLacza::InformacjeAuta:
        m_parametryAuta->InformacjeAutaOdczytane(value, dane, length);
        break;
    case KomunikatLacza::Historia:
        HistoriaOdczytana(dane, length);
        break;
    case KomunikatLacza::FabryczneOdtworzone:
        ZapiszZmianeWHistorii(RodzajZmiany::Fabryczne);
        break;
    case KomunikatLacza::InformacjeAutaZapisane:
        ZapiszZmianeWHistorii(RodzajZmiany::InformacjeAuta);
        break;
    case KomunikatLacza::NastawaZapisana:
        NastawaZapisana();
        break;
    case KomunikatLacza::BajtSesji:
        m_serwis->BajtSesji(number);
        break;
    case KomunikatLacza::MapaBenzyny:
    case KomunikatLacza::MapaGazu:
        m_mapy->MapaOdczytana(code == KomunikatLacza::MapaBenzyny);
        [[fallthrough]];
    case KomunikatLacza::Mnoznik2D:
    case KomunikatLacza::KorektaObrotow:
        if (StronaAktywna() == ZdarzeniaOkna::Strona::Mapy)
            m_mapy->OdswiezMapy();
        break;
    case KomunikatLacza::RamkiZamrozone:
        m_bledy->RamkiZamrozoneOdczytane(number, value, dane, length);
        break;
    case KomunikatLacza::BlokOscyloskopu:
        if (m_oscyloskop)
            m_oscyloskop->BlokSzybkiegoOscyloskopu(dane, length);
        break;
    case KomunikatLacza::PidyObd:
        ObslugiwanePidy(number, dane, length);
        break;
    case KomunikatLacza::PolaczenieGotowe:
        if (m_stanOkna.newFirmwareNotice)
            m_firmware->Odswiez(false);
        break;
    case KomunikatLacza::ZapisOdrzucony:
        ZapisOdrzucony(number);
        break;
    case KomunikatLacza::TestSzczelnosciPorzucony:
        PokazOdmoweLacza(TekstTestSzczelnosciPorzucony);
        break;
    case KomunikatLacza::OdmowaDostepuDoPortu:
        PokazOdmoweDostepuDoPortu(number);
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
        int nazwa;  // component text: the read-choice window's name of the block
        int odczyt;  // engine command that reads it back
    };
    static constexpr Blok kBloki[] = {
        {Poziom::ZapisNastaw, 774, KomendaSilnika::CzytajNastawy},
        {Poziom::ZapisBenzyny, 775, KomendaSilnika::CzytajMapeBenzyny},
        {Poziom::ZapisGazu, 776, KomendaSilnika::CzytajMapeGazu},
        {Poziom::ZapisMnoznika2D, 777, KomendaSilnika::CzytajMnoznik2D},
        {Poziom::ZapisKorektyObrotow, 778, KomendaSilnika::CzytajKorekcjeObrotow},
    };
    const auto blok =
        std::find_if(std::begin(kBloki), std::end(kBloki), [poziom](const Blok& b) { return b.poziom == poziom; });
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
    if (m_silnik->Lacze().ZapisBlokuCzeka)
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

void TFrmGui::PokazOdmoweDostepuDoPortu(int port)
{
    // The port and the device behind it lead the text: the installer gives the group that device.
    QString komunikat = QStringLiteral("COM%1").arg(port);
    const auto urzadzenie = SerialDeviceNames::devicePath(port, *m_ustawienia);
    if (urzadzenie && *urzadzenie != komunikat)
        komunikat += QStringLiteral(" (%1)").arg(*urzadzenie);
    komunikat += QStringLiteral(": ") + TekstKomunikatu(TekstOdmowaDostepuDoPortu);
    // It stays until another message takes its place.
    PokazKomunikatPanelu(komunikat);
}

void TFrmGui::AktywneWtryskiwacze(int maska)
{
    m_boczny->UstawPrzelaczniki(maska);
}

void TFrmGui::Identyfikacja()
{
    const SterownikInformacje& info = m_silnik->Informacje();

    // The name, for the channel-list comparison below.
    QString poprzednia = m_stan.nazwa;
    m_stan.nazwa = info.NazwaSterownika.trimmed();
    if (m_stan.nazwa.isEmpty())
        poprzednia = QStringLiteral("-");
    // A file shown since the last identification has taken the oscilloscope (its recording or
    // no channels at all), so even the same controller gets its channels and a new capture.
    const bool zPliku = m_silnik->Stan().IdentyfikacjaPoPliku();
    // The image's maps are an earlier controller's (or none) until this one's are read.
    m_mapy->NowySterownik();

    if (!m_kalibracja->Trwa()) {
        for (QWidget* strona : {m_strony.atbsOscyloskop, m_strony.atbsKalibracja, m_strony.atbsBledy})
            advPageControl->setTabVisible(advPageControl->indexOf(strona), true);
    }
    // Windows that edit the previous controller's settings.
    m_okna->ZamknijOknaNastaw();
    m_firmware->ZamknijOkno();

    // An FTDI adapter with an old driver is worth a warning once per run.
    if (const auto wersja = m_silnik->WersjaSterownikaFtdi()) {
        std::uint32_t v = *wersja;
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
        if (v < ProgWersjiFtdi && !m_stanOkna.ftdiWarningShown)
            tmrOstrzezenie.start();
    }

    m_stronaNastaw->PokazPrzyciskFabryczny();
    m_polaczenie->ZamknijOknoWyszukiwania();
    m_ustawienia->writeInt(KluczUstawien::NumerPortu, m_silnik->Lacze().BiezacyPort);
    m_boczny->NowySterownik();

    if (!m_silnik->CzyWBootloaderze()) {
        setWindowTitle(m_stanOkna.baseCaption + QStringLiteral("   -   ")
                       + NazwaModeluSterownika(m_silnik->Informacje()) + QStringLiteral("  ver. ")
                       + WersjaOprogramowaniaSterownika(m_silnik->Informacje()));
        // The two numbers are compared on their own, not as one version.
        const auto& wymagana = info.WymaganaWersjaProgramu;
        if (wymagana[0] > m_stanOkna.ownVersion[0] || wymagana[3] > m_stanOkna.ownVersion[3]) {
            Prompts::instance().warning(this, TekstKomunikatu(TytulKomunikatu), TekstKomunikatu(TekstWymaganaWersja));
            WyslijDoSilnika(KomendaSilnika::Rozlacz);
        } else {
            if (m_stan.nazwa != poprzednia || poprzednia.isEmpty() || zPliku)
                m_oscyloskop->UstawKanalyPoIdentyfikacji(info.TypListyParametrow,
                                                         advPageControl->currentWidget() == m_strony.atbsKalibracja);
            PokazWyswietlaczeModelu();
        }
        const int granica = info.GranicaCylindrow();
        for (int adres : {AdresNastawy::LiczbaCylindrow, AdresNastawy::CylindryNaCewke})
            if (LTKontrolkaNastawy1* e = Edytor(adres))
                e->Nastawa().Max = granica;
    } else {
        // A controller that answers from its boot loader needs its firmware first.
        m_firmware->Odswiez(true);
    }

    m_okna->OdswiezMenuWskaznikow();
    m_boczny->PokazCzasyWtrysku(info.LiczbaCylindrow);
    m_silnik->OscyloskopSterownika(false);
    tmrResize.start();
}

void TFrmGui::PokazWyswietlaczeModelu()
{
    m_boczny->PokazWyswietlaczeModelu();
    m_mapy->PokazModel();
}

void TFrmGui::NastawyOdczytane()
{
    setUpdatesEnabled(false);
    m_parametryAuta->NastawyOdczytane();
    m_mapy->AktualizujKontrolkeKorekt();
    const int maska = m_silnik->Informacje().MaskaWtryskiwaczy;
    const int zablokowane = m_silnik->OdczytajNastawe(AdresNastawy::WylaczoneWtryskiwacze).Value;
    m_boczny->UstawPrzelacznikiIBlokady(maska, zablokowane);
    m_kalibracja->UstawPodstaweSuwaka(m_silnik->OdczytajNastawe(AdresNastawy::KorektaMieszanki).Value);

    const bool odblokuj = m_stan.edytoryZablokowane;
    m_stan.edytoryZablokowane = false;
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
    // The engine has decided the editors' limits, locks and visibility from what was read.
    PokazStanEdytorow(m_silnik->SkutkiNastaw().edytory);
    m_bledy->RamkiDostepne(m_silnik->CzyNastawa119Bit6());
    setUpdatesEnabled(true);
    m_mapy->NastawyOdczytane();
    m_stronaNastaw->NastawyOdczytane();
    m_kalibracja->OdswiezOknoStartu();
}

void TFrmGui::NastawaZapisana()
{
    // What reaches the controller the engine has sent already.
    const RegulyNastaw::Skutki& skutki = m_silnik->SkutkiNastaw();
    if (skutki.odswiezWpg) {
        if (m_presetWpgWysylany)
            m_odswiezWpgPotem = true;
        else if (m_okna->Wpg()->isVisible())
            m_okna->PokazWpg();
    }
    PokazStanEdytorow(skutki.edytory);
    if (skutki.odswiezMapy)
        m_mapy->OdswiezMapy();
    if (skutki.maskaWtryskiwaczy)
        m_boczny->WlaczPierwsze(skutki.wlaczonePierwsze);
    ZapiszZmianeWHistorii(RodzajZmiany::Nastawa);
}

void TFrmGui::PokazStanEdytorow(const std::vector<RegulyNastaw::StanEdytora>& stany)
{
    for (const RegulyNastaw::StanEdytora& s : stany) {
        LTKontrolkaNastawy1* e = Edytor(s.adres);
        if (!e || (s.trzymanyPrzezKalibracje && m_kalibracja->Trwa()))
            continue;
        if (s.min)
            e->Nastawa().Min = *s.min;
        if (s.max)
            e->Nastawa().Max = *s.max;
        if (s.zablokowany)
            e->Zablokuj(*s.zablokowany);
        if (s.przycisk)
            e->WlaczPrzycisk(*s.przycisk);
        if (s.widoczny)
            e->setVisible(*s.widoczny);
    }
}

void TFrmGui::ObslugiwanePidy(int number, const std::uint8_t* dane, int length)
{
    advgridOBD->setRowCount(1);
    int dodane = 0;
    const auto b = [dane, length](int i) -> std::uint32_t { return dane && i >= 0 && i < length ? dane[i] : 0; };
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
            auto* kod = new QTableWidgetItem(QStringLiteral("0x")
                                             + QStringLiteral("%1").arg(pid & 0xFF, 2, 16, QLatin1Char('0')).toUpper());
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

// --- change history ---

void TFrmGui::HistoriaOdczytana(const std::uint8_t* dane, int length)
{
    constexpr int Poczatek = 6;
    std::span<const std::uint8_t> obszar;
    if (dane && length > Poczatek)
        obszar = std::span<const std::uint8_t>(
            dane + Poczatek, static_cast<std::size_t>(std::min(length - Poczatek, HistoriaZmian::RozmiarObszaru)));
    if (m_historia.Wczytaj(obszar))
        ZapiszZmianeWHistorii(RodzajZmiany::PierwszePolaczenie);
}

void TFrmGui::ZapiszZmianeWHistorii(RodzajZmiany rodzaj)
{
    if (!m_stanOkna.changeHistoryOn)
        return;
    const auto zapis = m_historia.Zapisz(rodzaj, QDate::currentDate(), m_stanOkna.computerIdentity);
    if (zapis)
        WyslijDoSilnika(KomendaSilnika::ZapiszRekordHistorii, zapis->przesuniecie, 0, nullptr, zapis->bajty.data(),
                        static_cast<int>(zapis->bajty.size()));
}

// --- controller information window ---

void TFrmGui::WypelnijInformacjeSterownika(TFrmSterownikInfo& okno) const
{
    const SterownikInformacje& info = m_silnik->Informacje();
    okno.PcName = m_stanOkna.computerIdentity;
    okno.NazwaSterownika = NazwaModeluSterownika(m_silnik->Informacje());
    okno.Wersja = WersjaOprogramowaniaSterownika(m_silnik->Informacje());
    okno.NumerSeryjny = info.NazwaSterownika;
    okno.UruchomieniaAwaryjne = QString::number(m_silnik->OdczytajNastawe(AdresNastawy::UruchomieniaAwaryjne).Value);
    okno.PracaBenzyna = TFrmSterownikInfo::UstawDatePracy(info.CzasPracyBenzyna.Godziny, info.CzasPracyBenzyna.Minuty,
                                                          info.CzasPracyBenzyna.Sekundy);
    okno.PracaGaz = TFrmSterownikInfo::UstawDatePracy(info.CzasPracyGaz.Godziny, info.CzasPracyGaz.Minuty,
                                                      info.CzasPracyGaz.Sekundy);
    okno.WyczyscHistorie();
    okno.UstawNaglowki(m_jezyk->TekstDialogu(Dialog::Data), m_jezyk->TekstDialogu(Dialog::RodzajZmiany),
                       m_jezyk->TekstDialogu(Dialog::Komputer));
    for (const auto& w : HistoriaZmian::WierszeInformacji(m_historia.Wpisy()))
        okno.DodajWiersz(w.data, m_jezyk->TekstHZ(w.tekst), w.komputer, w.rosnie);
    okno.FormShow();
}
