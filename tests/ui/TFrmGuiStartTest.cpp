#include "KontrolkiOkna.h"
#include "LTVisualParamControl.h"
#include "OknoTestowe.h"
#include "OknoZEmulatorem.h"

#include "DostepTestowySilnika.h"
#include "KodSerwisowy.h"
#include "LTCarInfoControl.h"
#include "LTKontrolkaNastawy1.h"
#include "MenuPolaczenia.h"
#include "NastawyEmulatora.h"
#include "PanelBoczny.h"
#include "PowerEvents.h"
#include "ProgramVersion.h"
#include "StronaSerwisu.h"
#include "TModulJezyka.h"
#include "TSilnikAplikacji.h"
#include "TSterownik.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

namespace {

QRect ekran()
{
    return QGuiApplication::primaryScreen()->geometry();
}

}  // namespace

using TFrmGuiStart = OknoTestowe;

// Built and not yet shown, the window stands ready in its language, under this build's version,
// and has asked nothing of the engine.
TEST_F(TFrmGuiStart, TheBuiltWindowShowsTheSettingsPageInItsLanguageUnderThisBuildsVersion)
{
    std::vector<std::pair<int, int>> komendy;
    OtoczenieOkna o = otoczenie();
    o.podgladKomend = [&komendy](int kod, int numer) { komendy.emplace_back(kod, numer); };
    okno = std::make_unique<TFrmGui>(o);

    EXPECT_EQ(okno->windowTitle(),
              QStringLiteral("FUMAREX Dose Studio  ver. ") + QString::fromLatin1(programversion::Text));
    EXPECT_FALSE(okno->windowIcon().isNull());

    // The settings page in front; the service, firmware and OBD pages wait for what shows them.
    QTabWidget* strony = stronyOkna(*okno);
    EXPECT_EQ(strony->currentWidget(), kontrolkaOkna(*okno, "atbsNastawy"));
    EXPECT_EQ(strony->count(), 9);
    for (QWidget* ukryta :
         {kontrolkaOkna(*okno, "atbsAdminMode"), kontrolkaOkna(*okno, "atbsFirmWare"), kontrolkaOkna(*okno, "atbsObd")})
        EXPECT_FALSE(strony->isTabVisible(strony->indexOf(ukryta)));
    EXPECT_FALSE(kontrolkaOkna<QPushButton>(*okno, "btnRamkiZamrozone")->isEnabled());
    // The captions are the language file's (English on a first start), not the built-in ones.
    EXPECT_EQ(strony->tabText(strony->indexOf(kontrolkaOkna(*okno, "atbsParametryAuta"))),
              okno->Jezyk()->TekstKomponentu(50));
    EXPECT_EQ(strony->tabText(strony->indexOf(kontrolkaOkna(*okno, "atbsBledy"))), okno->Jezyk()->TekstKomponentu(53));
    // The car makes are there to choose from.
    auto* marka = kontrolkaOkna<LTCarInfoControl>(*okno, "LTCarInfo2");
    ASSERT_NE(marka, nullptr);
    EXPECT_GT(marka->ListaRozwijana()->count(), 1);
    // Nothing is asked of the engine yet.
    EXPECT_TRUE(komendy.empty());
}

// Once the window is gone, so is every window it made, and time moving on reaches nothing of it.
TEST_F(TFrmGuiStart, NothingOfTheWindowOutlivesIt)
{
    // What lives as long as the program (the template of the lists filled later) comes with the
    // first window; a window made after it must leave nothing behind.
    utworz();
    okno.reset();
    const QWidgetList przed = QApplication::topLevelWidgets();
    okno = std::make_unique<TFrmGui>(otoczenieNaZegarze());
    okno->show();
    zegar.Przesun(OkresRozruchu);
    ASSERT_GT(QApplication::topLevelWidgets().size(), przed.size());
    prompts->answers = {Prompts::Answer::Yes};
    ASSERT_TRUE(okno->close());
    okno.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList zostaly;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!przed.contains(w))
            zostaly << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
    EXPECT_TRUE(zostaly.isEmpty()) << zostaly.join(QStringLiteral(", ")).toStdString();
    zegar.Przesun(60000);
}

