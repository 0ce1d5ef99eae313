#include "OknoTestowe.h"

#include "../engine/ProbkiArchiwow.h"

#include "ArchiwumZip.h"
#include "PlikOscyloskopu.h"
#include "PlikUstawien.h"
#include "TFrmOdczytUstawien.h"
#include "TScope.h"
#include "WindowsColour.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <set>

// A file handed to the program at start or dropped on it opens on its own page, and a
// recording shows its frames as soon as that page is on the screen.

namespace {

class PlikStartowy : public OknoTestowe
{
protected:
    void SetUp() override
    {
        OknoTestowe::SetUp();
        ASSERT_TRUE(m_pliki.isValid());
    }

    QString plik(const char* nazwa) const { return m_pliki.filePath(QString::fromLatin1(nazwa)); }

    /// The window as the program starts it with these arguments, on the test's clock until its
    /// start-up timer falls due; the read-choice window of a settings file is confirmed as it
    /// offers itself (read into the program).
    void start(QStringList argumenty)
    {
        OtoczenieOkna o = otoczenieNaZegarze();
        o.argumenty = std::move(argumenty);
        okno = std::make_unique<TFrmGui>(o);
        Pokoj<PlikiOkna>(*okno).Dialogi().modalnie = [](QDialog& d) {
            d.show();
            static_cast<TFrmOdczytUstawien&>(d).Button2->click();
        };
        okno->resize(1200, 800);
        okno->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(okno.get()));
        zegar.Przesun(OkresRozruchu);
    }

    /// The oscilloscope as the screen shows it once its page is laid out.
    QImage obrazOscyloskopu()
    {
        TScope* scope = &Pokoj<TScope>(*okno);
        for (int i = 0; i < 20 && scope->width() < 300; ++i)
            QCoreApplication::processEvents();
        EXPECT_GT(scope->width(), 300) << "the oscilloscope page was never laid out";
        return scope->grab().toImage();
    }

    /// Rows of the plot in which a channel's colour shows: a flat trace lies on one row, on
    /// its zero line.
    static int wierszeKanalu(const QImage& obraz, const wykres& k)
    {
        const QRgb kolor = windowsColour(static_cast<std::uint32_t>(k.colour)).rgb();
        std::set<int> wiersze;
        for (int y = 40; y < obraz.height() - 40; ++y)
            for (int x = 12; x < obraz.width() - 102; ++x)
                if ((obraz.pixel(x, y) & 0xFFFFFF) == (kolor & 0xFFFFFF)) {
                    wiersze.insert(y);
                    break;
                }
        return static_cast<int>(wiersze.size());
    }

    QTemporaryDir m_pliki;
};

}  // namespace

TEST_F(PlikStartowy, AFileNamedOnTheCommandLineOpensOnItsOwnPage)
{
    const probki::Probka p;
    const QString ustawieniaPliku = plik("car.orvoSet");
    const QString nagranie = plik("run.orvoScope");
    ASSERT_TRUE(PlikUstawien::zapisz(ustawieniaPliku, ArchiwumZip::hasloStrony(), 0, p.ustawienia()).ok());
    ASSERT_TRUE(PlikOscyloskopu::zapisz(nagranie, ArchiwumZip::hasloStrony(), 0, p.oscyloskop()).ok());

    struct Przypadek
    {
        const char* nazwa;
        QString plik;
        const char* strona;
    };
    const Przypadek przypadki[] = {
        {"scope recording", nagranie, "atbsOscyloskop"},
        {"settings file", ustawieniaPliku, "atbsMapy"},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        ASSERT_NO_FATAL_FAILURE(start({c.plik}));
        ASSERT_TRUE(QTest::qWaitFor([this] { return !Pokoj<PlikiOkna>(*okno).WczytujeNagranie(); }, 30000));
        EXPECT_TRUE(okno->Silnik()->Stan().ZPliku());
        EXPECT_EQ(stronyOkna(*okno)->currentWidget(), kontrolkaOkna(*okno, c.strona));
        okno.reset();
    }
}

TEST_F(PlikStartowy, ARecordingOpenedBeforeItsPageIsLaidOutShowsItsFirstFrames)
{
    // Longer than the plot is wide: the view opens on the oldest frames.
    const probki::Probka p(3000);
    const QString nagranie = plik("long.orvoScope");
    ASSERT_TRUE(PlikOscyloskopu::zapisz(nagranie, ArchiwumZip::hasloStrony(), 0, p.oscyloskop()).ok());

    struct Przypadek
    {
        const char* nazwa;
        std::function<void()> otworz;
    };
    const Przypadek przypadki[] = {
        {"named on the command line", [&] { ASSERT_NO_FATAL_FAILURE(start({nagranie})); }},
        {"dropped on the window",
         [&] {
             ASSERT_NO_FATAL_FAILURE(start({}));
             ASSERT_NE(stronyOkna(*okno)->currentWidget(), kontrolkaOkna(*okno, "atbsOscyloskop"));
             upusc({nagranie});
         }},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        ASSERT_NO_FATAL_FAILURE(c.otworz());
        ASSERT_TRUE(QTest::qWaitFor([this] { return !Pokoj<PlikiOkna>(*okno).WczytujeNagranie(); }, 30000));
        ASSERT_TRUE(okno->Silnik()->Stan().ZPliku());
        ASSERT_EQ(stronyOkna(*okno)->currentWidget(), kontrolkaOkna(*okno, "atbsOscyloskop"));
        const QImage obraz = obrazOscyloskopu();
        const ScopeModel& m = Pokoj<TScope>(*okno).Model();
        EXPECT_EQ(m.StartColumn(), 0) << "the first column shows frame " << m.StartColumn();
        int zmienne = 0;
        for (const wykres& k : m.Channels())
            if (k.visible && k.key >= 0 && wierszeKanalu(obraz, k) > 3)
                ++zmienne;
        EXPECT_GT(zmienne, 0) << "every trace is flat";
        okno.reset();
    }
}
