#include "OknoTestowe.h"

#include "LTVisualParamControl.h"
#include "ProgramSettingValues.h"
#include "TFrmUstawieniaWykresow.h"
#include "TFrmUstawieniaWykresu.h"
#include "TModulJezyka.h"
#include "TFrmUstawieniaWykresu2.h"
#include "TScope.h"
#include "TSilnikAplikacji.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

class TFrmGuiOscyloskop : public OknoTestowe
{
protected:
    TFrmGui& zKanalami()
    {
        utworz();
        okno->Silnik()->Informacje.DlugoscRamkiBiezacej = 128;
        okno->Silnik()->Informacje.OkresRamkiBiezacej = 100;
        okno->UstawKanalyOscyloskopu(0);
        return *okno;
    }
    wykres kanal(int n) const { return okno->Oscyloskop()->GetChannel(n); }
    int w(int n, int wlasciwosc) const { return ustawienia->readInt(settingnames::channel(n, wlasciwosc), -999); }
    void zdarzenie(int kod, int n, int wartosc = 0) { okno->ObsluzKomunikat(3, kod, n, wartosc, nullptr, nullptr, 0); }
};

}  // namespace

TEST_F(TFrmGuiOscyloskop, FirstBuildShowsAndStoresEveryChannelsDefaults)
{
    zKanalami();
    struct Przypadek {
        int n;
        bool widoczny;
        int pozycja;
        int kolor;
    };
    const Przypadek przypadki[] = {
        {1, true, 85, 0}, {2, true, 80, 0x804000}, {9, false, 0, 0x6EE657}, {11, false, 0, 0xC08080}, {5, true, 50, 0x80},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.n);
        const wykres k = kanal(p.n);
        EXPECT_EQ(k.key, p.n);
        EXPECT_EQ(k.visible, p.widoczny);
        EXPECT_EQ(k.position, p.pozycja);
        EXPECT_EQ(k.colour, p.kolor);
        EXPECT_EQ(k.gain, 1.0);
        EXPECT_EQ(w(p.n, 1), p.widoczny ? 1 : 0);
        EXPECT_EQ(w(p.n, 2), p.pozycja);
        EXPECT_EQ(w(p.n, 3), p.kolor);
        EXPECT_EQ(w(p.n, 4), 1);
    }
    EXPECT_EQ(kanal(-1).key, -1);
    EXPECT_EQ(kanal(-2).key, -2);
    EXPECT_EQ(okno->Oscyloskop()->Model().FrameSize(), 128);
}

TEST_F(TFrmGuiOscyloskop, StoredValuesWinOverDefaults)
{
    zapisz({{"W00103", 255}, {"W00101", 0}, {"W00104", 3}});
    zKanalami();
    EXPECT_EQ(kanal(1).colour, 255);
    EXPECT_FALSE(kanal(1).visible);
    EXPECT_EQ(kanal(1).gain, 3.0);
    EXPECT_EQ(kanal(1).position, 85);
}

TEST_F(TFrmGuiOscyloskop, UnknownParameterListKeepsTheChannels)
{
    zKanalami();
    const std::size_t przed = okno->Oscyloskop()->Model().Channels().size();
    okno->UstawKanalyOscyloskopu(3);
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_EQ(prompts->shown[0].text, "Nie rozpoznana lista parametrów");
    EXPECT_EQ(okno->Oscyloskop()->Model().Channels().size(), przed);
}

TEST_F(TFrmGuiOscyloskop, ChannelEventsChangeTheTraceAndTheStoredValue)
{
    zKanalami();
    zdarzenie(41, 2, 0x123456);
    EXPECT_EQ(kanal(2).colour, 0x123456);
    EXPECT_EQ(w(2, 3), 0x123456);
    EXPECT_EQ(okno->WyswietlaczParametru(2)->KolorZnacznika(), 0x123456u);
    zdarzenie(43, 2);
    EXPECT_FALSE(kanal(2).visible);
    EXPECT_EQ(w(2, 1), 0);
    zdarzenie(42, 9);
    EXPECT_TRUE(kanal(9).visible);
    EXPECT_EQ(w(9, 1), 1);
    zdarzenie(44, 2, 33);
    EXPECT_EQ(kanal(2).position, 33);
    EXPECT_EQ(w(2, 2), 33);
    zdarzenie(72, 2, 7);
    EXPECT_EQ(kanal(2).gain, 7.0);
    EXPECT_EQ(w(2, 4), 7);

    // Restoring the defaults brings all back and switches to the automatic arrangement.
    okno->spdbtnWszystkieNaJednymClick();
    EXPECT_EQ(ustawienia->readInt("17", -1), 2);
    zdarzenie(73, 0);
    EXPECT_EQ(kanal(2).colour, 0x804000);
    EXPECT_TRUE(kanal(2).visible);
    EXPECT_EQ(kanal(2).gain, 1.0);
    EXPECT_FALSE(kanal(9).visible);
    EXPECT_EQ(w(2, 4), 1);
    EXPECT_EQ(w(2, 2), 80);
    EXPECT_EQ(okno->WyswietlaczParametru(2)->KolorZnacznika(), 0x804000u);
    EXPECT_TRUE(okno->spdbtnAutoRozmieszenie->isChecked());
    EXPECT_EQ(ustawienia->readInt("17", -1), 1);
    EXPECT_EQ(okno->scopeArrangement, 1);
}

