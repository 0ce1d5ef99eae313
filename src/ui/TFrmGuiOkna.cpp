// The program windows' place in the main window: what they and the setting-hosting windows may
// ask of it.

#include "TFrmGui.h"

#include "LTVisualParamControl.h"
#include "OknaProgramu.h"
#include "PanelBoczny.h"
#include "PlikiOkna.h"
#include "ProgramSettings.h"
#include "StronaMap.h"
#include "TSilnikAplikacji.h"
#include "TSterownik.h"

// ---------------------------------------------------------------------------------------------
// Linking the windows

void TFrmGui::UtworzOknaProgramu()
{
    // Collects every callback the program windows may use, then builds OknaProgramu with the
    // settings, the indicators menu and the moved callback set.
    OknaProgramu::Okno okno;
    okno.komunikat = [this](int s, int c, int n, int v, void* o, const std::uint8_t* d, int l) {
        ObsluzKomunikat(s, c, n, v, o, d, l);
    };
    okno.edytor = [this](int adres) { return Edytor(adres); };
    okno.nastawa = [this](int adres) { return PobierzNastawe(adres); };
    okno.trybOffline = [this] { return TrybPliku(); };
    okno.ustawienieWpg = [this](bool w) {
        // The WPG setting reaches the controller only when one exists.
        if (TSterownik* s = m_silnik->Sterownik())
            s->UstawienieWPG(w);
    };
    okno.zablokujWtryskiwacz = [this](int p, bool z) { m_boczny->ZablokujWtryskiwacz(p, z); };
    okno.wyslij = [this](int kod, int numer) { WyslijDoSilnika(kod, numer); };
    okno.zablokujOdswiezanie = [this](bool z) { setUpdatesEnabled(!z); };
    okno.jezyk = [this] { return m_jezyk.get(); };
    okno.silnik = [this] { return m_silnik.get(); };
    okno.brakPolaczenia = [this] { PokazBrakPolaczenia(); };
    okno.tekstKomunikatu = [this](int numer) { return TekstKomunikatu(numer); };
    okno.tekstParametru = [this](int id) { return m_boczny->TekstParametru(id); };
    // Returns, in side panel order, the Ids of the parameters whose source is not OBD and whose
    // display is not hidden.
    okno.parametryWskaznikow = [this] {
        std::vector<int> wynik;
        for (LTVisualParamControl* d : m_boczny->ListaParametrow()) {
            const TParametrBiezacy& p = d->Parametr();
            if (p.Source != static_cast<int>(ZrodloParametru::Obd) && !d->isHidden())
                wynik.push_back(p.Id);
        }
        return wynik;
    };
    okno.poziomCentralki = [this] { return m_boczny->PoziomCentralki(); };
    okno.katalogi = [this] { return m_pliki->Foldery(); };
    okno.ustawKatalogi = [this](const std::array<QString, 3>& k) { m_pliki->UstawFoldery(k); };
    // One call sets both notices: the error signal on the side panel and the new-firmware flag of
    // the window state.
    okno.ustawPowiadomienia = [this](bool sygnal, bool firmware) {
        m_boczny->UstawSygnalBledow(sygnal);
        m_stanOkna.newFirmwareNotice = firmware;
    };
    okno.koloryZmienione = [this] {
        // Re-applies the chart colours to the maps page, and does nothing while that page is not
        // built.
        if (m_mapy)
            m_mapy->UstawKolory(m_okna->KoloryWykresu());
    };
    okno.wypelnijInformacjeSterownika = [this](TFrmSterownikInfo& o) { WypelnijInformacjeSterownika(o); };
    okno.wersja = [this] { return m_wersjaPliku; };
    okno.nazwaProduktu = NazwaProduktu;
    okno.zegar = &m_zegar;
    m_okna = new OknaProgramu(this, *m_ustawienia, menuWskazniki, std::move(okno));
}

// Stamps the requested address on the setting just as UtworzKontrolkeNastawy does, so a setting
// missing from the table still carries its address.
TNastawa TFrmGui::PobierzNastawe(int adres) const
{
    TNastawa n = m_silnik->OdczytajNastawe(adres);
    n.Address = adres;
    return n;
}
