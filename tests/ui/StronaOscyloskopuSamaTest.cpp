// The oscilloscope page built on its own with a real engine on the emulator, without the main
// window: the test routes the identification, the live frames, the controller's fast blocks
// and the channel windows' events to the page as the window does.

#include "GospodarzStrony.h"
#include "JezykOkna.h"
#include "KontrolkiOkna.h"
#include "ProgramSettingValues.h"
#include "ProgramSettings.h"
#include "StronaOscyloskopu.h"
#include "TFrmUstawieniaWykresow.h"
#include "TFrmUstawieniaWykresu2.h"
#include "TScope.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <optional>

namespace {

// The current-frame length as the emulator defines it; the first-build test expects the capture's
// frame size to match it.
constexpr int RozmiarRamki = EmulatorSterownika::DlugoscRamkiBiezacej;
// Passed to UstawStart as the arrangement. It is the same value the settings key "17" holds once
// the automatic arrangement is restored in the channel-rows test.
constexpr int AutomatyczneRozmieszczenie = 1;
// The message number of the "restore all charts' defaults" question. Tests compare the prompt's
// text to this message in the window's language.
constexpr int TekstPrzywrocicWykresy = 12;

// Builds the oscilloscope page in its own tab, with a settings file in a temporary folder. The
// callbacks in StronaOscyloskopu::Okno stand in for the main window. Each test writes any stored
// values it needs before calling start(), because the page reads them when it is built.
class StronaOscyloskopuSama : public GospodarzStrony
{
protected:
    void SetUp() override
    {
        GospodarzStrony::SetUp();
        // Every file the tests touch, the settings and the fast recording, lives in this folder,
        // so it must exist before anything else runs.
        ASSERT_TRUE(m_pliki.isValid());
        const QString plik = m_pliki.filePath(QStringLiteral("settings.ini"));
        {
            // An existing key, so the page's writes land in the file.
            QSettings s(plik, QSettings::IniFormat);
            s.setValue(QStringLiteral("0"), 0);
        }
        // The settings object is replaced in each SetUp, so no stored channel value carries over
        // between tests.
        ustawienia = std::make_unique<ProgramSettings>(plik);
    }

    void TearDown() override
    {
        // The link router is cleared first so that no late message reaches a page that is being
        // destroyed; then the page goes before the base class's own teardown runs.
        doStrony = nullptr;
        oscyloskop.reset();
        GospodarzStrony::TearDown();
    }

