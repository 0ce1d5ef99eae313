// The main window's entry points of the maps page; the page itself is StronaMap.

#include "TFrmGui.h"

#include "StronaKalibracji.h"
#include "OknaProgramu.h"
#include "StronaMap.h"
#include "TWykres3D.h"

#include <QLabel>
#include <QTabWidget>

void TFrmGui::UtworzStroneMap()
{
    StronaMap::Okno okno;
    okno.wyslij = [this](int kod, int numer, int wartosc) { WyslijDoSilnika(kod, numer, wartosc); };
    okno.brakPolaczenia = [this] { PokazBrakPolaczenia(); };
    okno.naBenzynie = [this] { return onPetrol; };
    okno.komunikat = [this](const QString& tekst) { pnlKomunikaty->setText(tekst); };
    okno.zapiszUstawienia = [this] { Zapiszustawieniazpliku1Click(); };
    okno.ustawieniaAA = [this] { m_okna->PokazUstawieniaAA(); };
    okno.kalibracja = [this] { KalibracjaZWykresu(); };
    okno.zegar = &m_zegar;
    m_mapy = new StronaMap(atbsMapy, *m_silnik, *m_jezyk, std::move(okno));
    m_mapy->Wykres()->UstawOdbiorce(
        [this](void*, void*, int rodzaj, int pierwsza, int druga) { m_mapy->ZdarzenieWykresu(rodzaj, pierwsza, druga); },
        this);
    UstawKoloryWykresu3D();
    // The calibration page reads the corrections in use and resets the multiplier at its end.
    GospodarzKalibracji& kalibracja = m_kalibracja->Gospodarz;
    kalibracja.FlagiKorekt = [this] { return m_mapy->Wykres()->FlagiKorekt(); };
    kalibracja.UstawDomyslnyMnoznik = [this] { m_mapy->Wykres()->UstawDomyslnyMnoznik(); };
}

void TFrmGui::UsunStroneMap()
{
    delete m_mapy;
    m_mapy = nullptr;
}

TWykres3D* TFrmGui::Wykres() const
{
    return m_mapy ? m_mapy->Wykres() : nullptr;
}

void TFrmGui::AktualizujKontrolkeKorekt()
{
    if (m_mapy)
        m_mapy->AktualizujKontrolkeKorekt(Edytor(9));
}

void TFrmGui::UstawKoloryWykresu3D()
{
    if (m_mapy)
        m_mapy->UstawKolory(m_okna->KoloryWykresu()[0], m_okna->KoloryWykresu()[1], m_okna->KoloryWykresu()[2]);
}
