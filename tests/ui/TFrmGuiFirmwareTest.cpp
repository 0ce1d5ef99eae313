#include "OknoZEmulatorem.h"

#include "TFrmAktualizacjaOprogramowania.h"
#include "TModulJezyka.h"
#include "TSilnikAplikacji.h"
#include "TSterownik.h"
#include "TykanieLacza.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QAction>
#include <QTemporaryDir>
#include <functional>
#include <set>

namespace {

constexpr int Naglowek = 32;
constexpr int Cialo = 57344;

struct Obraz
{
    const char* nazwa;
    int seria;
    int wersja;
    int rok, miesiac, dzien;
};

/// A firmware image for the emulator's controller (bytes 17 to 20 = 0, 2, 4, series); a whole
/// program carries its version and build date at its end, as the header names them.
QByteArray obraz(const Obraz& o, int cialo = Cialo)
{
    QByteArray b(Naglowek, '\0');
    b[18] = 2;
    b[19] = 4;
    b[20] = static_cast<char>(o.seria);
    b[21] = static_cast<char>(o.wersja);
    b[22] = static_cast<char>(o.rok);
    b[23] = static_cast<char>(o.miesiac);
    b[24] = static_cast<char>(o.dzien);
    b[25] = 8;
    for (int i = 0; i < cialo; ++i)
        b.append(static_cast<char>((i * 7 + i / 256) & 0xFF));
    if (cialo >= Cialo) {
        constexpr int Rekord = Naglowek + EmulatorSterownika::RekordWersji;
        for (int i = 0; i < 7; ++i)
            b[Rekord + i] = b[21 + i];
    }
    return b;
}

/// Message boxes that, like real ones, keep the event loop running while they are open.
class OknaZPetla : public ScriptedPrompts
{
public:
    void information(QWidget* parent, const QString& caption, const QString& text) override
    {
        if (wTrakcie)
            wTrakcie();
        ScriptedPrompts::information(parent, caption, text);
    }
    std::function<void()> wTrakcie;
};

/// A main window connected to the in-process emulator, with a firmware folder of its own.
class TFrmGuiFirmware : public OknoZEmulatorem
{
protected:
    void SetUp() override
    {
        OknoZEmulatorem::SetUp();
        OtoczenieOkna o = otoczenie();
        o.podgladKomend = [this](int code, int) { komendy.push_back(code); };
        o.podgladKomendPelny = [this](int code, int, int, const std::uint8_t* d, int l) {
            if (code == 67 && d && l > 4)
                maskiHistorii.push_back(d[4]);
        };
        polacz(o);
        folder = m_pliki.filePath(QStringLiteral("FirmWare"));
        ASSERT_TRUE(QDir().mkpath(folder));
        okno->firmwareFolders = {folder};
    }

    /// The menu entry "Firmware update".
    void menuAktualizacji()
    {
        QAction* pozycja = okno->findChild<QAction*>(QStringLiteral("Aktulizacjaoprogramowania1"));
        ASSERT_NE(pozycja, nullptr);
        pozycja->trigger();
    }

    QString zapisz(const Obraz& o, int cialo = Cialo)
    {
        const QString sciezka = QDir(folder).filePath(QString::fromLatin1(o.nazwa));
        QFile f(sciezka);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(obraz(o, cialo));
        return sciezka;
    }

    QString komorka(int wiersz, int kolumna) const
    {
        const QTableWidgetItem* k = okno->advSgridDostepneAkutalizacje->item(wiersz, kolumna);
        return k ? k->text() : QString();
    }
    int zaznaczonyWiersz() const
    {
        const auto w = okno->advSgridDostepneAkutalizacje->selectionModel()->selectedRows();
        return w.isEmpty() ? -1 : w.front().row();
    }
    std::vector<ScriptedPrompts::Kind> rodzaje() const
    {
        std::vector<ScriptedPrompts::Kind> r;
        for (const auto& p : prompts->shown)
            r.push_back(p.kind);
        return r;
    }

    std::vector<int> komendy;
    std::vector<int> maskiHistorii;  // the change-kind mask of every history record written
    QString folder;

private:
    QTemporaryDir m_pliki;
};

using K = ScriptedPrompts::Kind;

}  // namespace