TEST_F(TFrmGuiOscyloskop, ManualArrangementKeepsPositionsStoredAsZero)
{
    zKanalami();
    okno->Oscyloskop()->SetChannel(9, -1, 45.0, -1.0, -1);  // stored position of 9 is 0
    ustawienia->writeInt(settingnames::channel(1, 2), 12);
    okno->spdbtnReczneRozmieszenieClick();
    EXPECT_EQ(kanal(9).position, 45);
    EXPECT_EQ(kanal(1).position, 12);
    EXPECT_EQ(ustawienia->readInt("17", -1), 0);
}

TEST_F(TFrmGuiOscyloskop, AllChannelsWindowIsFilledFromTheLastRowAndReports)
{
    zKanalami();
    okno->spdbtnAutoRozmieszenie->click();
    okno->SpeedButton4->click();
    TFrmUstawieniaWykresow* o = okno->FrmUstawieniaWykresow;
    std::vector<wykres> kanaly;
    for (const wykres& k : okno->Oscyloskop()->Model().Channels())
        if (k.key >= 0)
            kanaly.push_back(k);
    TFrmUstawieniaWykresu2* ostatni = o->Wiersz(29);
    EXPECT_EQ(ostatni->numerLinii, kanaly[0].key);
    EXPECT_EQ(ostatni->edtNazwa->text(), kanaly[0].name);
    EXPECT_EQ(o->Wiersz(29 - static_cast<int>(kanaly.size()) + 1)->numerLinii, kanaly.back().key);
    EXPECT_TRUE(o->Wiersz(0)->isHidden());
    // Positions are offered only in the manual arrangement.
    EXPECT_FALSE(ostatni->cspinPozycja->isEnabled());
    EXPECT_EQ(ostatni->cspinPozycja->value(), 0);

    // A row's change reaches the channel through the main window.
    ostatni->cspinWzmocnienie->setValue(5);
    EXPECT_EQ(kanal(kanaly[0].key).gain, 5.0);
    ostatni->CheckBox1->click();
    EXPECT_NE(kanal(kanaly[0].key).visible, kanaly[0].visible);

    // The reset button asks first.
    prompts->answers = {Prompts::Answer::No};
    o->BitBtn1->click();
    EXPECT_EQ(kanal(kanaly[0].key).gain, 5.0);
    prompts->answers = {Prompts::Answer::Yes};
    o->BitBtn1->click();
    EXPECT_EQ(kanal(kanaly[0].key).gain, 1.0);
    EXPECT_EQ(prompts->shown.back().text, "Do you want to restore default settings of all charts ??");
}

TEST_F(TFrmGuiOscyloskop, CalibrationViewTwiceRestoresTheSameView)
{
    zKanalami();
    zdarzenie(72, 7, 4);
    std::vector<std::pair<int, bool>> przed;
    for (const wykres& k : okno->Oscyloskop()->Model().Channels())
        przed.emplace_back(k.key, k.visible);
    for (int i = 0; i < 2; ++i) {
        okno->ZapamietajSkaleOscyloskopu();
        okno->ZapamietajSkaleOscyloskopu();  // a second call keeps the first view
        EXPECT_TRUE(kanal(7).visible);
        EXPECT_EQ(kanal(7).gain, 1.0);
        EXPECT_FALSE(kanal(2).visible);
        okno->PrzywrocSkaleOscyloskopu();
        std::vector<std::pair<int, bool>> po;
        for (const wykres& k : okno->Oscyloskop()->Model().Channels())
            po.emplace_back(k.key, k.visible);
        EXPECT_EQ(po, przed);
        EXPECT_EQ(kanal(7).gain, 4.0);
    }
}

TEST_F(TFrmGuiOscyloskop, ZeroAxisAndCursorReadOut)
{
    zKanalami();
    const bool bylo = okno->Oscyloskop()->Model().ShowZeroAxis();
    okno->SpeedButton10Click();
    EXPECT_NE(okno->Oscyloskop()->Model().ShowZeroAxis(), bylo);
    EXPECT_EQ(ustawienia->readInt("18", -1), bylo ? 0 : 1);
    EXPECT_EQ(okno->SpeedButton11->isChecked(), bylo);

    okno->PokazWartosciKursora(1, true, 2500.0, 1, 1);
    EXPECT_TRUE(okno->liveErrorFlag);
    EXPECT_TRUE(okno->WyswietlaczParametru(1)->TekstWartosci().contains("2500"));
}

