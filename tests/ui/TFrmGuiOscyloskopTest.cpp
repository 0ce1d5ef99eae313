// The oscilloscope page with the controller emulator behind the real link: the channels that
// an identification builds, the toolbar and the chart-settings windows, recordings saved and
// opened through the toolbar, and the capture that a full buffer or a reconnection leaves.

#include "KontrolkiOkna.h"
#include "OknoZEmulatorem.h"

#include "ArchiwumZip.h"
#include "LTVisualParamControl.h"
#include "PanelBoczny.h"
#include "PlikOscyloskopu.h"
#include "ProgramSettingValues.h"
#include "StronaOscyloskopu.h"
#include "TFrmUstawieniaWykresow.h"
#include "TFrmUstawieniaWykresu.h"
#include "TFrmUstawieniaWykresu2.h"
#include "TModulJezyka.h"
#include "TScope.h"
#include "TSilnikAplikacji.h"
#include "WindowsColour.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <optional>

namespace {

constexpr int RozmiarRamki = EmulatorSterownika::DlugoscRamkiBiezacej;
constexpr int PojemnoscRamek = ScopeModel::Pojemnosc / RozmiarRamki;  // 81,920

class TFrmGuiOscyloskop : public OknoZEmulatorem
{
protected:
    /// Connected, with the channels the identification built and live data arriving; the
    /// window's file dialogs answer with the names the test prepares.
    void start(const std::function<void(TFrmGui&)>& przed = {})
    {
        polacz(otoczenieNaZegarze(), przed, false);
        ASSERT_TRUE(
            tykaj([this] { return okno->Silnik()->CzyPolaczony() && otrzymano(KomunikatLacza::RamkaBiezaca); }, 500))
            << "the emulator's live data never arrived";
        Pokoj<PlikiOkna>(*okno).Dialogi().zapisz = [this](QWidget*, const QString&, const QString&, const QString&,
                                                          const QString&) { return plikDoZapisu; };
        Pokoj<PlikiOkna>(*okno).Dialogi().otworz = [this](QWidget*, const QString&, const QString&) {
            return plikDoOtwarcia;
        };
    }

    wykres kanal(int n) const { return Pokoj<TScope>(*okno).GetChannel(n); }
    int w(int n, int wlasciwosc) const { return ustawienia->readInt(settingnames::channel(n, wlasciwosc), -999); }
    const ScopeModel& scope() const { return Pokoj<TScope>(*okno).Model(); }

    void strona(QWidget* s)
    {
        QTabBar* pasek = stronyOkna(*okno)->tabBar();
        QTest::mouseClick(pasek, Qt::LeftButton, {}, pasek->tabRect(stronyOkna(*okno)->indexOf(s)).center());
        ASSERT_EQ(stronyOkna(*okno)->currentWidget(), s);
    }

