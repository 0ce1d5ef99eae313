#include "DostepTestowyLacza.h"
#include "DostepTestowySilnika.h"
#include "KontrolkiOkna.h"
#include "OknaProgramu.h"
#include "OknoTestowe.h"
#include "OknoZEmulatorem.h"

#include "FakeFtd2xx.h"
#include "HistoriaZmian.h"
#include "KodSerwisowy.h"
#include "LTCarInfoControl.h"
#include "LTCzasWtrysku.h"
#include "LTKontrolkaNastawy1.h"
#include "LTVisualParamControl.h"
#include "LTVisualStatusControl.h"
#include "LocaleTestu.h"
#include "MostFtdiEmulatora.h"
#include "NastawyEmulatora.h"
#include "PanelBoczny.h"
#include "ProgramVersion.h"
#include "StronaBledow.h"
#include "StronaParametrowAuta.h"
#include "StronaSerwisu.h"
#include "TFrmKorektyWtryskiwaczy.h"
#include "TFrmRamkiZamrozone.h"
#include "TFrmSterownikInfo.h"
#include "TFtdi.h"
#include "TModulJezyka.h"
#include "TPCCode.h"
#include "TScope.h"
#include "TSilnikAplikacji.h"
#include "TSterownik.h"
#include "TekstyStanu.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>
#include <map>

namespace {

/// A live-data frame: block 1 of 7 bytes, block 2 of 31, four injector pairs, a map-learning row.
std::vector<std::uint8_t> ramkaBiezaca(std::uint8_t statusA, std::uint8_t statusB, std::uint8_t typ, std::uint8_t flagi)
{
    std::vector<std::uint8_t> f{0x55, 0, 0, 0, 0x26, 0, 0, 7, statusA, statusB, typ, flagi, 0x52, 0x03, 42};
    std::vector<std::uint8_t> b2(31, 0);
    b2[0] = 100;  // parameter 3
    b2[9] = 0x12;  // fuel level: bits 1 and 4
    b2[10] = 128 + 85;  // parameter 5: 85
    f.push_back(31);
    f.insert(f.end(), b2.begin(), b2.end());
    f.push_back(16);
    for (int k = 0; k < 4; ++k) {
        f.push_back(0xE8);  // 1000 x 0.004 = 4 ms
        f.push_back(0x03);
        f.push_back(static_cast<std::uint8_t>(35 + k));
        f.push_back(0);
    }
    f.push_back(0);  // block 4
    f.insert(f.end(), {4, 2, 5, 77, 78});  // map-learning row: petrol map column 5
    f.push_back(0);  // block 6
    f.resize(128, 0);
    return f;
}

}  // namespace

// --- the window connected to the emulator ---

namespace {

class KomunikatySterownika : public OknoZEmulatorem
{
protected:
    /// The message panel is cleared this long after the first message of a quiet spell (ms).
    static constexpr int OpoznienieCzyszczenia = 4000;

    /// Connects on the test's clock with every command the window sends recorded, and waits
    /// until the controller's settings are read.
    void polaczZKomendami(const std::function<void(TFrmGui&)>& przed = {})
    {
        OtoczenieOkna o = otoczenieNaZegarze();
        o.podgladKomend = [this](int kod, int numer) { komendy.emplace_back(kod, numer); };
        polacz(o, przed);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(tykaj([this] { return otrzymano(KomunikatLacza::Nastawy); }, 500))
            << "the settings were never read";
    }

    /// The controller answers the program's next live-data request with this frame (header
    /// included, as ramkaBiezaca builds it); returns once the window has taken it.
    void ramkaZeSterownika(const std::vector<std::uint8_t>& ramka)
    {
        model.ramkiTestu.emplace_back(ramka.begin() + 6, ramka.end());
        ASSERT_TRUE(tykaj([this] { return model.ramkiTestu.empty(); }, 50)) << "no live-data request";
        // Replies are read one at a time: the first live frame after the answer is this one.
        const std::size_t przed = numery(KomunikatLacza::RamkaBiezaca).size();
        ASSERT_TRUE(tykaj([&] { return numery(KomunikatLacza::RamkaBiezaca).size() > przed; }, 50))
            << "the frame never reached the window";
    }

    int ileKomend(int kod) const
    {
        return static_cast<int>(
            std::count_if(komendy.begin(), komendy.end(), [kod](const auto& k) { return k.first == kod; }));
    }

    /// Chooses a page by its tab, as a user does.
    void strona(QWidget* s)
    {
        QTabBar* pasek = stronyOkna(*okno)->tabBar();
        QTest::mouseClick(pasek, Qt::LeftButton, {}, pasek->tabRect(stronyOkna(*okno)->indexOf(s)).center());
        ASSERT_EQ(stronyOkna(*okno)->currentWidget(), s);
    }

    /// Whether an editor takes input (a locked editor disables its list and value box).
    static bool zablokowany(LTKontrolkaNastawy1* e)
    {
        return !e->Lista()->isEnabled() && !e->findChild<QLineEdit*>()->isEnabled();
    }

    TModulJezyka& jezyk() { return *okno->Jezyk(); }
    /// The name an error code is shown with, in the window's language.
    QString nazwaBledu(int kod)
    {
        return TekstyStanu::NazwaBledu(kod, [this](int n) { return jezyk().TekstKZ(n); });
    }

    std::vector<std::pair<int, int>> komendy;
};

}  // namespace

// Every lambda value the controller sends is written alike on the side panel and on the big
// gauges, in the user's language.
TEST_F(KomunikatySterownika, SidePanelAndBigGaugesWriteEveryLambdaValueAlike)
{
    polacz(otoczenieNaZegarze());
    ASSERT_FALSE(HasFatalFailure());
    LTVisualParamControl* lambda = Pokoj<PanelBoczny>(*okno).WyswietlaczParametru(7);
    ASSERT_NE(lambda, nullptr);
    testsupport::ZmianaLocale locale;
    struct Przypadek
    {
        QLocale jezyk;
        QString trzy;  // raw 3: 3 x 0.005 is stored just below 0.015
        QString dwadziesciaPiec;  // raw 25: exactly 0.125
    };
    const Przypadek przypadki[] = {
        {QLocale(QLocale::English), QStringLiteral("0.01 "), QStringLiteral("0.13 ")},
        {QLocale(QLocale::Polish), QStringLiteral("0,01 "), QStringLiteral("0,13 ")},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.jezyk.name().toStdString());
        locale.Ustaw(p.jezyk);
        for (int surowa = 0; surowa < 256; ++surowa) {
            auto f = ramkaBiezaca(0x00, 0x01, 0, 0);
            f[20] = static_cast<std::uint8_t>(surowa);  // lambda probe 1, the word at block 2 + 5
            f[21] = 0;
            ramkaZeSterownika(f);
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_EQ(lambda->TekstWartosci(), Pokoj<PanelBoczny>(*okno).TekstParametru(7)) << surowa;
            if (surowa == 3) {
                EXPECT_TRUE(lambda->TekstWartosci().startsWith(p.trzy)) << lambda->TekstWartosci().toStdString();
            } else if (surowa == 25) {
                EXPECT_TRUE(lambda->TekstWartosci().startsWith(p.dwadziesciaPiec))
                    << lambda->TekstWartosci().toStdString();
            }
        }
    }
}

