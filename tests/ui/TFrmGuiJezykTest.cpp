#include "OknoTestowe.h"

#include "TFrmRamkiZamrozone.h"
#include "TFrmWpg.h"
#include "TModulJezyka.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabWidget>

namespace {

// What a text looks like when the file lacked it: its own key (PB0100, N00100, CINF02, 000100, D048).
const QRegularExpression kGolyKlucz(QStringLiteral("^(?:[A-Z]{1,5}\\d{3,6}|\\d{5,6}|PID01[0-9A-F]{2})$"));

struct Tekst
{
    QString gdzie;
    QString tekst;
    std::optional<int> tag;
};

void zbierzMenu(const QList<QAction*>& akcje, const QString& sciezka, std::vector<Tekst>& wynik)
{
    for (QAction* a : akcje) {
        if (!a->isVisible() || a->isSeparator())
            continue;
        wynik.push_back({sciezka + QStringLiteral(" > ") + a->text(), a->text(), TModulJezyka::Tag(a)});
        if (a->menu())
            zbierzMenu(a->menu()->actions(), sciezka + QStringLiteral(" > ") + a->text(), wynik);
    }
}

/// Every text the main window shows: labels, buttons, group boxes, visible tabs and menu items.
std::vector<Tekst> widoczneTeksty(TFrmGui& okno)
{
    std::vector<Tekst> wynik;
    for (QWidget* w : okno.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&okno) || w->window() != &okno)
            continue;
        const QString nazwa = w->objectName() + QStringLiteral(" (") + QString::fromLatin1(w->metaObject()->className())
                              + QStringLiteral(")");
        if (auto* l = qobject_cast<QLabel*>(w))
            wynik.push_back({nazwa, l->text(), TModulJezyka::Tag(w)});
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            wynik.push_back({nazwa, b->text(), TModulJezyka::Tag(w)});
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            wynik.push_back({nazwa, g->title(), TModulJezyka::Tag(w)});
        else if (auto* t = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabVisible(i))
                    wynik.push_back({nazwa + QStringLiteral(" tab ") + QString::number(i), t->tabText(i),
                                     TModulJezyka::Tag(t->widget(i))});
        }
    }
    zbierzMenu(okno.menuBar()->actions(), QStringLiteral("menu"), wynik);
    return wynik;
}

void sprawdzTeksty(TFrmGui& okno, const char* kiedy)
{
    const TModulJezyka& jezyk = *okno.Jezyk();
    const std::vector<Tekst> teksty = widoczneTeksty(okno);
    EXPECT_GT(teksty.size(), 20u) << kiedy;
    for (const Tekst& t : teksty) {
        EXPECT_FALSE(kGolyKlucz.match(t.tekst).hasMatch())
            << kiedy << ": " << t.gdzie.toStdString() << " shows the bare key " << t.tekst.toStdString();
        if (t.tag && *t.tag >= 0) {
            const QString klucz = QStringLiteral("%1").arg(*t.tag, 4, 10, QLatin1Char('0')) + QStringLiteral("00");
            const bool maTekst = !jezyk.TekstSekcji(4, klucz, {}).isEmpty();
            if (maTekst) {
                EXPECT_FALSE(t.tekst.isEmpty()) << kiedy << ": " << t.gdzie.toStdString() << " is empty";
            }
        }
    }
    // The gauge menu names the parameters of its items' Tags, not the component texts of those Tags.
    for (QAction* a : okno.menuWskazniki->actions())
        EXPECT_EQ(a->text(), jezyk.NazwaParametru(TModulJezyka::Tag(a).value_or(-1))) << kiedy;
}

}  // namespace

using TFrmGuiJezyk = OknoTestowe;

TEST_F(TFrmGuiJezyk, FirstStartShowsNoBareKeys)
{
    // No language file exists yet: the controls are built before the English file is written.
    TFrmGui& okno = utworz();
    ASSERT_TRUE(okno.Jezyk()->SaJezyki());
    sprawdzTeksty(okno, "first start");
    const int strona = okno.advPageControl->indexOf(okno.atbsNastawy);
    EXPECT_EQ(okno.advPageControl->tabText(strona), okno.Jezyk()->TekstKomponentu(51));
    EXPECT_EQ(okno.menuPolaczRozlacz->text(), okno.Jezyk()->TekstKomponentu(5));
}

TEST_F(TFrmGuiJezyk, ChoosingTheLanguageAgainTranslatesTheWindowAndItsOpenDialogs)
{
    TFrmGui& okno = utworz();
    QMenu* menu = okno.menuJezyk;
    ASSERT_FALSE(menu->actions().isEmpty());
    // Texts the translation must replace.
    okno.advPageControl->setTabText(okno.advPageControl->indexOf(okno.atbsNastawy), QStringLiteral("stale"));
    okno.FrmWpg->setWindowTitle(QStringLiteral("stale"));
    okno.FrmWpg->show();
    okno.FrmWpg->setWindowTitle(QStringLiteral("stale"));

    okno.Jezyk()->MenuJezykClick(menu->actions().first());

    sprawdzTeksty(okno, "after a language change");
    EXPECT_EQ(okno.advPageControl->tabText(okno.advPageControl->indexOf(okno.atbsNastawy)),
              okno.Jezyk()->TekstKomponentu(51));
    EXPECT_EQ(okno.FrmWpg->windowTitle(), okno.Jezyk()->TekstDialogu(2)) << "an open dialog follows the language";
    okno.FrmWpg->hide();
}

TEST_F(TFrmGuiJezyk, DialogsAreTranslatedBeforeTheyAreShown)
{
    TFrmGui& okno = utworz();
    okno.FrmRamkiZamrozone->setWindowTitle(QStringLiteral("design"));
    okno.FrmRamkiZamrozone->show();
    EXPECT_EQ(okno.FrmRamkiZamrozone->windowTitle(), okno.Jezyk()->TekstDialogu(48));
    okno.FrmRamkiZamrozone->hide();
}
