// The firmware page built on its own with a real engine on the emulator, without the main
// window: the test routes the engine's live frames and upload reports to the page as the
// window does.

#include "DekoderRamkiBiezacej.h"
#include "GospodarzStrony.h"
#include "KontrolkiOkna.h"
#include "ObrazyFirmware.h"
#include "StronaFirmware.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <span>

namespace {

using obrazyfirmware::Cialo;
using obrazyfirmware::Obraz;

constexpr int TrybBenzyna = 0;

class StronaFirmwareSama : public GospodarzStrony
{
protected:
    void SetUp() override
    {
        GospodarzStrony::SetUp();
        ASSERT_TRUE(m_pliki.isValid());
        folder = m_pliki.filePath(QStringLiteral("FirmWare"));
        ASSERT_TRUE(QDir().mkpath(folder));

        QWidget* zakladka = dodajZakladke(QStringLiteral("atbsFirmWare"));
        auto* panel = new QWidget(zakladka);
        zakladka->layout()->addWidget(panel);

        StronaFirmware::Okno o;
        o.polaczony = [this] { return silnik.CzyPolaczony(); };
        o.wBootloaderze = [this] { return silnik.CzyWBootloaderze(); };
        o.informacje = [this]() -> const SterownikInformacje& { return silnik.Informacje(); };
        o.naBenzynie = [this] { return naBenzynie; };
        o.naBenzyne = [this] { wyslij(KomendaSilnika::TrybPracy); };
        o.wgraj = [this](const QString& sciezka) { silnik.WgrajOprogramowanie(sciezka); };
        o.zapiszZmiane = zapisujacy("zapiszZmiane");
        o.komunikat = [](int numer) { return QStringLiteral("message %1").arg(numer); };
        o.tekstDialogu = [](int numer) { return QStringLiteral("dialog %1").arg(numer); };
        o.tekstKomponentu = [](int tag) { return QStringLiteral("component %1").arg(tag); };
        o.tekst14 = [](int numer) { return QStringLiteral("section 14 text %1").arg(numer); };
        o.panelKomunikatow = [this](const QString& tekst) { panelKomunikatow = tekst; };
        o.czyscKomunikat = [this] { panelKomunikatow.clear(); };
        o.zegar = &zegar;
        firmware = std::make_unique<StronaFirmware>(okno.get(), panel, std::move(o));
        firmware->foldery = {folder};

        // The window's routing of what the engine reports to this page.
        doStrony = [this](int, int c, int n, int, void*, const std::uint8_t* d, int l) {
            if (c == KomunikatLacza::RamkaBiezaca && d && l > 0) {
                naBenzynie = DekoderRamkiBiezacej(std::span(d, static_cast<std::size_t>(l))).Tryb() == TrybBenzyna;
                firmware->RamkaBiezaca();
            } else if (c == KomunikatLacza::StartAktualizacji || c == KomunikatLacza::StronaPotwierdzona
                       || c == KomunikatLacza::KoniecAktualizacji) {
                firmware->Postep(c, n);
            }
        };
        okno->show();
        polacz();
    }

    void TearDown() override
    {
        doStrony = nullptr;
        firmware.reset();
        GospodarzStrony::TearDown();
    }

    QDialog* okienko() const { return kontrolkaOkna<QDialog>(*okno, "FrmAktualizacjaOprogramowania"); }
    QPushButton* przycisk() const { return kontrolkaOkna<QPushButton>(*okno, "btnWgrajAktualizacje"); }
    QTableWidget* obrazy() const { return kontrolkaOkna<QTableWidget>(*okno, "advSgridDostepneAkutalizacje"); }
    QTableWidget* sterownikSiatka() const { return kontrolkaOkna<QTableWidget>(*okno, "advsgridInformacjeSterownik"); }
    QProgressBar* postep() const { return kontrolkaOkna<QProgressBar>(*okno, "pbarPostepAktualizacji"); }

    QString zapisz(const Obraz& o, int cialo = Cialo)
    {
        const QString sciezka = QDir(folder).filePath(QString::fromLatin1(o.nazwa));
        QFile f(sciezka);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(obrazyfirmware::obraz(o, cialo));
        return sciezka;
    }

    QString komorka(int wiersz, int kolumna) const
    {
        const QTableWidgetItem* k = obrazy()->item(wiersz, kolumna);
        return k ? k->text() : QString();
    }
    int zaznaczonyWiersz() const
    {
        const auto w = obrazy()->selectionModel()->selectedRows();
        return w.isEmpty() ? -1 : w.front().row();
    }