// The extra displays stay hidden until the service page shows them, and get no text while
// hidden; shown, they hold the last frame's values, as the engine has them.
TEST_F(KomunikatySterownika, ExtraDisplaysShownFromTheServicePageHoldTheLastFrame)
{
    const testsupport::StanowiskoZKodemSerwisowym stanowisko;

    polaczZKomendami();
    ASSERT_FALSE(HasFatalFailure());
    struct Dodatkowy
    {
        int id;
        std::size_t bajt;  // low byte of its word in the frame
    };
    const Dodatkowy dodatkowe[] = {{16, 40}, {17, 42}, {18, 44}};
    for (const auto& d : dodatkowe) {
        LTVisualParamControl* w = Pokoj<PanelBoczny>(*okno).WyswietlaczParametru(d.id);
        ASSERT_NE(w, nullptr) << d.id;
        ASSERT_TRUE(w->isHidden()) << d.id;
    }
    // Frames while hidden; the displays end with the last one.
    for (int krok = 0; krok < 3; ++krok) {
        auto f = ramkaBiezaca(0x00, 0x01, 0, 0);
        for (const auto& d : dodatkowe) {
            const int surowa = 1000 + 700 * krok + 2 * d.id;  // x 0.005 V
            f[d.bajt] = static_cast<std::uint8_t>(surowa & 0xFF);
            f[d.bajt + 1] = static_cast<std::uint8_t>(surowa >> 8);
        }
        ramkaZeSterownika(f);
        ASSERT_FALSE(HasFatalFailure());
    }

    // The service code, typed into its window after Alt+F8; then the page's "extra 8" box.
    testsupport::wpiszKodSerwisowy(*okno);
    ASSERT_TRUE(stronyOkna(*okno)->isTabVisible(stronyOkna(*okno)->indexOf(kontrolkaOkna(*okno, "atbsAdminMode"))));
    strona(kontrolkaOkna(*okno, "atbsAdminMode"));
    ASSERT_FALSE(HasFatalFailure());
    auto* dodatkowe8 = okno->findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
    ASSERT_NE(dodatkowe8, nullptr);
    const std::size_t wyslane = komendy.size();
    QTest::mouseClick(dodatkowe8, Qt::LeftButton, {}, QPoint(4, dodatkowe8->height() / 2));
    ASSERT_TRUE(dodatkowe8->isChecked());
    // Showing them asks nothing of the controller.
    EXPECT_EQ(komendy.size(), wyslane);
    // Back on the main page, where the side panel is.
    strona(kontrolkaOkna(*okno, "atbsNastawy"));
    ASSERT_FALSE(HasFatalFailure());
    QCoreApplication::processEvents();

    for (const auto& d : dodatkowe) {
        SCOPED_TRACE(d.id);
        LTVisualParamControl* w = Pokoj<PanelBoczny>(*okno).WyswietlaczParametru(d.id);
        EXPECT_FALSE(w->isHidden());
        // What the display's value label holds, as the window shows it.
        const QString widac = w->findChild<QLabel*>(QStringLiteral("wartosc"))->text();
        EXPECT_EQ(widac, Pokoj<PanelBoczny>(*okno).TekstParametru(d.id));
        EXPECT_TRUE(widac.startsWith(QLocale().toString((1000 + 1400 + 2 * d.id) * 0.005, 'f', 2) + u' '))
            << widac.toStdString();
    }
}

// A live frame reaches the parameters, the displays, the central unit's lamp, the injector
// rows, the learnt map row and the oscilloscope; the error flag runs the error beeper.
TEST_F(KomunikatySterownika, LiveFrameFillsDisplaysRowsMapAndScope)
{
    polaczZKomendami();
    ASSERT_FALSE(HasFatalFailure());
    const auto& obraz = DostepTestowySilnika::Sterownik(*okno->Silnik()).Stan().ObrazSterownika;
    const std::uint8_t trzeciaKomorka = obraz[5 * 32 + 2];
    ASSERT_NE(obraz[5 * 32], 77);
    const int ramekPrzed = Pokoj<TScope>(*okno).Model().Count();
    const auto f = ramkaBiezaca(0x03, 0x01, 0, 0);
    ramkaZeSterownika(f);
    ASSERT_FALSE(HasFatalFailure());

    TSilnikAplikacji& s = *okno->Silnik();
    const double obroty = 0x0352 * s.OdczytajParametrBiezacy(1).Scale;
    EXPECT_DOUBLE_EQ(s.OdczytajParametrBiezacy(1).Value, obroty);
    // The RPM display shows the frame's speed.
    LTVisualParamControl* wyswietlaczObrotow = Pokoj<PanelBoczny>(*okno).WyswietlaczParametru(1);
    ASSERT_NE(wyswietlaczObrotow, nullptr);
    EXPECT_TRUE(wyswietlaczObrotow->TekstWartosci().startsWith(QString::number(obroty)))
        << wyswietlaczObrotow->TekstWartosci().toStdString();
    EXPECT_DOUBLE_EQ(s.OdczytajParametrBiezacy(5).Value, 85.0);
    EXPECT_DOUBLE_EQ(s.OdczytajParametrBiezacy(10).Value, 0x12);
    if (LTVisualParamControl* d = Pokoj<PanelBoczny>(*okno).WyswietlaczParametru(5)) {
        EXPECT_TRUE(d->TekstWartosci().contains("85")) << d->TekstWartosci().toStdString();
    }

    // Gas mode with ignition: the highest fuel bit gives level 5, the lamp is lit.
    EXPECT_FALSE(swiatloBenzyny(*okno));
    EXPECT_TRUE(swiatloStacyjki(*okno));
    EXPECT_EQ(Pokoj<PanelBoczny>(*okno).PoziomCentralki(), 5);
    EXPECT_EQ(Pokoj<PanelBoczny>(*okno).IkonaCentralki(), 1);

    ASSERT_GE(Pokoj<PanelBoczny>(*okno).ListaWtryskow().size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        LTCzasWtrysku* w = Pokoj<PanelBoczny>(*okno).ListaWtryskow()[k];
        EXPECT_TRUE(w->Lewy()->TekstWartosci().startsWith("4")) << w->Lewy()->TekstWartosci().toStdString();
        EXPECT_TRUE(w->Prawy()->TekstWartosci().startsWith(QString::number(3.5 + 0.1 * static_cast<double>(k)))) << k;
    }
    // The learnt row writes its own cells of the petrol map and no more.
    EXPECT_EQ(obraz[5 * 32], 77);
    EXPECT_EQ(obraz[5 * 32 + 1], 78);
    EXPECT_EQ(obraz[5 * 32 + 2], trzeciaKomorka);
    EXPECT_GT(Pokoj<TScope>(*okno).Model().Count(), ramekPrzed);

    // Error flags start the error-beep timer; a clean frame stops it.
    ramkaZeSterownika(ramkaBiezaca(0x43, 0x01, 0, 0));
    EXPECT_TRUE(Pokoj<PanelBoczny>(*okno).BladBiezacy());
    EXPECT_TRUE(Pokoj<PanelBoczny>(*okno).TimerBledow().isActive());
    ramkaZeSterownika(f);
    EXPECT_FALSE(Pokoj<PanelBoczny>(*okno).BladBiezacy());
    EXPECT_FALSE(Pokoj<PanelBoczny>(*okno).TimerBledow().isActive());

    // Without ignition the level shows 0.
    ramkaZeSterownika(ramkaBiezaca(0x00, 0x00, 0, 0));
    EXPECT_EQ(Pokoj<PanelBoczny>(*okno).PoziomCentralki(), 0);
    EXPECT_EQ(Pokoj<PanelBoczny>(*okno).IkonaCentralki(), 0);
}

