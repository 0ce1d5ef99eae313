#include "KontrolkiOkna.h"
#include "ObrazyFirmware.h"
#include "OknoZEmulatorem.h"
#include "RodzajeZmianSterownika.h"

#include "StronaFirmware.h"
#include "TModulJezyka.h"
#include "TSilnikAplikacji.h"
#include "TSterownik.h"
#include "TykanieLacza.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <set>

namespace {

using obrazyfirmware::Cialo;
using obrazyfirmware::Naglowek;
using obrazyfirmware::Obraz;
using obrazyfirmware::obraz;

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

/// A main window on the test's clock, connected to the in-process emulator, with a firmware
/// folder of its own.
class TFrmGuiFirmware : public OknoZEmulatorem
{
protected:
    void SetUp() override
    {
        OknoZEmulatorem::SetUp();
        OtoczenieOkna o = otoczenieNaZegarze();
        o.podgladKomend = [this](int code, int) { komendy.push_back(code); };
        o.podgladKomendPelny = [this](int code, int, int, const std::uint8_t* d, int l) {
            if (code == KomendaSilnika::ZapiszRekordHistorii && d && l > 4)
                maskiHistorii.push_back(d[4]);
        };
        polacz(o);
        folder = m_pliki.filePath(QStringLiteral("FirmWare"));
        ASSERT_TRUE(QDir().mkpath(folder));
        Pokoj<StronaFirmware>(*okno).foldery = {folder};
    }

    /// The firmware window and the page's controls, by their names.
    QDialog* okienko() const { return kontrolka<QDialog>("FrmAktualizacjaOprogramowania"); }
    QPushButton* przycisk() const { return kontrolka<QPushButton>("btnWgrajAktualizacje"); }
    QTableWidget* obrazy() const { return kontrolka<QTableWidget>("advSgridDostepneAkutalizacje"); }
    QTableWidget* sterownik() const { return kontrolka<QTableWidget>("advsgridInformacjeSterownik"); }
    QProgressBar* postep() const { return kontrolka<QProgressBar>("pbarPostepAktualizacji"); }
    template <typename T>
    T* kontrolka(const char* nazwa) const
    {
        return kontrolkaOkna<T>(*okno, nazwa);
    }

    /// The menu entry "Firmware update".
    void menuAktualizacji()
    {
        QAction* pozycja = okno->findChild<QAction*>(QStringLiteral("Aktulizacjaoprogramowania1"));
        ASSERT_NE(pozycja, nullptr);
        pozycja->trigger();
    }

    /// The upload button, once it has come a second after the window opened, clicked with the
    /// user's answer "Yes" to its question.
    void wgraj()
    {
        zegar.Przesun(1000);
        ASSERT_TRUE(przycisk()->isEnabled());
        prompts->answers = {Prompts::Answer::Yes};
        QTest::mouseClick(przycisk(), Qt::LeftButton);
    }

    /// A newer image uploaded from the menu's window until the controller acknowledges its end;
    /// `polaczenia` gets the number of identification requests sent before the upload ended.
    void wgrajDoKonca(std::size_t& polaczenia)
    {
        zapisz({"fw.img", 1, 5, 24, 1, 1});
        menuAktualizacji();
        wgraj();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(czekaj([this] { return otrzymano(KomunikatLacza::StartAktualizacji); }, 60));
        polaczenia = numery(KomunikatLacza::PolaczenieGotowe).size();
        ASSERT_TRUE(czekaj([this] { return otrzymano(KomunikatLacza::KoniecAktualizacji); }, 400));
        ASSERT_EQ(numery(KomunikatLacza::KoniecAktualizacji), std::vector<int>{KoniecAktualizacji::Wyslana});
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
        const QTableWidgetItem* k = obrazy()->item(wiersz, kolumna);
        return k ? k->text() : QString();
    }
    int zaznaczonyWiersz() const
    {
        const auto w = obrazy()->selectionModel()->selectedRows();
        return w.isEmpty() ? -1 : w.front().row();
    }
    std::vector<ScriptedPrompts::Kind> rodzaje() const
    {
        std::vector<ScriptedPrompts::Kind> r;
        for (const auto& p : prompts->shown)
            r.push_back(p.kind);
        return r;
    }
    /// Whether the window closes when the user closes it (it stays open while an upload runs).
    bool zamykaSie() const
    {
        okienko()->close();
        return !okienko()->isVisible();
    }
    /// Firmware-change records written to the controller's change history.
    int zapisyZmianyOprogramowania() const
    {
        return static_cast<int>(
            std::count_if(maskiHistorii.begin(), maskiHistorii.end(), [](int m) { return (m & 0x10) != 0; }));
    }