    /// Builds the page on the stored values as they are now, connects and waits for the live data.
    void start()
    {
        // The tab the page is built on; stronaWidoczna and the frame routing compare the current
        // tab with it.
        QWidget* zakladka = dodajZakladke(QStringLiteral("atbsOscyloskop"));
        // Each member of o answers for the main window: it either asks the engine, records what
        // the page asked for, or ignores the call.
        StronaOscyloskopu::Okno o;
        o.polaczony = [this] { return silnik.CzyPolaczony(); };
        o.trybPliku = [this] { return silnik.Stan().ZPliku(); };
        o.jezyk = [] { return &testsupport::jezykOkna(); };
        o.komunikat = [](int numer) { return testsupport::jezykOkna().Komunikat(numer); };
        // Built afresh on each call from the engine's identification, so the traits follow
        // whatever controller is connected at the time.
        o.cechySterownika = [this] {
            ScopeControllerTraits cechy;
            cechy.family = silnik.Informacje().RodzinaSterownika;
            cechy.cylinders = silnik.Informacje().LiczbaCylindrow;
            cechy.group1 = silnik.CzyModelZGrupy1();
            cechy.group2 = silnik.CzyModelZGrupy2();
            cechy.group3 = silnik.CzyModelZGrupy3();
            return cechy;
        };
        // Gives the page the controller's frame period and length. The first-build test expects
        // the sample period to be 100 and the frame size to be RozmiarRamki.
        o.ramkaBiezaca = [this] {
            return std::pair{silnik.Informacje().OkresRamkiBiezacej, silnik.Informacje().DlugoscRamkiBiezacej};
        };
        o.parametr = [this](int n) { return silnik.OdczytajParametrBiezacy(n); };
        // Only the colour is recorded in kolorWyswietlacza; a call without a colour leaves the
        // entry as it was, and the bool is ignored.
        o.wygladWyswietlacza = [this](int n, std::optional<int> kolor, std::optional<bool>) {
            if (kolor)
                kolorWyswietlacza[n] = *kolor;
        };
        // Applies the page's look to every channel with a non-negative key; the channels keyed -1
        // and -2 have no display and are skipped.
        o.wygladWyswietlaczy = [this](const std::function<std::pair<int, bool>(int)>& wyglad) {
            for (const wykres& k : scope().Channels())
                if (k.key >= 0)
                    kolorWyswietlacza[k.key] = wyglad(k.key).first;
        };
        o.odczytKursora = [](int, bool, double, int, int) {};
        // Channel-window events go straight back to the page, just as the main window hands them
        // on.
        o.zdarzenieKontrolki = [this](int, int kod, int numer, int wartosc) {
            oscyloskop->ZdarzenieKanalu(kod, numer, wartosc);
        };
        // Returns the same path for every folder and name. It stays empty until a test sets
        // plikDoZapisu, as the fast-recording test does.
        o.plikDoZapisu = [this](StronaOscyloskopu::Folder, const QString&, const QString&, const QString&) {
            return plikDoZapisu;
        };
        o.zapamietajFolder = [](StronaOscyloskopu::Folder, const QString&) {};
        o.domyslnaNazwa = [] { return QStringLiteral("car"); };
        o.oscyloskopSterownika = [this](bool wlaczony) { silnik.OscyloskopSterownika(wlaczony); };
        // Each file action is only recorded in wywolania by name, so a test can check which
        // actions were asked for and in what order.
        o.otworzNagranie = zapisujacy("otworzNagranie");
        o.zapiszNagranie = zapisujacy("zapiszNagranie");
        // The page counts as visible only while its own tab is the current one.
        o.stronaWidoczna = [this, zakladka] { return zakladki->currentWidget() == zakladka; };
        // The page reads the stored channel values here, which is why tests write their settings
        // before calling start().
        oscyloskop = std::make_unique<StronaOscyloskopu>(zakladka, zegar, *ustawienia, std::move(o));
        oscyloskop->UstawStart(true, AutomatyczneRozmieszczenie);

        // Routes link messages as the window does. Identification sets the channels unless the
        // engine is in its bootloader. A live frame is appended only when it has data and a
        // positive length, along with whether the tab is current. A fast block is passed on as
        // received.
        doStrony = [this, zakladka](int, int c, int, int, void*, const std::uint8_t* d, int l) {
            if (c == KomunikatLacza::Identyfikacja && !silnik.CzyWBootloaderze())
                oscyloskop->UstawKanalyPoIdentyfikacji(silnik.Informacje().TypListyParametrow, false);
            else if (c == KomunikatLacza::RamkaBiezaca && d && l > 0)
                oscyloskop->DopiszRamke(d, l, zakladki->currentWidget() == zakladka);
            else if (c == KomunikatLacza::BlokOscyloskopu)
                oscyloskop->BlokSzybkiegoOscyloskopu(d, l);
        };
        // The window is shown before connecting, so the tab is current and visible when the first
        // frames arrive.
        okno->show();
        polacz();
    }

    const ScopeModel& scope() const { return oscyloskop->Oscyloskop()->Model(); }
    wykres kanal(int n) const { return oscyloskop->Oscyloskop()->GetChannel(n); }
    // Reads a stored channel property, where 1 is visibility, 2 position, 3 colour and 4 gain. It
    // returns -999 when the key is missing, so a value that was never written cannot pass for 0.
    int w(int n, int wlasciwosc) const { return ustawienia->readInt(settingnames::channel(n, wlasciwosc), -999); }
    QAbstractButton* przycisk(const char* nazwa) const { return kontrolkaOkna<QAbstractButton>(*okno, nazwa); }
    void kliknij(QAbstractButton* b) const { QTest::mouseClick(b, Qt::LeftButton); }

