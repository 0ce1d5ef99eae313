// The connection procedure's restart: every read of a fresh connection is raised again.

#include "TSterownik.h"

void TSterownik::ProceduraPolaczenia()
{
    DoOnTekst(QStringLiteral("Procedura połączenia"), KolorLogu::Polaczenie);
    PozycjaBufora = 0;
    KrokPolaczenia = 1;
    PolaczenieKompletne = false;
    TrybAktualizacji = false;
    FlagaBootloadera = false;

    // The 2D-multiplier write, the corrections write and read, the tightness test and the
    // oscilloscope mode survive a reconnection.
    for (int level = 1; level < Poziom::Liczba; ++level)
        if (level != Poziom::ZapisMnoznika2D && level != Poziom::ZapisKorekt && level != Poziom::OdczytKorekt
            && level != Poziom::TestSzczelnosci)
            Zadania[level] = 0;
    ZadaniaRamekZamrozonych.fill(0);
    ZadaniaNastawSpecjalnych.fill(0);

    for (int level : {Poziom::Identyfikacja, Poziom::Deskryptory1, Poziom::OdczytNastaw, Poziom::OdczytAuta,
                      Poziom::OdczytBenzyny, Poziom::OdczytHistorii, Poziom::OdczytGazu, Poziom::OdczytMnoznika2D,
                      Poziom::OdczytKorektyObrotow, Poziom::OdczytBledow})
        PodniesZadanie(level);
}
