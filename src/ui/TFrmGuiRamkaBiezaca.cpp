// The live-data frame in the main window, the controller's state texts, the work-state
// register, the error lists and the central-unit picture.

#include "TFrmGui.h"

#include "DekoderRamkiBiezacej.h"
#include "StronaKalibracji.h"
#include "LTCzasWtrysku.h"
#include "LTVisualParamControl.h"
#include "LTVisualStatusControl.h"
#include "ObrazSterownika.h"
#include "TModulJezyka.h"
#include "TScope.h"
#include "TSilnikAplikacji.h"
#include "TSterownik.h"
#include "StronaMap.h"
#include "TekstyStanu.h"
#include "WindowsColour.h"
#include "StronaFirmware.h"
#include "OknaProgramu.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QPixmap>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

namespace {

constexpr int KomendaCzytajNastawyIMnoznik = 135;
constexpr int StanTrybu = 3;           // 3 + mode: petrol, waiting, switching over, gas
constexpr int StanStacyjkaWlaczona = 8;
constexpr int StanStacyjkaWylaczona = 7;
constexpr int ParametrObrotow = 1;
constexpr int ParametrNapieciaWpg = 9;
constexpr int ParametrPoziomuPaliwa = 10;
constexpr int TypBlad = 253;
constexpr int TypPonowOdczyt = 252;
constexpr int TypWtryskiwacze = 255;
constexpr int TypKalibracjiOd = 130;
constexpr int TypKalibracjiDo = 199;
constexpr int TrybBenzyna = 0;
constexpr int TrybOczekiwanie = 1;
constexpr int TrybPrzelaczanie = 2;
constexpr int TrybGaz = 3;
constexpr int TekstOscyloskopPelny = 66;

namespace KZ {
constexpr int Podgrzewanie = 5;
constexpr int SpadekCisnienia = 6;
constexpr int StacyjkaJest = 56;
constexpr int StacyjkaBrak = 57;
constexpr int ObrotyJest = 58;
constexpr int ObrotyBrak = 59;
}  // namespace KZ

}  // namespace