    std::vector<int> komendy;
    std::vector<int> maskiHistorii;  // the change-kind mask of every history record written
    QString folder;

private:
    QTemporaryDir m_pliki;
};

using K = ScriptedPrompts::Kind;

}  // namespace

TEST_F(TFrmGuiFirmware, BothGridsShareTheirWidthAmongTheirThreeColumnsWhenTheWindowIsResized)
{
    zapisz({"fw.img", 1, 5, 24, 1, 1});
    menuAktualizacji();
    ASSERT_TRUE(okienko()->isVisible());
    struct Przypadek
    {
        QTableWidget* siatka;
        std::function<int(int)> kolumna;  // column width from the grid's width
    };
    const Przypadek siatki[] = {
        {sterownik(), [](int w) { return w / 3 - 3; }},
        {obrazy(), [](int w) { return (w - 22) / 3; }},
    };
    for (const QSize rozmiar : {QSize(900, 560), QSize(620, 420), QSize(1200, 700)}) {
        SCOPED_TRACE(rozmiar.width());
        okienko()->resize(rozmiar);
        QCoreApplication::processEvents();
        for (const Przypadek& p : siatki) {
            SCOPED_TRACE(p.siatka->objectName().toStdString());
            ASSERT_EQ(p.siatka->columnCount(), 3);
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(p.siatka->columnWidth(k), p.kolumna(p.siatka->width())) << "column " << k;
        }
    }
}

// A refresh while the window is open (the menu again, a connection that finds a newer image)
// may bring wider texts: the window grows with them, every column whole inside its grid and
// every grid inside the window.
TEST_F(TFrmGuiFirmware, TheWindowGrowsWhenARefreshWhileItIsOpenBringsWiderTexts)
{
    const auto sprawdz = [this](const char* kiedy) {
        SCOPED_TRACE(kiedy);
        QCoreApplication::processEvents();
        for (QTableWidget* siatka : {sterownik(), obrazy()}) {
            SCOPED_TRACE(siatka->objectName().toStdString());
            const QPoint wOknie = siatka->mapTo(okienko(), QPoint(siatka->width(), 0));
            EXPECT_LE(wOknie.x(), okienko()->width()) << "the grid runs past the window's edge";
            const QFontMetrics miara(siatka->font());
            for (int k = 0; k < siatka->columnCount(); ++k) {
                EXPECT_LE(siatka->columnViewportPosition(k) + siatka->columnWidth(k), siatka->viewport()->width())
                    << "column " << k << " is off the grid";
                for (int w = 0; w < siatka->rowCount(); ++w) {
                    if (const QTableWidgetItem* c = siatka->item(w, k)) {
                        EXPECT_LE(miara.horizontalAdvance(c->text()), siatka->columnWidth(k))
                            << "cut: " << c->text().toStdString();
                    }
                }
            }
        }
    };
    menuAktualizacji();
    ASSERT_TRUE(okienko()->isVisible());
    sprawdz("opened without images");

    zapisz({"fw.img", 1, 5, 24, 1, 1});
    zapisz({"fw_old.img", 1, 4, 23, 12, 1});
    menuAktualizacji();
    ASSERT_TRUE(okienko()->isVisible());
    ASSERT_EQ(obrazy()->rowCount(), 2);
    sprawdz("the menu again, with images");

    // A connection that finds a newer image, the window still open.
    zapisz({"fw_newest.img", 1, 6, 25, 2, 1});
    polaczPonownie();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(okienko()->isVisible());
    ASSERT_EQ(obrazy()->rowCount(), 3);
    sprawdz("a connection found a newer image");
}

