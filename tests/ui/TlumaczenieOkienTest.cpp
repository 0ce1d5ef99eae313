#include "KontrolkiOkna.h"
#include "OknaProgramu.h"
#include "OknoTestowe.h"
#include "TekstyOkien.h"

#include "DostepTestowySilnika.h"
#include "EmulatorSterownika.h"
#include "LTCarInfoControl.h"
#include "LTKontrolkaNastawy1.h"
#include "PanelBoczny.h"
#include "PortEmulatora.h"
#include "StronaBledow.h"
#include "TFrmAutoWyszukiwanie.h"
#include "TFrmDuzyWskaznik.h"
#include "TFrmKalibracjaWybor.h"
#include "TFrmKomunikaty.h"
#include "TFrmRamkiZamrozone.h"
#include "TModulJezyka.h"
#include "TSilnikAplikacji.h"
#include "TSterownik.h"
#include "TykanieLacza.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <set>

// The test language (built from the English file, every text marked with "¤" and upper-cased)
// is chosen in the language menu: every text of the main window and of every window the
// program opens must then be its text, and choosing English again must bring English back.
namespace {

const QString kZnak = QStringLiteral("\u00A4");
const QString kJezykTestowy = kZnak + QStringLiteral("TEST");
/// How often the errors page reads the controller's errors while it shows.
constexpr int OkresCzytaniaBledow = 3000;

// Menu items that leave the program, run other programs or ask for a file of the system's own
// dialog; everything else is opened.
const std::set<QString> kPominiete = {
    QStringLiteral("Zakocz1"),
    QStringLiteral("Skasujwszystkiezapisaneustawienia1"),
    QStringLiteral("Dokumentacja1"),
    QStringLiteral("InstalacjasterownikwFTDI1"),
    QStringLiteral("InstalacjasterownikPL23031"),
    QStringLiteral("Odczytajzpliku1"),
    QStringLiteral("Zapiszustawieniazpliku1"),
    QStringLiteral("Sprawdakutalizacje1"),
};

/// Makes and models of cars are data, not texts of a language.
bool daneAuta(const QObject* o)
{
    for (; o != nullptr; o = o->parent())
        if (dynamic_cast<const LTCarInfoControl*>(o))
            return true;
    return false;
}

bool maLitery(const QString& t)
{
    return std::any_of(t.begin(), t.end(), [](QChar c) { return c.isLetter(); });
}

/// Windows of the program other than the main window, shown or not.
std::vector<QWidget*> oknaProgramu(const QWidget* glowne)
{
    std::vector<QWidget*> okna;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType rodzaj = w->windowType();
        if (w != glowne && (rodzaj == Qt::Window || rodzaj == Qt::Dialog || rodzaj == Qt::Tool))
            okna.push_back(w);
    }
    return okna;
}

class TlumaczenieOkien : public OknoTestowe
{
protected:
    TFrmGui& start()
    {
        QDir().mkpath(folderJezykow() + QStringLiteral("/Lang"));
        EXPECT_TRUE(QFile::copy(TModulJezyka::ZasobAngielski, folderJezykow() + QStringLiteral("/Lang/English.lng")));
        EXPECT_TRUE(QFile::copy(QStringLiteral(ORVO_TEST_LNG), folderJezykow() + QStringLiteral("/Lang/Test.lng")));
        // The window's timers run on the test's clock.
        okno = std::make_unique<TFrmGui>(otoczenieNaZegarze());
        TFrmGui& o = *okno;
        // The windows the program entry creates beside the main window.
        o.UtworzOknoAutoWyszukiwania();
        m_wyszukiwanie = kontrolkaOkna<TFrmAutoWyszukiwanie>(o, "FrmAutoWyszukiwanie");
        m_komunikaty = std::make_unique<TFrmKomunikaty>();
        m_kalibracjaWybor = std::make_unique<TFrmKalibracjaWybor>();
        o.Jezyk()->TlumaczWszystkieOkna();
        o.FrmKalibracjaWybor = m_kalibracjaWybor.get();
        // A controller new enough to keep freeze frames, with them switched on.
        m_sterownik.nastawy[119] |= 0x40;
        auto port = std::make_unique<PortEmulatora>(m_sterownik);
        m_port = port.get();
        DostepTestowySilnika::Sterownik(*o.Silnik()).UstawPortCom(std::move(port));
        DostepTestowySilnika::Sterownik(*o.Silnik()).Zegar().stop();
        o.show();
        return o;
    }