TEST_F(TFrmGuiStart, ShownAndClosedWithoutLeavingTimersOrWindows)
{
    // The ports the window asked the engine to connect to.
    std::vector<int> polaczenia;
    OtoczenieOkna o = otoczenieNaZegarze();
    o.podgladKomend = [&polaczenia](int kod, int numer) {
        if (kod == KomendaSilnika::Polacz)
            polaczenia.push_back(numer);
    };
    okno = std::make_unique<TFrmGui>(std::move(o));
    // The side panel's displays keep the height they were built with until a layout pass fits
    // them to the panel.
    const auto wysokoscWyswietlacza = [this] { return Pokoj<PanelBoczny>(*okno).ListaParametrow().front()->height(); };
    const int zbudowany = wysokoscWyswietlacza();
    okno->show();
    okno->resize(1200, 1000);
    zegar.Przesun(90);
    EXPECT_EQ(wysokoscWyswietlacza(), zbudowany) << "laid out before the start-up";
    EXPECT_TRUE(polaczenia.empty()) << "connected before its time";
    zegar.Przesun(10);
    EXPECT_EQ(polaczenia, std::vector<int>{0}) << "the start-up did not connect to the stored port";
    // The first idle moment after the start-up lays the window out.
    zegar.Przesun(10);
    EXPECT_NE(wysokoscWyswietlacza(), zbudowany) << "not laid out after the start-up";
    EXPECT_TRUE(kontrolkaOkna<QAction>(*okno, "Sprawdakutalizacje1")->isVisible());
    zegar.Przesun(100);
    EXPECT_EQ(polaczenia.size(), 1u) << "the start-up ran again";
    prompts->answers = {Prompts::Answer::Yes};
    EXPECT_TRUE(okno->close());
    okno.reset();
}

TEST_F(TFrmGuiStart, FirstStartWritesExactlyTheDefaultsAndTheEnglishFile)
{
    utworz();
    QSettings s(plikUstawien(), QSettings::IniFormat);
    QStringList nazwy = s.allKeys();
    nazwy.sort();
    QStringList oczekiwane;
    for (int i = 0; i <= 23; ++i)
        oczekiwane << QString::number(i);
    oczekiwane.sort();
    EXPECT_EQ(nazwy, oczekiwane);

    struct Wartosc
    {
        const char* nazwa;
        QString tekst;
    };
    const QString dane = folderDanych();
    const Wartosc wartosci[] = {
        {"0", "2"},  {"1", ""},    {"2", ""},     {"3", "0"},         {"4", "1"},      {"5", "0"},
        {"6", "0"},  {"7", "0"},   {"8", "0"},    {"9", "0"},         {"10", "0"},     {"11", "0"},
        {"12", "0"}, {"13", ""},   {"14", "255"}, {"15", "16711680"}, {"16", "42496"}, {"17", "1"},
        {"18", "1"}, {"19", dane}, {"20", dane},  {"21", dane},       {"22", "0"},     {"23", "1"},
    };
    for (const auto& w : wartosci)
        EXPECT_EQ(s.value(QString::fromLatin1(w.nazwa)).toString(), w.tekst) << w.nazwa;

    EXPECT_TRUE(QFileInfo(folderJezykow() + "/Lang/English.lng").isFile());
    EXPECT_TRUE(QFileInfo(dane).isDir());
    EXPECT_EQ(okno->Jezyk()->AktualnyJezyk, TModulJezyka::IdAngielski);
    EXPECT_EQ(Pokoj<MenuPolaczenia>(*okno).Port(), 0);
    EXPECT_TRUE(Pokoj<MenuPolaczenia>(*okno).AutoSzukanie());
    EXPECT_TRUE(kontrolkaOkna<QAction>(*okno, "menuAutoWyszukiwanie")->isChecked());
}

