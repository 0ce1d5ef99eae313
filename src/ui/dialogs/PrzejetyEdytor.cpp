/*
 * Swaps a window's editor in for the main window's editor of one setting and back again. Each swap
 * runs between the host's odswiezanie(true) and odswiezanie(false).
 */
#include "PrzejetyEdytor.h"

#include "LTKontrolkaNastawy1.h"
#include "OknoUstawien.h"

void PrzejetyEdytor::Przejmij(const GospodarzOkna& gospodarz, int adres, LTKontrolkaNastawy1& edytor,
                              const TOnKomunikat& odbiorca)
{
    gospodarz.odswiezanie(true);
    // Held in a QPointer, so if the main editor is destroyed before Oddaj, the pointer is null and
    // it is skipped.
    m_glowny = gospodarz.edytor(adres);
    if (m_glowny)
        m_glowny->hide();
    edytor.UstawNastawe(RodzajEdytora::Lista, gospodarz.nastawa(adres));
    edytor.Zablokuj(gospodarz.offline());
    edytor.OnKomunikat = odbiorca;
    gospodarz.naZegarze(&edytor);
    // Does nothing when the main editor is missing, so the window's editor then keeps whatever
    // list it has.
    OknoUstawien::KopiujListe(m_glowny, &edytor);
    edytor.show();
    edytor.Odswiez();
    edytor.UstawRozmiar(9, 160, 120);
    gospodarz.odswiezanie(false);
}

void PrzejetyEdytor::Oddaj(const GospodarzOkna& gospodarz, const LTKontrolkaNastawy1& edytor)
{
    gospodarz.odswiezanie(true);
    if (m_glowny) {
        m_glowny->show();
        // The window editor's last value is written back before the main editor is refreshed.
        m_glowny->UstawWartosc(edytor.Nastawa().Value);
        m_glowny->Odswiez();
    }
    gospodarz.odswiezanie(false);
}
