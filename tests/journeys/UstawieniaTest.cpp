// Journey: a setting changed in its editor on the Settings page reaches the controller and is
// what the editor shows after the program reconnects; the page shows its editors.

#include "Podroz.h"

#include "LTKontrolkaNastawy1.h"

#include <QComboBox>

using Journey = Podroz;

TEST_F(Journey, Settings)
{
    PolaczNaStronie({}, QStringLiteral("atbsNastawy"));
    ASSERT_FALSE(HasFatalFailure());

    // The page shows its editors: each lies inside the page with a size a user can work with.
    QWidget* strona = Znajdz(QStringLiteral("atbsNastawy"));
    int widoczne = 0;
    for (LTKontrolkaNastawy1* e : strona->findChildren<LTKontrolkaNastawy1*>()) {
        if (!e->isVisible())
            continue;
        ++widoczne;
        const QRect r(e->mapTo(strona, QPoint(0, 0)), e->size());
        EXPECT_TRUE(strona->rect().contains(r)) << "editor " << e->Numer() << " lies outside its page";
        EXPECT_GE(e->width(), 120) << "editor " << e->Numer();
        EXPECT_GE(e->height(), 14) << "editor " << e->Numer();
        // The car is a real one: each list shows the controller's value among its options.
        if (e->Lista() && e->Lista()->isVisible()) {
            EXPECT_GE(e->Lista()->currentIndex(), 0)
                << "editor " << e->Numer() << " shows no option for " << e->Nastawa().Value;
        }
    }
    EXPECT_GE(widoczne, 10) << "the Settings page shows hardly any editors";
    const QImage obraz = Zdjecie(QStringLiteral("settings"));
    EXPECT_GT(LiczbaKolorow(obraz), 20);
    EXPECT_EQ(GoleKlucze(okno.get()), QStringList());

    // A new option chosen with the keyboard goes to the controller.
    LTKontrolkaNastawy1* edytor = EdytorListy(QStringLiteral("atbsNastawy"));
    ASSERT_NE(edytor, nullptr) << "no editor with an option list on the Settings page";
    const int adres = edytor->Numer();
    const int przed = edytor->Lista()->currentIndex();
    const int wybrana = ZmienOpcje(edytor);
    ASSERT_NE(wybrana, przed);
    const QString wpis = CzekajNaWpis(QStringLiteral("^setting %1 = ").arg(adres), 10000);
    ASSERT_FALSE(wpis.isEmpty()) << "the controller never got setting " << adres;
    EXPECT_EQ(wpis, QStringLiteral("setting %1 = %2").arg(adres).arg(edytor->Nastawa().Value));
    Zdjecie(QStringLiteral("changed"));

    // Disconnect, connect: the editor shows what the controller keeps.
    Wybierz(QStringLiteral("menuPolaczRozlacz"));
    ASSERT_TRUE(CzekajTaktow([this] { return !Polaczony(); }, TaktyPolaczenia)) << "did not disconnect";
    Wybierz(QStringLiteral("menuPolaczRozlacz"));
    ASSERT_TRUE(CzekajNaPolaczenie()) << "did not connect again";
    LTKontrolkaNastawy1* znowu =
        Znajdz<LTKontrolkaNastawy1>(LTKontrolkaNastawy1::PrefiksNazwy + QString::number(adres));
    ASSERT_NE(znowu, nullptr);
    EXPECT_TRUE(Czekaj([&] { return znowu->Lista()->currentIndex() == wybrana; }, 5000))
        << "after reconnecting the editor shows option " << znowu->Lista()->currentIndex() << ", not " << wybrana;
    Zdjecie(QStringLiteral("reconnected"));
}