TEST_F(TFrmGuiFirmware, NoImageMeansNoUploadAndAnOldImageDoesNotOpenTheWindow)
{
    // Each connection looks for a newer image.
    polaczPonownie();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(okienko()->isVisible());
    menuAktualizacji();
    zegar.Przesun(1000);
    EXPECT_FALSE(przycisk()->isEnabled()) << "nothing to upload";
    EXPECT_EQ(obrazy()->selectionMode(), QAbstractItemView::NoSelection);
    ASSERT_TRUE(zamykaSie());

    zapisz({"old.img", 1, 5, 20, 1, 1});  // older than the controller's 2023-11-02
    polaczPonownie();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(okienko()->isVisible());
    zapisz({"new.img", 1, 6, 24, 1, 1});
    polaczPonownie();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(okienko()->isVisible());
}

TEST_F(TFrmGuiFirmware, UploadsTheChosenImageToTheControllerAndShowsProgressAndTheEnd)
{
    zapisz({"fw.img", 1, 5, 24, 1, 1});
    menuAktualizacji();

    // The car runs on gas: "Yes" sends the switch to petrol, and the bar moves meanwhile.
    ASSERT_NE(model.trybPracy, 0);
    wgraj();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(std::count(komendy.begin(), komendy.end(), KomendaSilnika::TrybPracy), 1);
    zegar.Przesun(200);
    EXPECT_EQ(postep()->value(), 2);
    EXPECT_EQ(kontrolkaOkna<QLabel>(*okno, "pnlKomunikaty")->text(), okno->Jezyk()->Tekst14(1));
    EXPECT_TRUE(obrazy()->isEnabled()) << "the upload began on gas";
    EXPECT_TRUE(numery(KomunikatLacza::StartAktualizacji).empty());

    // The controller switches to petrol; the live data say so and the waiting ends.
    ASSERT_TRUE(czekaj([this] { return !obrazy()->isEnabled(); }, 50)) << "the upload never began";
    EXPECT_EQ(model.trybPracy, 0) << "the controller was not switched to petrol";
    EXPECT_TRUE(kontrolkaOkna<QLabel>(*okno, "pnlKomunikaty")->text().isEmpty());
    // The firmware change is recorded in the controller's change history, once.
    ASSERT_FALSE(maskiHistorii.empty());
    EXPECT_EQ(maskiHistorii.back() & 0x10, 0x10);

    // Progress: the bar's range is the last page, its value the last acknowledged page.
    ASSERT_TRUE(czekaj([this] { return otrzymano(KomunikatLacza::StartAktualizacji); }, 50));
    EXPECT_EQ(postep()->maximum(), 223);
    ASSERT_TRUE(czekaj([this] { return postep()->value() >= 100; }, 300));
    EXPECT_EQ(numery(KomunikatLacza::StartAktualizacji).size(), 1u) << "the upload was started again";
    EXPECT_EQ(zapisyZmianyOprogramowania(), 1);
    // The window cannot be closed meanwhile, and the menu leaves the list alone.
    EXPECT_FALSE(zamykaSie());
    QFile::remove(QDir(folder).filePath(QStringLiteral("fw.img")));
    menuAktualizacji();
    EXPECT_EQ(komorka(0, 2), QStringLiteral("2.4.5"));

    ASSERT_TRUE(czekaj([this] { return otrzymano(KomunikatLacza::KoniecAktualizacji); }, 400));
    EXPECT_EQ(numery(KomunikatLacza::KoniecAktualizacji), std::vector<int>{1});
    EXPECT_EQ(model.stronyOprogramowania.size(), 224u);
    EXPECT_EQ(postep()->value(), 0);
    EXPECT_TRUE(obrazy()->isEnabled());
    EXPECT_FALSE(okienko()->isVisible());
    ASSERT_FALSE(prompts->shown.empty());
    EXPECT_EQ(prompts->shown.back().kind, K::Information);
    EXPECT_EQ(prompts->shown.back().text, okno->Jezyk()->Komunikat(39));
}

