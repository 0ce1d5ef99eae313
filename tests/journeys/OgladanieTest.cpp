// Journey: looking writes nothing. With the simulated car connected, every page, every view of
// the map chart and every window that a menu item or a setting's "..." button opens is opened
// and closed again with its Close (or Cancel, or Escape); then the program disconnects. What the
// controller received must be only the writes the program makes of its own accord, each listed
// below with its reason.

#include "Podroz.h"

#include "LTKontrolkaNastawy1.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>

using Journey = Podroz;

namespace {

/// A write the program makes without being asked, and why.
struct ZapisWlasny
{
    const char* wzor;  // the emulator's line for it
    const char* powod;
};

const ZapisWlasny ZapisyWlasne[] = {
    // The corrections view draws the selected correction curve; a curve with fewer than two
    // points cannot be drawn or used, so the chart resets it to neutral: its sixteen point
    // settings are written...
    {"^write settings (128\\.\\.143|144\\.\\.159|160\\.\\.175)$",
     "a correction curve with fewer than two points repaired"},
    // ...and the corrections table built from the neutral curve with them.
    {"^write 4/9[0-2], 256 bytes$", "the repaired curve's corrections table"},
    // Every setting write the controller confirms is recorded in today's change-history record.
    {"^write 4/5F, 36 bytes$", "the change-history record of the repair's setting write"},
};

/// Closes a window as a user does who only looked: its Close button (or Cancel), otherwise
/// Escape for a dialog, otherwise the title bar's close.
void Zamknij(QWidget* okno)
{
    for (QAbstractButton* b : okno->findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || !b->isEnabled())
            continue;
        QString tekst = b->text();
        tekst.remove(QLatin1Char('&'));
        if (b->property("Tag").toInt() == 587 || tekst == QStringLiteral("Close")
            || tekst == QStringLiteral("Cancel")) {
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
    }
    if (qobject_cast<QDialog*>(okno)) {
        QTest::keyClick(okno, Qt::Key_Escape);
        return;
    }
    okno->close();
}

QString Nazwa(const QWidget* okno)
{
    return okno->objectName().isEmpty() ? QString::fromLatin1(okno->metaObject()->className()) : okno->objectName();
}

}  // namespace