// The controller's state messages go to the message panel and, with the changes of its state
// bits, to the work-state register; type 252 makes the program read the settings again.
TEST_F(KomunikatySterownika, StateMessagesAndWorkStateRegister)
{
    model.trybPracy = 0;  // its own frames between the test's carry the same state bits
    polaczZKomendami();
    ASSERT_FALSE(HasFatalFailure());
    ramkaZeSterownika(ramkaBiezaca(0x00, 0x01, 253, 0));
    EXPECT_EQ(kontrolkaOkna<QLabel>(*okno, "pnlKomunikaty")->text(), "0");
    const QString rejestr = okno->findChild<QTextEdit*>(QStringLiteral("memoRejestrStanuPracy"))->toPlainText();
    EXPECT_TRUE(rejestr.contains(jezyk().TekstKZ(56))) << rejestr.toStdString();  // ignition appears
    EXPECT_TRUE(rejestr.split('\n').back().startsWith("0 ")) << rejestr.toStdString();

    ramkaZeSterownika(ramkaBiezaca(0x00, 0x01, 1, 0x03));
    const QString komunikat = " " + jezyk().TekstKZ(53) + " / " + jezyk().TekstKZ(54);
    EXPECT_EQ(kontrolkaOkna<QLabel>(*okno, "pnlKomunikaty")->text(), komunikat);
    // Nothing clears a message the controller keeps sending: it outlasts the clearing delay.
    zegar.Przesun(OpoznienieCzyszczenia);
    EXPECT_EQ(kontrolkaOkna<QLabel>(*okno, "pnlKomunikaty")->text(), komunikat);

    // Type 0 with text still shown: the panel is cleared later.
    ramkaZeSterownika(ramkaBiezaca(0x00, 0x01, 0, 0));
    EXPECT_EQ(kontrolkaOkna<QLabel>(*okno, "pnlKomunikaty")->text(), komunikat);
    zegar.Przesun(OpoznienieCzyszczenia);
    EXPECT_TRUE(kontrolkaOkna<QLabel>(*okno, "pnlKomunikaty")->text().isEmpty());

    // The user empties the register; then highlight and gas-pressure drop become set, the
    // ignition goes off and RPM appears.
    QTest::mouseClick(okno->findChild<QPushButton*>(QStringLiteral("btnOdswiezBledy")), Qt::LeftButton);
    EXPECT_TRUE(okno->findChild<QTextEdit*>(QStringLiteral("memoRejestrStanuPracy"))->toPlainText().isEmpty());
    ramkaZeSterownika(ramkaBiezaca(0x00, 0x28, 10, 0x20));
    // Each row: the change, then the time it came at.
    const QStringList wiersze =
        okno->findChild<QTextEdit*>(QStringLiteral("memoRejestrStanuPracy"))->toPlainText().split('\n');
    const QStringList zmiany{jezyk().TekstKZ(5), jezyk().TekstKZ(57), jezyk().TekstKZ(58), jezyk().TekstKZ(6)};
    ASSERT_EQ(wiersze.size(), zmiany.size()) << wiersze.join('|').toStdString();
    for (qsizetype i = 0; i < zmiany.size(); ++i)
        EXPECT_TRUE(wiersze[i].startsWith(zmiany[i] + "  ")) << wiersze[i].toStdString();

    // Type 252 asks for the settings and the 2D multiplier again.
    komendy.clear();
    ramkaZeSterownika(ramkaBiezaca(0x00, 0x28, 252, 0));
    EXPECT_EQ(ileKomend(135), 1);
}

// An error the controller reports in every frame is one line of the work-state register until
// another line comes; an emptied register takes it again.
TEST_F(KomunikatySterownika, ARepeatedStateIsOneLineOfTheWorkStateRegister)
{
    model.trybPracy = 0;  // its own frames between the test's carry the same state bits
    polaczZKomendami();
    ASSERT_FALSE(HasFatalFailure());
    auto* rejestr = okno->findChild<QTextEdit*>(QStringLiteral("memoRejestrStanuPracy"));
    auto* czysc = okno->findChild<QPushButton*>(QStringLiteral("btnOdswiezBledy"));
    QTest::mouseClick(czysc, Qt::LeftButton);
    const QString przelacznik = jezyk().TekstKZ(21);  // error 1
    const QString obciazenie = jezyk().TekstKZ(30);  // error 10

    struct Krok
    {
        const char* co;
        std::vector<int> bledy;  // the error of each frame, in order
        bool wyczysc;  // the user empties the register first
        QStringList wiersze;  // what the register holds afterwards
    };
    const Krok kroki[] = {
        {"the same error three times", {1, 1, 1}, false, {przelacznik}},
        {"another error, then the first again", {10, 10, 1}, false, {przelacznik, obciazenie, przelacznik}},
        {"the same error after the register was emptied", {1, 1}, true, {przelacznik}},
    };
    for (const Krok& k : kroki) {
        SCOPED_TRACE(k.co);
        if (k.wyczysc)
            QTest::mouseClick(czysc, Qt::LeftButton);
        for (int blad : k.bledy)
            ramkaZeSterownika(ramkaBiezaca(0x00, 0x01, 253, static_cast<std::uint8_t>(blad)));
        const QStringList wiersze = rejestr->toPlainText().split('\n');
        ASSERT_EQ(wiersze.size(), k.wiersze.size()) << rejestr->toPlainText().toStdString();
        for (qsizetype i = 0; i < wiersze.size(); ++i)
            // Each line still tells the time it came at.
            EXPECT_TRUE(wiersze[i].startsWith(k.wiersze[i] + QString(12, ' '))) << wiersze[i].toStdString();
    }
}

// The controller's lowest program version: the first and the fourth numbers are compared on
// their own; a controller that needs a newer program is told so and let go.
TEST_F(KomunikatySterownika, IdentificationVersionGate)
{
    struct Przypadek
    {
        std::array<std::uint8_t, 4> wymagana;
        bool rozlacza;
    };
    // Around this program's own version, as the build gives it.
    const auto wersja = [](int pierwsza, int druga, int trzecia, int czwarta) {
        return std::array<std::uint8_t, 4>{static_cast<std::uint8_t>(pierwsza), static_cast<std::uint8_t>(druga),
                                           static_cast<std::uint8_t>(trzecia), static_cast<std::uint8_t>(czwarta)};
    };
    namespace v = programversion;
    const Przypadek przypadki[] = {
        {wersja(0, 0, 0, v::Build + 1), true},
        {wersja(v::Major, v::Minor, v::Release, v::Build), false},
        {wersja(v::Major + 1, 0, 0, 0), true},
        {wersja(v::Major, v::Minor + 9, v::Release + 9, 0), false},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.wymagana[3]);
        model = EmulatorSterownika{};
        model.wymaganaWersja = p.wymagana;
        model.nazwa = "  ABC123 ";
        komunikaty.clear();
        komendy.clear();
        prompts->shown.clear();
        OtoczenieOkna o = otoczenieNaZegarze();
        o.podgladKomend = [this](int kod, int numer) { komendy.emplace_back(kod, numer); };
        polacz(o, {}, false);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(tykaj([this] { return otrzymano(KomunikatLacza::Identyfikacja); }, 500));
        tykaj([] { return false; }, 20);
        EXPECT_EQ(ileKomend(47), p.rozlacza ? 1 : 0);
        const auto ostrzezenia = std::count_if(prompts->shown.begin(), prompts->shown.end(), [this](const auto& k) {
            return k.text == okno->Jezyk()->Komunikat(11);
        });
        EXPECT_EQ(ostrzezenia, p.rozlacza ? 1 : 0);
        EXPECT_EQ(tykaj([this] { return otrzymano(KomunikatLacza::RamkaBiezaca); }, 300), !p.rozlacza) << "live data";
        EXPECT_TRUE(okno->windowTitle().contains("  ver. "));
        EXPECT_EQ(okno->Silnik()->Informacje().NazwaSterownika.trimmed(), "ABC123");
        okno.reset();
    }
}