    template <typename Warunek>
    bool tykaj(Warunek warunek, int ticks = 400)
    {
        return tykajLacze(DostepTestowySilnika::Sterownik(*okno->Silnik()), *m_port, warunek, ticks);
    }

    void TearDown() override
    {
        m_komunikaty.reset();
        m_kalibracjaWybor.reset();
        OknoTestowe::TearDown();
    }

    void wybierzJezyk(const QString& nazwa)
    {
        for (QAction* a : kontrolkaOkna<QMenu>(*okno, "menuJezyk")->actions())
            if (a->text() == nazwa) {
                a->trigger();
                return;
            }
        ADD_FAILURE() << "no language item " << nazwa.toStdString();
    }

    /// Every text of the window is of the test language (testowy) or none of them is. A hidden
    /// window is held to its components with a Tag: the rest its opener sets when it shows it.
    void sprawdz(QWidget* w, bool testowy, const QString& kiedy)
    {
        const bool ukryte = !w->isVisible();
        const std::set<QString> dane = {TFrmGui::NazwaProduktu, TFrmGui::KodEdycji, QStringLiteral("English"),
                                        kJezykTestowy, QStringLiteral("X")};
        for (const TekstyOkien::Tekst& t : TekstyOkien::zbierz(w)) {
            // Values and the keep-as-designed Tag -1 show no language texts.
            if (!maLitery(t.tekst) || t.tag == -1 || dane.count(t.tekst) || daneAuta(t.obiekt) || (ukryte && !t.tag))
                continue;
            ++sprawdzone;
            EXPECT_EQ(t.tekst.contains(kZnak), testowy)
                << kiedy.toStdString() << ": " << TekstyOkien::nazwa(w).toStdString() << " > " << t.gdzie.toStdString()
                << " shows \"" << t.tekst.toStdString() << "\"";
        }
    }

    void sprawdzWszystko(bool testowy, const QString& kiedy)
    {
        sprawdz(okno.get(), testowy, kiedy);
        for (QWidget* w : oknaProgramu(okno.get()))
            sprawdz(w, testowy, kiedy);
    }

    /// Runs a user's action; a modal window it opens is checked while it runs, then closed.
    void otworz(const std::function<void()>& akcja, bool testowy, const QString& kiedy)
    {
        QTimer zamykanie;
        std::set<QWidget*> widziane;
        QObject::connect(&zamykanie, &QTimer::timeout, [&] {
            QWidget* modalne = QApplication::activeModalWidget();
            if (!modalne || widziane.count(modalne))
                return;
            widziane.insert(modalne);
            modalneOkna.insert(modalne->objectName());
            sprawdz(modalne, testowy, kiedy);
            modalne->close();
        });
        zamykanie.start(0);
        akcja();
        zamykanie.stop();
    }

    /// Presses a button; the windows it opens are checked, then closed.
    void otworzPrzyciskiem(QAbstractButton* przycisk, bool testowy, const QString& kiedy)
    {
        std::set<QWidget*> przed;
        for (QWidget* w : oknaProgramu(okno.get()))
            if (w->isVisible())
                przed.insert(w);
        otworz([przycisk] { QTest::mouseClick(przycisk, Qt::LeftButton); }, testowy, kiedy);
        for (QWidget* w : oknaProgramu(okno.get()))
            if (w->isVisible() && !przed.count(w)) {
                otwartePrzyciskami.insert(w->objectName());
                sprawdz(w, testowy, kiedy);
                w->close();
            }
    }