    // Searches only the shown rows, because hidden rows are not bound to any listed channel. It
    // returns null when channel n has no shown row.
    TFrmUstawieniaWykresu2* wierszKanalu(int n) const
    {
        TFrmUstawieniaWykresow* o = oscyloskop->OknoKanalow();
        for (int i = 0; i < TFrmUstawieniaWykresow::LiczbaWierszy; ++i)
            if (!o->Wiersz(i)->isHidden() && o->Wiersz(i)->numerLinii == n)
                return o->Wiersz(i);
        return nullptr;
    }

    std::unique_ptr<ProgramSettings> ustawienia;
    std::unique_ptr<StronaOscyloskopu> oscyloskop;
    std::map<int, int> kolorWyswietlacza;  // the colour each display was given, by parameter
    QString plikDoZapisu;
    // Holds settings.ini and the fast recording; both are removed along with the fixture.
    QTemporaryDir m_pliki;
};

// The identified controller's channels take their default look, which is stored, and the
// capture takes the controller's live frames at its period.
TEST_F(StronaOscyloskopuSama, FirstBuildShowsAndStoresEveryChannelsDefaults)
{
    start();
    ASSERT_FALSE(HasFatalFailure());
    struct Przypadek
    {
        int n;
        bool widoczny;
        int pozycja;
        int kolor;
    };
    // Each case gives the expected default visibility, position and colour of one identified
    // channel. Channels 9 and 11 start hidden at position 0.
    const Przypadek przypadki[] = {
        {1, true, 85, 0},         {2, true, 80, 0x804000}, {9, false, 0, 0x6EE657},
        {11, false, 0, 0xC08080}, {5, true, 50, 0x80},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.n);
        const wykres k = kanal(p.n);
        EXPECT_EQ(k.key, p.n);
        EXPECT_EQ(k.visible, p.widoczny);
        EXPECT_EQ(k.position, p.pozycja);
        EXPECT_EQ(k.colour, p.kolor);
        EXPECT_EQ(k.gain, 1.0);
        // The defaults are also written to settings, one key per property, with gain stored as 1.
        EXPECT_EQ(w(p.n, 1), p.widoczny ? 1 : 0);
        EXPECT_EQ(w(p.n, 2), p.pozycja);
        EXPECT_EQ(w(p.n, 3), p.kolor);
        EXPECT_EQ(w(p.n, 4), 1);
        EXPECT_EQ(kolorWyswietlacza[p.n], p.kolor) << "the display's marker";
    }
    // The two negative-keyed channels are part of the model but carry no parameter.
    EXPECT_EQ(kanal(-1).key, -1);
    EXPECT_EQ(kanal(-2).key, -2);
    EXPECT_EQ(scope().FrameSize(), RozmiarRamki);
    EXPECT_EQ(scope().SamplePeriod(), 100);
    EXPECT_TRUE(scope().Live());
    // One sample is added for each current frame the test has received so far, so the count
    // follows the frames routed in.
    EXPECT_EQ(scope().Count(), static_cast<int>(numery(KomunikatLacza::RamkaBiezaca).size()));
}

TEST_F(StronaOscyloskopuSama, StoredValuesWinOverDefaults)
{
    // Colour, visibility and gain are stored before the build. Position is left unstored, so it
    // stays at channel 1's default of 85.
    ustawienia->writeInt(settingnames::channel(1, 3), 255);
    ustawienia->writeInt(settingnames::channel(1, 1), 0);
    ustawienia->writeInt(settingnames::channel(1, 4), 3);
    start();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(kanal(1).colour, 255);
    EXPECT_FALSE(kanal(1).visible);
    EXPECT_EQ(kanal(1).gain, 3.0);
    EXPECT_EQ(kanal(1).position, 85);
}

