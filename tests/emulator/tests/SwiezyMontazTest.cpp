// The car the runner serves looks freshly installed when the program reads it: every setting it
// describes lies inside its limits, list settings hold one of their options, the limits are
// those the program knows the settings by, and no injection correction is in use.

#include "EmulatorSterownika.h"
#include "JezykOkna.h"
#include "LogikaNastawy.h"
#include "MapaModel.h"
#include "ObrazSterownika.h"
#include "Ramka.h"
#include "TModulJezyka.h"
#include "TabelaJednostek.h"
#include "TabelaNastaw.h"
#include "TabeleSilnika.h"

#include <gtest/gtest.h>

#include <QComboBox>

#include <vector>

namespace {

// The settings the program edits with an option list (editor kinds 0, 3 and 4).
constexpr int kListy[] = {0, 4, 5, 6, 8, 9, 12, 13, 15, 37, 39, 63, 125, 177, 180, 181, 184};

TModulJezyka& jezyk()
{
    return testsupport::jezykOkna();
}

/// The runner's car (or, not fresh, the in-process tests' one), read the way the program reads a controller. Generation
/// 6 does not scramble, so the replies go to the program's tables as they come.
struct SwiezySamochod
{
    explicit SwiezySamochod(int cylindry, bool swiezy = true)
    {
        emulator.cylindry = cylindry;
        emulator.swiezyMontaz = swiezy;
        emulator.Domyslne();
        for (int blok = 0; blok < TabeleSilnika::LiczbaBlokowOpisow; ++blok)
            tabele.PrzyjmijBlokOpisow(blok, Odczyt(Ramka::Podtypy::PierwszyBlokOpisow + blok));
        tabele.PrzyjmijWartosciNastaw(Odczyt(Ramka::Podtypy::WartosciNastaw),
                                      std::span<std::uint8_t>(obraz).subspan(ObrazSterownika::Nastawy, 256));
        // The program starts the RPM correction table neutral; the controller's reply fills the
        // cells it uses, column after column.
        for (std::size_t c = 0; c < ObrazSterownika::BokSiatki; ++c)
            for (std::size_t r = 0; r < ObrazSterownika::BokSiatki; ++r)
                obraz[ObrazSterownika::KorekcjaObrotow + ObrazSterownika::Komorka(c, r)] = 100;
        const std::vector<std::uint8_t> korekcja = Odczyt(Ramka::Podtypy::OdczytKorekcjiObrotow);
        std::size_t k = TabeleSilnika::PoczatekDanych;
        for (std::size_t c = 0; c < EmulatorSterownika::Kolumny; ++c)
            for (std::size_t r = 0; r < EmulatorSterownika::Wiersze && k < korekcja.size(); ++r)
                obraz[ObrazSterownika::KorekcjaObrotow + ObrazSterownika::Komorka(c, r)] = korekcja[k++];
    }

    /// The whole reply frame to a read request of this subtype.
    std::vector<std::uint8_t> Odczyt(int podtyp)
    {
        constexpr std::uint8_t typ = Ramka::Typy::Odczyt;
        std::vector<std::uint8_t> f = {0x55, 0, 0, 0, typ, static_cast<std::uint8_t>(podtyp)};
        f[2] = static_cast<std::uint8_t>(256 - ((0x55 + typ + podtyp) & 0xFF));
        std::vector<std::uint8_t> odp;
        for (const auto& d : emulator.Odbierz(f))
            odp.insert(odp.end(), d.begin(), d.end());
        return odp;
    }

    EmulatorSterownika emulator{6};
    TabeleSilnika tabele;
    std::vector<std::uint8_t> obraz = std::vector<std::uint8_t>(ObrazSterownika::Rozmiar, 0);
};

}  // namespace

TEST(SwiezyMontaz, EverySettingIsInsideItsLimitsAndAmongItsOptions)
{
    const std::map<int, TNastawa> start = TabelaNastaw::Zbuduj(TabelaJednostek::Zbuduj());
    for (const int cylindry : {1, 4, 8}) {
        SCOPED_TRACE(testing::Message() << cylindry << " cylinders");
        SwiezySamochod s(cylindry);
        const auto& nastawy = s.tabele.Nastawy();
        int opisane = 0;
        for (const auto& [adres, n] : nastawy) {
            if (n.Flags == 0)
                continue;
            ++opisane;
            EXPECT_LE(n.Min, n.Value) << "setting " << adres;
            EXPECT_LE(n.Value, n.Max) << "setting " << adres;
            // Where the program's start value fits its own limits, the car has the same limits.
            const auto p = start.find(adres);
            if (p != start.end() && p->second.Flags != 0 && p->second.Min <= p->second.Value
                && p->second.Value <= p->second.Max) {
                EXPECT_EQ(n.Min, p->second.Min) << "setting " << adres;
                EXPECT_EQ(n.Max, p->second.Max) << "setting " << adres;
            }
        }
        EXPECT_EQ(opisane, 200) << "every address below 200 is described";
        EXPECT_EQ(nastawy.at(1).Value, cylindry);

        for (const int adres : kListy) {
            const TNastawa& n = nastawy.at(adres);
            QComboBox lista;
            jezyk().WypelnijListe(&lista, adres, n.Min, n.Max);
            std::vector<int> opcje;
            for (int i = 0; i < lista.count(); ++i)
                opcje.push_back(lista.itemData(i, TModulJezyka::RolaOpcji).toInt());
            EXPECT_GE(LogikaNastawy::PozycjaWartosci(opcje, n.Value), 0)
                << "setting " << adres << " = " << n.Value << " is none of its " << opcje.size() << " options";
        }

        // The linked RPM pair: the minimum gas RPM does not lie above the switch-over RPM.
        EXPECT_LE(nastawy.at(LogikaNastawy::MinimalneObrotyGazu).Value,
                  nastawy.at(LogikaNastawy::ObrotyPrzelaczenia).Value);
    }
}

TEST(SwiezyMontaz, NoInjectionCorrectionIsInUse)
{
    struct Przypadek
    {
        const char* nazwa;
        bool swiezy;
        bool wUzyciu;
    } const przypadki[] = {
        {"freshly installed", true, false},
        // The fixed contents of the in-process tests carry corrections: the check sees them.
        {"the tests' contents", false, true},
    };
    for (const Przypadek& p : przypadki) {
        SwiezySamochod s(4, p.swiezy);
        MapaModel mapa;
        mapa.UstawObraz(s.obraz);
        EXPECT_EQ(mapa.FlagiKorekt() != 0, p.wUzyciu) << p.nazwa << ": flags " << mapa.FlagiKorekt();
    }
}