TEST_F(TFrmGuiOscyloskop, FastRecordingWritesWholeBlocksOnly)
{
    zKanalami();
    QTemporaryDir katalog;
    const QString plik = katalog.filePath("fast.dat");
    okno->dialogiPlikow.zapisz = [&](QWidget*, const QString&, const QString&, const QString&, const QString&) {
        return plik;
    };
    okno->Button4Click();
    EXPECT_TRUE(okno->fastRecordOn);
    std::vector<std::uint8_t> blok(2048, 0xAB);
    okno->ZapiszBlokSzybkiegoOscyloskopu(blok.data(), 2048);
    okno->ZapiszBlokSzybkiegoOscyloskopu(blok.data(), 100);
    okno->ZapiszBlokSzybkiegoOscyloskopu(blok.data(), 2048);
    okno->Button4Click();
    EXPECT_FALSE(okno->fastRecordOn);
    okno->ZapiszBlokSzybkiegoOscyloskopu(blok.data(), 2048);
    EXPECT_EQ(QFileInfo(plik).size(), 4096);
}

TEST_F(TFrmGuiOscyloskop, IdentificationOnTheCalibrationPageReducesTheNewChannels)
{
    zKanalami();
    okno->spdbtnWszystkieNaJednym->click();
    okno->ZapamietajSkaleOscyloskopu();
    okno->advPageControl->setCurrentWidget(okno->atbsKalibracja);
    okno->UstawKanalyPoIdentyfikacji(0);
    EXPECT_EQ(okno->Oscyloskop()->Model().CurrentArrangement(), ScopeModel::Arrangement::AllOnOne);
    EXPECT_TRUE(okno->calibrationView.zapamietany);
    EXPECT_FALSE(kanal(2).visible);
    EXPECT_TRUE(kanal(7).visible);
    // The view remembered is that of the new channels.
    okno->PrzywrocSkaleOscyloskopu();
    EXPECT_TRUE(kanal(2).visible);
    EXPECT_FALSE(kanal(9).visible);
}

namespace {

/// The oscilloscope page of a shown main window, with its channels built.
class TFrmGuiOknaKanalow : public TFrmGuiOscyloskop
{
protected:
    void SetUp() override
    {
        TFrmGuiOscyloskop::SetUp();
        zKanalami();
        okno->resize(1200, 800);
        okno->show();
        okno->advPageControl->setCurrentWidget(okno->atbsOscyloskop);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(okno.get()));
    }

    /// A left click on the colour marker of the side-panel display of parameter n.
    void kliknijZnacznik(int n)
    {
        LTVisualParamControl* d = okno->WyswietlaczParametru(n);
        ASSERT_NE(d, nullptr);
        auto* znacznik = d->findChild<QWidget*>(QStringLiteral("znacznik"));
        ASSERT_NE(znacznik, nullptr);
        ASSERT_TRUE(znacznik->isVisible());
        ASSERT_GT(znacznik->width(), 0);
        QTest::mouseClick(znacznik, Qt::LeftButton);
    }

    TFrmUstawieniaWykresu* oknoKanalu() const { return okno->FrmUstawieniaWykresu; }
};

}  // namespace

TEST_F(TFrmGuiOknaKanalow, MarkerOpensTheChannelWindowWhoseChangesReachTheTraceAndTheStore)
{
    QTest::mouseClick(okno->spdbtnReczneRozmieszenie, Qt::LeftButton);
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
    EXPECT_EQ(okno->WyswietlaczParametru(2)->KolorZnacznika(), 0x2233AAu);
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
    QTest::mouseClick(okno->spdbtnAutoRozmieszenie, Qt::LeftButton);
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
    // A recording of another controller may leave a display without a channel.
    okno->Oscyloskop()->ClearChannels();
    kliknijZnacznik(2);
    TFrmUstawieniaWykresu* o = oknoKanalu();
    ASSERT_TRUE(o->isVisible());
    EXPECT_EQ(o->Kolor(), 0);
    EXPECT_FALSE(o->chbxWidoczny->isChecked());
    EXPECT_EQ(o->edtWzmocnienie->value(), 0);
}

TEST_F(TFrmGuiOknaKanalow, AllChannelsWindowOpensOnItsRowsAndStaysWhileAColourIsPicked)
{
    QTest::mouseClick(okno->SpeedButton4, Qt::LeftButton);
    TFrmUstawieniaWykresow* o = okno->FrmUstawieniaWykresow;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(o));
    std::size_t liczba = 0;
    for (const wykres& k : okno->Oscyloskop()->Model().Channels())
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