// The manual arrangement takes the stored positions as they are when it is chosen again.
TEST_F(StronaOscyloskopuSama, ManualArrangementKeepsPositionsStoredAsZero)
{
    // Channel 9 defaults to position 0; this stored 45 is taken up at the first build.
    ustawienia->writeInt(settingnames::channel(9, 2), 45);
    start();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(kanal(9).position, 45);
    // The arrangement is switched to automatic first; the stored positions are then changed behind
    // the page's back.
    kliknij(przycisk("spdbtnAutoRozmieszenie"));
    ustawienia->writeInt(settingnames::channel(9, 2), 0);
    ustawienia->writeInt(settingnames::channel(1, 2), 12);
    // Choosing manual again rereads the stored positions. Channel 9's stored 0 leaves it at 45,
    // while channel 1 takes 12.
    kliknij(przycisk("spdbtnReczneRozmieszenie"));
    EXPECT_EQ(kanal(9).position, 45);
    EXPECT_EQ(kanal(1).position, 12);
    // Key "17" holds the arrangement: 0 here for manual. Later tests see 2 for all-on-one and 1
    // for automatic.
    EXPECT_EQ(ustawienia->readInt("17", -1), 0);
    EXPECT_EQ(scope().CurrentArrangement(), ScopeModel::Arrangement::Manual);
}

TEST_F(StronaOscyloskopuSama, ZeroAxisButtonsShowAndHideTheAxisAndStoreIt)
{
    start();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(scope().ShowZeroAxis());
    // SpeedButton11 hides the zero axis and SpeedButton10 shows it. Each click stores the choice
    // under key "18".
    kliknij(przycisk("SpeedButton11"));
    EXPECT_FALSE(scope().ShowZeroAxis());
    EXPECT_TRUE(przycisk("SpeedButton11")->isChecked());
    EXPECT_EQ(ustawienia->readInt("18", -1), 0);
    kliknij(przycisk("SpeedButton10"));
    EXPECT_TRUE(scope().ShowZeroAxis());
    EXPECT_TRUE(przycisk("SpeedButton10")->isChecked());
    EXPECT_EQ(ustawienia->readInt("18", -1), 1);
}

// The channel rows change the trace, the display's marker and the stored value; restoring the
// defaults after the user's yes brings them all back in the automatic arrangement.
TEST_F(StronaOscyloskopuSama, ChannelRowsChangeTheTraceTheDisplayAndTheStoredValue)
{
    start();
    ASSERT_FALSE(HasFatalFailure());
    // The manual arrangement is chosen so that the row's position spinner is enabled; in the
    // automatic arrangement it is disabled and shows 0.
    kliknij(przycisk("spdbtnReczneRozmieszenie"));
    // SpeedButton4 opens the channels window whose rows are checked below.
    kliknij(przycisk("SpeedButton4"));
    TFrmUstawieniaWykresu2* r = wierszKanalu(2);
    ASSERT_NE(r, nullptr);

    // The colour chooser is replaced so that a click on the colour panel returns 0x123456 without
    // showing a dialog.
    r->wyborKoloru = [](int) { return std::optional<int>(0x123456); };
    QTest::mouseClick(r->pnlColor, Qt::LeftButton);
    EXPECT_EQ(kanal(2).colour, 0x123456);
    EXPECT_EQ(w(2, 3), 0x123456);
    EXPECT_EQ(kolorWyswietlacza[2], 0x123456);
    kliknij(r->CheckBox1);
    EXPECT_FALSE(kanal(2).visible);
    EXPECT_EQ(w(2, 1), 0);
    TFrmUstawieniaWykresu2* r9 = wierszKanalu(9);
    ASSERT_NE(r9, nullptr);
    // Channel 9 starts hidden, so the same checkbox click shows it instead of hiding it.
    kliknij(r9->CheckBox1);
    EXPECT_TRUE(kanal(9).visible);
    EXPECT_EQ(w(9, 1), 1);
    r->cspinPozycja->setValue(33);
    EXPECT_EQ(kanal(2).position, 33);
    EXPECT_EQ(w(2, 2), 33);
    r->cspinWzmocnienie->setValue(7);
    EXPECT_EQ(kanal(2).gain, 7.0);
    EXPECT_EQ(w(2, 4), 7);

    kliknij(przycisk("spdbtnWszystkieNaJednym"));
    EXPECT_EQ(ustawienia->readInt("17", -1), 2);
    // The queued answer Yes is consumed by the confirmation question that BitBtn1 raises.
    prompts->answers = {Prompts::Answer::Yes};
    // Restoring brings back channel 2's defaults and hides channel 9 again. It also switches the
    // arrangement from all-on-one back to automatic, storing 1.
    kliknij(oscyloskop->OknoKanalow()->BitBtn1);
    EXPECT_EQ(prompts->shown.back().text, testsupport::jezykOkna().Komunikat(TekstPrzywrocicWykresy));
    EXPECT_EQ(kanal(2).colour, 0x804000);
    EXPECT_TRUE(kanal(2).visible);
    EXPECT_EQ(kanal(2).gain, 1.0);
    EXPECT_EQ(kanal(2).position, 80);
    EXPECT_FALSE(kanal(9).visible);
    EXPECT_EQ(w(2, 4), 1);
    EXPECT_EQ(w(2, 2), 80);
    EXPECT_EQ(w(9, 1), 0);
    EXPECT_EQ(kolorWyswietlacza[2], 0x804000);
    EXPECT_TRUE(przycisk("spdbtnAutoRozmieszenie")->isChecked());
    EXPECT_EQ(ustawienia->readInt("17", -1), 1);
    EXPECT_EQ(scope().CurrentArrangement(), ScopeModel::Arrangement::Automatic);
}