TEST_F(TFrmGuiFirmware, ListsTheControllersImagesLatestFirstAndSelectsTheNewest)
{
    zapisz({"b_old.img", 1, 4, 11, 12, 15});
    zapisz({"a_new.img", 1, 5, 12, 3, 1});
    zapisz({"other_series.img", 2, 3, 10, 1, 1});  // not listed, older and lower
    zapisz({"header_only.img", 1, 9, 30, 1, 1}, 0);  // no body at all: cannot be uploaded

    menuAktualizacji();
    auto* grid = okno->advSgridDostepneAkutalizacje;
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(komorka(0, 1), QStringLiteral("2012-03-01 08:00:00"));
    EXPECT_EQ(komorka(1, 1), QStringLiteral("2011-12-15 08:00:00"));
    EXPECT_EQ(komorka(0, 2), QStringLiteral("2.4.5"));
    EXPECT_EQ(komorka(0, 0), okno->advsgridInformacjeSterownik->item(0, 0)->text());
    EXPECT_EQ(zaznaczonyWiersz(), 0);
    EXPECT_EQ(okno->advsgridInformacjeSterownik->item(0, 1)->text(), QStringLiteral("OK"));
    EXPECT_EQ(okno->advsgridInformacjeSterownik->item(0, 2)->text(), QStringLiteral("2.4.7"));

    // The window shows at once; its upload button follows a second later.
    EXPECT_TRUE(okno->FrmAktualizacjaOprogramowania->isVisible());
    EXPECT_FALSE(okno->btnWgrajAktualizacje->isEnabled());
    EXPECT_TRUE(okno->tmrAktualizacjaPrzyciskONLINE.isActive());
    okno->tmrAktualizacjaPrzyciskONLINETimer();
    EXPECT_TRUE(okno->btnWgrajAktualizacje->isEnabled());

    // A newer file of another series takes the selection away.
    zapisz({"other_newest.img", 2, 9, 20, 1, 1});
    okno->OdswiezStroneFirmware(false);
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(zaznaczonyWiersz(), -1);
}

TEST_F(TFrmGuiFirmware, NoImageMeansNoUploadAndAnOldImageDoesNotOpenTheWindow)
{
    okno->OdswiezStroneFirmware(false);
    EXPECT_FALSE(okno->FrmAktualizacjaOprogramowania->isVisible());
    EXPECT_FALSE(okno->btnWgrajAktualizacje->isEnabled());
    EXPECT_TRUE(okno->firmwareRows.empty());

    zapisz({"old.img", 1, 5, 20, 1, 1});  // older than the controller's 2023-11-02
    okno->OdswiezStroneFirmware(false);
    EXPECT_FALSE(okno->FrmAktualizacjaOprogramowania->isVisible());
    zapisz({"new.img", 1, 6, 24, 1, 1});
    okno->OdswiezStroneFirmware(false);
    EXPECT_TRUE(okno->FrmAktualizacjaOprogramowania->isVisible());
}

TEST_F(TFrmGuiFirmware, UploadsTheChosenImageToTheControllerAndShowsProgressAndTheEnd)
{
    const QString sciezka = zapisz({"fw.img", 1, 5, 24, 1, 1});
    menuAktualizacji();
    okno->tmrAktualizacjaPrzyciskONLINETimer();

    // The car runs on gas: "Yes" sends the switch to petrol, and the bar moves meanwhile.
    ASSERT_FALSE(okno->onPetrol);
    prompts->answers = {Prompts::Answer::Yes};
    QTest::mouseClick(okno->btnWgrajAktualizacje, Qt::LeftButton);
    EXPECT_EQ(std::count(komendy.begin(), komendy.end(), 59), 1);
    ASSERT_TRUE(okno->tmrFirmware.isActive());
    okno->tmrFirmwareTimer();
    okno->tmrFirmwareTimer();
    EXPECT_EQ(okno->pbarPostepAktualizacji->value(), 2);
    EXPECT_EQ(okno->pnlKomunikaty->text(), okno->Jezyk()->Tekst14(1));
    EXPECT_FALSE(okno->uploadBusy);

    // The controller switches to petrol; the live data say so and the waiting ends.
    ASSERT_TRUE(tykaj([this] { return okno->onPetrol; }, 50)) << "the live data never reported petrol";
    ASSERT_TRUE(tykaj(
        [this] {
            if (okno->tmrFirmware.isActive())
                okno->tmrFirmwareTimer();
            return okno->uploadBusy;
        },
        10));
    EXPECT_FALSE(okno->tmrFirmware.isActive());
    EXPECT_FALSE(okno->advSgridDostepneAkutalizacje->isEnabled());
    EXPECT_TRUE(okno->pnlKomunikaty->text().isEmpty());
    // The firmware change is recorded in the controller's change history.
    ASSERT_FALSE(maskiHistorii.empty());
    EXPECT_EQ(maskiHistorii.back() & 0x10, 0x10);

    // Progress: the bar's range is the last page, its value the last acknowledged page.
    ASSERT_TRUE(tykaj([this] { return otrzymano(110); }, 50));
    EXPECT_EQ(okno->pbarPostepAktualizacji->maximum(), 223);
    ASSERT_TRUE(tykaj([this] { return okno->pbarPostepAktualizacji->value() >= 100; }, 300));
    // The window cannot be closed meanwhile, and a refresh leaves the list alone.
    okno->FrmAktualizacjaOprogramowania->close();
    EXPECT_TRUE(okno->FrmAktualizacjaOprogramowania->isVisible());
    QFile::remove(sciezka);
    okno->OdswiezStroneFirmware(false);
    EXPECT_EQ(okno->firmwareRows.size(), 1u);

    ASSERT_TRUE(tykaj([this] { return otrzymano(112); }, 400));
    EXPECT_EQ(numery(112), std::vector<int>{1});
    EXPECT_EQ(model.stronyOprogramowania.size(), 224u);
    EXPECT_FALSE(okno->uploadBusy);
    EXPECT_EQ(okno->pbarPostepAktualizacji->value(), 0);
    EXPECT_FALSE(okno->FrmAktualizacjaOprogramowania->isVisible());
    ASSERT_FALSE(prompts->shown.empty());
    EXPECT_EQ(prompts->shown.back().kind, K::Information);
    EXPECT_EQ(prompts->shown.back().text, okno->Jezyk()->Komunikat(39));
}