    /// Presses the buttons of the pages that open windows: every "..." of the setting editors,
    /// the oscilloscope's channel settings and the calibration start.
    void otworzPrzyciskami(bool testowy)
    {
        for (LTKontrolkaNastawy1* e : okno->findChildren<LTKontrolkaNastawy1*>()) {
            auto* przycisk = e->findChild<QPushButton*>(QStringLiteral("przycisk"));
            if (przycisk && przycisk->isEnabled() && TekstyOkien::widocznyNaStronie(przycisk)
                && TekstyOkien::widocznyNaStronie(e))
                otworzPrzyciskiem(przycisk, testowy, QStringLiteral("opened by the button of ") + e->objectName());
        }
        for (const char* nazwa : {"SpeedButton4", "btnAutoKalibracjaStart"}) {
            auto* przycisk = okno->findChild<QAbstractButton*>(QString::fromLatin1(nazwa));
            ASSERT_NE(przycisk, nullptr) << nazwa;
            // A calibration question is answered yes, so that its window opens.
            prompts->answers = {Prompts::Answer::Yes};
            otworzPrzyciskiem(przycisk, testowy, QStringLiteral("opened by ") + QString::fromLatin1(nazwa));
            prompts->answers.clear();
        }
    }

    /// Opens every window the menus reach.
    void otworzZMenu(const QList<QAction*>& akcje, bool testowy)
    {
        for (QAction* a : akcje) {
            if (a->menu()) {
                if (a->menu() != kontrolkaOkna<QMenu>(*okno, "menuJezyk"))
                    otworzZMenu(a->menu()->actions(), testowy);
                continue;
            }
            // Port items would connect elsewhere.
            const bool port = a->parent() == kontrolkaOkna<QAction>(*okno, "menuPolaczRozlacz")->parent()
                && a->property(TModulJezyka::WlasciwoscTekstWlasny).toBool();
            if (a->isSeparator() || kPominiete.count(a->objectName()) || port
                || a == kontrolkaOkna<QAction>(*okno, "menuPolaczRozlacz"))
                continue;
            otworz([a] { a->trigger(); }, testowy,
                   QStringLiteral("opened by ") + a->objectName() + QLatin1Char(' ') + a->text());
        }
    }

    int sprawdzone = 0;
    std::set<QString> otwartePrzyciskami;
    std::set<QString> modalneOkna;
    EmulatorSterownika m_sterownik{12};
    /// The main window's.
    QPointer<TFrmAutoWyszukiwanie> m_wyszukiwanie;

private:
    PortEmulatora* m_port = nullptr;
    std::unique_ptr<TFrmKomunikaty> m_komunikaty;
    std::unique_ptr<TFrmKalibracjaWybor> m_kalibracjaWybor;
};

}  // namespace