    void kliknij(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    /// A button of the oscilloscope page's toolbar, by its name.
    QAbstractButton* przycisk(const char* nazwa) const
    {
        auto* b = okno->findChild<QAbstractButton*>(QString::fromLatin1(nazwa));
        EXPECT_NE(b, nullptr) << nazwa;
        return b;
    }

    /// The connect/disconnect item of the connection menu.
    void polaczRozlacz() { okno->findChild<QAction*>(QStringLiteral("menuPolaczRozlacz"))->trigger(); }

    void rozlacz()
    {
        polaczRozlacz();
        ASSERT_TRUE(tykaj([this] { return !okno->Silnik()->CzyPolaczony(); }, 50));
    }

    /// Connects again and waits for the identification and the live data after it.
    void polaczPonownie()
    {
        const std::size_t identyfikacje = numery(KomunikatLacza::Identyfikacja).size();
        polaczRozlacz();
        ASSERT_TRUE(tykaj([&] { return numery(KomunikatLacza::Identyfikacja).size() > identyfikacje; }, 500))
            << "no identification";
        const std::size_t ramki = numery(KomunikatLacza::RamkaBiezaca).size();
        ASSERT_TRUE(tykaj([&] { return numery(KomunikatLacza::RamkaBiezaca).size() > ramki + 3; }, 500))
            << "no live data";
    }

    /// Ticks until the window has taken this many more live frames.
    void ramki(std::size_t ile)
    {
        const std::size_t cel = numery(KomunikatLacza::RamkaBiezaca).size() + ile;
        ASSERT_TRUE(
            tykaj([&] { return numery(KomunikatLacza::RamkaBiezaca).size() >= cel; }, static_cast<int>(4 * ile + 100)));
    }

    /// A recording of the live frames so far, saved through the toolbar.
    QString zapiszNagranie(const QString& nazwa)
    {
        plikDoZapisu = m_pliki.filePath(nazwa);
        kliknij(przycisk("SpeedButton9"));
        EXPECT_TRUE(QFileInfo::exists(plikDoZapisu));
        return plikDoZapisu;
    }

    void otworzNagranie(const QString& plik)
    {
        plikDoOtwarcia = plik;
        kliknij(przycisk("SpeedButton7"));
        // The file is read away from the window, which goes off line when it shows it.
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return okno->Silnik()->Stan().ZPliku() && !Pokoj<PlikiOkna>(*okno).WczytujeNagranie(); }, 30000));
    }

    /// The controller's settings saved to a file and that file opened again with the
    /// controller disconnected, so the whole file opens in the program, off line.
    void otworzUstawieniaOffLine()
    {
        plikDoZapisu = m_pliki.filePath("car.orvoSet");
        okno->findChild<QAction*>(QStringLiteral("Zapiszustawieniazpliku1"))->trigger();
        ASSERT_TRUE(QFileInfo::exists(plikDoZapisu));
        plikDoOtwarcia = plikDoZapisu;
        otwieranieWProgramie();
        okno->findChild<QAction*>(QStringLiteral("Odczytajzpliku1"))->trigger();
        ASSERT_TRUE(okno->Silnik()->Stan().ZPliku());
    }

    TFrmUstawieniaWykresu2* wierszKanalu(int n) const
    {
        for (int i = 0; i < TFrmUstawieniaWykresow::LiczbaWierszy; ++i)
            if (!Pokoj<StronaOscyloskopu>(*okno).OknoKanalow()->Wiersz(i)->isHidden()
                && Pokoj<StronaOscyloskopu>(*okno).OknoKanalow()->Wiersz(i)->numerLinii == n)
                return Pokoj<StronaOscyloskopu>(*okno).OknoKanalow()->Wiersz(i);
        return nullptr;
    }

    QTemporaryDir m_pliki;
    QString plikDoZapisu;
    QString plikDoOtwarcia;
};

}  // namespace

TEST_F(TFrmGuiOscyloskop, AControllerOfAnotherParameterListKeepsTheChannels)
{
    start();
    const std::vector<wykres> przed = scope().Channels();
    rozlacz();
    model.nazwa = "  LPG-8";
    model.typListy = 3;
    polaczPonownie();
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_EQ(prompts->shown[0].text, "Nie rozpoznana lista parametrów");
    ASSERT_EQ(scope().Channels().size(), przed.size());
    for (std::size_t i = 0; i < przed.size(); ++i)
        EXPECT_EQ(scope().Channels()[i].key, przed[i].key);
}

