// The firmware image the runner hands out (./run puts it in the program's firmware folder), read
// the way the program reads images and controllers: the firmware page lists it for the
// controller, selects it and calls it newer, and once its pages reach the boot loader the
// controller runs that build.

#include "EmulatorSterownika.h"
#include "IdentyfikacjaSterownika.h"
#include "InformacjePlikOrvoImg.h"
#include "Ramka.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace {

using Bajty = std::vector<std::uint8_t>;

/// A request frame as the link builds it (never scrambled: the boot loader's pages and
/// commands are not).
Bajty Zadanie(int typ, int podtyp, const Bajty& ladunek)
{
    Bajty f = {0x55,
               static_cast<std::uint8_t>((ladunek.size() >> 8) & 3),
               0,
               static_cast<std::uint8_t>(ladunek.size() & 0xFF),
               static_cast<std::uint8_t>(typ),
               static_cast<std::uint8_t>(podtyp)};
    f.insert(f.end(), ladunek.begin(), ladunek.end());
    unsigned suma = 0;
    for (auto b : f)
        suma += b;
    f[2] = static_cast<std::uint8_t>((256 - (suma & 0xFF)) & 0xFF);
    return f;
}

/// The controller's identification, decoded as the program decodes it.
SterownikInformacje Identyfikacja(EmulatorSterownika& e)
{
    Bajty odpowiedz;
    for (const auto& d : e.Odbierz(Zadanie(Ramka::Typy::Informacje, Ramka::Podtypy::Identyfikacja, {0x42})))
        odpowiedz.insert(odpowiedz.end(), d.begin(), d.end());
    SterownikInformacje info;
    TKopiaIdentyfikacji kopia{};
    EXPECT_FALSE(IdentyfikacjaSterownika::Dekoduj(odpowiedz, info, kopia)) << "the boot loader answered";
    return info;
}

}  // namespace

TEST(NowszeOprogramowanie, TheFirmwarePageOffersItAndTheControllerRunsItOnceUploaded)
{
    struct Przypadek
    {
        int generacja;
        int cylindry;
    };
    for (const Przypadek& p : {Przypadek{15, 4}, Przypadek{15, 1}, Przypadek{9, 8}}) {
        SCOPED_TRACE(testing::Message() << "generation " << p.generacja << ", " << p.cylindry << " cylinders");
        EmulatorSterownika e(p.generacja);
        e.cylindry = p.cylindry;
        e.swiezyMontaz = true;
        e.Domyslne();
        const SterownikInformacje przed = Identyfikacja(e);

        QTemporaryDir katalog;
        const QString sciezka = katalog.filePath(QStringLiteral("newer.img"));
        const Bajty obraz = e.ObrazNowszegoOprogramowania();
        {
            QFile plik(sciezka);
            ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
            plik.write(reinterpret_cast<const char*>(obraz.data()), static_cast<qint64>(obraz.size()));
        }
        const auto odczytany = InformacjePlikOrvoImg::ZPliku(sciezka);
        ASSERT_TRUE(odczytany.has_value());
        EXPECT_TRUE(odczytany->PasujeDo(przed));
        const WyborObrazow wybor = WybierzObrazy({*odczytany}, przed);
        ASSERT_EQ(wybor.obrazy.size(), 1u);
        EXPECT_EQ(wybor.zaznaczony, 0);
        EXPECT_TRUE(wybor.nowszyIstnieje) << odczytany->DataWydania.toStdString() << " against the controller's "
                                          << przed.DataOprogramowania.toStdString();
        EXPECT_EQ(odczytany->Wersja, przed.GeneracjaProtokolu) << "a later build of the same version";

        // The upload: into the boot loader, every page of the program, out again.
        e.Odbierz(Zadanie(Ramka::Typy::Komenda, Ramka::Komendy::WejscieDoBootloadera, {0x42}));
        ASSERT_TRUE(e.bootloader);
        constexpr std::size_t Naglowek = 32;
        for (int strona = 0; strona < EmulatorSterownika::StronOprogramowania; ++strona) {
            Bajty ladunek{static_cast<std::uint8_t>(strona)};
            const auto poczatek = obraz.begin() + static_cast<std::ptrdiff_t>(Naglowek + 256 * strona);
            ladunek.insert(ladunek.end(), poczatek, poczatek + 256);
            e.Odbierz(Zadanie(Ramka::Typy::Zapis, Ramka::Podtypy::StronaSurowa, ladunek));
        }
        e.Odbierz(Zadanie(Ramka::Typy::Komenda, Ramka::Komendy::WyjscieZBootloadera, {0x42}));
        ASSERT_FALSE(e.bootloader);

        const SterownikInformacje po = Identyfikacja(e);
        EXPECT_EQ(po.GeneracjaProtokolu, odczytany->Wersja);
        EXPECT_EQ(po.DataOprogramowania, odczytany->DataWydania);
        EXPECT_EQ(po.CzasOprogramowania, odczytany->CzasWydania);
        EXPECT_TRUE(odczytany->PasujeDo(po)) << "the same controller";
        EXPECT_FALSE(WybierzObrazy({*odczytany}, po).nowszyIstnieje) << "nothing newer once it runs";
    }
}
