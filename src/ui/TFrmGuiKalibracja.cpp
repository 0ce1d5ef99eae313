// The main window's side of the autocalibration page: the calls the page makes into the
// window, the entry points that hand over to the page, and the injector-row helpers the
// calibration and the service page share.

#include "TFrmGui.h"
#include "OknaProgramu.h"

#include "PanelBoczny.h"
#include "LTCzasWtrysku.h"
#include "LTKontrolkaNastawy1.h"
#include "StronaKalibracji.h"
#include "StronaMap.h"
#include "StronaOscyloskopu.h"
#include "TFrmKalibracjaWybor.h"
#include "TModulJezyka.h"
#include "TSilnikAplikacji.h"

#include <QCheckBox>
#include <QTabWidget>
#include <algorithm>

namespace {

constexpr int KomendaWtryskiwacze = 45;
constexpr int NastawaCylindrow = 1;
// A mask of 2^n - 1 stays inside an int.
constexpr int NajwiecejCylindrow = 30;

}  // namespace

void TFrmGui::PodlaczKalibracje()
{
    GospodarzKalibracji& g = m_kalibracja->Gospodarz;
    g.Jezyk = [this] { return m_jezyk.get(); };
    g.Polaczony = [this] { return m_silnik && m_silnik->CzyPolaczony(); };
    g.PokazBrakPolaczenia = [this] { PokazBrakPolaczenia(); };
    g.WyslijDoSilnika = [this](int kod, int numer, int wartosc) { WyslijDoSilnika(kod, numer, wartosc); };
    g.OnKomunikat = [this](int s, int c, int n, int v, void* o, const std::uint8_t* d, int l) {
        ObsluzKomunikat(s, c, n, v, o, d, l);
    };
    g.Edytor = [this](int adres) { return Edytor(adres); };
    g.WartoscNastawy = [this](int adres) { return m_silnik->OdczytajNastawe(adres).Value; };
    g.WersjaProtokolu = [this] { return m_silnik->WersjaProtokolu(); };
    g.DopiszRejestrStanuPracy = [this](const QString& tekst) { DopiszRejestrStanuPracy(tekst); };
    g.ZapiszZmianeWHistorii = [this](int rodzaj) { ZapiszZmianeWHistorii(rodzaj); };
    g.PokazPozostaleStrony = [this](bool widoczne) {
        for (QWidget* strona : {atbsParametryAuta, atbsNastawy, atbsMapy, atbsOscyloskop, atbsBledy})
            advPageControl->setTabVisible(advPageControl->indexOf(strona), widoczne);
    };
    g.UstawCzasyWtrysku = [this](bool wlaczone) { m_boczny->UstawCzasyWtrysku(wlaczone); };
    g.WlaczWszystkieWtryskiwacze = [this] { WlaczWszystkieWtryskiwacze(); };
    g.PokazStroneKalibracji = [this] { PokazStroneKalibracji(); };
    g.PokazMapy = [this] {
        m_mapy->Zakladki()->setCurrentIndex(0);  // the bar view
        advPageControl->setCurrentWidget(atbsMapy);
    };
    g.ZablokujOdswiezanie = [this](bool zablokuj) { setUpdatesEnabled(!zablokuj); };
    g.MiaryUkladu = [this] {
        const PanelBoczny::Uklad& u = m_boczny->OstatniUklad();
        return std::array<int, 3>{u.czcionka, u.etykieta, u.pole};
    };
    g.OknoWyboru = [this] { return FrmKalibracjaWybor.data(); };
    m_kalibracja->PodlaczOkna(m_okna->AKPoczatek(), m_okna->AutokalibracjaInfo());
}

void TFrmGui::PokazStroneKalibracji()
{
    // Choosing the page runs the page-change handlers (the oscilloscope moves in); a page
    // already shown runs them here.
    if (advPageControl->currentWidget() != atbsKalibracja) {
        advPageControl->setCurrentWidget(atbsKalibracja);
    } else {
        advPageControlCanChange(atbsKalibracja, atbsKalibracja);
        advPageControlChange();
    }
}

void TFrmGui::KalibracjaZWykresu()
{
    // A file shown offline has no controller to calibrate.
    if (offlineFileMode)
        return;
    PokazStroneKalibracji();
    m_oscyloskop->UstawFokus();
    btnAutoKalibracjaStartClick();
}

bool TFrmGui::KalibracjaTrwa() const
{
    return m_kalibracja->Trwa();
}

void TFrmGui::btnAutoKalibracjaStartClick()
{
    m_kalibracja->Start();
}

void TFrmGui::btnAutoKalibracjaStopClick()
{
    m_kalibracja->Stop();
}

void TFrmGui::atbsKalibracjaShow()
{
    m_kalibracja->Pokazana();
}

void TFrmGui::atbsKalibracjaHide()
{
    m_kalibracja->Ukryta();
}

void TFrmGui::tbarKalibracjaChange()
{
    m_kalibracja->ZmianaSuwaka();
}

void TFrmGui::PokazSuwak(int tryb, bool wlaczony)
{
    m_kalibracja->PokazSuwak(tryb, wlaczony);
}

void TFrmGui::WlaczWszystkieWtryskiwacze()
{
    const LTKontrolkaNastawy1* e = Edytor(NastawaCylindrow);
    const int n = std::clamp(e ? e->Nastawa().Value : 0, 0, NajwiecejCylindrow);
    WyslijDoSilnika(KomendaWtryskiwacze, (1 << n) - 1);
    m_boczny->WlaczPierwsze(n);
}
