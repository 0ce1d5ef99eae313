#include "KontrolkiOkna.h"
#include "OknoZEmulatorem.h"

#include "PanelBoczny.h"
#include <QImage>
#include <QLabel>
#include <set>

// The central-unit picture in the side panel: 104 x 84 pixels centred in its label, five fuel
// bars and the lamp, always those of the frame shown last.

namespace {

constexpr int Szerokosc = 104;
constexpr int Wysokosc = 84;
const QColor Ramka(Qt::black);
const QColor SlupekPelny(0, 160, 0);
const QColor SlupekPusty(0xA0, 0xA0, 0xA0);
const QColor LampaZapalona(0, 200, 0);
const QColor LampaZgaszona(0x60, 0x60, 0x60);

class ObrazCentralki : public OknoZEmulatorem
{
protected:
    /// The picture on screen against the level and lamp the window holds.
    void sprawdzObraz(const char* kiedy)
    {
        SCOPED_TRACE(kiedy);
        QLabel* etykieta = Pokoj<PanelBoczny>(*okno).Centralka();
        const QImage obraz = etykieta->grab().toImage();
        const QPoint rog((etykieta->width() - Szerokosc) / 2, (etykieta->height() - Wysokosc) / 2);
        const int srodekY = rog.y() + Wysokosc / 2;
        // The frame's left and right edges, and nothing drawn just outside them.
        ASSERT_EQ(obraz.pixelColor(rog.x(), srodekY), Ramka) << "the picture is not centred";
        ASSERT_EQ(obraz.pixelColor(rog.x() + Szerokosc - 1, srodekY), Ramka) << "the picture is not centred";
        EXPECT_NE(obraz.pixelColor(rog.x() - 1, srodekY), Ramka);
        EXPECT_NE(obraz.pixelColor(rog.x() + Szerokosc, srodekY), Ramka);

        const int poziom = Pokoj<PanelBoczny>(*okno).PoziomCentralki();
        for (int i = 0; i < 5; ++i) {
            const QPoint slupek = rog + QPoint(10 + i * 18 + 7, 30 - i * 4 + (10 + i * 4) / 2);
            EXPECT_EQ(obraz.pixelColor(slupek), i < poziom ? SlupekPelny : SlupekPusty)
                << "bar " << i << " at level " << poziom;
        }
        const int lampa = Pokoj<PanelBoczny>(*okno).IkonaCentralki();
        EXPECT_EQ(obraz.pixelColor(rog + QPoint(14 + 12, 48 + 12)), lampa == 1 ? LampaZapalona : LampaZgaszona)
            << "lamp " << lampa;
    }
};

}  // namespace

TEST_F(ObrazCentralki, ThePictureIsCentredAndShowsTheLevelAndLampOfTheLastFrame)
{
    polacz(otoczenieNaZegarze());
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Pokoj<PanelBoczny>(*okno).Centralka()->isVisible());
    ASSERT_GT(Pokoj<PanelBoczny>(*okno).Centralka()->width(), Szerokosc)
        << "a label as wide as the picture shows no centring";

    // Waiting for gas the lamp blinks; every picture shown must be the frame's own.
    model.trybPracy = 1;
    std::set<int> lampy;
    for (int tik = 0; tik < 12; ++tik) {
        tykaj([] { return false; }, 1);
        sprawdzObraz("waiting");
        if (HasFailure())
            return;
        lampy.insert(Pokoj<PanelBoczny>(*okno).IkonaCentralki());
    }
    EXPECT_EQ(lampy, (std::set<int>{0, 1})) << "the lamp never blinked while waiting";

    model.trybPracy = 3;
    ASSERT_TRUE(tykaj(
        [this] {
            return Pokoj<PanelBoczny>(*okno).IkonaCentralki() == 1 && Pokoj<PanelBoczny>(*okno).PoziomCentralki() > 0;
        },
        20));
    sprawdzObraz("on gas");

    // Without ignition the bars go out.
    model.stacyjka = false;
    ASSERT_TRUE(tykaj([this] { return Pokoj<PanelBoczny>(*okno).PoziomCentralki() == 0; }, 20));
    sprawdzObraz("ignition off");
    model.stacyjka = true;
    ASSERT_TRUE(tykaj([this] { return Pokoj<PanelBoczny>(*okno).PoziomCentralki() > 0; }, 20));
    sprawdzObraz("ignition on again");
}