TEST_F(TFrmGuiOscyloskop, ChannelRowsChangeTheTraceTheDisplayAndTheStoredValue)
{
    start();
    kliknij(przycisk("spdbtnReczneRozmieszenie"));
    kliknij(przycisk("SpeedButton4"));
    TFrmUstawieniaWykresu2* r = wierszKanalu(2);
    ASSERT_NE(r, nullptr);

    r->wyborKoloru = [](int) { return std::optional<int>(0x123456); };
    QTest::mouseClick(r->pnlColor, Qt::LeftButton);
    EXPECT_EQ(kanal(2).colour, 0x123456);
    EXPECT_EQ(w(2, 3), 0x123456);
    EXPECT_EQ(Pokoj<PanelBoczny>(*okno).WyswietlaczParametru(2)->KolorZnacznika(), 0x123456u);
    kliknij(r->CheckBox1);
    EXPECT_FALSE(kanal(2).visible);
    EXPECT_EQ(w(2, 1), 0);
    TFrmUstawieniaWykresu2* r9 = wierszKanalu(9);
    ASSERT_NE(r9, nullptr);
    kliknij(r9->CheckBox1);
    EXPECT_TRUE(kanal(9).visible);
    EXPECT_EQ(w(9, 1), 1);
    r->cspinPozycja->setValue(33);
    EXPECT_EQ(kanal(2).position, 33);
    EXPECT_EQ(w(2, 2), 33);
    r->cspinWzmocnienie->setValue(7);
    EXPECT_EQ(kanal(2).gain, 7.0);
    EXPECT_EQ(w(2, 4), 7);

    // Restoring the defaults, after a question, brings all back and switches to the
    // automatic arrangement.
    kliknij(przycisk("spdbtnWszystkieNaJednym"));
    EXPECT_EQ(ustawienia->readInt("17", -1), 2);
    prompts->answers = {Prompts::Answer::Yes};
    kliknij(Pokoj<StronaOscyloskopu>(*okno).OknoKanalow()->BitBtn1);
    EXPECT_EQ(prompts->shown.back().text, okno->Jezyk()->Komunikat(12));
    EXPECT_EQ(kanal(2).colour, 0x804000);
    EXPECT_TRUE(kanal(2).visible);
    EXPECT_EQ(kanal(2).gain, 1.0);
    EXPECT_EQ(kanal(2).position, 80);
    EXPECT_FALSE(kanal(9).visible);
    EXPECT_EQ(w(2, 4), 1);
    EXPECT_EQ(w(2, 2), 80);
    EXPECT_EQ(w(9, 1), 0);
    EXPECT_EQ(Pokoj<PanelBoczny>(*okno).WyswietlaczParametru(2)->KolorZnacznika(), 0x804000u);
    EXPECT_TRUE(przycisk("spdbtnAutoRozmieszenie")->isChecked());
    EXPECT_EQ(ustawienia->readInt("17", -1), 1);
    EXPECT_EQ(scope().CurrentArrangement(), ScopeModel::Arrangement::Automatic);
}

TEST_F(TFrmGuiOscyloskop, CalibrationPageTwiceRestoresTheSameView)
{
    start();
    kliknij(przycisk("SpeedButton4"));
    wierszKanalu(7)->cspinWzmocnienie->setValue(4);
    Pokoj<StronaOscyloskopu>(*okno).OknoKanalow()->close();
    strona(kontrolkaOkna(*okno, "atbsOscyloskop"));
    std::vector<std::pair<int, bool>> przed;
    for (const wykres& k : scope().Channels())
        przed.emplace_back(k.key, k.visible);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        strona(kontrolkaOkna(*okno, "atbsKalibracja"));
        EXPECT_TRUE(kanal(7).visible);
        EXPECT_EQ(kanal(7).gain, 1.0);
        EXPECT_FALSE(kanal(2).visible);
        strona(kontrolkaOkna(*okno, "atbsOscyloskop"));
        std::vector<std::pair<int, bool>> po;
        for (const wykres& k : scope().Channels())
            po.emplace_back(k.key, k.visible);
        EXPECT_EQ(po, przed);
        EXPECT_EQ(kanal(7).gain, 4.0);
    }
}

TEST_F(TFrmGuiOscyloskop, BrowsingAnOpenedRecordingShowsItsValuesOnTheDisplays)
{
    start();
    okno->resize(1200, 800);
    strona(kontrolkaOkna(*okno, "atbsOscyloskop"));
    ramki(5);
    const QString zywe = Pokoj<PanelBoczny>(*okno).WyswietlaczParametru(1)->TekstWartosci();
    ASSERT_FALSE(zywe.isEmpty());
    const QString plik = zapiszNagranie("run.orvoScope");
    otworzNagranie(plik);
    // Off line the displays were reset; the value under the mouse is the recorded one.
    ASSERT_NE(Pokoj<PanelBoczny>(*okno).WyswietlaczParametru(1)->TekstWartosci(), zywe);
    TScope* s = &Pokoj<TScope>(*okno);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(okno.get()));
    ASSERT_GT(s->width(), 200);
    // The few frames stand at the right end of the plot; the newest but one is read out.
    QTest::mouseMove(s, QPoint(s->width() - 102, s->height() / 2));
    EXPECT_EQ(Pokoj<PanelBoczny>(*okno).WyswietlaczParametru(1)->TekstWartosci(), zywe);
}