// The all-channels window lists the channels from its last row up; positions only in the
// manual arrangement; "No" to the reset keeps a change.
TEST_F(StronaOscyloskopuSama, AllChannelsWindowIsFilledFromTheLastRowAndReports)
{
    start();
    ASSERT_FALSE(HasFatalFailure());
    kliknij(przycisk("spdbtnAutoRozmieszenie"));
    kliknij(przycisk("SpeedButton4"));
    TFrmUstawieniaWykresow* o = oscyloskop->OknoKanalow();
    // The channels are gathered in model order, skipping the negative keys, to compare with the
    // window's rows.
    std::vector<wykres> kanaly;
    for (const wykres& k : scope().Channels())
        if (k.key >= 0)
            kanaly.push_back(k);
    ASSERT_FALSE(kanaly.empty());
    // Rows are filled from the bottom up: the last row shows the first channel, and row
    // LiczbaWierszy minus the channel count shows the last one.
    TFrmUstawieniaWykresu2* ostatni = o->Wiersz(TFrmUstawieniaWykresow::LiczbaWierszy - 1);
    EXPECT_EQ(ostatni->numerLinii, kanaly[0].key);
    EXPECT_EQ(ostatni->edtNazwa->text(), kanaly[0].name);
    EXPECT_EQ(o->Wiersz(TFrmUstawieniaWykresow::LiczbaWierszy - static_cast<int>(kanaly.size()))->numerLinii,
              kanaly.back().key);
    // There are fewer channels than rows, so the top row stays hidden.
    EXPECT_TRUE(o->Wiersz(0)->isHidden());
    EXPECT_FALSE(ostatni->cspinPozycja->isEnabled());
    EXPECT_EQ(ostatni->cspinPozycja->value(), 0);

    ostatni->cspinWzmocnienie->setValue(5);
    EXPECT_EQ(kanal(kanaly[0].key).gain, 5.0);

    // With No, the restore is refused, so the gain of 5 set just above survives.
    prompts->answers = {Prompts::Answer::No};
    kliknij(o->BitBtn1);
    EXPECT_EQ(kanal(kanaly[0].key).gain, 5.0);
    EXPECT_EQ(prompts->shown.back().text, QStringLiteral("Do you want to restore default settings of all charts ??"));
}