// A settings file opened in the program takes the window offline: its car information fills
// the fields (up to its zero byte; a first byte CR leaves the VIN empty), and a live frame
// the link still passes on does not overwrite what the file shows. The note the user types
// goes with the settings.
TEST_F(KomunikatySterownika, ASettingsFileOpenedOfflineKeepsItsValuesAndCarInformation)
{
    QString nazwaMarki;
    {
        TFrmGui pusty(otoczenie());
        for (LTCarInfoControl* p : Pokoj<StronaParametrowAuta>(pusty).Pola())
            if (p->Numer() == 2) {
                ASSERT_GT(p->ListaRozwijana()->count(), 1);
                nazwaMarki = p->ListaRozwijana()->itemText(1);
            }
    }
    model.informacjeAuta.fill(0);
    const QByteArray tekst = "\r" + nazwaMarki.toLatin1() + "\r\rAKL\r";
    std::copy(tekst.begin(), tekst.end(), model.informacjeAuta.begin());
    model.informacjeAuta[static_cast<std::size_t>(tekst.size()) + 1] = 'X';  // behind the zero byte
    polaczZKomendami();
    ASSERT_FALSE(HasFatalFailure());

    auto* notatka = kontrolkaOkna(*okno, "atbsParametryAuta")->findChild<QTextEdit*>(QStringLiteral("Memo1"));
    ASSERT_NE(notatka, nullptr);
    QTest::keyClicks(notatka, QStringLiteral("Checked 2026"));
    EXPECT_EQ(okno->Silnik()->NotatkaUstawien(), "Checked 2026");

    QTemporaryDir katalog;
    const QString plik = katalog.filePath(QStringLiteral("car.orvoSet"));
    Pokoj<PlikiOkna>(*okno).Dialogi().zapisz = [&](QWidget*, const QString&, const QString&, const QString&,
                                                   const QString&) { return plik; };
    okno->findChild<QAction*>(QStringLiteral("Zapiszustawieniazpliku1"))->trigger();
    ASSERT_TRUE(QFileInfo::exists(plik));
    // The user types another engine code, saved to the controller a moment later, so the
    // fields differ from what the file brings.
    for (LTCarInfoControl* p : Pokoj<StronaParametrowAuta>(*okno).Pola())
        if (p->Numer() == 4)
            QTest::keyClicks(p->PoleEdycji(), QStringLiteral("X"));
    ASSERT_TRUE(Pokoj<StronaParametrowAuta>(*okno).TimerZapisu().isActive());
    zegar.Przesun(Pokoj<StronaParametrowAuta>(*okno).TimerZapisu().interval());
    ASSERT_TRUE(tykaj([this] { return otrzymano(KomunikatLacza::InformacjeAutaZapisane); }, 100));
    ASSERT_FALSE(Pokoj<StronaParametrowAuta>(*okno).TimerZapisu().isActive());

    ramkaZeSterownika(ramkaBiezaca(0x03, 0x01, 0, 0));
    ASSERT_FALSE(HasFatalFailure());

    Pokoj<PlikiOkna>(*okno).Dialogi().otworz = [&](QWidget*, const QString&, const QString&) { return plik; };
    otwieranieWProgramie();
    okno->findChild<QAction*>(QStringLiteral("Odczytajzpliku1"))->trigger();
    ASSERT_TRUE(okno->windowTitle().endsWith(" [" + QDir::toNativeSeparators(plik) + "]"));
    ASSERT_TRUE(tykaj([this] { return !okno->Silnik()->CzyPolaczony(); }, 50));
    // The link drops what is on the wire when it lets the controller go, so a frame read just
    // before comes to the engine only from the link itself.
    auto inna = ramkaBiezaca(0x03, 0x01, 0, 0);
    inna[16 + 10] = 128 + 99;  // parameter 5: 99
    // A file holds no live values: they stay at rest whatever the link still hands on.
    sterownik().OnKomunikat(Nadawca::Sterownik, KomunikatLacza::RamkaBiezaca, 0, 0, nullptr, inna.data(),
                            static_cast<int>(inna.size()));
    EXPECT_EQ(okno->Silnik()->OdczytajParametrBiezacy(5).Value, 0.0);

    std::map<int, LTCarInfoControl*> pola;
    for (LTCarInfoControl* p : Pokoj<StronaParametrowAuta>(*okno).Pola())
        pola[p->Numer()] = p;
    EXPECT_TRUE(pola[1]->PoleEdycji()->text().isEmpty());
    EXPECT_EQ(pola[2]->ListaRozwijana()->currentText(), nazwaMarki);
    EXPECT_EQ(pola[4]->PoleEdycji()->text(), "AKL");
    EXPECT_FALSE(Pokoj<StronaParametrowAuta>(*okno).TimerZapisu().isActive())
        << "the file's information counted as an edit";
}

namespace {

/// Byte i of the controller's freeze-frame area (eight pages of 256).
std::uint8_t& bajtRamekZamrozonych(EmulatorSterownika& m, std::size_t i)
{
    return m.ramkiZamrozone[i / 256][i % 256];
}

}  // namespace

// The freeze-frames button reads the controller's records: none says so; otherwise each record
// is a column and a click on it names its error.
TEST_F(KomunikatySterownika, FreezeFramesShowTheirWindowOrSayThereAreNone)
{
    model = EmulatorSterownika(12);  // a controller that keeps freeze frames
    for (auto& strona : model.ramkiZamrozone)
        strona.fill(0xFF);
    polaczZKomendami();
    ASSERT_FALSE(HasFatalFailure());
    auto* przycisk = okno->findChild<QPushButton*>(QStringLiteral("btnRamkiZamrozone"));
    ASSERT_NE(przycisk, nullptr);
    ASSERT_TRUE(przycisk->isEnabled());
    prompts->shown.clear();
    przycisk->click();
    ASSERT_TRUE(tykaj([this] { return otrzymano(KomunikatLacza::RamkiZamrozone); }, 100));
    EXPECT_FALSE(Pokoj<OknaProgramu>(*okno).RamkiZamrozone()->isVisible());
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_EQ(prompts->shown[0].text, jezyk().Komunikat(49));
    EXPECT_TRUE(przycisk->isEnabled());

    for (std::size_t i : {0u, 3u, 5u}) {
        bajtRamekZamrozonych(model, 64 * i) = static_cast<std::uint8_t>(i + 1);
        bajtRamekZamrozonych(model, 64 * i + 2) = 300 >> 8;
        bajtRamekZamrozonych(model, 64 * i + 3) = 300 & 0xFF;
        bajtRamekZamrozonych(model, 64 * i + 4) = 5;
        bajtRamekZamrozonych(model, 64 * i + 5) = 9;
    }
    bajtRamekZamrozonych(model, 64 * 5) = 40;  // no name: shown as the number
    komunikaty.clear();
    przycisk->click();
    ASSERT_TRUE(tykaj([this] { return otrzymano(KomunikatLacza::RamkiZamrozone); }, 100));
    ASSERT_EQ(Pokoj<StronaBledow>(*okno).RamkiZamrozone().size(), 3u);
    TFrmRamkiZamrozone& o = *Pokoj<OknaProgramu>(*okno).RamkiZamrozone();
    EXPECT_TRUE(o.isVisible());
    QTableWidget* t = o.advsgridRamki;
    EXPECT_EQ(t->rowCount(), 18);
    EXPECT_EQ(t->columnCount(), 4);
    EXPECT_EQ(t->item(1, 1)->text(), "0300-05-09");
    EXPECT_EQ(o.pnlBlad->text(), nazwaBledu(1));
    const auto kliknij = [t](int wiersz, int kolumna) {
        ASSERT_NE(t->item(wiersz, kolumna), nullptr);
        t->scrollToItem(t->item(wiersz, kolumna));
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(wiersz, kolumna)).center());
    };
    kliknij(2, 3);
    EXPECT_EQ(o.pnlBlad->text(), "40");
    kliknij(2, 0);  // the names' column keeps the choice
    EXPECT_EQ(o.pnlBlad->text(), "40");
    kliknij(4, 2);
    EXPECT_EQ(o.pnlBlad->text(), nazwaBledu(4));
    EXPECT_FALSE(Pokoj<StronaBledow>(*okno).CzekaNaRamki());
}