TEST_F(TFrmGuiOscyloskop, IdentificationOnTheCalibrationPageReducesTheNewChannels)
{
    start();
    strona(kontrolkaOkna(*okno, "atbsKalibracja"));
    rozlacz();
    // Another controller: its channels are built while the calibration page shows them.
    model.nazwa = "  LPG-8";
    polaczPonownie();
    EXPECT_FALSE(kanal(2).visible);
    EXPECT_TRUE(kanal(7).visible);
    // The view remembered is that of the new channels.
    strona(kontrolkaOkna(*okno, "atbsOscyloskop"));
    EXPECT_TRUE(kanal(2).visible);
    EXPECT_FALSE(kanal(9).visible);
}

// Every identification sets all the page's channels anew; the plot is drawn once they all stand,
// not once per channel, whichever page shows (live frames redraw only on the plot's own pages).
TEST_F(TFrmGuiOscyloskop, IdentificationDrawsThePlotOnceForAllChannels)
{
    start();
    strona(kontrolkaOkna(*okno, "atbsNastawy"));
    const TScope& oscyloskop = Pokoj<TScope>(*okno);
    for (const char* nazwa : {"  LPG-4", "  LPG-8"}) {
        SCOPED_TRACE(nazwa);
        rozlacz();
        model.nazwa = nazwa;
        const int przed = oscyloskop.RedrawCount();
        polaczPonownie();
        EXPECT_EQ(oscyloskop.RedrawCount() - przed, 1);
        EXPECT_GT(scope().Channels().size(), 3u);
    }
}

// Past 81,920 frames the capture keeps the newest ones: a recording saved then holds the last
// 81,920 frames the window received, and the message panel says once that the oldest go.
TEST_F(TFrmGuiOscyloskop, AFullCaptureKeepsTheNewestFramesAndSaysSoOnce)
{
    // Every live frame the window receives, as the oscilloscope stores it.
    std::vector<std::vector<std::uint8_t>> odebrane;
    start([&odebrane](TFrmGui& o) {
        TOnKomunikat dalej = o.Silnik()->OnKomunikat;
        o.Silnik()->OnKomunikat = [&odebrane, dalej](int s, int c, int n, int v, void* ob, const std::uint8_t* d,
                                                     int l) {
            if (c == KomunikatLacza::RamkaBiezaca && d && l > 0)
                odebrane.emplace_back(d, d + std::min(l, RozmiarRamki));
            dalej(s, c, n, v, ob, d, l);
        };
    });
    ASSERT_EQ(static_cast<std::size_t>(scope().Count()), odebrane.size());
    const QString panel = okno->Jezyk()->Komunikat(66);
    ASSERT_NE(panel, QStringLiteral("K066"));

    ASSERT_TRUE(tykaj([&] { return scope().Count() == PojemnoscRamek; }, 4 * PojemnoscRamek));
    ASSERT_EQ(odebrane.size(), static_cast<std::size_t>(PojemnoscRamek));
    EXPECT_NE(kontrolkaOkna<QLabel>(*okno, "pnlKomunikaty")->text(), panel);
    const auto sprawdzZapis = [&](const char* nazwa) {
        const QString plik = zapiszNagranie(nazwa);
        const auto z = PlikOscyloskopu::odczytaj(plik, ArchiwumZip::hasloStrony());
        ASSERT_TRUE(z.ok());
        ASSERT_EQ(z->ramki.size(), static_cast<std::size_t>(PojemnoscRamek) * RozmiarRamki);
        const std::size_t pierwsza = odebrane.size() - PojemnoscRamek;
        for (std::size_t k = 0; k < static_cast<std::size_t>(PojemnoscRamek); ++k)
            ASSERT_TRUE(std::equal(odebrane[pierwsza + k].begin(), odebrane[pierwsza + k].end(),
                                   z->ramki.begin() + static_cast<std::ptrdiff_t>(k * RozmiarRamki)))
                << "frame " << k;
    };
    sprawdzZapis("full.orvoScope");

    ASSERT_TRUE(tykaj([&] { return odebrane.size() == PojemnoscRamek + 1u; }, 10));
    EXPECT_EQ(scope().Count(), PojemnoscRamek);
    EXPECT_EQ(kontrolkaOkna<QLabel>(*okno, "pnlKomunikaty")->text(), panel);
    sprawdzZapis("full-and-one.orvoScope");
    // The CSV export holds the same frames, one row each after the header.
    EXPECT_EQ(Pokoj<StronaOscyloskopu>(*okno).WierszeCsv().size(), PojemnoscRamek + 1);

    // Said once: later drops do not bring the text back.
    kontrolkaOkna<QLabel>(*okno, "pnlKomunikaty")->clear();
    ramki(3);
    EXPECT_NE(kontrolkaOkna<QLabel>(*okno, "pnlKomunikaty")->text(), panel);
}