// The controller keeps no history while its boot loader runs, and the connection after the
// upload starts afresh: the firmware change is written, and acknowledged, before the controller
// is sent into its boot loader, and it is there when the controller is read again.
TEST_F(TFrmGuiFirmware, TheFirmwareChangeReachesTheControllersHistoryBeforeItsBootLoader)
{
    std::size_t polaczenia = 0;
    wgrajDoKonca(polaczenia);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(czekaj(
        [&] { return numery(KomunikatLacza::PolaczenieGotowe).size() > polaczenia && okno->Silnik()->CzyPolaczony(); },
        400))
        << "the controller was not read again";

    // What reached the controller, in order: the record's write (its kind mask is byte 4 of
    // the record, behind the address and the count), then the command into the boot loader.
    constexpr std::size_t MaskaWZapisie = 4 + 4;
    std::ptrdiff_t zapis = -1;
    std::ptrdiff_t wejscie = -1;
    for (std::size_t i = 0; i < model.zadania.size(); ++i) {
        const auto& z = model.zadania[i];
        if (zapis < 0 && z.typ == Ramka::Typy::Zapis && z.podtyp == Ramka::Podtypy::RekordHistorii
            && z.ladunek.size() > MaskaWZapisie && (z.ladunek[MaskaWZapisie] & 0x10))
            zapis = static_cast<std::ptrdiff_t>(i);
        if (wejscie < 0 && z.typ == Ramka::Typy::Komenda && z.podtyp == 5)
            wejscie = static_cast<std::ptrdiff_t>(i);
    }
    ASSERT_GE(wejscie, 0) << "the controller was never sent into its boot loader";
    ASSERT_GE(zapis, 0) << "the firmware change never reached the controller";
    EXPECT_LT(zapis, wejscie) << "the record went out after the controller had left its program";
    // The controller keeps it.
    bool zapisany = false;
    for (std::size_t r = 32; r < model.historia.size(); r += 32)
        zapisany = zapisany || (model.historia[r + 4] & 0x10) != 0;
    EXPECT_TRUE(zapisany) << "no record of the controller's history holds the firmware change";
    EXPECT_EQ(zapisyZmianyOprogramowania(), 1);

    // The controller's information lists it, read back from the controller.
    QStringList rodzaje;
    testsupport::zbierajRodzajeZmian(*okno, rodzaje);
    okno->findChild<QAction*>(QStringLiteral("menuInfoSterownik"))->trigger();
    EXPECT_TRUE(rodzaje.contains(okno->Jezyk()->TekstHZ(4))) << rodzaje.join(QStringLiteral(" | ")).toStdString();
}

