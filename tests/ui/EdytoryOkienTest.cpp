#include "KontrolkiOkna.h"
#include "OknaProgramu.h"
#include "OknoZEmulatorem.h"

#include "LTKontrolkaNastawy1.h"
#include "TFrmKorektyWtryskiwaczy.h"
#include "TFrmWpg.h"
#include "TModulJezyka.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

// The windows that the "..." buttons open show an editor for every setting they host that
// the controller has, each named after its own setting, and hide the main window's editor
// of the setting they take over.

namespace {

class EdytoryOkien : public OknoZEmulatorem
{
protected:
    QString nazwaNastawy(int adres) const
    {
        const QString klucz = QStringLiteral("N%1").arg(adres, 3, 10, QLatin1Char('0'));
        return okno->Jezyk()->TekstSekcji(3, klucz + QStringLiteral("00"), QString());
    }

    static QString napis(const LTKontrolkaNastawy1* e)
    {
        return e->findChild<QLabel*>(QStringLiteral("etykieta"))->text();
    }

    /// The user presses "..." of the main window's editor of this setting on its page.
    void otworzPrzyciskiem(int adres, QWidget* strona)
    {
        stronyOkna(*okno)->setCurrentWidget(strona);
        QCoreApplication::processEvents();
        LTKontrolkaNastawy1* e = edytorNastawy(*okno, adres);
        ASSERT_NE(e, nullptr);
        ASSERT_TRUE(e->isVisible()) << "the main window's editor of setting " << adres;
        auto* przycisk = e->findChild<QPushButton*>(QStringLiteral("przycisk"));
        ASSERT_TRUE(przycisk && przycisk->isVisible());
        QTest::mouseClick(przycisk, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    /// Visible inside its shown window and named after its own setting.
    void sprawdzEdytor(const LTKontrolkaNastawy1* e, int adres)
    {
        SCOPED_TRACE(testing::Message() << "setting " << adres);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Numer(), adres);
        EXPECT_TRUE(e->isVisible());
        EXPECT_FALSE(nazwaNastawy(adres).isEmpty());
        EXPECT_EQ(napis(e), nazwaNastawy(adres));
    }
};

}  // namespace

TEST_F(EdytoryOkien, GasLevelWindowShowsItsSensorAndLevelEditorsInPlaceOfTheMainOne)
{
    polacz(otoczenieNaZegarze());
    ASSERT_NO_FATAL_FAILURE(otworzPrzyciskiem(15, kontrolkaOkna(*okno, "atbsNastawy")));
    TFrmWpg* w = Pokoj<OknaProgramu>(*okno).Wpg();
    ASSERT_TRUE(w->isVisible());
    EXPECT_TRUE(edytorNastawy(*okno, 15)->isHidden());
    const int adresy[] = {19, 18, 17, 16, 15};
    for (std::size_t i = 0; i < std::size(adresy); ++i)
        sprawdzEdytor(w->E[i], adresy[i]);

    w->close();
    EXPECT_TRUE(edytorNastawy(*okno, 15)->isVisible());
    // A language change names and shows them just the same.
    okno->Jezyk()->Tlumacz(okno.get());
    ASSERT_NO_FATAL_FAILURE(otworzPrzyciskiem(15, kontrolkaOkna(*okno, "atbsNastawy")));
    for (std::size_t i = 0; i < std::size(adresy); ++i)
        sprawdzEdytor(w->E[i], adresy[i]);
    w->close();
}

TEST_F(EdytoryOkien, InjectorCorrectionsWindowShowsItsInjectorTypeAndExtraInjectionEditors)
{
    polacz(otoczenieNaZegarze());
    ASSERT_NO_FATAL_FAILURE(otworzPrzyciskiem(9, kontrolkaOkna(*okno, "atbsNastawy")));
    TFrmKorektyWtryskiwaczy* w = Pokoj<OknaProgramu>(*okno).KorektyWtryskiwaczy();
    ASSERT_TRUE(w->isVisible());
    EXPECT_TRUE(edytorNastawy(*okno, 9)->isHidden());
    sprawdzEdytor(w->EdytorTypu, 9);
    sprawdzEdytor(w->EdytorDotrysku, 29);
    // Four cylinders: the first four rows of each correction.
    for (int i = 0; i < EmulatorSterownika::Cylindry; ++i) {
        sprawdzEdytor(w->A[static_cast<std::size_t>(i)], 96 + i);
        EXPECT_EQ(w->B[static_cast<std::size_t>(i)]->Numer(), 104 + i);
        EXPECT_TRUE(w->B[static_cast<std::size_t>(i)]->isVisible());
    }
    for (auto i = static_cast<std::size_t>(EmulatorSterownika::Cylindry);
         i < static_cast<std::size_t>(TFrmKorektyWtryskiwaczy::Wtryskiwaczy); ++i) {
        EXPECT_FALSE(w->A[i]->isVisible()) << i;
        EXPECT_FALSE(w->B[i]->isVisible()) << i;
    }
    w->close();
    EXPECT_TRUE(edytorNastawy(*okno, 9)->isVisible());
}