// A disconnect keeps the channels on screen; starting afresh takes the oscilloscope back to
// before the first identification (no channel and no capture, drawn so), and the next
// identification builds them again.
TEST_F(TFrmGuiOscyloskop, StartingAfreshLeavesTheOscilloscopeAsBeforeTheFirstIdentification)
{
    std::optional<std::size_t> kanalyNaStarcie;
    start([&](TFrmGui& o) { kanalyNaStarcie = Pokoj<TScope>(o).Model().Channels().size(); });
    ASSERT_TRUE(kanalyNaStarcie.has_value());
    ramki(3);
    ASSERT_NE(scope().Channels().size(), *kanalyNaStarcie);
    rozlacz();
    ASSERT_NE(scope().Channels().size(), *kanalyNaStarcie);
    const int rysunki = Pokoj<TScope>(*okno).RedrawCount();

    ASSERT_GT(scope().Count(), 0);
    okno->WrocDoStanuPoczatkowego();
    EXPECT_EQ(scope().Channels().size(), *kanalyNaStarcie);
    // Nor any capture: frames coming before the next identification go nowhere, as in a new window.
    EXPECT_FALSE(scope().Live());
    EXPECT_EQ(scope().Count(), 0);
    EXPECT_GT(Pokoj<TScope>(*okno).RedrawCount(), rysunki) << "the plot still showed the channels";

    polaczPonownie();
    EXPECT_EQ(kanal(1).key, 1);
    EXPECT_EQ(kanal(-2).key, -2);
}

// After a recording or a settings file was opened, the same controller connected again gets
// its channels and a new live capture, and the opened recording is not written over.
TEST_F(TFrmGuiOscyloskop, ReconnectingAfterAnOpenedFileStartsANewLiveCapture)
{
    for (const bool nagranie : {true, false}) {
        SCOPED_TRACE(nagranie ? "scope recording" : "settings file");
        start();
        ramki(5);
        if (nagranie) {
            otworzNagranie(zapiszNagranie("run.orvoScope"));
            ASSERT_FALSE(scope().Live());
            ASSERT_GT(scope().LoadedBytes(), 0);
        } else {
            ASSERT_NO_FATAL_FAILURE(otworzUstawieniaOffLine());
            ASSERT_TRUE(scope().Channels().empty());
        }
        ASSERT_TRUE(tykaj([this] { return !okno->Silnik()->CzyPolaczony(); }, 50));
        polaczPonownie();
        EXPECT_FALSE(okno->Silnik()->Stan().ZPliku());
        EXPECT_TRUE(scope().Live());
        EXPECT_EQ(scope().LoadedBytes(), 0);
        EXPECT_EQ(kanal(1).key, 1);
        EXPECT_EQ(kanal(-2).key, -2);
        const int przed = scope().Count();
        ramki(5);
        EXPECT_GE(scope().Count(), przed + 5);
        okno.reset();
        komunikaty.clear();
    }
}

namespace {

/// The oscilloscope page of a shown, connected main window.
class TFrmGuiOknaKanalow : public TFrmGuiOscyloskop
{
protected:
    void SetUp() override
    {
        TFrmGuiOscyloskop::SetUp();
        start();
        okno->resize(1200, 800);
        strona(kontrolkaOkna(*okno, "atbsOscyloskop"));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(okno.get()));
    }

    /// A left click on the colour marker of the side-panel display of parameter n.
    void kliknijZnacznik(int n)
    {
        LTVisualParamControl* d = Pokoj<PanelBoczny>(*okno).WyswietlaczParametru(n);
        ASSERT_NE(d, nullptr);
        auto* znacznik = d->findChild<QWidget*>(QStringLiteral("znacznik"));
        ASSERT_NE(znacznik, nullptr);
        // The side panel is laid out again after the identification.
        ASSERT_TRUE(QTest::qWaitFor([&] { return znacznik->isVisible() && znacznik->width() > 0; }, 10000));
        QTest::mouseClick(znacznik, Qt::LeftButton);
    }

    TFrmUstawieniaWykresu* oknoKanalu() const { return Pokoj<StronaOscyloskopu>(*okno).OknoKanalu(); }
};

}  // namespace

