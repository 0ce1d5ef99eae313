// Journey: calibration. From the calibration page's start button through the start window,
// the controller's stages one after another, to the end window.

#include "Podroz.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <set>

using Journey = Podroz;

TEST_F(Journey, Calibration)
{
    Polacz({QStringLiteral("--warm-up"), QStringLiteral("5")});
    ASSERT_FALSE(HasFatalFailure());
    OtworzStrone(QStringLiteral("atbsKalibracja"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GT(LiczbaKolorow(Zdjecie(QStringLiteral("calibration-page"))), 20);

    // Start: the start window asks for the stages; connection test and idle, all injectors.
    Kliknij(QStringLiteral("btnAutoKalibracjaStart"));
    QWidget* start = nullptr;
    ASSERT_TRUE(Czekaj([&] { start = Znajdz(QStringLiteral("FrmAKPoczatek")); return start && start->isVisible(); }, 5000))
        << "the start window did not open";
    Zdjecie(QStringLiteral("start-window"), start);
    for (const char* nazwa : {"chbx2", "chbxWszystkieJednoczesnie"}) {
        auto* c = start->findChild<QCheckBox*>(QString::fromLatin1(nazwa));
        ASSERT_NE(c, nullptr) << nazwa;
        if (!c->isChecked())
            QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2));
    }
    auto* dalej = start->findChild<QPushButton*>(QStringLiteral("btnKontynuluj"));
    ASSERT_NE(dalej, nullptr);
    QTest::mouseClick(dalej, Qt::LeftButton);

    // The stages follow one another on the page until the end window opens.
    auto* etap = Znajdz<QLabel>(QStringLiteral("pnlEtapyKalibracji"));
    ASSERT_NE(etap, nullptr);
    std::set<QString> etapy;
    QWidget* koniec = nullptr;
    bool sfotografowany = false;
    ASSERT_TRUE(Czekaj(
        [&] {
            if (!etap->text().isEmpty())
                etapy.insert(etap->text());
            if (!sfotografowany && etap->text().startsWith(QStringLiteral("Calibration during motor idles"))) {
                sfotografowany = true;
                Zdjecie(QStringLiteral("calibrating"));
            }
            koniec = Znajdz(QStringLiteral("FrmAutokalibracjaInfo"));
            auto* panel = koniec ? koniec->findChild<QLabel*>(QStringLiteral("Panel1")) : nullptr;
            return koniec && koniec->isVisible() && panel && panel->text().contains(QStringLiteral("finished"));
        },
        90000))
        << "no end window; stages seen: " << etapy.size();
    for (const char* e : {"Connection test 1/5", "Connection test 5/5", "Calibration during motor idles 1/10",
                          "Calibration during motor idles 10/10"})
        EXPECT_TRUE(etapy.count(QString::fromLatin1(e))) << e;
    Zdjecie(QStringLiteral("end-window"), koniec);
    QTest::mouseClick(koniec->findChild<QPushButton*>(QStringLiteral("btnZakoncz")), Qt::LeftButton);
    EXPECT_TRUE(Czekaj([&] { return !koniec->isVisible(); }, 3000));
    Zdjecie(QStringLiteral("after-calibration"));
}