    /// Link ticks, the page's clock moving on by one link period with each, until the
    /// condition holds.
    template <typename Warunek>
    bool czekaj(Warunek warunek, int ticks)
    {
        for (int i = 0; i < ticks && !warunek(); ++i) {
            zegar.Przesun(TSterownik::OkresZegara);
            tykaj([] { return false; }, 1);
        }
        return warunek();
    }

    /// Whether the switch to petrol reached the controller after the n-th request.
    bool naBenzyneOd(std::size_t od) const { return !zadania(Ramka::Typy::Komenda, 1, od).empty(); }

    bool naBenzynie = false;
    QString panelKomunikatow;
    QString folder;
    std::unique_ptr<StronaFirmware> firmware;

private:
    QTemporaryDir m_pliki;
};

// Only the images made for the connected controller are listed, newest first, the newest
// chosen; an image without a body is never listed. The upload button follows a second after
// the window shows, and a newer image of another series takes the choice away.
TEST_F(StronaFirmwareSama, ListsTheControllersImagesLatestFirstAndSelectsTheNewest)
{
    zapisz({"b_old.img", 1, 4, 11, 12, 15});
    zapisz({"a_new.img", 1, 5, 12, 3, 1});
    zapisz({"other_series.img", 2, 3, 10, 1, 1});
    // No body: uploading it would write zeros over the controller's program.
    zapisz({"header_only.img", 1, 9, 30, 1, 1}, 0);

    firmware->Odswiez(true);
    ASSERT_EQ(obrazy()->rowCount(), 2);
    EXPECT_EQ(komorka(0, 1), QStringLiteral("2012-03-01 08:00:00"));
    EXPECT_EQ(komorka(1, 1), QStringLiteral("2011-12-15 08:00:00"));
    EXPECT_EQ(komorka(0, 2), QStringLiteral("2.4.5"));
    EXPECT_EQ(komorka(0, 0), sterownikSiatka()->item(0, 0)->text());
    EXPECT_EQ(zaznaczonyWiersz(), 0);
    EXPECT_EQ(sterownikSiatka()->item(0, 1)->text(), QStringLiteral("OK"));
    EXPECT_EQ(sterownikSiatka()->item(0, 2)->text(), QStringLiteral("2.4.7"));

    EXPECT_TRUE(okienko()->isVisible());
    EXPECT_FALSE(przycisk()->isEnabled());
    zegar.Przesun(999);
    EXPECT_FALSE(przycisk()->isEnabled());
    zegar.Przesun(1);
    EXPECT_TRUE(przycisk()->isEnabled());

    zapisz({"other_newest.img", 2, 9, 20, 1, 1});
    firmware->Odswiez(true);
    EXPECT_EQ(obrazy()->rowCount(), 2);
    EXPECT_EQ(zaznaczonyWiersz(), -1);
}

// The upload button needs an image the user has chosen: without one nothing is asked and
// nothing reaches the controller, neither the switch to petrol nor a page.
TEST_F(StronaFirmwareSama, WithNoImageChosenTheUploadButtonStaysOffAndNothingIsSent)
{
    zapisz({"fw.img", 1, 5, 24, 1, 1});
    zapisz({"other_newest.img", 2, 9, 25, 1, 1});  // newer, of another series: nothing is chosen
    firmware->Odswiez(true);
    ASSERT_EQ(obrazy()->rowCount(), 1);
    ASSERT_EQ(komorka(0, 2), QStringLiteral("2.4.5"));
    ASSERT_EQ(zaznaczonyWiersz(), -1);
    ASSERT_NE(model.trybPracy, TrybBenzyna);
    const std::size_t przed = model.zadania.size();

    // Neither the end of the hold after opening nor the live data bring the button back.
    zegar.Przesun(1000);
    czekaj([] { return false; }, 20);
    EXPECT_FALSE(przycisk()->isEnabled());
    prompts->answers = {Prompts::Answer::Yes};
    QTest::mouseClick(przycisk(), Qt::LeftButton);
    czekaj([&] { return naBenzyneOd(przed); }, 30);
    EXPECT_TRUE(prompts->shown.empty()) << "the upload question was asked";
    EXPECT_FALSE(naBenzyneOd(przed)) << "the car was sent to petrol";
    EXPECT_NE(model.trybPracy, TrybBenzyna);
    EXPECT_TRUE(numery(KomunikatLacza::StartAktualizacji).empty());

    // Choosing the image brings the button; taking the choice back takes it away again, and
    // the live data leave it so.
    const QRect wiersz = obrazy()->visualRect(obrazy()->model()->index(0, 1));
    QTest::mouseClick(obrazy()->viewport(), Qt::LeftButton, {}, wiersz.center());
    ASSERT_EQ(zaznaczonyWiersz(), 0);
    EXPECT_TRUE(przycisk()->isEnabled());
    QTest::mouseClick(obrazy()->viewport(), Qt::LeftButton, Qt::ControlModifier, wiersz.center());
    ASSERT_EQ(zaznaczonyWiersz(), -1);
    EXPECT_FALSE(przycisk()->isEnabled());
    czekaj([] { return false; }, 10);
    EXPECT_FALSE(przycisk()->isEnabled());
    EXPECT_FALSE(naBenzyneOd(przed));
}

// "Yes" on a car running on gas sends it to petrol and waits, telling so on the message panel;
// once the live data say petrol, the change is recorded and the image goes to the controller
// page by page, the bar following, the window held open until the end, which is told.
TEST_F(StronaFirmwareSama, UploadsTheChosenImageToTheControllerAndShowsProgressAndTheEnd)
{
    zapisz({"fw.img", 1, 5, 24, 1, 1});
    firmware->Odswiez(true);
    ASSERT_NE(model.trybPracy, TrybBenzyna);
    zegar.Przesun(1000);
    ASSERT_TRUE(przycisk()->isEnabled());
    prompts->answers = {Prompts::Answer::Yes};
    QTest::mouseClick(przycisk(), Qt::LeftButton);
    EXPECT_EQ(std::count(komendy.begin(), komendy.end(), std::make_pair(KomendaSilnika::TrybPracy, 0)), 1);
    zegar.Przesun(200);
    EXPECT_EQ(postep()->value(), 2);
    EXPECT_EQ(panelKomunikatow, QStringLiteral("section 14 text 1"));
    EXPECT_TRUE(obrazy()->isEnabled()) << "the upload began on gas";
    EXPECT_EQ(ileRazy("zapiszZmiane"), 0);

    ASSERT_TRUE(czekaj([this] { return !obrazy()->isEnabled(); }, 50)) << "the upload never began";
    EXPECT_EQ(model.trybPracy, TrybBenzyna) << "the controller was not switched to petrol";
    EXPECT_TRUE(panelKomunikatow.isEmpty());
    EXPECT_EQ(ileRazy("zapiszZmiane"), 1);

    ASSERT_TRUE(czekaj([this] { return otrzymano(KomunikatLacza::StartAktualizacji); }, 50));
    EXPECT_EQ(postep()->maximum(), 223);
    ASSERT_TRUE(czekaj([this] { return postep()->value() >= 100; }, 300));
    EXPECT_EQ(numery(KomunikatLacza::StartAktualizacji).size(), 1u) << "the upload was started again";
    okienko()->close();
    EXPECT_TRUE(okienko()->isVisible()) << "the window closed during the upload";
    // A refresh meanwhile leaves the list alone.
    QFile::remove(QDir(folder).filePath(QStringLiteral("fw.img")));
    firmware->Odswiez(true);
    EXPECT_EQ(komorka(0, 2), QStringLiteral("2.4.5"));

    ASSERT_TRUE(czekaj([this] { return otrzymano(KomunikatLacza::KoniecAktualizacji); }, 400));
    EXPECT_EQ(numery(KomunikatLacza::KoniecAktualizacji), std::vector<int>{KoniecAktualizacji::Wyslana});
    EXPECT_EQ(model.stronyOprogramowania.size(), 224u);
    EXPECT_EQ(postep()->value(), 0);
    EXPECT_TRUE(obrazy()->isEnabled());
    EXPECT_FALSE(okienko()->isVisible());
    ASSERT_FALSE(prompts->shown.empty());
    EXPECT_EQ(prompts->shown.back().kind, ScriptedPrompts::Kind::Information);
    EXPECT_EQ(prompts->shown.back().text, QStringLiteral("message 39"));
    EXPECT_EQ(ileRazy("zapiszZmiane"), 1);
}

}  // namespace