// A freeze frame has two injection times per cylinder of the controller, the last one's too.
TEST_F(KomunikatySterownika, FreezeFramesShowEveryCylinderOfTheController)
{
    for (int cylindry = 4; cylindry <= 8; ++cylindry) {
        SCOPED_TRACE(cylindry);
        model = EmulatorSterownika(12);
        model.cylindry = cylindry;
        model.Domyslne();
        for (auto& strona : model.ramkiZamrozone)
            strona.fill(0);
        bajtRamekZamrozonych(model, 0) = 3;
        for (std::size_t k = 0; k < 8; ++k) {
            bajtRamekZamrozonych(model, 32 + 4 * k) = 250;  // 1.00 ms
            bajtRamekZamrozonych(model, 34 + 4 * k) = 10;  // 1.00
        }
        komunikaty.clear();
        polaczZKomendami();
        ASSERT_FALSE(HasFatalFailure());
        okno->findChild<QPushButton*>(QStringLiteral("btnRamkiZamrozone"))->click();
        ASSERT_TRUE(tykaj([this] { return otrzymano(KomunikatLacza::RamkiZamrozone); }, 100));
        const QTableWidget* t = Pokoj<OknaProgramu>(*okno).RamkiZamrozone()->advsgridRamki;
        ASSERT_EQ(t->rowCount(), 10 + 2 * cylindry);
        EXPECT_TRUE(t->item(10 + 2 * (cylindry - 1), 1)->text().startsWith("1.00"));
        EXPECT_TRUE(t->item(11 + 2 * (cylindry - 1), 1)->text().startsWith("1.00"));
        okno.reset();
    }
}

// The OBD PIDs the controller supports become one row each. Nothing in the window asks for
// them yet, so the test raises the link's own request for them.
TEST_F(KomunikatySterownika, SupportedPidsAddOneRowEach)
{
    model.pidy = {0x00, 0x00, 0x00, 0x00, 0x01,  // PID 0x20 only
                  0x20, 0x80, 0x00, 0x00, 0x00};  // PID 0x21 only
    polaczZKomendami();
    ASSERT_FALSE(HasFatalFailure());
    DostepTestowyLacza::odbOdczytPidowWspieranych(sterownik());
    ASSERT_TRUE(tykaj([this] { return otrzymano(KomunikatLacza::PidyObd); }, 100));
    ASSERT_EQ(kontrolkaOkna<QTableWidget>(*okno, "advgridOBD")->rowCount(), 3);
    EXPECT_EQ(kontrolkaOkna<QTableWidget>(*okno, "advgridOBD")->item(1, 0)->text(), "0x20");
    EXPECT_EQ(kontrolkaOkna<QTableWidget>(*okno, "advgridOBD")->item(2, 0)->text(), "0x21");
    EXPECT_EQ(kontrolkaOkna<QTableWidget>(*okno, "advgridOBD")->item(2, 3)->checkState(), Qt::Unchecked);
    // With rows below it the header row stays fixed: it cannot be chosen or edited.
    ASSERT_NE(kontrolkaOkna<QTableWidget>(*okno, "advgridOBD")->item(0, 0), nullptr);
    EXPECT_FALSE(kontrolkaOkna<QTableWidget>(*okno, "advgridOBD")->item(0, 0)->flags()
                 & (Qt::ItemIsSelectable | Qt::ItemIsEditable));
    EXPECT_TRUE(kontrolkaOkna<QTableWidget>(*okno, "advgridOBD")->item(1, 0)->flags() & Qt::ItemIsSelectable);

    // Starting afresh leaves the grid as a new window has it: the header row, empty.
    okno->WrocDoStanuPoczatkowego();
    EXPECT_EQ(kontrolkaOkna<QTableWidget>(*okno, "advgridOBD")->rowCount(), 1);
    EXPECT_EQ(kontrolkaOkna<QTableWidget>(*okno, "advgridOBD")->item(0, 0), nullptr);
}

// The injectors the controller reports active after a change set the row switches, without
// a command of their own.
TEST_F(KomunikatySterownika, InjectorMaskSetsTheSwitchesSilently)
{
    model.maskaWtryskiwaczy = 0b0101;
    polaczZKomendami();
    ASSERT_FALSE(HasFatalFailure());
    const auto& wiersze = Pokoj<PanelBoczny>(*okno).ListaWtryskow();
    ASSERT_GE(wiersze.size(), 4u);
    komendy.clear();
    komunikaty.clear();
    wiersze[1]->Przelacznik()->click();
    ASSERT_TRUE(tykaj([this] { return otrzymano(KomunikatLacza::AktywneWtryskiwacze); }, 50));
    tykaj([] { return false; }, 5);
    EXPECT_EQ(numery(KomunikatLacza::AktywneWtryskiwacze), std::vector<int>{0b0101});
    EXPECT_TRUE(wiersze[0]->Przelacznik()->isChecked());
    EXPECT_FALSE(wiersze[1]->Przelacznik()->isChecked());
    EXPECT_TRUE(wiersze[2]->Przelacznik()->isChecked());
    EXPECT_FALSE(wiersze[3]->Przelacznik()->isChecked());
    EXPECT_EQ(ileKomend(45), 1) << "the controller's mask was sent back";
}

// The controller-information window shows the working times, this computer and the change
// history from its last entry back.
TEST_F(KomunikatySterownika, ControllerInformationWindowListsTheHistory)
{
    model.historia.fill(0xFF);  // a controller never connected before
    polaczZKomendami();
    ASSERT_FALSE(HasFatalFailure());
    prompts->answers = {Prompts::Answer::Yes};
    QTest::mouseClick(okno->findChild<QPushButton*>(QStringLiteral("btnKasujBledy")), Qt::LeftButton);
    ASSERT_TRUE(tykaj([this] { return otrzymano(KomunikatLacza::BledySkasowane); }, 100));

    QString benzyna;
    QString komputer;
    QStringList rodzaje;
    bool pokazane = false;
    Pokoj<OknaProgramu>(*okno).uruchomModalnie = [&](QDialog& d) {
        auto& info = dynamic_cast<TFrmSterownikInfo&>(d);
        pokazane = true;
        benzyna = info.lblPracaBenzyna->text();
        komputer = info.lblPcName->text();
        for (int w = 1; w < info.AdvStringGrid1->rowCount(); ++w)
            rodzaje << (info.AdvStringGrid1->item(w, 1) ? info.AdvStringGrid1->item(w, 1)->text() : QString());
    };
    okno->findChild<QAction*>(QStringLiteral("menuInfoSterownik"))->trigger();
    ASSERT_TRUE(pokazane);
    EXPECT_EQ(benzyna, "0300-00-00");
    EXPECT_EQ(komputer, TPCCode::Pobierz().trimmed());
    // Errors erased, then the first connection in the last row.
    EXPECT_EQ(rodzaje, (QStringList{jezyk().TekstHZ(2), jezyk().TekstHZ(0)}));
}