// From the user's "Yes" until the upload ends, neither the button nor the service console
// starts another: a second start would send the controller into its boot loader again and
// begin the pages anew.
TEST_F(TFrmGuiFirmware, NoSecondUploadStartsWhileOneIsUnderWay)
{
    zapisz({"fw.img", 1, 5, 24, 1, 1});
    zapisz({"fw_old.img", 1, 4, 23, 12, 1});
    menuAktualizacji();
    ASSERT_NE(model.trybPracy, 0);
    const auto wejscia = [this] {
        return std::count_if(model.zadania.begin(), model.zadania.end(),
                             [](const OdebraneZadanie& z) { return z.typ == Ramka::Typy::Komenda && z.podtyp == 5; });
    };
    const auto pytania = [this] {
        return std::count_if(prompts->shown.begin(), prompts->shown.end(),
                             [this](const auto& p) { return p.text == okno->Jezyk()->Komunikat(20); });
    };
    const auto probaDrugiegoStartu = [&](const char* kiedy) {
        SCOPED_TRACE(kiedy);
        const auto przed = pytania();
        EXPECT_FALSE(przycisk()->isEnabled());
        prompts->answers = {Prompts::Answer::Yes, Prompts::Answer::Yes};
        QTest::mouseClick(przycisk(), Qt::LeftButton);
        kontrolka<QLineEdit>("edtRamkaDanych")->setText(QStringLiteral("*frmware"));
        kontrolka<QAbstractButton>("btbtnWyslijRamke")->click();
        EXPECT_EQ(pytania(), przed) << "the upload was asked for again";
        prompts->answers.clear();
    };

    wgraj();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(pytania(), 1);
    EXPECT_FALSE(przycisk()->isEnabled()) << "the button stays on after the user's Yes";
    // The car goes to petrol meanwhile; live data come, the menu shows the window again and
    // its hold after opening runs out, the user clicks the other image.
    czekaj([] { return false; }, 2);
    menuAktualizacji();
    zegar.Przesun(1000);
    const QRect drugi = obrazy()->visualRect(obrazy()->model()->index(1, 1));
    QTest::mouseClick(obrazy()->viewport(), Qt::LeftButton, {}, drugi.center());
    ASSERT_TRUE(numery(KomunikatLacza::StartAktualizacji).empty())
        << "the car was on petrol before the user could click again";
    ASSERT_EQ(zaznaczonyWiersz(), 1);
    probaDrugiegoStartu("waiting for petrol");

    // At 17 % of the pages.
    ASSERT_TRUE(czekaj([this] { return postep()->value() >= 38; }, 300));
    probaDrugiegoStartu("at 17 %");
    ASSERT_TRUE(czekaj([this] { return otrzymano(KomunikatLacza::KoniecAktualizacji); }, 400));
    EXPECT_EQ(numery(KomunikatLacza::KoniecAktualizacji), std::vector<int>{KoniecAktualizacji::Wyslana});
    EXPECT_EQ(wejscia(), 1) << "the controller was sent into its boot loader again";
    EXPECT_EQ(numery(KomunikatLacza::StartAktualizacji).size(), 1u);
    // The image the user said "Yes" to went out, not the one clicked afterwards: the last page
    // carries the image's version and date.
    ASSERT_EQ(model.stronyOprogramowania.size(), 224u);
    const QByteArray nowy = obraz({"fw.img", 1, 5, 24, 1, 1});
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(model.stronyOprogramowania.at(223).data()), 256),
              nowy.mid(Naglowek + 223 * 256, 256));
}

// A wait for petrol that cannot end, the controller gone, gives the button back.
TEST_F(TFrmGuiFirmware, TheButtonComesBackWhenTheControllerGoesBeforeTheUploadBegins)
{
    zapisz({"fw.img", 1, 5, 24, 1, 1});
    menuAktualizacji();
    model.usterki.bezOdpowiedziNaKomende = 1;  // the car does not go to petrol
    wgraj();
    ASSERT_FALSE(HasFatalFailure());
    czekaj([] { return false; }, 3);
    EXPECT_FALSE(przycisk()->isEnabled());
    port->rzucaj = true;
    port->otwieralny = false;
    ASSERT_TRUE(czekaj([this] { return !okno->Silnik()->CzyPolaczony(); }, 100));
    zegar.Przesun(200);
    EXPECT_TRUE(przycisk()->isEnabled());
    EXPECT_EQ(postep()->value(), 0);
    EXPECT_TRUE(numery(KomunikatLacza::StartAktualizacji).empty());
}

