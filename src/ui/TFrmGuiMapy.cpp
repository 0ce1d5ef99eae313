// The main window's side of the maps page: the calls the page makes into the window; the page
// itself is StronaMap.

#include "TFrmGui.h"

#include "StronaKalibracji.h"
#include "OknaProgramu.h"
#include "PlikiOkna.h"
#include "StronaMap.h"
#include "StronaOscyloskopu.h"
#include "TWykres3D.h"

#include <QLabel>
#include <QTabWidget>

void TFrmGui::UtworzStroneMap()
{
    StronaMap::Okno okno;
    okno.wyslij = [this](int kod, int numer, int wartosc) { WyslijDoSilnika(kod, numer, wartosc); };
    okno.brakPolaczenia = [this] { PokazBrakPolaczenia(); };
    okno.naBenzynie = [this] { return m_stan.naBenzynie; };
    okno.komunikat = [this](const QString& tekst) { pnlKomunikaty->setText(tekst); };
    okno.zapiszUstawienia = [this] { m_pliki->Zapiszustawieniazpliku1Click(); };
    okno.ustawieniaAA = [this] { m_okna->PokazUstawieniaAA(); };
    okno.kalibracja = [this] {
        // A file shown offline has no controller to calibrate.
        if (TrybPliku())
            return;
        PokazStroneKalibracji();
        m_oscyloskop->UstawFokus();
        m_kalibracja->Start();
    };
    okno.edytor = [this](int adres) { return Edytor(adres); };
    okno.zegar = &m_zegar;
    m_mapy = new StronaMap(m_strony.atbsMapy, *m_silnik, *m_jezyk, std::move(okno));
    m_mapy->UstawKolory(m_okna->KoloryWykresu());
    // The calibration page reads the corrections in use and resets the multiplier at its end.
    GospodarzKalibracji& kalibracja = m_kalibracja->Gospodarz;
    kalibracja.FlagiKorekt = [this] { return m_mapy->Wykres()->FlagiKorekt(); };
    kalibracja.UstawDomyslnyMnoznik = [this] { m_mapy->Wykres()->UstawDomyslnyMnoznik(); };
}