// The change history of a controller met for the first time gets record 0; then each kind of
// change the user makes is recorded once, in the next free record.
TEST_F(KomunikatySterownika, ChangeHistoryRecordsEveryKindOnce)
{
    model.historia.fill(0xFF);
    polaczZKomendami();
    ASSERT_FALSE(HasFatalFailure());
    const auto zapisy = [this] {
        std::vector<int> z;
        for (const auto& k : komendy)
            if (k.first == 67)
                z.push_back(k.second);
        return z;
    };
    EXPECT_EQ(zapisy(), std::vector<int>{0});
    // The controller holds record 0 alone: the other 15 are still free for the changes to come.
    const auto pusty = [this](int rekord) {
        const std::size_t rok = static_cast<std::size_t>(rekord * HistoriaZmian::RozmiarRekordu + HistoriaZmian::Rok);
        return model.historia[rok] == 0xFF && model.historia[rok + 1] == 0xFF;
    };
    ASSERT_TRUE(tykaj([&pusty] { return !pusty(0); }, 100)) << "record 0 never reached the controller";
    for (int rekord = 1; rekord < HistoriaZmian::LiczbaRekordow; ++rekord)
        EXPECT_TRUE(pusty(rekord)) << rekord;

    // Two settings changed: one record of that kind.
    std::vector<LTKontrolkaNastawy1*> listy;
    // The window's editors in the order of their settings.
    QList<LTKontrolkaNastawy1*> edytory = okno->findChildren<LTKontrolkaNastawy1*>();
    std::sort(edytory.begin(), edytory.end(), [](auto* a, auto* b) { return a->Numer() < b->Numer(); });
    for (LTKontrolkaNastawy1* e : edytory)
        if (e->Lista()->isVisibleTo(e) && e->Lista()->isEnabled() && e->Lista()->count() > 2
            && e->isVisibleTo(okno.get()) && e->Numer() != 15 && e->Numer() != 63 && e->Numer() != 1)
            listy.push_back(e);
    ASSERT_GE(listy.size(), 2u);
    for (LTKontrolkaNastawy1* e : {listy[0], listy[1]}) {
        SCOPED_TRACE(e->Numer());
        komunikaty.clear();
        QComboBox* l = e->Lista();
        QTest::keyClick(l, l->currentIndex() + 1 < l->count() ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_TRUE(tykaj([this] { return otrzymano(KomunikatLacza::NastawaZapisana); }, 100));
    }
    // Errors erased.
    prompts->answers = {Prompts::Answer::Yes};
    QTest::mouseClick(okno->findChild<QPushButton*>(QStringLiteral("btnKasujBledy")), Qt::LeftButton);
    ASSERT_TRUE(tykaj([this] { return otrzymano(KomunikatLacza::BledySkasowane); }, 100));
    // The factory settings restored.
    prompts->answers = {Prompts::Answer::Yes};
    QTest::mouseClick(okno->findChild<QPushButton*>(QStringLiteral("btnNastawyFabryczne")), Qt::LeftButton);
    ASSERT_TRUE(tykaj([this] { return otrzymano(KomunikatLacza::FabryczneOdtworzone); }, 100));
    // The car information edited: saved a moment later.
    for (LTCarInfoControl* p : Pokoj<StronaParametrowAuta>(*okno).Pola())
        if (p->Numer() == 1)
            QTest::keyClicks(p->PoleEdycji(), QStringLiteral("VIN9"));
    ASSERT_TRUE(Pokoj<StronaParametrowAuta>(*okno).TimerZapisu().isActive());
    zegar.Przesun(Pokoj<StronaParametrowAuta>(*okno).TimerZapisu().interval());
    ASSERT_TRUE(tykaj([this] { return otrzymano(KomunikatLacza::InformacjeAutaZapisane); }, 100));
    tykaj([] { return false; }, 5);

    EXPECT_EQ(zapisy(), (std::vector<int>{0, 32, 32, 32, 32}));
    // The day's record reaches the controller naming each kind once.
    constexpr std::size_t Maska = HistoriaZmian::RozmiarRekordu + HistoriaZmian::Maska;
    EXPECT_TRUE(tykaj([this] { return model.historia[Maska] == (0x01 | 0x04 | 0x08 | 0x20); }, 200))
        << "the record's kinds: " << int{model.historia[Maska]};
    EXPECT_TRUE(pusty(2));
}

// A written setting 184 makes the program read the settings back; a written setting 179 (the
// injectors switched off in the injector-corrections window) sends the injector mask of the
// cylinder count.
TEST_F(KomunikatySterownika, SettingWrittenFollowUps)
{
    model = EmulatorSterownika(12);
    testsupport::ustawAlgorytmEmulatora(model, 1);  // the algorithm that offers setting 184
    model.nastawy[118] = 0x01;  // the injectors can be switched off
    polaczZKomendami();
    ASSERT_FALSE(HasFatalFailure());
    struct Przypadek
    {
        int adres;
        int komenda;
        std::function<void()> zmien;
    };
    const Przypadek przypadki[] = {
        {184, 104,
         [this] {
             // A key held on the value box steps it at once.
             QTest::keyPress(edytorNastawy(*okno, 184)->findChild<QLineEdit*>(QStringLiteral("pole")), Qt::Key_Up);
         }},
        {179, 45,
         [this] {
             QTest::mouseClick(edytorNastawy(*okno, 9)->findChild<QPushButton*>(QStringLiteral("przycisk")),
                               Qt::LeftButton);
             ASSERT_TRUE(Pokoj<OknaProgramu>(*okno).KorektyWtryskiwaczy()->isVisible());
             Pokoj<OknaProgramu>(*okno).KorektyWtryskiwaczy()->W[1]->click();
         }},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.adres);
        komendy.clear();
        komunikaty.clear();
        p.zmien();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(tykaj([this] { return otrzymano(KomunikatLacza::NastawaZapisana); }, 100));
        EXPECT_EQ(numery(KomunikatLacza::NastawaZapisana).front(), p.adres);
        EXPECT_EQ(ileKomend(p.komenda), 1);
    }
}

// Setting 63 chooses the algorithm: the standard one (1) keeps settings 48 and 49 for the
// calibration and offers setting 184 instead of 176; the other (0) frees them.
TEST_F(KomunikatySterownika, TheAlgorithmSettingLocksOrFreesItsEditorsWhenTheSettingsAreRead)
{
    struct Przypadek
    {
        int algorytm;
        bool jest176;  // the controller has setting 176
        bool zablokowane48i49;
        bool widoczny184;
        bool widoczny176;
    };
    for (const Przypadek& p : {Przypadek{1, true, true, true, false}, Przypadek{0, true, false, false, true},
                               Przypadek{0, false, false, false, false}}) {
        SCOPED_TRACE(p.algorytm);
        SCOPED_TRACE(p.jest176);
        model = EmulatorSterownika{};
        model.Domyslne();
        if (!p.jest176)
            model.flagi[176] = 0;
        testsupport::ustawAlgorytmEmulatora(model, p.algorytm);
        komunikaty.clear();
        polacz(otoczenieNaZegarze());
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(tykaj([this] { return otrzymano(KomunikatLacza::Nastawy); }, 500));
        for (int adres : {48, 49}) {
            ASSERT_NE(edytorNastawy(*okno, adres), nullptr) << adres;
            EXPECT_EQ(zablokowany(edytorNastawy(*okno, adres)), p.zablokowane48i49) << adres;
        }
        EXPECT_EQ(edytorNastawy(*okno, 184)->isVisibleTo(okno.get()), p.widoczny184);
        EXPECT_EQ(edytorNastawy(*okno, 176)->isVisibleTo(okno.get()), p.widoczny176);
        okno.reset();
    }
}