// An upload cut off at 30 % leaves the controller in its boot loader with part of a program:
// the page says so until an upload completes, through reconnections and reopenings.
TEST_F(TFrmGuiFirmware, AnUnfinishedUploadStaysOnThePageUntilAnUploadCompletes)
{
    zapisz({"fw.img", 1, 5, 24, 1, 1});
    menuAktualizacji();
    const QLabel* uwaga = kontrolka<QLabel>("lblAktualizacjaNieukonczona");
    EXPECT_FALSE(uwaga->isVisibleTo(okienko()));
    wgraj();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(czekaj([this] { return postep()->value() >= 67; }, 300));
    model.usterki.cisza = 40;
    ASSERT_TRUE(czekaj([this] { return otrzymano(KomunikatLacza::KoniecAktualizacji); }, 100));
    EXPECT_EQ(numery(KomunikatLacza::KoniecAktualizacji), std::vector<int>{KoniecAktualizacji::Przerwana});
    EXPECT_EQ(postep()->value(), 0);
    EXPECT_TRUE(uwaga->isVisibleTo(okienko()));

    // The user closes the window; the controller answers again, from its boot loader, and the
    // window comes back with the notice.
    ASSERT_TRUE(zamykaSie());
    ASSERT_TRUE(czekaj([this] { return okno->Silnik()->CzyPolaczony() && okienko()->isVisible(); }, 300));
    ASSERT_TRUE(okno->Silnik()->CzyWBootloaderze());
    EXPECT_EQ(sterownik()->item(0, 1)->text(), okno->Jezyk()->TekstDialogu(18));
    EXPECT_TRUE(uwaga->isVisibleTo(okienko()));
    ASSERT_TRUE(zamykaSie());
    menuAktualizacji();
    EXPECT_TRUE(uwaga->isVisibleTo(okienko()));
    EXPECT_EQ(std::count_if(prompts->shown.begin(), prompts->shown.end(),
                            [this](const auto& p) { return p.text == okno->Jezyk()->Komunikat(70); }),
              1)
        << "the user was not told exactly once";

    // The upload again, to its end: the notice goes.
    wgraj();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(czekaj([this] { return numery(KomunikatLacza::KoniecAktualizacji).size() == 2; }, 500));
    EXPECT_EQ(numery(KomunikatLacza::KoniecAktualizacji).back(), KoniecAktualizacji::Wyslana);
    EXPECT_EQ(model.stronyOprogramowania.size(), 224u);
    EXPECT_FALSE(uwaga->isVisibleTo(okienko()));
}

TEST_F(TFrmGuiFirmware, TheControllerRowNamesTheStateItsBootLoaderReports)
{
    struct Stan
    {
        const char* nazwa;
        int bajt;  // what the boot loader reports; -1 leaves the emulator's own
        int tekst;  // the dialog text the row shows
        QColor kolor;
    };
    const Stan stany[] = {
        {"the emulator's boot loader", -1, 18, QColor(0, 255, 0)},
        {"ready", 255, 18, QColor(0, 255, 0)},
        {"program error", 1, 19, QColor(255, 0, 0)},
        {"upload interrupted", 2, 20, QColor(255, 0, 0)},
    };
    QAction* polaczRozlacz = okno->findChild<QAction*>(QStringLiteral("menuPolaczRozlacz"));
    ASSERT_NE(polaczRozlacz, nullptr);
    for (const Stan& s : stany) {
        SCOPED_TRACE(s.nazwa);
        // The controller restarts in its boot loader; the user connects again from the menu.
        model.bootloader = true;
        if (s.bajt >= 0)
            model.stanBootloadera = s.bajt;
        polaczRozlacz->trigger();
        ASSERT_TRUE(czekaj([this] { return !okno->Silnik()->CzyPolaczony(); }, 50));
        komunikaty.clear();
        polaczRozlacz->trigger();
        ASSERT_TRUE(czekaj(
            [this] {
                return okno->Silnik()->CzyWBootloaderze() && otrzymano(KomunikatLacza::Identyfikacja)
                    && okienko()->isVisible();
            },
            100));
        const QTableWidgetItem* stan = sterownik()->item(0, 1);
        ASSERT_NE(stan, nullptr);
        EXPECT_EQ(stan->text(), okno->Jezyk()->TekstDialogu(s.tekst));
        EXPECT_EQ(stan->background().color(), s.kolor);
        EXPECT_EQ(sterownik()->item(0, 2)->text(), QStringLiteral("??"));
    }
}