void TFrmGui::RamkaBiezaca(const std::uint8_t* data, int length)
{
    // A file shown offline is not overwritten by a controller's live data.
    if (!data || length <= 0 || offlineFileMode)
        return;
    const std::span<const std::uint8_t> ramka(data, static_cast<std::size_t>(length));
    const DekoderRamkiBiezacej r(ramka);

    cylinderSetting = m_silnik->OdczytajNastawe(1).Value;
    m_firmware->RamkaBiezaca();

    const int tryb = r.Tryb();
    onPetrol = tryb == TrybBenzyna;
    PokazStan(m_ltstatTrybPracy, StanTrybu + tryb);
    stateFlag2 = r.Flaga2();
    stateFlag3 = r.Flaga3();
    fuelStateFlag = r.FlagaPaliwa();
    highlightTimes = r.Wyroznienie();
    ignitionOn = r.Stacyjka();
    const int stanStacyjki = ignitionOn ? StanStacyjkaWlaczona : StanStacyjkaWylaczona;
    PokazStan(m_ltstatStacyjka, stanStacyjki);

    PokazKomunikatStanu(r.Typ(), r.Flagi());

    // The voltage view is the decoder's.
    liveErrorFlag = r.FlagaBledu();
    if (liveErrorFlag) {
        if (!tmrFlgBledow.isActive())
            tmrFlgBledow.start();
    } else {
        tmrFlgBledow.stop();
    }
    if (liveErrorFlag != m_poprzedniBladBiezacy) {
        m_poprzedniBladBiezacy = liveErrorFlag;
        advPageControl->update();
    }
    // The corrections tab follows the correction flags; the chart takes the frame on the
    // maps and the autocalibration page.
    const ZdarzeniaOkna::Strona strona = StronaAktywna();
    m_mapy->RamkaBiezaca(data, length,
                         strona == ZdarzeniaOkna::Strona::Mapy || strona == ZdarzeniaOkna::Strona::Kalibracja);

    // Every display but the style-2 ones gets its parameter's value.
    const int model = m_silnik->Informacje.IndeksModelu;
    for (LTVisualParamControl* p : m_parametry) {
        if (p->Styl() == 2)
            continue;
        const int id = p->Parametr().Id;
        const DekoderRamkiBiezacej::Wartosc w = r.Parametr(id, m_silnik->OdczytajParametrBiezacy(id).Scale, model);
        m_silnik->UstawWartoscParametru(id, w.wartosc);
        if (w.ustawTryb)
            p->SetVoltageMode(w.napiecie);
        p->SetValue(w.wartosc);
        if (id == ParametrObrotow)
            rpmValue = w.wartosc;
        if (id == ParametrNapieciaWpg)
            wpgVoltage = w.wartosc;
    }

    int poziom = 0;
    if (const auto paliwo = r.PoziomPaliwa()) {
        m_silnik->UstawWartoscParametru(ParametrPoziomuPaliwa, *paliwo);
        poziom = *paliwo;
    } else {
        poziom = static_cast<int>(m_silnik->OdczytajParametrBiezacy(ParametrPoziomuPaliwa).Value);
    }
    UstawStanCentralki(poziom, tryb);

    // Hidden rows take no bytes.
    std::vector<LTCzasWtrysku*> widoczne;
    for (LTCzasWtrysku* w : m_wtryski)
        if (!w->isHidden())
            widoczne.push_back(w);
    const auto pary = r.Wtryski(static_cast<int>(widoczne.size()));
    for (std::size_t k = 0; k < widoczne.size(); ++k)
        widoczne[k]->UstawWartosci(highlightTimes, pary[k].lewa, pary[k].prawa);

    if (const auto wiersz = r.Mapa())
        DekoderRamkiBiezacej::ZapiszWierszMapy(m_silnik->Sterownik()->ObrazSterownika, *wiersz);

    if (const auto k = r.Kalibracja()) {
        calibrationState = k->stan;
        injectorPhaseMask = k->maskaFaz;
        calibrationFlags = k->flagi;
        if (KalibracjaTrwa())
            PokazPostepKalibracji();
        m_okna->PokazTypWtrysku(DekoderRamkiBiezacej::TypWtrysku(injectorPhaseMask, cylinderSetting, rpmValue));
    }

    m_okna->OdswiezDuzeWskazniki();
    m_okna->PokazNapiecieWpg(wpgVoltage);

    // Last, the oscilloscope; it redraws only where it is seen.
    if (m_oscyloskop) {
        QWidget* strona = advPageControl->currentWidget();
        const bool pelny = m_oscyloskop->Model().DroppedFrames() > 0;
        m_oscyloskop->AppendFrame(data, length, strona == atbsOscyloskop || strona == atbsKalibracja);
        // A full capture keeps its newest frames; the user hears once that the oldest go.
        if (!pelny && m_oscyloskop->Model().DroppedFrames() > 0) {
            messagePanelText = TekstKomunikatu(TekstOscyloskopPelny);
            pnlKomunikaty->setText(messagePanelText);
        }
    }
}

void TFrmGui::PokazPostepKalibracji()
{
    if (m_firmware)
        m_firmware->ZamknijOkno();
    m_kalibracja->PokazPostep(calibrationState, calibrationFlags);
}

// --- state texts ---

QString TFrmGui::NazwaBledu(int kod) const
{
    return TekstyStanu::NazwaBledu(kod, [this](int n) { return m_jezyk->TekstKZ(n); });
}

void TFrmGui::PokazKomunikatStanu(int typ, int flagi)
{
    // The controller runs a calibration the window did not start.
    if (typ >= TypKalibracjiOd && typ <= TypKalibracjiDo && !KalibracjaTrwa() &&
        !m_kalibracja->ZatrzymanaPrzezUzytkownika())
        m_kalibracja->Przejmij();

    bool spadek = false;
    QString komunikat;
    switch (typ) {
    case TypPonowOdczyt:
        WyslijDoSilnika(KomendaCzytajNastawyIMnoznik);
        break;
    case TypBlad:
        komunikat = NazwaBledu(flagi);
        if (!komunikat.isEmpty())
            DopiszRejestrStanuPracy(komunikat);
        break;
    case TypWtryskiwacze:
        for (std::size_t i = 0; i < m_wtryski.size(); ++i) {
            LTCzasWtrysku* w = m_wtryski[i];
            const bool stary = w->Aktualizacja();
            w->UstawAktualizacje(true);
            w->UstawPrzelacznik((flagi & (1 << i)) != 0);
            w->UstawAktualizacje(stary);
        }
        break;
    default:
        komunikat = TekstyStanu::Komunikat(typ, flagi, [this](int n) { return m_jezyk->TekstKZ(n); }, &spadek);
        break;
    }
    // The texts come without a leading separator (TekstyStanu::Komunikat strips it).

    if (typ != 0) {
        if (komunikat.isEmpty()) {
            CzyscKomunikatPozniej();
        } else {
            // A message shown anew is cleared 4 s after it stops, not by a delay begun before it.
            tmrCzyscKomunikat.stop();
            messagePanelText = komunikat;
            pnlKomunikaty->setText(komunikat);
        }
    } else if (!pnlKomunikaty->text().isEmpty()) {
        CzyscKomunikatPozniej();
    }

    // Transitions of the last frame's bits.
    if (highlightTimes && !m_ostatniPodswietlenie)
        DopiszRejestrStanuPracy(m_jezyk->TekstKZ(KZ::Podgrzewanie));
    m_ostatniPodswietlenie = highlightTimes;
    if (ignitionOn != m_ostatniaStacyjka)
        DopiszRejestrStanuPracy(m_jezyk->TekstKZ(ignitionOn ? KZ::StacyjkaJest : KZ::StacyjkaBrak));
    m_ostatniaStacyjka = ignitionOn;
    if (stateFlag3 != m_ostatnieObroty)
        DopiszRejestrStanuPracy(m_jezyk->TekstKZ(stateFlag3 ? KZ::ObrotyJest : KZ::ObrotyBrak));
    m_ostatnieObroty = stateFlag3;
    if (spadek && !m_ostatniSpadekCisnienia)
        DopiszRejestrStanuPracy(m_jezyk->TekstKZ(KZ::SpadekCisnienia));
    m_ostatniSpadekCisnienia = spadek;
}

