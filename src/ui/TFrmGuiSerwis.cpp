// The service page's place in the window: what it may ask of the window.

#include "TFrmGui.h"

#include "PanelBoczny.h"
#include "LTVisualParamControl.h"
#include "StronaBledow.h"
#include "StronaFirmware.h"
#include "StronaSerwisu.h"
#include "TScope.h"
#include "TModulJezyka.h"
#include "TSilnikAplikacji.h"
#include "TSterownik.h"

#include <QAbstractButton>
#include <QTabWidget>

namespace {

// The status passed to the side panel's connection display when the service page asks for it.
constexpr int StatusLaczenie = 1;

}  // namespace

// Gives the service page its callbacks into the window and places it on the admin tab. The
// callbacks dereference m_silnik, m_boczny, m_firmware and m_bledy when called, so these must
// exist by then.
void TFrmGui::ZbudujStroneSerwisowa()
{
    StronaSerwisu::Okno okno;
    okno.wyslij = [this](int kod, int numer, int wartosc, const std::uint8_t* dane, int dlugosc) {
        // The object pointer is always null for messages from the service page.
        WyslijDoSilnika(kod, numer, wartosc, nullptr, dane, dlugosc);
    };
    okno.polaczony = [this] { return m_silnik->CzyPolaczony(); };
    okno.wBootloaderze = [this] { return m_silnik->CzyWBootloaderze(); };
    // Switches the controller's own oscilloscope through Sterownik(), which is assumed to return a
    // controller.
    okno.szybkiOscyloskop = [this](bool wlaczony) {
        if (wlaczony)
            m_silnik->Sterownik()->WlaczOscyloskopSterownika();
        else
            m_silnik->Sterownik()->WylaczOscyloskopSterownika();
    };
    okno.komunikat = [this](int numer) { return m_jezyk->Komunikat(numer); };
    okno.brakPolaczenia = [this] { PokazBrakPolaczenia(); };
    okno.statusLaczenia = [this] {
        m_boczny->PokazStanPolaczenia(StatusLaczenie);
    };
    okno.wgrajAktualizacje = [this] { m_firmware->Wgraj(); };
    okno.dodatkoweParametry = [this](bool pokaz) {
        // Repainting is off while the side panel adds or removes its displays, so the window
        // redraws once afterwards.
        setUpdatesEnabled(false);
        m_boczny->PokazDodatkoweParametry(pokaz);
        setUpdatesEnabled(true);
    };
    okno.ramkiZamrozone = [this] { m_bledy->KliknijRamki(); };
    okno.czasyWtrysku = [this](bool wlaczone) { m_boczny->UstawCzasyWtrysku(wlaczone); };
    okno.wszystkieWtryskiwacze = [this] { m_boczny->WlaczWszystkieWtryskiwacze(); };
    // Returns nullptr when there is no oscilloscope, so the page must check before saving a
    // capture.
    okno.zapisOscyloskopu = [this]() -> ScopeModel* { return Oscyloskop() ? &Oscyloskop()->Model() : nullptr; };
    okno.pokazNastawy = [this] { advPageControl->setCurrentWidget(m_strony.atbsNastawy); };
    // The page's parent is the admin tab, and advPageControl is passed so the page can reach the
    // tab control.
    m_serwis = new StronaSerwisu(m_strony.atbsAdminMode, advPageControl, std::move(okno));
}