TEST_F(TFrmGuiStart, MissingValuesAreWrittenBackAndWrongKindsRepaired)
{
    // A key of an older release: no "11", "22" or "23", and a port number that is text.
    zapisz({{"1", ""},
            {"2", "COM9"},
            {"3", "abc"},
            {"4", 0},
            {"12", "FT1"},
            {"14", 1},
            {"15", 2},
            {"16", 3},
            {"17", 1},
            {"18", 0},
            {"19", "/a"},
            {"20", "/b"},
            {"21", "/c"}});
    utworz();
    QSettings s(plikUstawien(), QSettings::IniFormat);
    EXPECT_EQ(s.value("11").toString(), "0");
    EXPECT_EQ(s.value("22").toString(), "0");
    EXPECT_EQ(s.value("23").toString(), "1");
    EXPECT_EQ(s.value("3").toString(), "0");
    EXPECT_FALSE(Pokoj<PanelBoczny>(*okno).SygnalBledow());
    EXPECT_EQ(ustawienia->readInt(QStringLiteral("22"), -1), 0);  // no update check at start-up
    EXPECT_EQ(Pokoj<MenuPolaczenia>(*okno).Port(), 0);
    EXPECT_EQ(Pokoj<MenuPolaczenia>(*okno).PodpisPortu(), "COM9");
    EXPECT_EQ(Pokoj<MenuPolaczenia>(*okno).NumerSeryjnyFtdi(), "FT1");
    EXPECT_FALSE(Pokoj<MenuPolaczenia>(*okno).AutoSzukanie());
    EXPECT_EQ(Pokoj<PlikiOkna>(*okno).KatalogDialogu(PlikiOkna::Folder::Ustawienia), "/a");
    EXPECT_EQ(Pokoj<PlikiOkna>(*okno).KatalogDialogu(PlikiOkna::Folder::Obrazy), "/c");
}