TEST_F(TlumaczenieOkien, EveryTextFollowsTheChosenLanguageAndBack)
{
    TFrmGui& o = start();
    ASSERT_EQ(kontrolkaOkna<QMenu>(o, "menuJezyk")->actions().size(), 2) << "English and the test language";
    sprawdzWszystko(false, QStringLiteral("English at start"));

    // Connected to a controller, the window shows its states, live values, units and errors.
    zegar.Przesun(OkresRozruchu);  // the start-up timer starts the link
    ASSERT_TRUE(tykaj([&o] { return !Pokoj<PanelBoczny>(o).Centralka()->isHidden(); }))
        << "no connection to the emulator";
    // The errors page reads the controller's errors when it opens and every few seconds while
    // it shows; the lists are written as they are read.
    QTabBar* zakladki = stronyOkna(o)->tabBar();
    QTest::mouseClick(zakladki, Qt::LeftButton, {},
                      zakladki->tabRect(stronyOkna(o)->indexOf(kontrolkaOkna(o, "atbsBledy"))).center());
    ASSERT_EQ(stronyOkna(o)->currentWidget(), kontrolkaOkna(o, "atbsBledy"));
    ASSERT_TRUE(tykaj(
        [&o] { return !o.findChild<QTextEdit*>(QStringLiteral("memBledyBiezace"))->toPlainText().isEmpty(); }, 20));
    sprawdzWszystko(false, QStringLiteral("English, connected"));

    wybierzJezyk(kJezykTestowy);
    zegar.Przesun(OkresCzytaniaBledow);
    ASSERT_TRUE(tykaj(
        [&o] { return o.findChild<QTextEdit*>(QStringLiteral("memBledyBiezace"))->toPlainText().contains(kZnak); },
        20));
    sprawdzWszystko(true, QStringLiteral("test language"));
    QTest::mouseClick(o.findChild<QPushButton*>(QStringLiteral("btnRamkiZamrozone")), Qt::LeftButton);
    ASSERT_TRUE(tykaj([&o] { return Pokoj<OknaProgramu>(o).RamkiZamrozone()->isVisible(); }))
        << "no freeze frames; enabled " << o.findChild<QPushButton*>(QStringLiteral("btnRamkiZamrozone"))->isEnabled()
        << " prompts " << prompts->shown.size();
    // The controller stops answering: the automatic search (on, as the menu shows) reports the
    // port it tries, and its window opens in the language chosen. The controller answers again
    // on that port, which closes the window.
    ASSERT_TRUE(kontrolkaOkna<QAction>(o, "menuAutoWyszukiwanie")->isChecked());
    DostepTestowySilnika::Sterownik(*o.Silnik()).UstawListowaniePortow([] {
        return QStringList{QStringLiteral("COM3")};
    });
    m_sterownik.usterki.cisza = 1000;
    ASSERT_TRUE(tykaj([this] { return m_wyszukiwanie->isVisible(); })) << "no automatic search";
    sprawdz(m_wyszukiwanie, true, QStringLiteral("test language, automatic search"));
    m_sterownik.usterki.cisza = 0;
    ASSERT_TRUE(tykaj([&o, this] {
        return !Pokoj<PanelBoczny>(o).Centralka()->isHidden() && !m_wyszukiwanie->isVisible();
    })) << "no connection after the search";
    ASSERT_FALSE(kontrolkaOkna<QMenu>(o, "menuWskazniki")->actions().isEmpty()) << "the gauge menu opens big gauges";
    otworzZMenu(o.menuBar()->actions(), true);
    otworzPrzyciskami(true);
    sprawdzWszystko(true, QStringLiteral("test language, every window opened"));
    for (const char* nazwa : {"FrmUstawieniaProgramu", "FrmAbout", "FrmOstrzezenieGwarancyjne", "FrmHistoriaZmian",
                              "FrmKalkulatorDysz", "FrmSterownikInfo"})
        EXPECT_TRUE(modalneOkna.count(QString::fromLatin1(nazwa))) << nazwa << " was not opened";
    for (const char* nazwa :
         {"FrmUstawieniaWykresow", "FrmAKPoczatek", "FrmWpg", "FrmUstawieniaObrotow", "FrmKorektyWtryskiwaczy"})
        EXPECT_TRUE(otwartePrzyciskami.count(QString::fromLatin1(nazwa))
                    || modalneOkna.count(QString::fromLatin1(nazwa)))
            << nazwa << " was not opened";

    const auto wskazniki = [&o] {
        int n = 0;
        for (QWidget* w : oknaProgramu(&o))
            n += w->isVisible() && dynamic_cast<TFrmDuzyWskaznik*>(w) != nullptr;
        return n;
    };
    EXPECT_EQ(wskazniki(), kontrolkaOkna<QMenu>(o, "menuWskazniki")->actions().size())
        << "every gauge of the menu is open";

    wybierzJezyk(QStringLiteral("English"));
    EXPECT_EQ(wskazniki(), kontrolkaOkna<QMenu>(o, "menuWskazniki")->actions().size()) << "the gauges stay open";
    zegar.Przesun(OkresCzytaniaBledow);
    ASSERT_TRUE(tykaj(
        [&o] { return !o.findChild<QTextEdit*>(QStringLiteral("memBledyBiezace"))->toPlainText().contains(kZnak); },
        20));
    sprawdzWszystko(false, QStringLiteral("English again"));
    otworzZMenu(o.menuBar()->actions(), false);
    otworzPrzyciskami(false);
    EXPECT_GT(sprawdzone, 500);
}