TEST_F(TFrmGuiFirmware, TheControllerLeavesItsBootLoaderWhileTheEndsBoxIsOpen)
{
    zapisz({"fw.img", 1, 5, 24, 1, 1});
    auto okna = std::make_shared<OknaZPetla>();
    Prompts::setInstance(okna);
    prompts = okna;
    bool wBootloaderze = true;
    okna->wTrakcie = [&] {
        // The user reads the box a while; the link and the window's clock go on meanwhile.
        czekaj([&] { return !model.bootloader; }, 60);
        wBootloaderze = model.bootloader;
    };

    menuAktualizacji();
    wgraj();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(czekaj([&] { return !okna->shown.empty() && okna->shown.back().kind == K::Information; }, 800));
    EXPECT_EQ(okna->shown.back().text, okno->Jezyk()->Komunikat(39));
    EXPECT_EQ(model.stronyOprogramowania.size(), 224u);
    EXPECT_FALSE(wBootloaderze) << "the controller was still in its boot loader when the box was answered";
}

namespace {

/// How an upload ends, and what the window does then.
struct Koniec
{
    const char* nazwa;
    int numer;
    Prompts::Answer odpowiedz;  // to the question the end asks, if any
    std::vector<K> rodzaje;  // prompts shown after the start
    bool oknoOtwarte;
    bool ponowienie;  // a new upload has started
    bool nieukonczona;  // the page says the upload did not finish
};

class KonceAktualizacji : public TFrmGuiFirmware, public ::testing::WithParamInterface<Koniec>
{ };

}  // namespace

TEST_P(KonceAktualizacji, EveryEndOfAnUploadFreesTheWindow)
{
    const Koniec& c = GetParam();
    const QString sciezka = zapisz({"fw.img", 1, 5, 24, 1, 1});
    menuAktualizacji();
    namespace KA = KoniecAktualizacji;
    if (c.numer == KA::BrakPotwierdzenia) {
        // The boot loader answers, but never the page it was sent.
        przedTykiem = [this] {
            const std::uint8_t innaStrona[] = {0x77, 0};
            if (model.bootloader) {
                model.usterki.wstrzymajPotwierdzenia = true;
                port->Wstaw(model.Ramka(0x24, 0xFF, innaStrona));
            }
        };
    }
    if (c.numer == KA::ZlyObraz) {
        // The file loses its body after it was listed: the link refuses it.
        QFile f(sciezka);
        ASSERT_TRUE(f.resize(Naglowek));
    }
    if (c.numer == KA::Przerwana && c.odpowiedz == Prompts::Answer::Yes) {
        // The controller falls silent once the upload has begun: the link starts the
        // connection again.
        przedTykiem = [this] {
            if (otrzymano(KomunikatLacza::StartAktualizacji))
                model.usterki.cisza = 1000;
        };
    } else if (c.numer == KA::Przerwana) {
        // The cable is pulled once the upload has begun: the port fails and cannot be opened.
        przedTykiem = [this] {
            if (otrzymano(KomunikatLacza::StartAktualizacji) && !port->rzucaj) {
                port->rzucaj = true;
                port->otwieralny = false;
            }
        };
    }
    wgraj();
    ASSERT_FALSE(HasFatalFailure());
    prompts->shown.clear();
    // The end's question is answered, then a retry's own question "Yes".
    prompts->answers = {c.odpowiedz, Prompts::Answer::Yes};
    ASSERT_TRUE(czekaj([this] { return otrzymano(KomunikatLacza::KoniecAktualizacji); }, 600));
    EXPECT_EQ(numery(KomunikatLacza::KoniecAktualizacji), std::vector<int>{c.numer});
    // The box came once the message was handled, in the same turn of the event loop.
    EXPECT_EQ(rodzaje(), c.rodzaje);
    if (c.numer == KA::BrakPotwierdzenia) {
        EXPECT_EQ(prompts->shown.front().text, okno->Jezyk()->Komunikat(40));
    }
    EXPECT_EQ(okienko()->isVisible(), c.oknoOtwarte);
    if (c.numer == KA::Przerwana) {
        EXPECT_EQ(prompts->shown.front().text, okno->Jezyk()->Komunikat(70));
    }
    const QLabel* uwaga = kontrolka<QLabel>("lblAktualizacjaNieukonczona");
    EXPECT_EQ(uwaga->isVisibleTo(okienko()), c.nieukonczona);
    if (c.nieukonczona) {
        EXPECT_EQ(uwaga->text(), okno->Jezyk()->Komunikat(70));
    }
    if (!c.ponowienie) {
        EXPECT_EQ(postep()->value(), 0);
        EXPECT_TRUE(obrazy()->isEnabled());
        EXPECT_TRUE(zamykaSie()) << "the window is still held by the upload";
    }
    // Only a retry starts the upload again.
    const std::size_t starty = numery(KomunikatLacza::StartAktualizacji).size();
    model.usterki.wstrzymajPotwierdzenia = false;
    model.usterki.cisza = 0;
    przedTykiem = nullptr;
    port->rzucaj = false;
    port->otwieralny = true;
    czekaj([] { return false; }, 30);
    EXPECT_EQ(numery(KomunikatLacza::StartAktualizacji).size() > starty, c.ponowienie);
    // The user was told once, however long the link went on looking for the controller.
    EXPECT_EQ(rodzaje(), c.rodzaje);
}

