// Journey: errors. The errors page lists what the car's controller remembers and what is wrong
// now, the freeze frames of the errors open in their window, and erasing clears them.

#include "Podroz.h"

#include <QTableWidget>
#include <QTextEdit>

using Journey = Podroz;

TEST_F(Journey, Errors)
{
    // A long warm-up keeps the car on petrol, which the controller reports as current.
    PolaczNaStronie({QStringLiteral("--warm-up"), QStringLiteral("600")}, QStringLiteral("atbsBledy"));
    ASSERT_FALSE(HasFatalFailure());

    auto* zapisane = Znajdz<QTextEdit>(QStringLiteral("memBledyZarejestrowane"));
    auto* biezace = Znajdz<QTextEdit>(QStringLiteral("memBledyBiezace"));
    ASSERT_NE(zapisane, nullptr);
    ASSERT_NE(biezace, nullptr);
    ASSERT_TRUE(Czekaj(
        [&] {
            const QString t = zapisane->toPlainText();
            return t.contains(QStringLiteral("Gas temperature sensor error"))
                && t.contains(QStringLiteral("Supply voltage too low"));
        },
        10000))
        << "registered errors: " << zapisane->toPlainText().toStdString();
    EXPECT_TRUE(
        Czekaj([&] { return biezace->toPlainText().contains(QStringLiteral("Controller working on petrol")); }, 5000))
        << "current: " << biezace->toPlainText().toStdString();
    Zdjecie(QStringLiteral("errors"));

    // The freeze frames: one column for each error the controller froze.
    Kliknij(QStringLiteral("btnRamkiZamrozone"));
    QWidget* ramki = nullptr;
    ASSERT_TRUE(Czekaj(
        [&] {
            ramki = Znajdz(QStringLiteral("FrmRamkiZamrozone"));
            return ramki && ramki->isVisible();
        },
        10000))
        << "the freeze-frames window did not open";
    auto* siatka = ramki->findChild<QTableWidget*>(QStringLiteral("advsgridRamki"));
    ASSERT_NE(siatka, nullptr);
    EXPECT_EQ(siatka->columnCount(), 3) << "two freeze frames: the low voltage of an earlier drive and the cold start";
    EXPECT_EQ(siatka->rowCount(), 18);
    EXPECT_GT(LiczbaKolorow(Zdjecie(QStringLiteral("freeze-frames"), ramki)), 5);
    QTest::keyClick(ramki, Qt::Key_Escape);
    ASSERT_TRUE(Czekaj([&] { return !ramki->isVisible(); }, 3000));

    // Erasing (the question answered yes): the controller forgets, the lists empty.
    Kliknij(QStringLiteral("btnKasujBledy"));
    ASSERT_FALSE(CzekajNaWpis(QStringLiteral("^errors erased$"), 10000).isEmpty()) << "the controller was not told";
    EXPECT_TRUE(Czekaj([&] { return zapisane->toPlainText().trimmed().isEmpty(); }, 10000))
        << "still registered: " << zapisane->toPlainText().toStdString();
    Zdjecie(QStringLiteral("erased"));

    // No freeze frame is left.
    const std::size_t pokazane = prompts->shown.size();
    Kliknij(QStringLiteral("btnRamkiZamrozone"));
    ASSERT_TRUE(Czekaj([&] { return prompts->shown.size() > pokazane; }, 10000));
    EXPECT_EQ(prompts->shown.back().text, QStringLiteral("No freeze frames"));
}