// --- the central-unit picture: five level bars and the state lamp ---

namespace {

QPixmap ObrazCentralki(int poziom, int ikona)
{
    QPixmap p(104, 84);
    p.fill(QColor(0xD8, 0xD8, 0xD8));
    QPainter g(&p);
    g.setPen(Qt::black);
    g.drawRect(0, 0, 103, 83);
    for (int i = 0; i < 5; ++i) {
        const QRect pasek(10 + i * 18, 30 - i * 4, 14, 10 + i * 4);
        g.fillRect(pasek, i < poziom ? QColor(0, 160, 0) : QColor(0xA0, 0xA0, 0xA0));
        g.drawRect(pasek);
    }
    g.setBrush(ikona == 1 ? QColor(0, 200, 0) : QColor(0x60, 0x60, 0x60));
    g.drawEllipse(QRect(14, 48, 24, 24));
    return p;
}

}  // namespace

void TFrmGui::RysujCentralke()
{
    imgCentralka->setPixmap(ObrazCentralki(0, 1));
}

void TFrmGui::UstawStanCentralki(int bajtPaliwa, int tryb)
{
    int poziom = TekstyStanu::PoziomPaliwa(bajtPaliwa);
    m_okna->PokazPoziomWpg(poziom);
    if (!ignitionOn)
        poziom = 0;
    bool rysuj = false;
    if (poziom != m_poziomCentralki) {
        m_poziomCentralki = poziom;
        m_ikonaCentralki = -1;
        rysuj = true;
    }
    int ikona = 0;
    switch (tryb) {
    case TrybBenzyna:
        ikona = 0;
        m_licznikGazu = 0;
        break;
    case TrybOczekiwanie:
        m_licznikOczekiwania = (m_licznikOczekiwania + 1) % 100;
        ikona = m_licznikOczekiwania % 4 == 0 ? 1 : 0;
        break;
    case TrybPrzelaczanie:
        ikona = m_licznikGazu == 1 ? 0 : 1;
        break;
    case TrybGaz:
        ikona = 1;
        m_licznikGazu = 1;
        break;
    default:
        break;
    }
    if (fuelStateFlag && tryb == TrybBenzyna && ignitionOn && !stateFlag2) {
        m_licznikPaliwa = (m_licznikPaliwa + 1) % 99;
        ikona = m_licznikPaliwa % 3 == 0 ? 1 : 0;
    }
    if (stateFlag2) {
        m_licznikFlagi2 = (m_licznikFlagi2 + 1) % 90;
        ikona = m_licznikFlagi2 % 15 == 0 ? 1 : 0;
    }
    if (ikona != m_ikonaCentralki) {
        m_ikonaCentralki = ikona;
        rysuj = true;
    }
    if (rysuj) {
        QPixmap& obraz = m_obrazyCentralki[static_cast<std::size_t>(m_poziomCentralki * 2 + m_ikonaCentralki)];
        if (obraz.isNull())
            obraz = ObrazCentralki(m_poziomCentralki, m_ikonaCentralki);
        imgCentralka->setPixmap(obraz);
    }
}