INSTANTIATE_TEST_SUITE_P(
    TFrmGuiFirmware, KonceAktualizacji,
    ::testing::Values(
        Koniec{"Sent", KoniecAktualizacji::Wyslana, Prompts::Answer::No, {K::Information}, false, false, false},
        Koniec{"NotAcknowledgedGiveUp",
               KoniecAktualizacji::BrakPotwierdzenia,
               Prompts::Answer::No,
               {K::Question},
               false,
               false,
               true},
        Koniec{"NotAcknowledgedRetry",
               KoniecAktualizacji::BrakPotwierdzenia,
               Prompts::Answer::Yes,
               {K::Question, K::Question},
               true,
               true,
               true},
        // An unreadable image only lets the window go: nothing was written, no question, the window
        // stays open. A restart in the middle says once that the upload did not finish. Both ends
        // are a deliberate departure that mends a fault: by the upload's rule they end without any
        // end message, the busy window never closes and the user is never told.
        Koniec{"UnreadableImage", KoniecAktualizacji::ZlyObraz, Prompts::Answer::Yes, {}, true, false, false},
        Koniec{"ControllerFellSilent",
               KoniecAktualizacji::Przerwana,
               Prompts::Answer::Yes,
               {K::Warning},
               true,
               false,
               true},
        Koniec{"CableUnplugged", KoniecAktualizacji::Przerwana, Prompts::Answer::No, {K::Warning}, true, false, true}),
    [](const ::testing::TestParamInfo<Koniec>& i) { return std::string(i.param.nazwa); });

TEST_F(TFrmGuiFirmware, AfterAnUploadTheControllerRunsTheNewFirmwareAndTheWindowStaysClosed)
{
    std::size_t polaczenia = 0;
    wgrajDoKonca(polaczenia);
    ASSERT_FALSE(HasFatalFailure());

    // The controller restarts into the new program and is read again: it reports the image's
    // version and date, so the image on disk is no longer newer and the window stays closed.
    ASSERT_TRUE(czekaj([&] { return numery(KomunikatLacza::PolaczenieGotowe).size() > polaczenia; }, 400))
        << "the controller was not read again";
    EXPECT_EQ(model.generacja, 5);
    EXPECT_EQ(okno->Silnik()->Informacje().GeneracjaProtokolu, 5);
    EXPECT_FALSE(okienko()->isVisible());

    // So at every later connection too.
    polaczPonownie();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(okienko()->isVisible());

    // The menu shows what the controller now runs.
    menuAktualizacji();
    EXPECT_EQ(sterownik()->item(0, 2)->text(), QStringLiteral("2.4.5"));
}
