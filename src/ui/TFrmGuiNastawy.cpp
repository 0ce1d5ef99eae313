// The car-parameters and settings pages' place in the window: what they may ask of the window.

#include "TFrmGui.h"

#include "LTKontrolkaNastawy1.h"
#include "PanelBoczny.h"
#include "StronaNastaw.h"
#include "StronaParametrowAuta.h"
#include "TModulJezyka.h"
#include "TSilnikAplikacji.h"

// Hands the settings page its callbacks into the window. polaczony answers false while m_silnik is
// null, without asking the engine.
void TFrmGui::ZbudujStroneNastaw()
{
    StronaNastaw::Okno okno;
    okno.wyslij = [this](int kod) { WyslijDoSilnika(kod); };
    okno.polaczony = [this] { return m_silnik && m_silnik->CzyPolaczony(); };
    okno.brakPolaczenia = [this] { PokazBrakPolaczenia(); };
    okno.jezyk = [this] { return m_jezyk.get(); };
    okno.edytor = [this](int adres) { return Edytor(adres); };
    okno.nastawa = [this](int adres) { return m_silnik->OdczytajNastawe(adres); };
    m_stronaNastaw = new StronaNastaw(m_strony.atbsNastawy, std::move(okno));
}

void TFrmGui::UtworzStroneParametrowAuta()
{
    StronaParametrowAuta::Okno okno;
    // The page's five-argument send fills WyslijDoSilnika's fourth argument with nullptr and
    // passes the data and length after it.
    okno.wyslij = [this](int kod, int numer, int wartosc, const std::uint8_t* dane, int dlugosc) {
        WyslijDoSilnika(kod, numer, wartosc, nullptr, dane, dlugosc);
    };
    okno.zdarzenie = [this](int s, int k, int n, int v, void* o, const std::uint8_t* d, int l) {
        ObsluzKomunikat(s, k, n, v, o, d, l);
    };
    okno.edytor = [this](int adres) { return Edytor(adres); };
    // Returns the side panel's last layout as font size, label width and edit width, in that
    // order.
    okno.miaryUkladu = [this] {
        const PanelBoczny::Uklad& u = m_boczny->OstatniUklad();
        return std::array<int, 3>{u.czcionka, u.etykieta, u.pole};
    };
    // Passing true turns window updates off, and false turns them back on.
    okno.zablokujOdswiezanie = [this](bool zablokuj) { setUpdatesEnabled(!zablokuj); };
    m_parametryAuta = new StronaParametrowAuta(m_strony.atbsParametryAuta, *m_silnik, *m_jezyk, m_marki, m_zegar, std::move(okno));
}
