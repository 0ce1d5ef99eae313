// Journey: language. The test language (every English text marked "¤" and upper-cased) chosen
// from the Language menu turns every page into it; English chosen again brings every text back.

#include "Podroz.h"

#include "LTVisualParamControl.h"
#include "TModulJezyka.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>

#ifndef ORVO_TEST_LNG
#error "ORVO_TEST_LNG must name the test language file"
#endif

using Journey = Podroz;

namespace {

const QString Znak = QString(QChar(0x00A4));

/// The texts of the page tabs a user can click.
QStringList zakladki(QTabWidget* strony)
{
    QStringList t;
    for (int i = 0; i < strony->count(); ++i)
        if (strony->isTabVisible(i))
            t << strony->tabText(i);
    return t;
}

}  // namespace

TEST_F(Journey, Language)
{
    // The program's language folder holds English and the test language, as installed.
    const QString jezyki = FolderTymczasowy() + QStringLiteral("/program/Lang");
    ASSERT_TRUE(QDir().mkpath(jezyki));
    ASSERT_TRUE(QFile::copy(TModulJezyka::ZasobAngielski, jezyki + QStringLiteral("/English.lng")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORVO_TEST_LNG), jezyki + QStringLiteral("/Test.lng")));
    Polacz();
    ASSERT_FALSE(HasFatalFailure());

    auto* strony = Znajdz<QTabWidget>(QStringLiteral("advPageControl"));
    ASSERT_NE(strony, nullptr);
    const QStringList angielskie = zakladki(strony);
    ASSERT_FALSE(angielskie.isEmpty());

    ASSERT_TRUE(WybierzJezyk(Znak + QStringLiteral("TEST"))) << "the Language menu has no test language";
    for (const QString& t : zakladki(strony))
        EXPECT_TRUE(t.startsWith(Znak)) << "page tab " << t.toStdString() << " stayed in English";
    for (QAction* m : okno->menuBar()->actions()) {
        if (m->isVisible()) {
            EXPECT_TRUE(m->text().remove(QLatin1Char('&')).startsWith(Znak)) << "menu " << m->text().toStdString();
        }
    }
    for (int id : {1, 2, 3, 5}) {
        if (LTVisualParamControl* w = Wyswietlacz(id)) {
            EXPECT_TRUE(w->Nazwa().startsWith(Znak)) << "live display " << id << ": " << w->Nazwa().toStdString();
        }
    }

    // Every page in the test language, photographed; none shows a bare key.
    const QStringList nazwyStron{QStringLiteral("atbsParametryAuta"), QStringLiteral("atbsNastawy"),
                                 QStringLiteral("atbsKalibracja"),    QStringLiteral("atbsMapy"),
                                 QStringLiteral("atbsOscyloskop"),    QStringLiteral("atbsBledy")};
    for (const QString& nazwa : nazwyStron) {
        OtworzStrone(nazwa);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_GT(LiczbaKolorow(Zdjecie(QStringLiteral("test-") + nazwa)), 10);
        EXPECT_EQ(GoleKlucze(okno.get()), QStringList()) << nazwa.toStdString();
    }

    // Back to English: every tab reads as before.
    ASSERT_TRUE(WybierzJezyk(QStringLiteral("English")));
    EXPECT_EQ(zakladki(strony), angielskie);
    for (int id : {1, 2, 3, 5}) {
        if (LTVisualParamControl* w = Wyswietlacz(id)) {
            EXPECT_FALSE(w->Nazwa().contains(Znak)) << "live display " << id;
        }
    }
    OtworzStrone(QStringLiteral("atbsParametryAuta"));
    Zdjecie(QStringLiteral("english-again"));
    EXPECT_EQ(GoleKlucze(okno.get()), QStringList());
}