TEST_F(TFrmGuiFirmware, TheControllerLeavesItsBootLoaderWhileTheEndsBoxIsOpen)
{
    zapisz({"fw.img", 1, 5, 24, 1, 1});
    auto okna = std::make_shared<OknaZPetla>();
    Prompts::setInstance(okna);
    prompts = okna;
    bool wBootloaderze = true;
    okna->wTrakcie = [&] {
        // The user reads the box a while; the link goes on meanwhile.
        tykaj([&] { return !model.bootloader; }, 60);
        wBootloaderze = model.bootloader;
    };

    menuAktualizacji();
    ASSERT_TRUE(QTest::qWaitFor([this] { return okno->btnWgrajAktualizacje->isEnabled(); }, 10000));
    okna->answers = {Prompts::Answer::Yes};
    QTest::mouseClick(okno->btnWgrajAktualizacje, Qt::LeftButton);
    // The link's ticks, and the window's own timers as time goes by, until the box was shown.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            tykaj([] { return false; }, 1);
            return !okna->shown.empty() && okna->shown.back().kind == K::Information;
        },
        60000));
    EXPECT_EQ(okna->shown.back().text, okno->Jezyk()->Komunikat(39));
    EXPECT_EQ(model.stronyOprogramowania.size(), 224u);
    EXPECT_FALSE(wBootloaderze) << "the controller was still in its boot loader when the box was answered";
}

TEST_F(TFrmGuiFirmware, AnImageThatBecameUnreadableEndsTheUploadAtOnce)
{
    const QString sciezka = zapisz({"fw.img", 1, 5, 24, 1, 1});
    menuAktualizacji();
    // The file loses its body after it was listed: the link refuses it.
    QFile f(sciezka);
    ASSERT_TRUE(f.resize(Naglowek));
    okno->WgrajWybranaAktualizacje();
    EXPECT_TRUE(okno->uploadBusy);
    QCoreApplication::processEvents();
    EXPECT_EQ(numery(112), std::vector<int>{TSterownik::KoniecAktualizacji::ZlyObraz});
    EXPECT_FALSE(okno->uploadBusy);
    EXPECT_TRUE(okno->advSgridDostepneAkutalizacje->isEnabled());
    // Nothing to ask: the window stays with its list, free to close.
    EXPECT_TRUE(okno->FrmAktualizacjaOprogramowania->isVisible());
    EXPECT_TRUE(prompts->shown.empty());
    okno->FrmAktualizacjaOprogramowania->close();
    EXPECT_FALSE(okno->FrmAktualizacjaOprogramowania->isVisible());
    EXPECT_EQ(model.stronyOprogramowania.size(), 0u);
}