TEST_F(TFrmGuiOknaKanalow, MarkerOpensTheChannelWindowWhoseChangesReachTheTraceAndTheStore)
{
    QTest::mouseClick(przycisk("spdbtnReczneRozmieszenie"), Qt::LeftButton);
    kliknijZnacznik(2);
    TFrmUstawieniaWykresu* o = oknoKanalu();
    ASSERT_TRUE(o->isVisible());
    EXPECT_FALSE(o->isModal());
    const TModulJezyka& j = *okno->Jezyk();
    EXPECT_EQ(o->windowTitle(), j.TekstDialogu(8));
    EXPECT_EQ(o->findChild<QLabel*>(QStringLiteral("lblNazwa"))->text(), j.TekstKomponentu(410));
    EXPECT_EQ(o->findChild<QLabel*>(QStringLiteral("lblKolor"))->toolTip(), j.Podpowiedz(411));
    EXPECT_EQ(o->chbxWidoczny->text(), j.TekstKomponentu(433));
    EXPECT_EQ(o->BitBtn1->text(), j.TekstKomponentu(414));
    EXPECT_EQ(o->edtNazwaWykresu->text(), j.NazwaParametru(2));
    EXPECT_TRUE(o->chbxWidoczny->isChecked());
    EXPECT_EQ(o->edtWzmocnienie->value(), 1);
    EXPECT_TRUE(o->edtPozycja->isEnabled());
    EXPECT_EQ(o->edtPozycja->value(), 80);
    EXPECT_EQ(o->Kolor(), 0x804000);

    o->edtPozycja->setValue(33);
    EXPECT_EQ(kanal(2).position, 33);
    EXPECT_EQ(w(2, 2), 33);
    o->edtWzmocnienie->setValue(6);
    EXPECT_EQ(kanal(2).gain, 6.0);
    EXPECT_EQ(w(2, 4), 6);
    QTest::mouseClick(o->chbxWidoczny, Qt::LeftButton, {}, QPoint(6, o->chbxWidoczny->height() / 2));
    EXPECT_FALSE(kanal(2).visible);
    EXPECT_EQ(w(2, 1), 0);
    o->wyborKoloru = [](int biezacy) {
        EXPECT_EQ(biezacy, 0x804000);  // the dialog starts on the panel's colour
        return std::optional<int>(0x2233AA);
    };
    QTest::mouseClick(o->pnlColor, Qt::LeftButton);
    EXPECT_EQ(kanal(2).colour, 0x2233AA);
    EXPECT_EQ(w(2, 3), 0x2233AA);
    EXPECT_EQ(Pokoj<PanelBoczny>(*okno).WyswietlaczParametru(2)->KolorZnacznika(), 0x2233AAu);
    EXPECT_TRUE(o->isVisible());

    QTest::mouseClick(o->BitBtn1, Qt::LeftButton);
    EXPECT_FALSE(o->isVisible());
    // Reopened, it shows what was changed; Esc closes it too.
    kliknijZnacznik(2);
    ASSERT_TRUE(o->isVisible());
    EXPECT_EQ(o->edtPozycja->value(), 33);
    EXPECT_FALSE(o->chbxWidoczny->isChecked());
    QTest::keyClick(o, Qt::Key_Escape);
    EXPECT_FALSE(o->isVisible());
}

TEST_F(TFrmGuiOknaKanalow, ChannelWindowOutsideTheManualArrangementOffersNoPosition)
{
    QTest::mouseClick(przycisk("spdbtnAutoRozmieszenie"), Qt::LeftButton);
    kliknijZnacznik(1);
    TFrmUstawieniaWykresu* o = oknoKanalu();
    ASSERT_TRUE(o->isVisible());
    EXPECT_FALSE(o->edtPozycja->isEnabled());
    EXPECT_EQ(o->edtPozycja->value(), 0);
    // Filling the window fired nothing.
    EXPECT_EQ(kanal(1).position, 85);
    EXPECT_EQ(kanal(1).gain, 1.0);
}

