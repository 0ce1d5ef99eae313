// The main window's side of the autocalibration page: the calls the page makes into the
// window and the switch to the page.

#include "TFrmGui.h"
#include "OknaProgramu.h"

#include "PanelBoczny.h"
#include "StronaKalibracji.h"
#include "StronaMap.h"
#include "StronaOscyloskopu.h"
#include "TFrmKalibracjaWybor.h"
#include "TSilnikAplikacji.h"

#include <QTabWidget>

// Fills the calibration page's host table with callbacks into the window. PodlaczOkna comes last
// and hands over the autocalibration start and info windows.
void TFrmGui::PodlaczKalibracje()
{
    GospodarzKalibracji& g = m_kalibracja->Gospodarz;
    g.Jezyk = [this] { return m_jezyk.get(); };
    // Reports no link while there is no engine object, as well as when the engine is not
    // connected.
    g.Polaczony = [this] { return m_silnik && m_silnik->CzyPolaczony(); };
    g.PokazBrakPolaczenia = [this] { PokazBrakPolaczenia(); };
    g.WyslijDoSilnika = [this](int kod, int numer, int wartosc) { WyslijDoSilnika(kod, numer, wartosc); };
    // The seven message fields reach ObsluzKomunikat unchanged, so the page's messages go through
    // the same dispatch as the window's own.
    g.OnKomunikat = [this](int s, int c, int n, int v, void* o, const std::uint8_t* d, int l) {
        ObsluzKomunikat(s, c, n, v, o, d, l);
    };
    g.Edytor = [this](int adres) { return Edytor(adres); };
    g.WartoscNastawy = [this](int adres) { return m_silnik->OdczytajNastawe(adres).Value; };
    g.WersjaProtokolu = [this] { return m_silnik->WersjaProtokolu(); };
    g.DopiszRejestrStanuPracy = [this](const QString& tekst) { DopiszRejestrStanuPracy(tekst); };
    g.ZapiszZmianeWHistorii = [this](int rodzaj) { ZapiszZmianeWHistorii(rodzaj); };
    // Shows or hides only the five pages listed here together. The calibration tab, and any tab
    // not in this list, stays as it is.
    g.PokazPozostaleStrony = [this](bool widoczne) {
        for (QWidget* strona : {m_strony.atbsParametryAuta, m_strony.atbsNastawy, m_strony.atbsMapy,
                                m_strony.atbsOscyloskop, m_strony.atbsBledy})
            advPageControl->setTabVisible(advPageControl->indexOf(strona), widoczne);
    };
    g.UstawCzasyWtrysku = [this](bool wlaczone) { m_boczny->UstawCzasyWtrysku(wlaczone); };
    g.WlaczWszystkieWtryskiwacze = [this] { m_boczny->WlaczWszystkieWtryskiwacze(); };
    g.PokazStroneKalibracji = [this] { PokazStroneKalibracji(); };
    // Selects the first maps tab before switching, so the page opens on the bar view and not on
    // the tab shown last.
    g.PokazMapy = [this] {
        m_mapy->Zakladki()->setCurrentIndex(0);  // the bar view
        advPageControl->setCurrentWidget(m_strony.atbsMapy);
    };
    // Blocking drawing turns off widget updates for the whole window until it is unblocked.
    g.ZablokujOdswiezanie = [this](bool zablokuj) { setUpdatesEnabled(!zablokuj); };
    g.MiaryUkladu = [this] {
        const PanelBoczny::Uklad& u = m_boczny->OstatniUklad();
        // The side panel's last layout sizes are passed in this order: font, label, field.
        return std::array<int, 3>{u.czcionka, u.etykieta, u.pole};
    };
    g.OknoWyboru = [this] { return FrmKalibracjaWybor.data(); };
    m_kalibracja->PodlaczOkna(m_okna->AKPoczatek(), m_okna->AutokalibracjaInfo());
}

void TFrmGui::PokazStroneKalibracji()
{
    // Choosing the page runs the page-change handlers (the oscilloscope moves in); a page
    // already shown runs them here.
    if (advPageControl->currentWidget() != m_strony.atbsKalibracja) {
        advPageControl->setCurrentWidget(m_strony.atbsKalibracja);
    } else {
        // QTabWidget emits no change when the current widget is chosen again. Calling the handlers
        // with the calibration page as both old and new page runs the same steps a real switch
        // would.
        advPageControlCanChange(m_strony.atbsKalibracja, m_strony.atbsKalibracja);
        advPageControlChange();
    }
}
