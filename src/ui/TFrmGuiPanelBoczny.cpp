// The side panel's place in the window: what it may ask of the window.

#include "TFrmGui.h"

#include "LTKontrolkaNastawy1.h"
#include "PanelBoczny.h"
#include "StronaKalibracji.h"
#include "StronaNastaw.h"
#include "OknaProgramu.h"

#include <QTextEdit>

// Builds the side panel under srodek with its callbacks into the window. liczbaCylindrow returns
// the value of the editor at address 1, or 0 while that editor does not exist. That is the case
// during the side panel's own UtworzKontrolki, which UtworzKontrolki calls before creating any
// editor.
void TFrmGui::ZbudujPanelBoczny(QWidget* srodek)
{
    PanelBoczny::Okno okno;
    okno.wyslij = [this](int kod, int numer) { WyslijDoSilnika(kod, numer); };
    okno.zdarzenie = [this](int s, int c, int n, int v, void* o, const std::uint8_t* d, int l) {
        ObsluzKomunikat(s, c, n, v, o, d, l);
    };
    okno.naBenzyne = [this] { PrzelaczNaBenzyne(); };
    okno.kalibracjaTrwa = [this] { return m_kalibracja->Trwa(); };
    okno.czyscPodpowiedz = [this] { m_stronaNastaw->CzyscPodpowiedz(); };
    okno.poziomGazu = [this](int poziom) { m_okna->PokazPoziomWpg(poziom); };
    okno.pokazWpg = [this] { m_okna->PokazWpg(); };
    okno.liczbaCylindrow = [this] {
        const LTKontrolkaNastawy1* e = Edytor(1);
        return e ? e->Nastawa().Value : 0;
    };
    m_boczny = new PanelBoczny(srodek, m_zegar, std::move(okno));
}