TEST_F(TFrmGuiOknaKanalow, ChannelWindowOfAParameterWithoutAChannelShowsAnEmptyRecord)
{
    // A five-cylinder controller of family 12: its injector rows show times that the
    // oscilloscope has no channels for.
    rozlacz();
    model.cylindry = 5;
    model.nazwa = "  GAS-5";
    polaczPonownie();
    ASSERT_EQ(kanal(20).key, 0);
    kliknijZnacznik(20);
    TFrmUstawieniaWykresu* o = oknoKanalu();
    ASSERT_TRUE(o->isVisible());
    EXPECT_EQ(o->Kolor(), 0);
    EXPECT_FALSE(o->chbxWidoczny->isChecked());
    EXPECT_EQ(o->edtWzmocnienie->value(), 0);
}

TEST_F(TFrmGuiOknaKanalow, AllChannelsWindowOpensOnItsRowsAndStaysWhileAColourIsPicked)
{
    QTest::mouseClick(przycisk("SpeedButton4"), Qt::LeftButton);
    TFrmUstawieniaWykresow* o = Pokoj<StronaOscyloskopu>(*okno).OknoKanalow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(o));
    std::size_t liczba = 0;
    for (const wykres& k : Pokoj<TScope>(*okno).Model().Channels())
        liczba += k.key >= 0;
    ASSERT_GT(liczba, 0u);
    ASSERT_LT(liczba, static_cast<std::size_t>(TFrmUstawieniaWykresow::LiczbaWierszy));
    // The first filled row is at the top of the view, not below the rows left empty.
    TFrmUstawieniaWykresu2* pierwszy = o->Wiersz(TFrmUstawieniaWykresow::LiczbaWierszy - static_cast<int>(liczba));
    EXPECT_FALSE(pierwszy->isHidden());
    EXPECT_EQ(pierwszy->mapTo(o->scrbx->viewport(), QPoint(0, 0)).y(), 0);

    const TModulJezyka& j = *okno->Jezyk();
    EXPECT_EQ(o->windowTitle(), j.TekstDialogu(15));
    EXPECT_EQ(pierwszy->findChild<QLabel*>(QStringLiteral("lblNazwa"))->text(), j.TekstKomponentu(437));
    EXPECT_EQ(pierwszy->findChild<QLabel*>(QStringLiteral("lblPozycja"))->text(), j.TekstKomponentu(438));
    EXPECT_EQ(pierwszy->findChild<QLabel*>(QStringLiteral("lblWzmocnienie"))->text(), j.TekstKomponentu(436));
    EXPECT_EQ(pierwszy->CheckBox1->text(), j.TekstKomponentu(433));

    TFrmUstawieniaWykresu2* ostatni = o->Wiersz(TFrmUstawieniaWykresow::LiczbaWierszy - 1);
    const int klucz = ostatni->numerLinii;
    ostatni->wyborKoloru = [](int) { return std::optional<int>(0x00AA00); };
    QTest::mouseClick(ostatni->pnlColor, Qt::LeftButton);
    EXPECT_EQ(kanal(klucz).colour, 0x00AA00);
    EXPECT_TRUE(o->isVisible());
    EXPECT_TRUE(o->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// Off line, the page shown again draws what the oscilloscope holds now: a settings file opened
// on another page took the channels away, and their traces do not come back with the page.
TEST_F(TFrmGuiOknaKanalow, ThePageShownOffLineDrawsWhatTheOscilloscopeHoldsNow)
{
    TScope* s = &Pokoj<TScope>(*okno);
    const QRgb kolor2 = windowsColourToRgb(static_cast<std::uint32_t>(kanal(2).colour));
    const auto pokazujeKanal2 = [&] {
        const QImage obraz = s->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < obraz.height(); ++y)
            for (int x = 0; x < obraz.width(); ++x)
                if ((obraz.pixel(x, y) & 0xFFFFFF) == (kolor2 & 0xFFFFFF))
                    return true;
        return false;
    };
    ramki(20);
    ASSERT_TRUE(kanal(2).visible);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pokazujeKanal2(); }, 5000)) << "channel 2 is not drawn";

    strona(kontrolkaOkna(*okno, "atbsMapy"));
    ASSERT_NO_FATAL_FAILURE(otworzUstawieniaOffLine());
    ASSERT_TRUE(tykaj([this] { return !okno->Silnik()->CzyPolaczony(); }, 50));
    ASSERT_TRUE(scope().Channels().empty());

    strona(kontrolkaOkna(*okno, "atbsOscyloskop"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(okno.get()));
    EXPECT_FALSE(pokazujeKanal2());
}