// The identification's byte 51 limits the cylinder settings from the moment the controller is
// known, before its own descriptions of them arrive.
TEST_F(KomunikatySterownika, TheCylinderSettingsAreLimitedByTheIdentification)
{
    model.granicaCylindrow = 6;
    polacz(otoczenieNaZegarze(), {}, false);
    ASSERT_TRUE(tykaj([this] { return otrzymano(KomunikatLacza::Identyfikacja); }, 500));
    ASSERT_FALSE(otrzymano(KomunikatLacza::Nastawy));
    for (int adres : {1, 2}) {
        ASSERT_NE(edytorNastawy(*okno, adres), nullptr) << adres;
        EXPECT_EQ(edytorNastawy(*okno, adres)->Nastawa().Max, 6) << adres;
    }
}

// The oscilloscope keeps what it recorded when the same controller answers again; another
// controller gets a channel list of its own and a new recording.
TEST_F(KomunikatySterownika, AReconnectToTheSameControllerKeepsTheOscilloscopesRecording)
{
    polacz(otoczenieNaZegarze());
    ASSERT_FALSE(HasFatalFailure());
    const ScopeModel& nagranie = Pokoj<TScope>(*okno).Model();
    ASSERT_TRUE(tykaj([&] { return nagranie.Count() >= 10; }, 500));
    const int przed = nagranie.Count();

    // The user disconnects and connects again from the menu.
    kontrolkaOkna<QAction>(*okno, "menuPolaczRozlacz")->trigger();
    ASSERT_TRUE(tykaj([this] { return !okno->Silnik()->CzyPolaczony(); }, 100));
    komunikaty.clear();
    kontrolkaOkna<QAction>(*okno, "menuPolaczRozlacz")->trigger();
    ASSERT_TRUE(
        tykaj([this] { return okno->Silnik()->CzyPolaczony() && otrzymano(KomunikatLacza::RamkaBiezaca); }, 500));
    EXPECT_GT(nagranie.Count(), przed) << "the recording started again";
}

// An FTDI adapter's driver older than 2.08.02 is worth one warning; that version itself and
// newer ones of major number 2 are not, and any other major number counts as too old.
TEST_F(KomunikatySterownika, AnOldFtdiDriverIsWarnedAboutOnceAndTheThresholdVersionIsNot)
{
    struct Przypadek
    {
        unsigned wersja;
        bool ostrzega;
    };
    for (const Przypadek& p : {Przypadek{0x00020802, false}, Przypadek{0x00020900, false}, Przypadek{0x00020801, true},
                               Przypadek{0x00030900, true}}) {
        SCOPED_TRACE(p.wersja);
        fake_ftd2xx_reset();
        ASSERT_EQ(fake_ftd2xx_add_device("FT1", "FT232R USB UART"), 0);
        fake_ftd2xx_set_driver_version(p.wersja);
        MostFtdiEmulatora most(model);
        most.Podlacz(0);
        // The adapter is the port the program used last.
        zapisz({{"3", TSterownik::PortFtdiOd}, {"12", "FT1"}});
        ustawienia = std::make_shared<ProgramSettings>(plikUstawien());
        prompts->shown.clear();
        komunikaty.clear();
        polacz(otoczenieNaZegarze(), [](TFrmGui& o) {
            DostepTestowySilnika::Sterownik(*o.Silnik())
                .UstawPortFtdi(std::make_unique<TFtdi>(QStringLiteral(ORVO_FAKE_FTD2XX)));
        });
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(fake_ftd2xx_open_device(), 0) << "the link is not on the adapter";
        // The warning waits a second after the identification.
        zegar.Przesun(900);
        EXPECT_TRUE(prompts->shown.empty()) << "the warning came at once";
        zegar.Przesun(200);
        if (p.ostrzega) {
            ASSERT_EQ(prompts->shown.size(), 1u) << "no warning";
            EXPECT_EQ(prompts->shown[0].text, okno->Jezyk()->Komunikat(37));
            // Once per run: the next identification says nothing more.
            kontrolkaOkna<QAction>(*okno, "menuPolaczRozlacz")->trigger();
            ASSERT_TRUE(tykaj([this] { return !okno->Silnik()->CzyPolaczony(); }, 100));
            komunikaty.clear();
            kontrolkaOkna<QAction>(*okno, "menuPolaczRozlacz")->trigger();
            ASSERT_TRUE(tykaj([this] { return otrzymano(KomunikatLacza::Identyfikacja); }, 500));
            zegar.Przesun(3000);
            EXPECT_EQ(prompts->shown.size(), 1u);
        } else {
            EXPECT_TRUE(prompts->shown.empty());
        }
        okno.reset();
        fake_ftd2xx_reset();
    }
}

// A state message stays on the panel until a frame without one has been followed by four
// seconds of quiet; the error beeper runs while the live data carry the error flag.
TEST_F(KomunikatySterownika, TheMessagePanelAndTheErrorBeeperFollowTheLiveFramesOnTheClock)
{
    polacz(otoczenieNaZegarze());
    ASSERT_FALSE(HasFatalFailure());
    ramkaZeSterownika(ramkaBiezaca(0x00, 0x01, 1, 0x03));
    const QString tekst = kontrolkaOkna<QLabel>(*okno, "pnlKomunikaty")->text();
    EXPECT_EQ(tekst, " " + okno->Jezyk()->TekstKZ(53) + " / " + okno->Jezyk()->TekstKZ(54));
    ramkaZeSterownika(ramkaBiezaca(0x00, 0x01, 0, 0));
    zegar.Przesun(3900);
    EXPECT_EQ(kontrolkaOkna<QLabel>(*okno, "pnlKomunikaty")->text(), tekst) << "cleared too soon";
    zegar.Przesun(200);
    EXPECT_TRUE(kontrolkaOkna<QLabel>(*okno, "pnlKomunikaty")->text().isEmpty());

    ramkaZeSterownika(ramkaBiezaca(0x43, 0x01, 0, 0));
    EXPECT_TRUE(Pokoj<PanelBoczny>(*okno).TimerBledow().isActive());
    zegar.Przesun(2500);
    EXPECT_TRUE(Pokoj<PanelBoczny>(*okno).TimerBledow().isActive()) << "the beeper stopped with the flag still set";
    ramkaZeSterownika(ramkaBiezaca(0x03, 0x01, 0, 0));
    zegar.Przesun(1100);
    EXPECT_FALSE(Pokoj<PanelBoczny>(*okno).TimerBledow().isActive());
}

// The operating-mode light asks the controller to go to petrol when clicked; without a
// controller it says there is none. The central-unit picture does the same within its area.
TEST_F(KomunikatySterownika, TheModeLightAndTheCentralUnitPictureSwitchToPetrol)
{
    auto naBenzyne = [this] {
        return std::count_if(model.zadania.begin(), model.zadania.end(),
                             [](const OdebraneZadanie& z) { return z.typ == Ramka::Typy::Komenda && z.podtyp == 1; });
    };
    okno = std::make_unique<TFrmGui>(otoczenieNaZegarze());
    okno->show();
    LTVisualStatusControl* tryb = okno->findChild<LTVisualStatusControl*>(QStringLiteral("ltstatTrybPracy"));
    ASSERT_NE(tryb, nullptr);
    QTest::mouseClick(tryb, Qt::LeftButton);
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_EQ(prompts->shown[0].text, okno->Jezyk()->Komunikat(3));
    okno.reset();

    polacz(otoczenieNaZegarze());
    ASSERT_FALSE(HasFatalFailure());
    QTest::mouseClick(tryb = okno->findChild<LTVisualStatusControl*>(QStringLiteral("ltstatTrybPracy")),
                      Qt::LeftButton);
    ASSERT_TRUE(tykaj([&] { return naBenzyne() == 1; }, 10));

    QLabel* centralka = Pokoj<PanelBoczny>(*okno).Centralka();
    ASSERT_TRUE(centralka->isVisible());
    // The switch's area lies right of the middle of the 104 x 84 picture, centred in its label.
    const QPoint srodek((centralka->width() - 104) / 2 + 70, (centralka->height() - 84) / 2 + 50);
    const QPoint naZewnatrz(1, 1);
    QTest::mouseMove(centralka, naZewnatrz);
    QTest::mouseClick(centralka, Qt::LeftButton, {}, naZewnatrz);
    tykaj([] { return false; }, 5);
    EXPECT_EQ(naBenzyne(), 1) << "a click beside the picture";
    QTest::mouseMove(centralka, srodek);
    QTest::mouseClick(centralka, Qt::LeftButton, {}, srodek);
    EXPECT_TRUE(tykaj([&] { return naBenzyne() == 2; }, 10));
    EXPECT_EQ(prompts->shown.size(), 1u);
}

