#pragma once

#include "AdresyNastaw.h"
#include <QtCore/qnamespace.h>
#include <array>
#include <optional>
#include <vector>

/// What the main window decides on its controls' events, its page switches and its keys, as
/// plain functions of their inputs so that each rule is checked without a window.
class ZdarzeniaOkna
{
public:
    /// One engine command: code, number, value.
    struct Komenda
    {
        int kod = 0;
        int numer = 0;
        int wartosc = 0;
        bool operator==(const Komenda&) const = default;
    };

    /// The four gas-level thresholds (commands 120, 119, 118, 117 in this order) of a preset;
    /// none for a value without a preset.
    static std::optional<std::array<int, 4>> ProgiWpg(int wartosc);
    static constexpr std::array<int, 4> KomendyProgowWpg{120, 119, 118, 117};
    static constexpr int WpgZOstrzezeniem = 6;

    /// The commands a changed setting sends, in order. The algorithm sends none here: it
    /// reaches the controller through the algorithm change.
    static std::vector<Komenda> KomendyNastawy(int adres, int wartosc);

    /// Whether the OBD connection group box is shown for a value of its setting; none leaves it.
    static std::optional<bool> WidocznoscObd(int wartosc);

    /// The injector rows' check boxes after row `wiersz` (from 1) was switched to `stan`, with m
    /// the value of the injector switch-over mode setting: 1 switches every row of the same parity, 2 every row, any
    /// other value only the clicked row (which the row itself already did).
    static std::vector<bool> PrzelaczWtryskiwacze(std::vector<bool> stany, int m, int wiersz, bool stan);
    /// Bit i set for every row i (from 0) that is on.
    static int MaskaWtryskiwaczy(const std::vector<bool>& stany);

    /// What the "..." button of a setting opens.
    enum class OknoPrzycisku {
        Brak,
        UstawieniaObrotow,
        WykrywanieTypuWtrysku,
        KorektyWtryskiwaczy,
        Wpg,
        OpoznieniePrzelaczenia,
        UstawieniaDzwieku,
        SzybkiStart,
        UstawieniaAA,
        NieObslugiwane,  ///< the controller lacks the setting behind the window: message K053
    };
    /// `istnieje` tells whether the controller has a setting (its flags are not 0).
    template <typename Istnieje>
    static OknoPrzycisku OknoDlaPrzycisku(int adres, Istnieje istnieje);

    /// The main window's pages that the page switch and the keys tell apart.
    enum class Strona { ParametryAuta, Nastawy, Kalibracja, Mapy, Oscyloskop, Obd, Serwis, FirmWare, Bledy };

    /// What a switch to a page does.
    struct SkutkiStrony
    {
        bool czytajBledy = false;  ///< command 11 and the error timer
        std::optional<int> trybDanych;  ///< command 102 or 103
        bool rozmieszczenieAutomatyczne = false;
        bool ukladOscyloskopu = false;  ///< the pressed layout button, then the focus timer
        bool szerokieWyswietlacze = false;
        bool rozmiarNastawy11 = false;
    };
    static SkutkiStrony SkutkiZmianyStrony(Strona aktywna);

    /// Where a key pressed in the main window goes, in this order.
    enum class CelKlawisza {
        Wykres,
        Oscyloskop,
        OtworzOscyloskop,
        OtworzUstawienia,
        ZapiszOscyloskop,
        ZapiszUstawienia,
        Suwak
    };
    static std::vector<CelKlawisza> CeleKlawisza(Strona aktywna, int klawisz, Qt::KeyboardModifiers modyfikatory,
                                                 bool suwakWidoczny);

    /// A Windows colour value 0x00BBGGRR with each of red, green and blue multiplied by the
    /// factor, cut towards zero and limited to 255.
    static unsigned SkalujKolor(unsigned kolor, double wspolczynnik);

    /// The background of a tab (Windows colour values): the errors tab turns red while the
    /// live error flag is set, every other tab has the face colour.
    static unsigned KolorTlaZakladki(bool zakladkaBledow, bool flagaBledu, unsigned kolorTla);
    static constexpr unsigned KolorBledowZakladki = 0x5353FF;
    /// The lower half of an inactive tab is this much darker.
    static constexpr double PrzyciemnienieZakladki = 0.94;
};

template <typename Istnieje>
ZdarzeniaOkna::OknoPrzycisku ZdarzeniaOkna::OknoDlaPrzycisku(int adres, Istnieje istnieje)
{
    switch (adres) {
    case AdresNastawy::SygnalObrotow:
        return istnieje(AdresNastawy::FiltrObrotow) ? OknoPrzycisku::UstawieniaObrotow : OknoPrzycisku::NieObslugiwane;
    case AdresNastawy::TypWtryskuBenzyny:
        return OknoPrzycisku::WykrywanieTypuWtrysku;
    case AdresNastawy::TypWtryskiwaczy:
        return OknoPrzycisku::KorektyWtryskiwaczy;
    case AdresNastawy::CzujnikPoziomuGazu:
        return OknoPrzycisku::Wpg;
    case AdresNastawy::CzasPrzelaczenia:
        return OknoPrzycisku::OpoznieniePrzelaczenia;
    case AdresNastawy::DzwiekPrzelaczenia:
        return istnieje(AdresNastawy::TypBrzeczyka) ? OknoPrzycisku::UstawieniaDzwieku : OknoPrzycisku::NieObslugiwane;
    case AdresNastawy::SzybkiStart:
        return istnieje(AdresNastawy::SzybkiStart) ? OknoPrzycisku::SzybkiStart : OknoPrzycisku::NieObslugiwane;
    case AdresNastawy::Adaptacja:
        return OknoPrzycisku::UstawieniaAA;
    default:
        return OknoPrzycisku::Brak;
    }
}