// The fast recording starts the controller's own oscilloscope and writes its blocks, as the
// controller sent them, until it is stopped.
TEST_F(StronaOscyloskopuSama, FastRecordingWritesTheControllersBlocksWhileItRuns)
{
    start();
    ASSERT_FALSE(HasFatalFailure());
    plikDoZapisu = m_pliki.filePath(QStringLiteral("fast.dat"));
    // click() is used instead of a mouse event because the button is hidden, and a simulated mouse
    // click would not reach it.
    przycisk("Button4")->click();  // hidden, as it is in the form
    ASSERT_TRUE(oscyloskop->SzybkiZapis());
    // Waits up to 300 ticks for at least two whole 2048-byte blocks.
    ASSERT_TRUE(tykaj([&] { return QFileInfo(plikDoZapisu).size() >= 2 * 2048; }, 300)) << "no fast blocks recorded";
    przycisk("Button4")->click();
    EXPECT_FALSE(oscyloskop->SzybkiZapis());
    const qint64 rozmiar = QFileInfo(plikDoZapisu).size();
    // The file grows only by whole blocks.
    EXPECT_EQ(rozmiar % 2048, 0);
    const std::size_t ramki = numery(KomunikatLacza::RamkaBiezaca).size();
    // Ten further live frames arrive after stopping, and the file size must not change during
    // them.
    ASSERT_TRUE(tykaj([&] { return numery(KomunikatLacza::RamkaBiezaca).size() >= ramki + 10; }, 200));
    EXPECT_EQ(QFileInfo(plikDoZapisu).size(), rozmiar);
    QFile f(plikDoZapisu);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray blok = f.read(2048);
    // The first block must equal the emulator's fast-oscilloscope pieces laid end to end, each
    // piece at offset k times 256.
    for (std::size_t k = 0; k < model.oscyloskop.size(); ++k)
        EXPECT_TRUE(std::equal(model.oscyloskop[k].begin(), model.oscyloskop[k].end(),
                               reinterpret_cast<const std::uint8_t*>(blok.constData()) + k * 256))
            << k;
}

// The toolbar's open and save buttons are the window's file work.
TEST_F(StronaOscyloskopuSama, TheOpenAndSaveButtonsAskTheWindow)
{
    start();
    ASSERT_FALSE(HasFatalFailure());
    // SpeedButton7 asks to open a recording and SpeedButton9 to save one; wywolania records the
    // two requests in click order.
    kliknij(przycisk("SpeedButton7"));
    kliknij(przycisk("SpeedButton9"));
    EXPECT_EQ(wywolania, (std::vector<std::string>{"otworzNagranie", "zapiszNagranie"}));
}

// Answering No to the defaults question changes nothing and leaves the window open; its
// close button closes it and keeps what the rows set.
TEST_F(StronaOscyloskopuSama, ChannelsWindowNoKeepsTheChannelsAndCloseKeepsThem)
{
    start();
    ASSERT_FALSE(HasFatalFailure());
    kliknij(przycisk("SpeedButton4"));
    TFrmUstawieniaWykresow* o = oscyloskop->OknoKanalow();
    ASSERT_TRUE(o->isVisible());
    TFrmUstawieniaWykresu2* r = wierszKanalu(2);
    ASSERT_NE(r, nullptr);
    // Sets a gain change that must outlive both the refused reset and the closing of the window.
    r->cspinWzmocnienie->setValue(7);

    prompts->answers = {Prompts::Answer::No};
    kliknij(o->BitBtn1);
    EXPECT_EQ(prompts->shown.back().text, testsupport::jezykOkna().Komunikat(TekstPrzywrocicWykresy));
    EXPECT_TRUE(o->isVisible());
    EXPECT_EQ(kanal(2).gain, 7.0);

    // BitBtn2 only closes the window; the gain set in the row stays in the trace and in settings.
    kliknij(o->BitBtn2);
    EXPECT_FALSE(o->isVisible());
    EXPECT_EQ(kanal(2).gain, 7.0);
    EXPECT_EQ(w(2, 4), 7);
}

}  // namespace