// While connecting, the connection light counts the steps; the first live frame swaps it for
// the central-unit picture, once. A disconnect puts the light back and zeroes the displays.
TEST_F(KomunikatySterownika, TheConnectionLightCountsTheStepsAndTheDisconnectResetsTheDisplays)
{
    QString podpisStartowy;
    polacz(
        otoczenieNaZegarze(), [&podpisStartowy](TFrmGui& g) { podpisStartowy = g.windowTitle(); }, false);
    ASSERT_FALSE(HasFatalFailure());
    LTVisualStatusControl* polaczenie = okno->findChild<LTVisualStatusControl*>(QStringLiteral("ltstatPolaczenie"));
    ASSERT_NE(polaczenie, nullptr);
    QStringList napisy;
    ASSERT_TRUE(tykaj(
        [&] {
            if (napisy.isEmpty() || napisy.back() != polaczenie->Napis())
                napisy << polaczenie->Napis();
            return otrzymano(KomunikatLacza::RamkaBiezaca);
        },
        500));
    const QString laczenie = okno->Jezyk()->TekstStatusu(1);
    EXPECT_TRUE(napisy.contains(laczenie + " (3/10)")) << napisy.join(" | ").toStdString();
    EXPECT_TRUE(napisy.contains(laczenie + " (10/10)")) << napisy.join(" | ").toStdString();
    EXPECT_TRUE(polaczenie->isHidden());
    EXPECT_FALSE(Pokoj<PanelBoczny>(*okno).Centralka()->isHidden());
    EXPECT_EQ(DostepTestowySilnika::Sterownik(*okno->Silnik()).Stan().KrokPolaczenia, 1);
    EXPECT_EQ(kontrolkaOkna<QAction>(*okno, "menuPolaczRozlacz")->property("Tag").toInt(), 6);
    EXPECT_NE(okno->windowTitle(), podpisStartowy) << "the controller is not in the caption";
    // The session byte the controller was given.
    EXPECT_EQ(okno->findChild<QLabel*>("pnlSesja")->text(),
              QStringLiteral("0x") + QStringLiteral("%1").arg(model.bajtSesji, 2, 16, QLatin1Char('0')).toUpper());
    tykaj([] { return false; }, 5);
    EXPECT_TRUE(polaczenie->isHidden()) << "later frames swap the picture again";
    const QString obroty = Pokoj<PanelBoczny>(*okno).WyswietlaczParametru(1)->TekstWartosci();

    kontrolkaOkna<QAction>(*okno, "menuPolaczRozlacz")->trigger();
    ASSERT_TRUE(tykaj([this] { return otrzymano(KomunikatLacza::Rozlaczony); }, 100));
    EXPECT_FALSE(polaczenie->isHidden());
    EXPECT_EQ(polaczenie->Stan(), 0);
    EXPECT_EQ(Pokoj<PanelBoczny>(*okno).ListaStatusow()[1]->Indeks(), 3);
    EXPECT_EQ(Pokoj<PanelBoczny>(*okno).ListaStatusow()[2]->Indeks(), 7);
    EXPECT_EQ(kontrolkaOkna<QAction>(*okno, "menuPolaczRozlacz")->property("Tag").toInt(), 5);
    EXPECT_EQ(okno->windowTitle(), podpisStartowy);
    for (LTVisualParamControl* d : Pokoj<PanelBoczny>(*okno).ListaParametrow()) {
        LTVisualParamControl zero(nullptr, d->Styl());
        zero.UstawParametr(d->Parametr());
        zero.SetValue(0.0);
        EXPECT_EQ(d->TekstWartosci(), zero.TekstWartosci()) << d->objectName().toStdString();
    }
    EXPECT_NE(Pokoj<PanelBoczny>(*okno).WyswietlaczParametru(1)->TekstWartosci(), obroty)
        << "the engine speed was 0 before";
}

// The errors page reads the controller's errors: the current ones, and the stored ones with
// their counts (255 meaning none); the pending information only for the service page's user.
TEST_F(KomunikatySterownika, TheErrorsPageListsTheCurrentAndTheStoredErrors)
{
    const testsupport::StanowiskoZKodemSerwisowym stanowisko;
    for (bool serwis : {false, true}) {
        SCOPED_TRACE(serwis);
        model = EmulatorSterownika{};
        model.bledy.assign(64, 0);
        model.bledy[9 - 6] = 0x02;  // error 2 current
        model.bledy[17 - 6] = 5;  // error 2 stored 5 times
        model.bledy[16 - 6] = 255;  // information 1: none
        model.bledy[56 - 6] = 2;  // information 2 pending, twice
        komunikaty.clear();
        polacz(otoczenieNaZegarze());
        ASSERT_FALSE(HasFatalFailure());
        if (serwis) {
            // The service code, typed into its window after Alt+F8.
            testsupport::wpiszKodSerwisowy(*okno);
            ASSERT_TRUE(
                stronyOkna(*okno)->isTabVisible(stronyOkna(*okno)->indexOf(kontrolkaOkna(*okno, "atbsAdminMode"))));
        }
        komunikaty.clear();
        strona(kontrolkaOkna(*okno, "atbsBledy"));
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(tykaj([this] { return otrzymano(KomunikatLacza::Bledy); }, 100));
        EXPECT_EQ(okno->findChild<QTextEdit*>(QStringLiteral("memBledyBiezace"))->toPlainText().trimmed(),
                  okno->Jezyk()->TekstBB(2));
        const QStringList zapisane =
            okno->findChild<QTextEdit*>(QStringLiteral("memBledyZarejestrowane"))->toPlainText().trimmed().split('\n');
        const QString oczekujacy = "Oczekujący [2]  " + okno->Jezyk()->Tekst13(2);
        EXPECT_EQ(zapisane,
                  serwis ? (QStringList{okno->Jezyk()->TekstBB(2), oczekujacy})
                         : QStringList{okno->Jezyk()->TekstBB(2)})
            << zapisane.join('|').toStdString();

        // Erased at the user's word: both lists empty.
        prompts->answers = {Prompts::Answer::Yes};
        QTest::mouseClick(okno->findChild<QPushButton*>(QStringLiteral("btnKasujBledy")), Qt::LeftButton);
        ASSERT_TRUE(tykaj([this] { return otrzymano(KomunikatLacza::BledySkasowane); }, 100));
        EXPECT_TRUE(okno->findChild<QTextEdit*>(QStringLiteral("memBledyBiezace"))->toPlainText().isEmpty());
        EXPECT_TRUE(okno->findChild<QTextEdit*>(QStringLiteral("memBledyZarejestrowane"))->toPlainText().isEmpty());
        okno.reset();
    }
}