TEST_F(TFrmGuiFirmware, EveryEndOfAnUploadFreesTheWindow)
{
    zapisz({"fw.img", 1, 5, 24, 1, 1});
    struct Case
    {
        int numer;
        Prompts::Answer odpowiedz;
        std::vector<K> rodzaje;   // prompts shown
        bool oknoOtwarte;
        bool ponowienie;          // a new upload start is under way
    };
    const Case cases[] = {
        {TSterownik::KoniecAktualizacji::Wyslana, Prompts::Answer::No, {K::Information}, false, false},
        {TSterownik::KoniecAktualizacji::BrakPotwierdzenia, Prompts::Answer::No, {K::Question}, false, false},
        {TSterownik::KoniecAktualizacji::BrakPotwierdzenia, Prompts::Answer::Yes, {K::Question, K::Question}, true, true},
        // Other ends only let the window go: no question, the window stays open.
        {TSterownik::KoniecAktualizacji::ZlyObraz, Prompts::Answer::Yes, {}, true, false},
        {TSterownik::KoniecAktualizacji::Przerwana, Prompts::Answer::Yes, {}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.numer);
        menuAktualizacji();
        okno->uploadBusy = true;
        okno->tmrFirmware.stop();
        prompts->shown.clear();
        // The retry's own question is answered Yes too, so it starts the petrol wait.
        prompts->answers = {c.odpowiedz, Prompts::Answer::Yes};
        okno->pbarPostepAktualizacji->setValue(50);
        okno->ObsluzKomunikat(TSilnikAplikacji::NadawcaSilnik, 112, c.numer, 0, nullptr, nullptr, 0);
        // A box comes once the message is handled, not inside it.
        EXPECT_TRUE(prompts->shown.empty());
        QCoreApplication::processEvents();
        EXPECT_FALSE(okno->uploadBusy);
        EXPECT_EQ(okno->pbarPostepAktualizacji->value(), 0);
        EXPECT_EQ(rodzaje(), c.rodzaje);
        if (c.numer == TSterownik::KoniecAktualizacji::BrakPotwierdzenia) {
            EXPECT_EQ(prompts->shown.front().text, okno->Jezyk()->Komunikat(40));
        }
        EXPECT_EQ(okno->FrmAktualizacjaOprogramowania->isVisible(), c.oknoOtwarte);
        EXPECT_EQ(okno->tmrFirmware.isActive(), c.ponowienie);
    }
}

TEST_F(TFrmGuiFirmware, AfterAnUploadTheControllerRunsTheNewFirmwareAndTheWindowStaysClosed)
{
    zapisz({"fw.img", 1, 5, 24, 1, 1});
    menuAktualizacji();
    okno->tmrAktualizacjaPrzyciskONLINETimer();
    prompts->answers = {Prompts::Answer::Yes};
    QTest::mouseClick(okno->btnWgrajAktualizacje, Qt::LeftButton);
    ASSERT_TRUE(tykaj(
        [this] {
            if (okno->tmrFirmware.isActive())
                okno->tmrFirmwareTimer();
            return okno->uploadBusy;
        },
        60));
    const std::size_t polaczenia = numery(140).size();
    ASSERT_TRUE(tykaj([this] { return otrzymano(112); }, 400));
    EXPECT_EQ(numery(112), std::vector<int>{TSterownik::KoniecAktualizacji::Wyslana});

    // The controller restarts into the new program and is read again: it reports the image's
    // version and date, so the image on disk is no longer newer and the window stays closed.
    ASSERT_TRUE(tykaj([&] { return numery(140).size() > polaczenia; }, 400)) << "the controller was not read again";
    EXPECT_EQ(model.generacja, 5);
    EXPECT_EQ(okno->Silnik()->Informacje.GeneracjaProtokolu, 5);
    EXPECT_FALSE(okno->FrmAktualizacjaOprogramowania->isVisible());

    // So at every later connection too.
    QAction* polacz = okno->findChild<QAction*>(QStringLiteral("menuPolaczRozlacz"));
    ASSERT_NE(polacz, nullptr);
    polacz->trigger();  // disconnect
    ASSERT_TRUE(tykaj([this] { return !okno->Silnik()->CzyPolaczony(); }, 50));
    polacz->trigger();  // connect
    ASSERT_TRUE(tykaj([&] { return numery(140).size() > polaczenia + 1; }, 400));
    EXPECT_FALSE(okno->FrmAktualizacjaOprogramowania->isVisible());

    // The menu shows what the controller now runs.
    menuAktualizacji();
    EXPECT_EQ(okno->advsgridInformacjeSterownik->item(0, 2)->text(), QStringLiteral("2.4.5"));
}