// The start keeps its writes together; once the window is built they must be in the file
// itself, not only in memory, so a program killed later loses none of them.
TEST_F(TFrmGuiStart, WhatTheStartStoresIsInTheFileOnceTheWindowIsBuilt)
{
    for (const bool istniejacyKlucz : {false, true}) {
        SCOPED_TRACE(istniejacyKlucz ? "an older release's key" : "first start");
        QFile::remove(plikUstawien());
        if (istniejacyKlucz)
            zapisz({{"2", "COM9"}, {"3", 9}});
        utworz();
        QFile plik(plikUstawien());
        ASSERT_TRUE(plik.open(QIODevice::ReadOnly));
        QStringList linie = QString::fromUtf8(plik.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (QString& l : linie)
            l = l.trimmed();
        // The language the start chose, a default the settings pass stored, the kept value.
        EXPECT_TRUE(linie.contains(QStringLiteral("0=%1").arg(TModulJezyka::IdAngielski)))
            << linie.join(" | ").toStdString();
        EXPECT_TRUE(linie.contains(QStringLiteral("23=1"))) << linie.join(" | ").toStdString();
        EXPECT_EQ(linie.contains(QStringLiteral("2=COM9")), istniejacyKlucz);
        okno.reset();
    }
}

TEST_F(TFrmGuiStart, StoredPlacementIsUsedOnlyWhenItLiesOnTheScreen)
{
    const QRect e = ekran();
    struct Przypadek
    {
        const char* nazwa;
        int lewo, gora, szerokosc, wysokosc;
        bool naMiejscu;
        bool zmaksymalizowane;
    };
    const Przypadek przypadki[] = {
        {"inside", 20, 30, 500, 400, true, false},
        {"left beyond the screen", e.width() + 5, 30, 500, 400, false, false},
        {"size of the screen", 20, 30, e.width(), e.height(), true, true},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        QFile::remove(plikUstawien());
        zapisz({{"5", 1}, {"6", 1}, {"7", p.lewo}, {"8", p.gora}, {"9", p.szerokosc}, {"10", p.wysokosc}});
        utworz();
        okno->show();
        if (p.naMiejscu)
            EXPECT_EQ(okno->frameGeometry().topLeft(), QPoint(p.lewo, p.gora));
        else
            EXPECT_NE(okno->frameGeometry().left(), p.lewo);
        EXPECT_EQ(okno->isMaximized(), p.zmaksymalizowane);
        okno.reset();
    }
}

TEST_F(TFrmGuiStart, ClosingStoresTheClampedPlacement)
{
    const QRect e = ekran();
    struct Przypadek
    {
        const char* nazwa;
        QPoint gdzie;
        QPoint zapisane;
    };
    const Przypadek przypadki[] = {
        {"off the top left", {-40, -25}, {0, 0}},
        {"past the bottom right", {e.width() - 100, e.height() - 50}, {-1, -1}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        QFile::remove(plikUstawien());
        zapisz({{"5", 1}, {"6", 1}});
        utworz();
        okno->show();
        okno->resize(400, 300);
        okno->move(p.gdzie);
        // The corner is kept with the whole frame on the screen; the size is the window's own.
        const QSize rozmiar = okno->frameGeometry().size();
        prompts->answers = {Prompts::Answer::Yes};
        ASSERT_TRUE(okno->close());
        QSettings s(plikUstawien(), QSettings::IniFormat);
        const QPoint oczekiwane =
            p.zapisane.x() >= 0 ? p.zapisane : QPoint(e.width() - rozmiar.width(), e.height() - rozmiar.height());
        EXPECT_EQ(s.value("7").toInt(), oczekiwane.x());
        EXPECT_EQ(s.value("8").toInt(), oczekiwane.y());
        EXPECT_EQ(s.value("9").toInt(), okno->width());
        EXPECT_EQ(s.value("10").toInt(), okno->height());
        okno.reset();
    }
}

TEST_F(TFrmGuiStart, CloseQuestionAndDeletingAllSettings)
{
    utworz();
    okno->show();
    const QString zamknac = okno->Jezyk()->Komunikat(10);
    const QString skasowac = okno->Jezyk()->Komunikat(50);
    QAction* skasuj = okno->findChild<QAction*>(QStringLiteral("Skasujwszystkiezapisaneustawienia1"));
    QAction* zakoncz = okno->findChild<QAction*>(QStringLiteral("Zakocz1"));
    ASSERT_TRUE(skasuj && zakoncz);

    // No keeps the window open and cancels the delete request.
    prompts->answers = {Prompts::Answer::No};
    skasuj->trigger();
    EXPECT_TRUE(okno->isVisible());
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_EQ(prompts->shown.back().text, skasowac);
    EXPECT_EQ(prompts->shown.back().kind, ScriptedPrompts::Kind::Question);

    // The next close asks the plain question again, and Yes keeps the settings.
    prompts->answers = {Prompts::Answer::No};
    zakoncz->trigger();
    EXPECT_EQ(prompts->shown.back().text, zamknac);
    EXPECT_TRUE(okno->isVisible());

    // Yes to the delete: the key is gone, and later writes do not bring it back.
    prompts->answers = {Prompts::Answer::Yes};
    skasuj->trigger();
    EXPECT_FALSE(okno->isVisible());
    EXPECT_FALSE(ustawienia->keyExists());
    EXPECT_FALSE(ustawienia->writeInt("3", 5));
    EXPECT_FALSE(ustawienia->keyExists());
}

using TFrmGuiUsypianie = OknoZEmulatorem;

TEST_F(TFrmGuiUsypianie, SleepDisconnectsAndWakingUpConnectsAgain)
{
    OtoczenieOkna o = otoczenieNaZegarze();
    o.uspienieSystemu = true;
    polacz(o);
    ASSERT_FALSE(HasFatalFailure());
    auto* zasilanie = okno->findChild<PowerEvents*>();
    ASSERT_NE(zasilanie, nullptr);
    zasilanie->report(true);
    EXPECT_FALSE(okno->Silnik()->CzyPolaczony());
    komunikaty.clear();
    // Waking up connects to the same port again; the link answers later.
    zasilanie->report(false);
    EXPECT_FALSE(okno->Silnik()->CzyPolaczony());
    EXPECT_TRUE(
        tykaj([this] { return okno->Silnik()->CzyPolaczony() && otrzymano(KomunikatLacza::RamkaBiezaca); }, 500));
}

using TFrmGuiStartNaEmulatorze = OknoZEmulatorem;

// The controller hears nothing until the window's start-up falls due; then the link opens the
// stored port and asks the controller who it is before anything else, and the settings' lists
// carry the program's edition mark where the language puts it.
TEST_F(TFrmGuiStartNaEmulatorze, TheControllerHearsNothingBeforeTheStartUpAndThenTheIdentificationFirst)
{
    zapisz({{"3", 7}, {"2", "COM7"}});
    testsupport::ustawAlgorytmEmulatora(model, 0);
    pokazNaEmulatorze(otoczenieNaZegarze());
    ASSERT_FALSE(HasFatalFailure());
    zegar.Przesun(OkresRozruchu - 1);
    tykaj([] { return false; }, 20);
    EXPECT_TRUE(port->otwarcia.empty());
    EXPECT_TRUE(model.zadania.empty());
    EXPECT_FALSE(kontrolkaOkna<QAction>(*okno, "Sprawdakutalizacje1")->isVisible());

    zegar.Przesun(1);
    ASSERT_TRUE(
        tykaj([this] { return okno->Silnik()->CzyPolaczony() && otrzymano(KomunikatLacza::RamkaBiezaca); }, 500));
    ASSERT_FALSE(port->otwarcia.empty());
    EXPECT_EQ(port->otwarcia.front(), 7);
    ASSERT_FALSE(model.zadania.empty());
    EXPECT_EQ(model.zadania.front().typ, 0) << "the first request is not the identification";
    EXPECT_TRUE(kontrolkaOkna<QAction>(*okno, "Sprawdakutalizacje1")->isVisible());

    const auto opcja = [this](int adres, int numer) {
        const auto* e = kontrolkaOkna<LTKontrolkaNastawy1>(
            *okno, qPrintable(LTKontrolkaNastawy1::PrefiksNazwy + QString::number(adres)));
        if (!e)
            return QString();
        const int i = e->Lista()->findData(numer);
        return i < 0 ? QString() : e->Lista()->itemText(i);
    };
    EXPECT_EQ(opcja(63, 1), QStringLiteral("ORVO"));
    EXPECT_TRUE(opcja(12, 4).endsWith(QStringLiteral(" (ORVO)"))) << opcja(12, 4).toStdString();
}

TEST_F(TFrmGuiStart, ControllerLogOnlyWhileTheServicePageIsShown)
{
    utworz();
    okno->show();
    // The link's log lines, handed on as the link hands them: none is built for a hidden page.
    const TOnTekst& logLacza = DostepTestowySilnika::Sterownik(*okno->Silnik()).OnTekst;
    EXPECT_FALSE(logLacza);
    {
        // The service code of this site, typed into its window after Alt+F8.
        const testsupport::StanowiskoZKodemSerwisowym stanowisko;
        testsupport::wpiszKodSerwisowy(*okno);
    }
    ASSERT_TRUE(stronyOkna(*okno)->isTabVisible(stronyOkna(*okno)->indexOf(kontrolkaOkna(*okno, "atbsAdminMode"))));
    ASSERT_TRUE(logLacza);
    logLacza("kept", 0xFF0000);
    EXPECT_EQ(okno->findChild<QTextEdit*>("redtLogiSterownik")->toPlainText(), "kept");
}

TEST(TFrmGuiPlikStartowy, ExtensionDecidesInAnyCase)
{
    struct Przypadek
    {
        const char* plik;
        PlikiOkna::PlikStartowy rodzaj;
    };
    const Przypadek przypadki[] = {
        {"", PlikiOkna::PlikStartowy::Brak},
        {"/home/a/car.orvoSet", PlikiOkna::PlikStartowy::Ustawienia},
        {"CAR.ORVOSET", PlikiOkna::PlikStartowy::Ustawienia},
        {"run.orvoScope", PlikiOkna::PlikStartowy::Oscyloskop},
        {"run.orvoscope.txt", PlikiOkna::PlikStartowy::Brak},
        {"orvoset", PlikiOkna::PlikStartowy::Brak},
        {"notes.txt", PlikiOkna::PlikStartowy::Brak},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(PlikiOkna::RodzajPlikuStartowego(QString::fromLatin1(p.plik)), p.rodzaj) << p.plik;
}

TEST_F(TFrmGuiStart, CommandsOfStartSleepAndClose)
{
    using Komendy = std::vector<std::pair<int, int>>;
    struct Przypadek
    {
        const char* nazwa;
        QStringList argumenty;
        Komendy poStarcie;
    };
    const Przypadek przypadki[] = {
        // Showing the window on the settings page asks for live data with the settings part; a
        // file's page (maps, oscilloscope) asks for the live data it shows.
        {"no file", {}, {{KomendaSilnika::DaneKalibracjiWlacz, 0}, {KomendaSilnika::Polacz, 7}}},
        {"a settings file in capitals",
         {"/tmp/CAR.ORVOSET"},
         {{KomendaSilnika::DaneKalibracjiWlacz, 0}, {KomendaSilnika::DaneKalibracjiWlacz, 0}}},
        {"a scope recording",
         {"/tmp/run.orvoScope"},
         {{KomendaSilnika::DaneKalibracjiWlacz, 0}, {KomendaSilnika::DaneKalibracjiWylacz, 0}}},
        {"another file", {"/tmp/notes.txt"}, {{KomendaSilnika::DaneKalibracjiWlacz, 0}, {KomendaSilnika::Polacz, 7}}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        QFile::remove(plikUstawien());
        zapisz({{"3", 7}, {"2", "COM7"}});
        Komendy wyslane;
        OtoczenieOkna o = otoczenie();
        o.argumenty = p.argumenty;
        o.uspienieSystemu = true;
        o.podgladKomend = [&wyslane](int kod, int numer) { wyslane.emplace_back(kod, numer); };
        o.zegar = &zegar;
        okno = std::make_unique<TFrmGui>(o);
        Pokoj<PlikiOkna>(*okno).Dialogi().modalnie = [](QDialog&) {};  // the read-choice window is cancelled
        okno->show();
        zegar.Przesun(100);
        EXPECT_EQ(wyslane, p.poStarcie);

        wyslane.clear();
        auto* zasilanie = okno->findChild<PowerEvents*>();
        ASSERT_NE(zasilanie, nullptr);
        zasilanie->report(true);
        zasilanie->report(false);
        EXPECT_EQ(wyslane, (Komendy{{KomendaSilnika::Rozlacz, 0}, {KomendaSilnika::Polacz, 7}}));

        wyslane.clear();
        prompts->answers = {Prompts::Answer::No, Prompts::Answer::Yes};
        EXPECT_FALSE(okno->close());
        EXPECT_TRUE(wyslane.empty());
        EXPECT_TRUE(okno->close());
        EXPECT_EQ(wyslane, (Komendy{{KomendaSilnika::RozlaczZOkna, 0}}));
        okno.reset();
    }
}

TEST_F(TFrmGuiStart, ThePlacementStaysTheSameOverStarts)
{
    // The window system's frame lies around the window (the offscreen one's too): the stored
    // corner and size open the same window again, start after start.
    const QRect e = ekran();
    const QRect zapamietane(40, 30, std::min(1000, e.width() - 100), std::min(760, e.height() - 100));
    zapisz({{"5", 1},
            {"6", 1},
            {"7", zapamietane.x()},
            {"8", zapamietane.y()},
            {"9", zapamietane.width()},
            {"10", zapamietane.height()}});
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        utworz();
        okno->show();
        EXPECT_EQ(okno->frameGeometry().topLeft(), zapamietane.topLeft());
        EXPECT_EQ(okno->size(), zapamietane.size());
        // The user closes the window and says yes.
        prompts->answers = {Prompts::Answer::Yes};
        ASSERT_TRUE(okno->close());
        okno.reset();
        QSettings s(plikUstawien(), QSettings::IniFormat);
        EXPECT_EQ(QRect(s.value("7").toInt(), s.value("8").toInt(), s.value("9").toInt(), s.value("10").toInt()),
                  zapamietane);
    }
}
