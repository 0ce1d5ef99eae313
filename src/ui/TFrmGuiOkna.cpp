// The program windows' place in the main window (what they may ask of it), the calls the
// setting-hosting windows make into it, and the factory-settings command.

#include "TFrmGui.h"

#include "LTCzasWtrysku.h"
#include "LTVisualParamControl.h"
#include "OknaProgramu.h"
#include "ProgramSettings.h"
#include "Prompts.h"
#include "TSilnikAplikacji.h"
#include "TSterownik.h"

namespace {

namespace Komenda {
constexpr int NastawyFabryczne = 8;
}  // namespace Komenda

namespace Tekst {
constexpr int Tytul = 0;
constexpr int PrzywrocicFabryczne = 2;
}  // namespace Tekst

}  // namespace

// ---------------------------------------------------------------------------------------------
// Linking the windows

void TFrmGui::UtworzOknaProgramu()
{
    OknaProgramu::Okno okno;
    okno.komunikat = [this](int s, int c, int n, int v, void* o, const std::uint8_t* d, int l) {
        ObsluzKomunikat(s, c, n, v, o, d, l);
    };
    okno.edytor = [this](int adres) { return Edytor(adres); };
    okno.nastawa = [this](int adres) { return PobierzNastawe(adres); };
    okno.trybOffline = [this] { return offlineFileMode; };
    okno.ustawienieWpg = [this](bool w) {
        if (TSterownik* s = m_silnik->Sterownik())
            s->UstawienieWPG(w);
    };
    okno.zablokujWtryskiwacz = [this](int p, bool z) { ZablokujWtryskiwacz(p, z); };
    okno.wyslij = [this](int kod, int numer) { WyslijDoSilnika(kod, numer); };
    okno.zablokujOdswiezanie = [this](bool z) { setUpdatesEnabled(!z); };
    okno.jezyk = [this] { return m_jezyk.get(); };
    okno.silnik = [this] { return m_silnik.get(); };
    okno.brakPolaczenia = [this] { PokazBrakPolaczenia(); };
    okno.tekstKomunikatu = [this](int numer) { return TekstKomunikatu(numer); };
    okno.tekstParametru = [this](int id) { return TekstParametru(id); };
    okno.parametryWskaznikow = [this] {
        std::vector<int> wynik;
        for (LTVisualParamControl* d : m_parametry) {
            const TParametrBiezacy& p = d->Parametr();
            if (p.Source != static_cast<int>(ZrodloParametru::Obd) && !d->isHidden())
                wynik.push_back(p.Id);
        }
        return wynik;
    };
    okno.poziomCentralki = [this] { return m_poziomCentralki; };
    okno.katalogi = [this] { return std::array<QString, 3>{settingsFolder, scopeFolder, pictureFolder}; };
    okno.ustawKatalogi = [this](const std::array<QString, 3>& k) {
        settingsFolder = k[0];
        scopeFolder = k[1];
        pictureFolder = k[2];
    };
    okno.ustawPowiadomienia = [this](bool sygnal, bool firmware) {
        beepOnErrors = sygnal;
        newFirmwareNotice = firmware;
    };
    okno.koloryZmienione = [this] { UstawKoloryWykresu3D(); };
    okno.wypelnijInformacjeSterownika = [this](TFrmSterownikInfo& o) { WypelnijInformacjeSterownika(o); };
    okno.wersja = [this] { return m_wersjaPliku; };
    okno.nazwaProduktu = NazwaProduktu;
    okno.zegar = &m_zegar;
    m_okna = new OknaProgramu(this, *m_ustawienia, menuWskazniki, std::move(okno));
}

TNastawa TFrmGui::PobierzNastawe(int adres) const
{
    TNastawa n = m_silnik->OdczytajNastawe(adres);
    n.Address = adres;
    return n;
}

void TFrmGui::ZablokujWtryskiwacz(int parametr, bool zablokowany)
{
    for (LTCzasWtrysku* w : m_wtryski)
        if (w->Prawy()->Parametr().Id == parametr)
            w->Zablokuj(zablokowany);
}

// ---------------------------------------------------------------------------------------------
// Commands

void TFrmGui::btnNastawyFabryczneClick()
{
    if (!m_silnik->CzyPolaczony()) {
        PokazBrakPolaczenia();
        return;
    }
    if (defaultsRestorePending)
        return;
    if (!Prompts::instance().question(this, TekstKomunikatu(Tekst::Tytul), TekstKomunikatu(Tekst::PrzywrocicFabryczne)))
        return;
    defaultsRestorePending = true;
    WyslijDoSilnika(Komenda::NastawyFabryczne);
}
