// Journey: firmware. An image in the program's firmware folder is uploaded: the controller goes
// to its boot loader, every page reaches it, and the program reads the controller again.

#include "Podroz.h"

#include "KontrolkiOkna.h"
#include "RodzajeZmianSterownika.h"
#include "TModulJezyka.h"

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QTableWidget>

using Journey = Podroz;

namespace {

/// A firmware image for the emulator's controller: series 1, a newer version, 224 pages.
QByteArray obraz()
{
    constexpr int Naglowek = 32;
    constexpr int Strony = 224;
    QByteArray b(Naglowek, '\0');
    b[18] = 2;
    b[19] = 4;
    b[20] = 1;  // series
    b[21] = 5;  // version
    b[22] = 24;  // 2024-01-01
    b[23] = 1;
    b[24] = 1;
    b[25] = 8;
    for (int i = 0; i < Strony * 256; ++i)
        b.append(static_cast<char>((i * 7 + i / 256) & 0xFF));
    // The program itself ends with its version and build date, as the header names them: the
    // controller reports them once it runs the new program.
    for (int i = 0; i < 7; ++i)
        b[b.size() - 7 + i] = b[21 + i];
    return b;
}

}  // namespace

TEST_F(Journey, Firmware)
{
    // The firmware window lists the image.
    QWidget* okienko = nullptr;
    OtworzAktualizacje(obraz(), okienko);
    ASSERT_FALSE(HasFatalFailure());
    auto* obrazy = Znajdz<QTableWidget>(QStringLiteral("advSgridDostepneAkutalizacje"));
    ASSERT_NE(obrazy, nullptr);
    ASSERT_GE(obrazy->rowCount(), 1);
    ASSERT_NE(obrazy->item(0, 0), nullptr);
    Zdjecie(QStringLiteral("firmware-window"), okienko);

    // Upload (the question answered yes): the car goes to petrol first, then every page.
    auto* postep = Znajdz<QProgressBar>(QStringLiteral("pbarPostepAktualizacji"));
    ASSERT_NE(postep, nullptr);
    Kliknij(QStringLiteral("btnWgrajAktualizacje"));
    ASSERT_FALSE(CzekajNaWpis(QStringLiteral("^boot loader entered$"), 20000).isEmpty())
        << "the controller never left its program";
    ASSERT_TRUE(Czekaj([&] { return postep->maximum() == 223 && postep->value() > 50; }, 20000));
    Zdjecie(QStringLiteral("uploading"), okienko);
    const QString koniec = CzekajNaWpis(QStringLiteral("^boot loader left"), 60000);
    EXPECT_EQ(koniec, QStringLiteral("boot loader left: 224 firmware pages received"));

    // The end: the program says so and reads the controller again.
    ASSERT_TRUE(Czekaj(
        [&] { return !prompts->shown.empty() && prompts->shown.back().text == QStringLiteral("Update completed"); },
        20000));
    ASSERT_TRUE(CzekajNaPolaczenie()) << "the controller was not read again";
    Zdjecie(QStringLiteral("after-upload"));

    // The firmware change reached the controller's history while its program still ran, and
    // the controller's information lists it, read back from the controller.
    const QStringList dziennik = Dziennik();
    const qsizetype wejscie = dziennik.indexOf(QStringLiteral("boot loader entered"));
    ASSERT_GE(wejscie, 0);
    EXPECT_GE(dziennik.lastIndexOf(QStringLiteral("change history written"), wejscie), 0)
        << dziennik.join(QLatin1Char('\n')).toStdString();
    QStringList rodzaje;
    testsupport::zbierajRodzajeZmian(*okno, rodzaje);
    ASSERT_TRUE(Czekaj(
        [&] {
            rodzaje.clear();
            Wybierz(QStringLiteral("menuInfoSterownik"));
            return rodzaje.contains(okno->Jezyk()->TekstHZ(4));
        },
        10000))
        << rodzaje.join(QStringLiteral(" | ")).toStdString();
}

// The emulator is killed at 30 % of an upload, as a pulled cable takes the controller away:
// the installer is told once that the upload did not finish, and the firmware page says so
// until an upload completes.
TEST_F(Journey, FirmwareUploadCutOff)
{
    QWidget* okienko = nullptr;
    OtworzAktualizacje(obraz(), okienko);
    ASSERT_FALSE(HasFatalFailure());
    auto* postep = Znajdz<QProgressBar>(QStringLiteral("pbarPostepAktualizacji"));
    auto* uwaga = Znajdz<QLabel>(QStringLiteral("lblAktualizacjaNieukonczona"));
    ASSERT_NE(postep, nullptr);
    ASSERT_NE(uwaga, nullptr);
    Kliknij(QStringLiteral("btnWgrajAktualizacje"));
    ASSERT_TRUE(Czekaj([&] { return postep->maximum() == 223 && postep->value() >= 67; }, 30000));
    ZatrzymajEmulator(true);
    ASSERT_FALSE(HasFatalFailure());

    const QString nieukonczona = okno->Jezyk()->Komunikat(70);
    const auto powiedziano = [&] {
        return std::count_if(prompts->shown.begin(), prompts->shown.end(),
                             [&](const auto& p) { return p.text == nieukonczona; });
    };
    ASSERT_TRUE(Czekaj([&] { return powiedziano() > 0; }, 20000)) << "the installer was never told";
    EXPECT_EQ(postep->value(), 0);
    EXPECT_TRUE(uwaga->isVisibleTo(okienko));
    EXPECT_EQ(uwaga->text(), nieukonczona);
    Zdjecie(QStringLiteral("upload-cut-off"), okienko);
    // The program goes on looking for the controller: the installer is not told again.
    Jedz(5000);
    EXPECT_EQ(powiedziano(), 1);
    EXPECT_TRUE(uwaga->isVisibleTo(okienko));
}