TEST_F(Journey, LookingWritesNothing)
{
    Polacz({QStringLiteral("--warm-up"), QStringLiteral("5"), QStringLiteral("--list-writes")});
    ASSERT_FALSE(HasFatalFailure());
    // A user who only looks answers every question No.
    prompts->defaultAnswer = Prompts::Answer::No;

    QStringList otwarte;  // every window opened, in order
    // A window that holds the program until it is answered (a file dialog, the About window)
    // is looked at a moment and closed.
    QPointer<QWidget> modalne;
    QTimer straznik;
    QObject::connect(&straznik, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || w == modalne)
            return;
        modalne = w;
        otwarte << Nazwa(w);
        QPointer<QWidget> okienko(w);
        QTimer::singleShot(300, w, [okienko] {
            if (okienko)
                Zamknij(okienko);
        });
    });
    straznik.start(50);

    const auto widoczneOkna = [this] {
        QSet<QWidget*> okna;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != okno.get())
                okna.insert(w);
        return okna;
    };
    // Runs what opens windows, then closes every window it left open.
    const auto obejrzyj = [&](const QString& co, const std::function<void()>& otworz) {
        const QSet<QWidget*> przed = widoczneOkna();
        otworz();
        Jedz(300);
        for (QWidget* w : widoczneOkna()) {
            if (przed.contains(w))
                continue;
            otwarte << Nazwa(w);
            Zdjecie(co + QLatin1Char('-') + Nazwa(w), w);
            Zamknij(w);
            EXPECT_TRUE(Czekaj([w] { return !w->isVisible(); }, 3000)) << Nazwa(w).toStdString() << " did not close";
        }
        EXPECT_TRUE(Czekaj([&] { return widoczneOkna().size() <= przed.size(); }, 3000)) << co.toStdString();
    };

    // Every page, and on it every setting's "..." button.
    auto* strony = Znajdz<QTabWidget>(QStringLiteral("advPageControl"));
    ASSERT_NE(strony, nullptr);
    QSet<int> przyciski;
    for (int i = 0; i < strony->count(); ++i) {
        if (!strony->isTabVisible(i))
            continue;
        const QString nazwa = strony->widget(i)->objectName();
        OtworzStrone(nazwa);
        ASSERT_FALSE(HasFatalFailure());
        Zdjecie(nazwa);
        if (nazwa == QStringLiteral("atbsMapy")) {
            auto* widoki = Znajdz<QTabWidget>(QStringLiteral("pgctrlMapa"));
            ASSERT_NE(widoki, nullptr);
            for (int v = 0; v < widoki->count(); ++v) {
                if (!widoki->isTabVisible(v))
                    continue;
                QTest::mouseClick(widoki->tabBar(), Qt::LeftButton, {}, widoki->tabBar()->tabRect(v).center());
                Jedz(500);
                Zdjecie(QStringLiteral("view-") + widoki->widget(v)->objectName());
            }
            QTest::mouseClick(widoki->tabBar(), Qt::LeftButton, {}, widoki->tabBar()->tabRect(0).center());
            Jedz(300);
        }
        for (LTKontrolkaNastawy1* e : okno->findChildren<LTKontrolkaNastawy1*>()) {
            auto* przycisk = e->findChild<QPushButton*>(QStringLiteral("przycisk"));
            if (!e->isVisible() || !przycisk || !przycisk->isVisible() || !przycisk->isEnabled()
                || przyciski.contains(e->Numer()))
                continue;
            przyciski.insert(e->Numer());
            obejrzyj(QStringLiteral("setting-%1").arg(e->Numer()),
                     [przycisk] { QTest::mouseClick(przycisk, Qt::LeftButton); });
        }
    }
    EXPECT_FALSE(przyciski.isEmpty()) << "no setting showed a \"...\" button";

    // Every menu item that opens a window.
    const QStringList pozycje = {
        QStringLiteral("Zapiszustawieniazpliku1"),
        QStringLiteral("Odczytajzpliku1"),
        QStringLiteral("menuInfoSterownik"),
        QStringLiteral("Aktulizacjaoprogramowania1"),
        QStringLiteral("Ustawienia1"),
        QStringLiteral("OProgramie1"),
    };
    for (const QString& p : pozycje)
        obejrzyj(p, [&] { Wybierz(p); });
    auto* wskazniki = okno->findChild<QMenu*>(QStringLiteral("menuWskazniki"));
    ASSERT_NE(wskazniki, nullptr);
    int duze = 0;
    for (QAction* a : wskazniki->actions()) {
        if (!a->isVisible() || !a->isEnabled() || a->isSeparator())
            continue;
        ++duze;
        obejrzyj(QStringLiteral("gauge-%1").arg(a->property("Tag").toInt()), [a] { a->trigger(); });
    }
    EXPECT_GT(duze, 0) << "the gauges menu offers no gauge";
    straznik.stop();

    // Then the program lets the controller go.
    Wybierz(QStringLiteral("menuPolaczRozlacz"));
    ASSERT_TRUE(CzekajTaktow([this] { return !Polaczony(); }, TaktyPolaczenia)) << "did not disconnect";
    Jedz(1000);

    QStringList obce;
    for (const QString& linia : Dziennik()) {
        if (!linia.startsWith(QStringLiteral("write ")) && !linia.startsWith(QStringLiteral("command ")))
            continue;
        bool wlasny = false;
        for (const ZapisWlasny& z : ZapisyWlasne)
            wlasny = wlasny || QRegularExpression(QString::fromLatin1(z.wzor)).match(linia).hasMatch();
        if (!wlasny)
            obce << linia;
    }
    EXPECT_TRUE(obce.isEmpty()) << "writes nobody asked for:\n  " << obce.join(QStringLiteral("\n  ")).toStdString()
                                << "\nwindows opened: " << otwarte.join(QStringLiteral(", ")).toStdString()
                                << "\njournal:\n"
                                << Dziennik().join(QLatin1Char('\n')).toStdString();
}
