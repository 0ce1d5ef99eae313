// The live-data frame in the main window (the side panel shows most of it), the controller's
// state texts and the work-state register.

#include "AdresyNastaw.h"
#include "KomendySilnika.h"
#include "TFrmGui.h"

#include "DekoderRamkiBiezacej.h"
#include "ObrazSterownika.h"
#include "OknaProgramu.h"
#include "PanelBoczny.h"
#include "ProgramSettings.h"
#include "StronaFirmware.h"
#include "StronaKalibracji.h"
#include "StronaMap.h"
#include "StronaOscyloskopu.h"
#include "TModulJezyka.h"
#include "TScope.h"
#include "TSilnikAplikacji.h"
#include "TekstyStanu.h"
#include "WindowsColour.h"

#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

namespace {

constexpr int ParametrObrotow = 1;
constexpr int ParametrNapieciaWpg = 9;
constexpr int TypBlad = 253;
constexpr int TypPonowOdczyt = 252;
constexpr int TypWtryskiwacze = 255;
constexpr int TypKalibracjiOd = 130;
constexpr int TypKalibracjiDo = 199;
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

void TFrmGui::RamkaBiezaca()
{
    // The engine may announce while the window is taken apart.
    if (m_zniszczone || !m_utworzone)
        return;
    const ProgramSettings::Batch partia(*m_ustawienia);
    const ObrazRamkiBiezacej& r = m_silnik->Stan().RamkaBiezaca();

    const int cylindry = m_silnik->OdczytajNastawe(AdresNastawy::LiczbaCylindrow).Value;
    m_firmware->RamkaBiezaca();

    m_boczny->PokazStany(r.tryb, r.stacyjka);

    PokazKomunikatStanu(r.typKomunikatu, r.flagiKomunikatu);

    m_boczny->PokazBladBiezacy(r.bladBiezacy);
    if (m_boczny->BladBiezacy() != m_stan.poprzedniBladBiezacy) {
        m_stan.poprzedniBladBiezacy = m_boczny->BladBiezacy();
        advPageControl->update();
    }
    // The corrections tab follows the correction flags; the chart takes the frame on the
    // maps and the autocalibration page.
    const ZdarzeniaOkna::Strona strona = StronaAktywna();
    m_mapy->RamkaBiezaca(r, strona == ZdarzeniaOkna::Strona::Mapy || strona == ZdarzeniaOkna::Strona::Kalibracja);

    // Every display but the style-2 ones shows its parameter's value.
    m_boczny->PokazParametry(r);
    m_boczny->UstawStanCentralki(r.poziomPaliwa, r.tryb, {r.stacyjka, r.flagaPaliwa, r.flaga2});
    m_boczny->PokazCzasy(r);

    if (const auto& k = r.kalibracja) {
        if (m_kalibracja->Trwa()) {
            m_firmware->ZamknijOkno();
            m_kalibracja->PokazPostep(k->stan, k->flagi);
        }
        m_okna->PokazTypWtrysku(
            DekoderRamkiBiezacej::TypWtrysku(k->maskaFaz, cylindry, r.Parametr(ParametrObrotow).wartosc));
    }

    m_okna->OdswiezDuzeWskazniki();
    m_okna->PokazNapiecieWpg(r.Parametr(ParametrNapieciaWpg).wartosc);

    // Last, the oscilloscope; it redraws only where it is seen.
    if (m_oscyloskop) {
        QWidget* widoczna = advPageControl->currentWidget();
        // A full capture keeps its newest frames; the user hears once that the oldest go.
        if (m_oscyloskop->DopiszRamke(r.ramka.data(), static_cast<int>(r.ramka.size()),
                                      widoczna == m_strony.atbsOscyloskop || widoczna == m_strony.atbsKalibracja)) {
            m_stanOkna.messagePanelText = TekstKomunikatu(TekstOscyloskopPelny);
            pnlKomunikaty->setText(m_stanOkna.messagePanelText);
        }
    }
    PokazNiezapisaneBloki();
}

// --- state texts ---

QString TFrmGui::NazwaBledu(int kod) const
{
    return TekstyStanu::NazwaBledu(kod, [this](int n) { return m_jezyk->TekstKZ(n); });
}

void TFrmGui::PokazKomunikatStanu(int typ, int flagi)
{
    // The controller runs a calibration the window did not start.
    if (typ >= TypKalibracjiOd && typ <= TypKalibracjiDo && !m_kalibracja->Trwa()
        && !m_kalibracja->ZatrzymanaPrzezUzytkownika())
        m_kalibracja->Przejmij();

    bool spadek = false;
    QString komunikat;
    switch (typ) {
    case TypPonowOdczyt:
        WyslijDoSilnika(KomendaSilnika::CzytajNastawyIMnoznik);
        break;
    case TypBlad:
        komunikat = NazwaBledu(flagi);
        if (!komunikat.isEmpty())
            DopiszRejestrStanuPracy(komunikat);
        break;
    case TypWtryskiwacze:
        m_boczny->UstawPrzelaczniki(flagi);
        break;
    default:
        komunikat = TekstyStanu::Komunikat(
            typ, flagi, [this](int n) { return m_jezyk->TekstKZ(n); }, &spadek);
        break;
    }
    // The texts come without a leading separator (TekstyStanu::Komunikat strips it).

    if (typ != 0) {
        if (komunikat.isEmpty()) {
            CzyscKomunikatPozniej();
        } else {
            PokazKomunikatPanelu(komunikat);
            m_stanOkna.controllerMessageText = komunikat;
        }
    } else if (!pnlKomunikaty->text().isEmpty()) {
        CzyscKomunikatPozniej();
    }

    // Transitions of the last frame's bits.
    StanSterownika& s = m_stan;
    const ObrazRamkiBiezacej& r = m_silnik->Stan().RamkaBiezaca();
    if (r.wyroznienie && !s.poprzednieWyroznienie)
        DopiszRejestrStanuPracy(m_jezyk->TekstKZ(KZ::Podgrzewanie));
    s.poprzednieWyroznienie = r.wyroznienie;
    if (r.stacyjka != s.poprzedniaStacyjka)
        DopiszRejestrStanuPracy(m_jezyk->TekstKZ(r.stacyjka ? KZ::StacyjkaJest : KZ::StacyjkaBrak));
    s.poprzedniaStacyjka = r.stacyjka;
    if (r.obroty != s.poprzednieObroty)
        DopiszRejestrStanuPracy(m_jezyk->TekstKZ(r.obroty ? KZ::ObrotyJest : KZ::ObrotyBrak));
    s.poprzednieObroty = r.obroty;
    if (spadek && !s.poprzedniSpadekCisnienia)
        DopiszRejestrStanuPracy(m_jezyk->TekstKZ(KZ::SpadekCisnienia));
    s.poprzedniSpadekCisnienia = spadek;
}
