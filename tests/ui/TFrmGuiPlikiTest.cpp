#include "KontrolkiOkna.h"
#include "OknoZEmulatorem.h"

#include "../engine/ProbkiArchiwow.h"

#include "AdresyNastaw.h"
#include "ArchiwumZip.h"
#include "DostepTestowySilnika.h"
#include "LTCarInfoControl.h"
#include "LTCzasWtrysku.h"
#include "LTKontrolkaNastawy1.h"
#include "PanelBoczny.h"
#include "PlikOscyloskopu.h"
#include "PlikUstawien.h"
#include "ProgramSettingValues.h"
#include "StronaOscyloskopu.h"
#include "StronaParametrowAuta.h"
#include "TFrmOdczytUstawien.h"
#include "TModulJezyka.h"
#include "TScope.h"
#include "TSilnikAplikacji.h"
#include "TSterownik.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <deque>
#include <functional>

namespace {

using Komendy = std::vector<std::pair<int, int>>;

constexpr std::size_t MapaBenzyny = 0;
constexpr std::size_t Nastawy = 3072;

/// A main window, with or without the controller emulator behind the real link, whose file
/// dialogs answer with prepared names and whose read-choice window is answered through its
/// controls by a script; every engine command is recorded.
class TFrmGuiPliki : public OknoZEmulatorem
{
protected:
    /// Whether the settings page's editors hold a file's values locked: none takes input.
    bool edytoryZablokowane() const
    {
        const auto edytory = kontrolkaOkna(*okno, "atbsNastawy")->findChildren<LTKontrolkaNastawy1*>();
        EXPECT_FALSE(edytory.isEmpty());
        for (const LTKontrolkaNastawy1* e : edytory)
            if (e->Lista()->isEnabled() || e->findChild<QLineEdit*>()->isEnabled())
                return false;
        return true;
    }

    void SetUp() override
    {
        OknoZEmulatorem::SetUp();
        ASSERT_TRUE(m_pliki.isValid());
    }

    OtoczenieOkna otoczeniePlikow(QStringList argumenty = {})
    {
        OtoczenieOkna o = otoczenieNaZegarze();
        o.argumenty = std::move(argumenty);
        // Command 45 (the injector mask) follows the injector rows whenever the cylinder count
        // changes; its own tests cover it, so these tests watch the file's commands only.
        o.podgladKomend = [this](int kod, int numer) {
            if (kod != 45)
                komendy.emplace_back(kod, numer);
        };
        return o;
    }

    /// A window without a controller.
    TFrmGui& start(QStringList argumenty = {})
    {
        okno = std::make_unique<TFrmGui>(otoczeniePlikow(std::move(argumenty)));
        podepnijDialogi();
        return *okno;
    }

    /// A window connected to the emulator, with the controller's settings and maps read.
    TFrmGui& startZKontrolerem()
    {
        polacz(otoczeniePlikow(), {}, false);
        EXPECT_TRUE(tykaj(
            [this] {
                return otrzymano(KomunikatLacza::PolaczenieGotowe) && okno->Silnik()->CzyPolaczony()
                    && otrzymano(KomunikatLacza::RamkaBiezaca);
            },
            500))
            << "the connection procedure never completed";
        podepnijDialogi();
        return *okno;
    }

    void podepnijDialogi()
    {
        Pokoj<PlikiOkna>(*okno).Dialogi().zapisz = [this](QWidget*, const QString&, const QString& nazwa,
                                                          const QString& filtr, const QString& rozszerzenie) {
            proponowanaNazwa = nazwa;
            dialogi.push_back({filtr, rozszerzenie});
            return plikDoZapisu;
        };
        Pokoj<PlikiOkna>(*okno).Dialogi().otworz = [this](QWidget*, const QString&, const QString& filtr) {
            dialogi.push_back({filtr, QString()});
            return plikDoOtwarcia;
        };
        // The read-choice window is shown and answered through its controls, as a user would.
        Pokoj<PlikiOkna>(*okno).Dialogi().modalnie = [this](QDialog& d) {
            auto& w = static_cast<TFrmOdczytUstawien&>(d);
            d.show();
            oknoWyboru = {w.cbxTrybPracy->isEnabled(), w.cbxTrybPracy->currentData().toInt(), w.Button2->text(),
                          w.wNastawy->isEnabled(), true};
            if (!potwierdz) {
                w.Button1->click();
                return;
            }
            if (w.cbxTrybPracy->isEnabled() && w.cbxTrybPracy->currentData().toInt() != tryb)
                QTest::keyClick(w.cbxTrybPracy, tryb == TFrmOdczytUstawien::TrybProgram ? Qt::Key_Down : Qt::Key_Up);
            const std::pair<QCheckBox*, bool> wybory[] = {{w.wNastawy, wybor.nastawy},
                                                          {w.wMapaB, wybor.mapaBenzyny},
                                                          {w.wMapaGaz, wybor.mapaGazu},
                                                          {w.wMnoznik3, wybor.korekcjaObrotow}};
            for (const auto& [pole, zaznacz] : wybory)
                if (pole->isEnabled() && pole->isChecked() != zaznacz)
                    pole->click();
            w.Button2->click();
        };
    }

    QString plik(const QString& nazwa) const { return m_pliki.filePath(nazwa); }

    const std::array<std::uint8_t, ObrazSterownika::Rozmiar>& obraz()
    {
        return DostepTestowySilnika::Sterownik(*okno->Silnik()).Stan().ObrazSterownika;
    }

    QAction* akcja(const char* nazwa) const { return okno->findChild<QAction*>(QString::fromLatin1(nazwa)); }
    QAbstractButton* przycisk(const char* nazwa) const
    {
        return okno->findChild<QAbstractButton*>(QString::fromLatin1(nazwa));
    }

    void zapiszUstawieniaMenu(const QString& nazwa)
    {
        plikDoZapisu = nazwa;
        akcja("Zapiszustawieniazpliku1")->trigger();
    }
    void otworzUstawieniaMenu(const QString& nazwa)
    {
        plikDoOtwarcia = nazwa;
        akcja("Odczytajzpliku1")->trigger();
    }
    /// Opens through the open button and waits until the recording has been read and shown
    /// (or its error told).
    void otworzNagranieOscyloskopu(const QString& nazwa)
    {
        plikDoOtwarcia = nazwa;
        przycisk("SpeedButton7")->click();
        czekajNaNagranie();
    }
    void czekajNaNagranie() const
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !Pokoj<PlikiOkna>(*okno).WczytujeNagranie(); }, 30000));
    }

    /// A settings file of a controller whose setting 5 is 42 and whose petrol map has 99 in
    /// its cell 7, saved through the menu of a window connected to it; the window is closed.
    QString zapiszUstawienia()
    {
        model.nastawy[5] = 42;
        model.mapaBenzyny[MapaBenzyny + 7] = 99;
        startZKontrolerem();
        EXPECT_EQ(obraz()[MapaBenzyny + 7], 99);
        const QString f = plik("car.orvoSet");
        zapiszUstawieniaMenu(f);
        EXPECT_TRUE(QFileInfo::exists(f));
        okno.reset();
        komunikaty.clear();
        komendy.clear();
        return f;
    }

    struct StanOkna
    {
        bool listaTrybow = false;
        int tryb = -1;
        QString przycisk;
        bool wyboryDostepne = false;
        bool pokazane = false;
    };

    struct Dialog
    {
        QString filtr;
        QString rozszerzenie;  // a save dialog's default extension
        bool operator==(const Dialog&) const = default;
    };
    std::vector<Dialog> dialogi;

    Komendy komendy;
    QString plikDoZapisu;
    QString plikDoOtwarcia;
    QString proponowanaNazwa;
    bool potwierdz = true;
    int tryb = TFrmOdczytUstawien::TrybProgram;
    WyborWysylki wybor;
    StanOkna oknoWyboru;

private:
    QTemporaryDir m_pliki;
};

}  // namespace

TEST_F(TFrmGuiPliki, SavingProposesMakeModelAndTimeAndAsksBeforeReplacing)
{
    start();
    zapiszUstawieniaMenu(plik("a.orvoSet"));
    EXPECT_TRUE(proponowanaNazwa.startsWith("Mark_Model_")) << proponowanaNazwa.toStdString();
    EXPECT_EQ(proponowanaNazwa.size(), QString("Mark_Model_yyyymmdd_hhmmss").size());
    EXPECT_EQ(ustawienia->readText("19"), QFileInfo(plikDoZapisu).absolutePath());
    ASSERT_TRUE(QFileInfo::exists(plikDoZapisu));

    // No to the replace question: nothing written, no folder stored.
    QFile::resize(plikDoZapisu, 3);
    ustawienia->writeText("19", "elsewhere");
    prompts->answers = {Prompts::Answer::No};
    zapiszUstawieniaMenu(plikDoZapisu);
    EXPECT_EQ(QFileInfo(plikDoZapisu).size(), 3);
    EXPECT_EQ(ustawienia->readText("19"), "elsewhere");
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_EQ(prompts->shown[0].caption, "Message");
    EXPECT_EQ(prompts->shown[0].text, "Indicated file already exist. Do you want to replace it ??");

    // A cancelled dialog changes nothing either.
    zapiszUstawieniaMenu(QString());
    EXPECT_EQ(ustawienia->readText("19"), "elsewhere");
}

// A controller of another parameter list keeps no settings or recordings in files: the user
// is told that the controller does not support it, and no file appears.
TEST_F(TFrmGuiPliki, SavingForAControllerOfAnotherParameterListSaysItIsNotSupported)
{
    model.typListy = 3;
    startZKontrolerem();
    prompts->shown.clear();
    const QString ustawieniaPlik = plik("other.orvoSet");
    zapiszUstawieniaMenu(ustawieniaPlik);
    const QString nagranie = plik("other.orvoScope");
    plikDoZapisu = nagranie;
    przycisk("SpeedButton9")->click();
    ASSERT_EQ(prompts->shown.size(), 2u);
    for (const auto& p : prompts->shown) {
        EXPECT_EQ(p.kind, ScriptedPrompts::Kind::Warning);
        EXPECT_EQ(p.caption, "Message");
        EXPECT_EQ(p.text, "Function not supported by the controller");
        EXPECT_EQ(p.text, okno->Jezyk()->Komunikat(53));
    }
    EXPECT_FALSE(QFileInfo::exists(ustawieniaPlik));
    EXPECT_FALSE(QFileInfo::exists(nagranie));
}

TEST_F(TFrmGuiPliki, SettingsFileSentToTheControllerSendsTheChosenBlocks)
{
    const QString f = zapiszUstawienia();
    struct Przypadek
    {
        const char* nazwa;
        WyborWysylki wybor;
        Komendy oczekiwane;
    };
    const Przypadek przypadki[] = {
        {"nothing chosen", {}, {}},
        {"settings only",
         {true, false, false, false},
         {{KomendaSilnika::ZapiszBlokNastaw, 0}, {KomendaSilnika::ZapiszMnoznik2D, 0}}},
        {"everything",
         {true, true, true, true},
         {{KomendaSilnika::ZapiszBlokNastaw, 0},
          {KomendaSilnika::ZapiszMnoznik2D, 0},
          {KomendaSilnika::ZapiszMapeBenzyny, 0},
          {KomendaSilnika::ZapiszMapeGazu, 0},
          {KomendaSilnika::ZapiszKorekcjeObrotow, 0}}},
        {"petrol map", {false, true, false, false}, {{KomendaSilnika::ZapiszMapeBenzyny, 0}}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // The controller holds other values now.
        model.nastawy[5] = 1;
        model.mapaBenzyny[MapaBenzyny + 7] = 0;
        startZKontrolerem();
        komendy.clear();
        tryb = TFrmOdczytUstawien::TrybWysylka;
        wybor = p.wybor;
        otworzUstawieniaMenu(f);
        // With a controller the window starts in the sending mode and lets the user switch.
        EXPECT_TRUE(oknoWyboru.listaTrybow);
        EXPECT_EQ(oknoWyboru.tryb, TFrmOdczytUstawien::TrybWysylka);
        EXPECT_EQ(komendy, p.oczekiwane);
        EXPECT_FALSE(okno->Silnik()->Stan().ZPliku());
        // What the controller got, and what it was asked to read back.
        tykaj([] { return false; }, 80);
        EXPECT_EQ(model.nastawy[5], p.wybor.nastawy ? 42 : 1);
        EXPECT_EQ(model.mapaBenzyny[MapaBenzyny + 7], p.wybor.mapaBenzyny ? 99 : 0);
        EXPECT_EQ(okno->Silnik()->OdczytajNastawe(5).Value, p.wybor.nastawy ? 42 : 1);
        okno.reset();
        komunikaty.clear();
    }
}

// A controller of another parameter list keeps no settings data: a settings file sent to it is
// refused in the words saving uses, and nothing reaches it, not even a change-history record.
// Opened in the program instead, the same file reads as from any controller.
TEST_F(TFrmGuiPliki, ASettingsFileSentToAControllerOfAnotherParameterListIsRefusedAndWritesNothing)
{
    const probki::Probka p;
    const QString f = plik("car.orvoSet");
    ASSERT_TRUE(PlikUstawien::zapisz(f, ArchiwumZip::hasloStrony(), 0, p.ustawienia()).ok());
    model.typListy = 3;

    struct Przypadek
    {
        const char* nazwa;
        int tryb;
        WyborWysylki wybor;
        bool odmowa;
    };
    const Przypadek przypadki[] = {
        {"settings sent", TFrmOdczytUstawien::TrybWysylka, {true, false, false, false}, true},
        {"everything sent", TFrmOdczytUstawien::TrybWysylka, {true, true, true, true}, true},
        {"the RPM correction sent", TFrmOdczytUstawien::TrybWysylka, {false, false, false, true}, true},
        {"nothing chosen", TFrmOdczytUstawien::TrybWysylka, {}, true},
        {"opened in the program", TFrmOdczytUstawien::TrybProgram, {}, false},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        startZKontrolerem();
        const auto obrazPrzed = obraz();
        const auto nastawy = model.nastawy;
        const auto mnoznik2D = model.mnoznik2D;
        const auto benzyna = model.mapaBenzyny;
        const auto gaz = model.mapaGazu;
        const auto korekcja = model.korekcjaObrotow;
        const auto historia = model.historia;
        const std::size_t od = model.zadania.size();
        komendy.clear();
        prompts->shown.clear();
        tryb = c.tryb;
        wybor = c.wybor;
        otworzUstawieniaMenu(f);
        // The window offered the controller, as for any connected controller.
        EXPECT_TRUE(oknoWyboru.listaTrybow);
        EXPECT_EQ(oknoWyboru.tryb, TFrmOdczytUstawien::TrybWysylka);
        if (c.odmowa) {
            EXPECT_EQ(prompts->shown.size(), 1u);
            if (!prompts->shown.empty()) {
                EXPECT_EQ(prompts->shown[0].kind, ScriptedPrompts::Kind::Warning);
                EXPECT_EQ(prompts->shown[0].caption, "Message");
                EXPECT_EQ(prompts->shown[0].text, "Function not supported by the controller");
            }
            EXPECT_TRUE(komendy.empty());
            EXPECT_FALSE(okno->Silnik()->Stan().ZPliku());
            EXPECT_TRUE(okno->Silnik()->CzyPolaczony());
            EXPECT_EQ(obraz(), obrazPrzed);
        } else {
            EXPECT_TRUE(prompts->shown.empty());
            EXPECT_EQ(komendy, (Komendy{{KomendaSilnika::Rozlacz, 0}}));
            EXPECT_TRUE(okno->Silnik()->Stan().ZPliku());
            EXPECT_TRUE(std::equal(p.nastawy.begin(), p.nastawy.end(), obraz().begin() + Nastawy));
        }
        // The link runs on (while connected, live data keep coming); the controller received
        // no write of any kind and holds what it held.
        tykaj([] { return false; }, 80);
        for (std::size_t k = od; k < model.zadania.size(); ++k)
            EXPECT_NE(model.zadania[k].typ, 0x04)
                << "a write reached the controller, subtype " << model.zadania[k].podtyp;
        EXPECT_EQ(model.nastawy, nastawy);
        EXPECT_EQ(model.mnoznik2D, mnoznik2D);
        EXPECT_EQ(model.mapaBenzyny, benzyna);
        EXPECT_EQ(model.mapaGazu, gaz);
        EXPECT_EQ(model.korekcjaObrotow, korekcja);
        EXPECT_EQ(model.historia, historia);
        okno.reset();
        komunikaty.clear();
    }
}

// A settings file opened into the program and saved at once is that file again: its own
// identification, car information, settings, maps and note, under its own car's name, whether
// the program had seen no controller or another car's before. Saved again, nothing changes.
TEST_F(TFrmGuiPliki, ASettingsFileOpenedAndSavedAtOnceIsTheFileItself)
{
    probki::Probka p;
    p.identyfikacja[UkladArchiwow::Id::LiczbaCylindrow] = 6;
    p.informacjeAuta.fill(0);
    const char golf[] = "KR 4321\rVolkswagen\rGolf\r1.9 TDI\r";
    std::copy_n(golf, sizeof golf - 1, p.informacjeAuta.begin());
    // Cells the map chart finds implausible and leaves out of what it shows (above 5 ms at the
    // lowest load, an edge cell far from its row) are still the file's.
    p.obraz[ObrazSterownika::MapaBenzyny + ObrazSterownika::Komorka(3, 0)] = 90;
    p.obraz[ObrazSterownika::MapaGazu + ObrazSterownika::Komorka(4, 0)] = 120;
    for (int c = 2; c < 6; ++c)
        p.obraz[ObrazSterownika::MapaBenzyny + ObrazSterownika::Komorka(c, 12)] = 100;
    p.obraz[ObrazSterownika::MapaBenzyny + ObrazSterownika::Komorka(0, 12)] = 20;
    const QString f = plik("golf.orvoSet");
    ASSERT_TRUE(PlikUstawien::zapisz(f, ArchiwumZip::hasloStrony(), 0, p.ustawienia()).ok());
    // The entry "set" as stored, every block of it.
    const auto wpis = [](const QString& sciezka) {
        const auto a = ArchiwumZip::otworz(sciezka, ArchiwumZip::hasloStrony());
        EXPECT_TRUE(a.ok()) << sciezka.toStdString();
        if (!a)
            return std::vector<std::uint8_t>{};
        const auto b = a->czytaj(UkladArchiwow::WpisUstawien, UkladArchiwow::LimitUstawien);
        return b ? b.wartosc() : std::vector<std::uint8_t>{};
    };
    const std::vector<std::uint8_t> oryginal = wpis(f);
    ASSERT_EQ(oryginal.size(), UkladArchiwow::RozmiarUstawien);
    // Where a saved entry first differs from the original (its size when none does).
    const auto roznica = [&](const std::vector<std::uint8_t>& b) {
        const auto r = std::mismatch(b.begin(), b.end(), oryginal.begin(), oryginal.end());
        return r.first == b.end() && r.second == oryginal.end() ? -1 : static_cast<int>(r.first - b.begin());
    };

    struct Przypadek
    {
        const char* nazwa;
        bool poSesji;  // a controller of another car (the emulator's Skoda, 4 cylinders) was read first
    };
    for (const Przypadek& c :
         {Przypadek{"no controller since start", false}, Przypadek{"after a session with another car", true}}) {
        SCOPED_TRACE(c.nazwa);
        if (c.poSesji)
            startZKontrolerem();
        else
            start();
        tryb = TFrmOdczytUstawien::TrybProgram;
        otworzUstawieniaMenu(f);
        ASSERT_TRUE(okno->Silnik()->Stan().ZPliku());
        const QString zapisany = plik(QStringLiteral("saved-%1.orvoSet").arg(c.poSesji));
        zapiszUstawieniaMenu(zapisany);
        EXPECT_TRUE(proponowanaNazwa.startsWith(QStringLiteral("Volkswagen_Golf_"))) << proponowanaNazwa.toStdString();
        const auto z = PlikUstawien::odczytaj(zapisany, ArchiwumZip::hasloStrony());
        ASSERT_TRUE(z.ok());
        EXPECT_EQ(z->identyfikacja, p.identyfikacja);
        EXPECT_EQ(z->pola().liczbaCylindrow, 6);
        EXPECT_EQ(z->informacjeAuta, p.informacjeAuta);
        EXPECT_EQ(z->nastawy, p.nastawy);
        EXPECT_EQ(z->notatka, p.notatka);
        EXPECT_EQ(roznica(wpis(zapisany)), -1);

        // The saved file, opened and saved again.
        otworzUstawieniaMenu(zapisany);
        const QString ponownie = plik(QStringLiteral("again-%1.orvoSet").arg(c.poSesji));
        zapiszUstawieniaMenu(ponownie);
        EXPECT_EQ(roznica(wpis(ponownie)), -1);
        okno.reset();
        komunikaty.clear();
    }
}

// A file of another car may hold setting values the connected controller does not take: six
// cylinders for one that drives four. The user is asked, naming what differs, before anything
// is sent, and unless the answer is Yes nothing reaches the controller.
TEST_F(TFrmGuiPliki, FileValuesTheControllerDoesNotTakeAreSentOnlyWhenTheUserAgrees)
{
    constexpr int SzescCylindrow = 6;
    constexpr int Turbo = 1;  // setting 0's second option
    struct Przypadek
    {
        const char* nazwa;
        int maksimumOpisu;  // the controller's description of setting 1
        int granicaCylindrow;  // its identification's byte 51
        bool tylkoStandard;  // it offers the standard engine only, the file's is turbocharged
        WyborWysylki wybor;
        std::deque<Prompts::Answer> odpowiedzi;
        QStringList linie;  // what the question names, in order; none: no question
        bool wyslano;
    };
    const WyborWysylki nastawy{true, false, false, false};
    const QString cylindry = QStringLiteral("Number of cylinders: 6  [1 .. 4]");
    const QString silnik = QStringLiteral("Engine type: Turbocharged  [Standard .. Standard]");
    const Przypadek przypadki[] = {
        {"within the limits", 8, 8, false, nastawy, {}, {}, true},
        {"its description allows four, answered No", 4, 8, false, nastawy, {Prompts::Answer::No}, {cylindry}, false},
        {"its identification allows four, answered No", 8, 4, false, nastawy, {Prompts::Answer::No}, {cylindry}, false},
        {"its identification says nothing of the cylinders", 8, 0, false, nastawy, {}, {}, true},
        {"its description allows four, answered Yes", 4, 8, false, nastawy, {Prompts::Answer::Yes}, {cylindry}, true},
        {"an option it does not offer besides", 4, 8, true, nastawy, {}, {silnik, cylindry}, false},
        {"the settings not chosen", 4, 4, true, {false, true, false, false}, {}, {}, true},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        // A case that sent the file has left its count in the controller.
        model.nastawy[1] = EmulatorSterownika::Cylindry;
        model.maksima[1] = static_cast<std::uint8_t>(c.maksimumOpisu);
        model.granicaCylindrow = c.granicaCylindrow;
        model.maksima[0] = c.tylkoStandard ? 0 : 200;
        ASSERT_NE(model.nastawy[0], Turbo);
        // The controller's own values but the cylinder count, and a petrol map of its own.
        probki::Probka p;
        p.nastawy = model.nastawy;
        p.nastawy[1] = SzescCylindrow;
        if (c.tylkoStandard)
            p.nastawy[0] = Turbo;
        // A setting the controller does not have (its description's flags are 0) holds nothing
        // it could refuse.
        ASSERT_EQ(model.flagi[210], 0);
        p.nastawy[210] = 99;
        for (std::size_t i = 0; i < ObrazSterownika::RozmiarMapy; ++i)
            p.obraz[ObrazSterownika::MapaBenzyny + i] = model.mapaBenzyny[i];
        p.obraz[ObrazSterownika::MapaBenzyny + 7] = 77;
        const QString f = plik("golf.orvoSet");
        ASSERT_TRUE(PlikUstawien::zapisz(f, ArchiwumZip::hasloStrony(), 0, p.ustawienia()).ok());

        startZKontrolerem();
        const auto nastawyPrzed = model.nastawy;
        const auto mapaPrzed = model.mapaBenzyny;
        const std::size_t od = model.zadania.size();
        komendy.clear();
        prompts->shown.clear();
        prompts->answers = c.odpowiedzi;
        tryb = TFrmOdczytUstawien::TrybWysylka;
        wybor = c.wybor;
        otworzUstawieniaMenu(f);

        ASSERT_EQ(prompts->shown.size(), c.linie.isEmpty() ? 0u : 1u);
        if (!c.linie.isEmpty()) {
            // Each setting, the file's value and the controller's limits, as its editor shows
            // them: an option's text, or the number.
            const QString oczekiwany = okno->Jezyk()->Komunikat(90) + QLatin1Char('\n')
                + c.linie.join(QLatin1Char('\n')) + QStringLiteral("\n\n") + okno->Jezyk()->Komunikat(91);
            EXPECT_EQ(prompts->shown[0].kind, ScriptedPrompts::Kind::Question);
            EXPECT_EQ(prompts->shown[0].text.toStdString(), oczekiwany.toStdString());
        }
        tykaj([] { return false; }, 80);
        if (c.wyslano) {
            EXPECT_FALSE(komendy.empty());
            EXPECT_EQ(model.nastawy[1], c.wybor.nastawy ? SzescCylindrow : nastawyPrzed[1]);
            EXPECT_EQ(model.mapaBenzyny[7], c.wybor.mapaBenzyny ? 77 : mapaPrzed[7]);
        } else {
            // Nothing at all: no block, no note taken, no read-back asked for.
            EXPECT_TRUE(komendy.empty());
            for (std::size_t k = od; k < model.zadania.size(); ++k)
                EXPECT_NE(model.zadania[k].typ, 0x04)
                    << "a write reached the controller, subtype " << model.zadania[k].podtyp;
            EXPECT_EQ(model.nastawy, nastawyPrzed);
            EXPECT_EQ(model.mapaBenzyny, mapaPrzed);
            EXPECT_NE(okno->Silnik()->NotatkaUstawien(), p.notatka);
        }
        okno.reset();
        komunikaty.clear();
    }
}

TEST_F(TFrmGuiPliki, SettingsFileOpenedInTheProgramWorksOfflineWithLockedEditors)
{
    const QString f = zapiszUstawienia();
    start();
    otworzUstawieniaMenu(f);

    // Without a controller: the mode list is locked at "disconnected" and the window reads.
    EXPECT_FALSE(oknoWyboru.listaTrybow);
    EXPECT_EQ(oknoWyboru.tryb, TFrmOdczytUstawien::TrybProgram);
    EXPECT_EQ(oknoWyboru.przycisk, "Read settings");
    EXPECT_FALSE(oknoWyboru.wyboryDostepne);

    EXPECT_EQ(komendy, (Komendy{{KomendaSilnika::Rozlacz, 0}}));
    EXPECT_TRUE(okno->Silnik()->Stan().ZPliku());
    EXPECT_TRUE(edytoryZablokowane());
    EXPECT_EQ(obraz()[Nastawy + 5], 42);
    EXPECT_EQ(obraz()[MapaBenzyny + 7], 99);
    EXPECT_TRUE(okno->windowTitle().endsWith(" [" + QDir::toNativeSeparators(f) + "]"));
    EXPECT_FALSE(stronyOkna(*okno)->isTabVisible(stronyOkna(*okno)->indexOf(kontrolkaOkna(*okno, "atbsBledy"))));
    ASSERT_NE(edytorNastawy(*okno, 5), nullptr);
    EXPECT_EQ(edytorNastawy(*okno, 5)->Nastawa().Value, 42);
    for (LTCarInfoControl* pole : Pokoj<StronaParametrowAuta>(*okno).Pola()) {
        if (pole->ListaRozwijana()) {
            EXPECT_FALSE(pole->ListaRozwijana()->isEnabled()) << pole->Numer();
        }
    }
}

// The adaptation editors follow the algorithm of the file opened, as they follow the
// controller's: the adaptive one shows its adaptation editor. The standard one's leaning editor
// shows only where a controller's table describes it, and with no controller seen since the start
// nothing does. A second file turns them over again.
TEST_F(TFrmGuiPliki, AnOpenedSettingsFileShowsTheAdaptationEditorsOfItsAlgorithm)
{
    struct Przypadek
    {
        const char* plik;
        int algorytm;
        bool adaptacja;
    };
    const Przypadek adaptacyjny{"adaptive.orvoSet", 1, true};
    const Przypadek standardowy{"standard.orvoSet", 0, false};
    model.flagi[AdresNastawy::Zubozanie] = 1;
    for (const Przypadek& p : {adaptacyjny, standardowy}) {
        model.nastawy[AdresNastawy::Algorytm] = static_cast<std::uint8_t>(p.algorytm);
        startZKontrolerem();
        zapiszUstawieniaMenu(plik(p.plik));
        okno.reset();
    }
    komunikaty.clear();
    komendy.clear();

    start();
    for (const Przypadek& p : {adaptacyjny, standardowy, adaptacyjny}) {
        SCOPED_TRACE(p.plik);
        otworzUstawieniaMenu(plik(p.plik));
        ASSERT_EQ(okno->Silnik()->OdczytajNastawe(AdresNastawy::Algorytm).Value, p.algorytm);
        ASSERT_NE(edytorNastawy(*okno, AdresNastawy::Adaptacja), nullptr);
        ASSERT_NE(edytorNastawy(*okno, AdresNastawy::Zubozanie), nullptr);
        EXPECT_EQ(!edytorNastawy(*okno, AdresNastawy::Adaptacja)->isHidden(), p.adaptacja);
        EXPECT_TRUE(edytorNastawy(*okno, AdresNastawy::Zubozanie)->isHidden());
    }
}

TEST_F(TFrmGuiPliki, DamagedOrCancelledFilesChangeNothing)
{
    const QString dobry = zapiszUstawienia();
    start();
    const auto obrazPrzed = obraz();
    const QString tytul = okno->windowTitle();

    struct Przypadek
    {
        const char* nazwa;
        QByteArray zawartosc;  // empty: the saved good file
        bool potwierdz;
    };
    const Przypadek przypadki[] = {
        {"not an archive", "PK\x03\x04garbage", true},
        {"truncated archive", "cut", true},
        {"cancelled", {}, false},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        QString f = dobry;
        if (p.zawartosc == "cut") {
            QFile z(dobry);
            ASSERT_TRUE(z.open(QIODevice::ReadOnly));
            const QByteArray wszystko = z.readAll();
            f = plik("cut.orvoSet");
            QFile c(f);
            ASSERT_TRUE(c.open(QIODevice::WriteOnly));
            c.write(wszystko.left(wszystko.size() / 2));
        } else if (!p.zawartosc.isEmpty()) {
            f = plik("bad.orvoSet");
            QFile c(f);
            ASSERT_TRUE(c.open(QIODevice::WriteOnly));
            c.write(p.zawartosc);
        }
        prompts->shown.clear();
        komendy.clear();
        potwierdz = p.potwierdz;
        otworzUstawieniaMenu(f);
        if (!p.potwierdz) {
            EXPECT_TRUE(prompts->shown.empty());
        } else {
            // The reader's own verdict, shown with its message text.
            const auto wynik = PlikUstawien::odczytaj(f, ArchiwumZip::hasloStrony());
            ASSERT_FALSE(wynik.ok());
            EXPECT_NE(wynik.blad(), BladArchiwum::PlikNieIstnieje);
            ASSERT_EQ(prompts->shown.size(), 1u);
            EXPECT_EQ(prompts->shown[0].caption, "Message");
            EXPECT_EQ(prompts->shown[0].text, QString::fromLatin1(tekstAngielski(wynik.blad())));
        }
        EXPECT_TRUE(komendy.empty());
        EXPECT_FALSE(okno->Silnik()->Stan().ZPliku());
        EXPECT_FALSE(edytoryZablokowane());
        EXPECT_EQ(obraz(), obrazPrzed);
        EXPECT_EQ(okno->windowTitle(), tytul);
        // The folder of a file chosen for opening is stored even so.
        EXPECT_EQ(ustawienia->readText("19"), QFileInfo(f).absolutePath());
    }
}

TEST_F(TFrmGuiPliki, ScopeRecordingSavedAndReopenedShowsInTheScope)
{
    // The emulator's live frames, recorded by a connected window and saved with its button.
    startZKontrolerem();
    const std::size_t ramki = numery(KomunikatLacza::RamkaBiezaca).size();
    ASSERT_TRUE(tykaj([&] { return numery(KomunikatLacza::RamkaBiezaca).size() >= ramki + 5; }, 100));
    const ScopeModel& nagrywany = Pokoj<TScope>(*okno).Model();
    const int liczba = nagrywany.Count();
    ASSERT_GE(liczba, 5);
    plikDoZapisu = plik("run.orvoScope");
    przycisk("SpeedButton9")->click();
    ASSERT_TRUE(QFileInfo::exists(plikDoZapisu));
    EXPECT_EQ(ustawienia->readText("20"), QFileInfo(plikDoZapisu).absolutePath());
    const QString zapisany = plikDoZapisu;
    const auto z = PlikOscyloskopu::odczytaj(zapisany, ArchiwumZip::hasloStrony());
    ASSERT_TRUE(z.ok());
    ASSERT_EQ(z->ramki.size(), static_cast<std::size_t>(liczba) * 128);

    // A fresh window opens it through the open button.
    okno.reset();
    start();
    komendy.clear();
    const QString tytul = okno->windowTitle();
    plikDoOtwarcia = zapisany;
    przycisk("SpeedButton7")->click();
    // The click returns while the file is read; the window shows it once it has been.
    ScopeModel& m = Pokoj<TScope>(*okno).Model();
    EXPECT_TRUE(Pokoj<PlikiOkna>(*okno).WczytujeNagranie());
    EXPECT_EQ(m.LoadedBytes(), 0);
    EXPECT_EQ(okno->windowTitle(), tytul);
    EXPECT_TRUE(komendy.empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return m.LoadedBytes() > 0; }, 30000));
    EXPECT_FALSE(Pokoj<PlikiOkna>(*okno).WczytujeNagranie());
    EXPECT_EQ(komendy, (Komendy{{KomendaSilnika::Rozlacz, 0}}));
    EXPECT_TRUE(okno->Silnik()->Stan().ZPliku());
    EXPECT_EQ(m.FrameSize(), 128);
    EXPECT_EQ(m.SamplePeriod(), 100);
    EXPECT_EQ(m.LoadedBytes(), liczba * 128);
    EXPECT_FALSE(m.Live());
    EXPECT_TRUE(std::equal(z->ramki.begin(), z->ramki.end(), m.Buffer()));
    EXPECT_EQ(Pokoj<TScope>(*okno).GetChannel(1).key, 1);
    EXPECT_TRUE(okno->windowTitle().contains(QDir::toNativeSeparators(zapisany)));

    // While the recording is shown, nothing can be saved over it.
    plikDoZapisu = plik("again.orvoScope");
    przycisk("SpeedButton9")->click();
    EXPECT_FALSE(QFileInfo::exists(plikDoZapisu));

    // Its frames export as CSV rows, one per frame, the engine speed of the still car in each.
    const QStringList csv = Pokoj<StronaOscyloskopu>(*okno).WierszeCsv();
    ASSERT_EQ(csv.size(), liczba + 1);
    EXPECT_EQ(csv[0].section(';', 0, 0), "Working mode");
    EXPECT_EQ(csv[liczba].section(';', 1, 1), "8500");  // 850 x 10 rpm
}

TEST_F(TFrmGuiPliki, ARecordingBringsBackItsNoteAndWorkStateRegisterAndHidesTheFactorySettings)
{
    startZKontrolerem();
    auto* notatka = okno->findChild<QTextEdit*>(QStringLiteral("Memo1"));
    auto* rejestr = okno->findChild<QTextEdit*>(QStringLiteral("memoRejestrStanuPracy"));
    QAbstractButton* fabryczne = przycisk("btnNastawyFabryczne");
    ASSERT_TRUE(notatka && rejestr && fabryczne);
    QTest::keyClicks(notatka, QStringLiteral("Checked 2026"));
    const QString zapisanyRejestr = rejestr->toPlainText();
    ASSERT_FALSE(zapisanyRejestr.isEmpty()) << "the connection leaves no line in the register";
    plikDoZapisu = plik("run.orvoScope");
    przycisk("SpeedButton9")->click();
    ASSERT_TRUE(QFileInfo::exists(plikDoZapisu));

    // The user empties both; the recording opened in the connected window brings them back.
    QTest::mouseClick(okno->findChild<QPushButton*>(QStringLiteral("btnOdswiezBledy")), Qt::LeftButton);
    notatka->setFocus();
    QTest::keyClick(notatka, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(notatka, Qt::Key_Backspace);
    ASSERT_TRUE(rejestr->toPlainText().isEmpty() && notatka->toPlainText().isEmpty());
    ASSERT_FALSE(fabryczne->isHidden());
    otworzNagranieOscyloskopu(plikDoZapisu);
    ASSERT_TRUE(okno->Silnik()->Stan().ZPliku());
    EXPECT_EQ(notatka->toPlainText(), QStringLiteral("Checked 2026"));
    EXPECT_TRUE(rejestr->toPlainText().startsWith(zapisanyRejestr)) << rejestr->toPlainText().toStdString();
    EXPECT_TRUE(fabryczne->isHidden());
}

TEST_F(TFrmGuiPliki, MissingOrDamagedRecordingShowsItsMessageAndChangesNothing)
{
    start();
    const QString damaged = plik("damaged.orvoScope");
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("PK\x05\x06 not a recording");
    }
    struct Przypadek
    {
        QString plik;
        ScriptedPrompts::Kind rodzaj;
    };
    const Przypadek przypadki[] = {
        {plik("none.orvoScope"), ScriptedPrompts::Kind::Question},
        {damaged, ScriptedPrompts::Kind::Warning},
    };
    const QString tytul = okno->windowTitle();
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.plik.toStdString());
        prompts->shown.clear();
        komendy.clear();
        otworzNagranieOscyloskopu(p.plik);
        const auto wynik = PlikOscyloskopu::odczytaj(p.plik, ArchiwumZip::hasloStrony());
        ASSERT_FALSE(wynik.ok());
        ASSERT_EQ(prompts->shown.size(), 1u);
        EXPECT_EQ(prompts->shown[0].kind, p.rodzaj);
        EXPECT_EQ(prompts->shown[0].caption, "Message");
        EXPECT_EQ(prompts->shown[0].text, QString::fromLatin1(tekstAngielski(wynik.blad())));
        EXPECT_TRUE(komendy.empty());
        EXPECT_FALSE(okno->Silnik()->Stan().ZPliku());
        EXPECT_EQ(okno->windowTitle(), tytul);
        EXPECT_EQ(Pokoj<TScope>(*okno).Model().LoadedBytes(), 0);
    }
}

// The window stays the user's while a recording is read: a recording opened meanwhile (by the
// button or dropped) is the one shown, and the one before it is neither shown nor reported.
TEST_F(TFrmGuiPliki, ARecordingOpenedWhileAnotherIsReadTakesItsPlace)
{
    const QString pierwsze = plik("first.orvoScope");
    const QString drugie = plik("second.orvoScope");
    const QString uszkodzone = plik("damaged.orvoScope");
    const probki::Probka krotkie(40);
    const probki::Probka dlugie(70);
    ASSERT_TRUE(PlikOscyloskopu::zapisz(pierwsze, ArchiwumZip::hasloStrony(), 0, krotkie.oscyloskop()).ok());
    ASSERT_TRUE(PlikOscyloskopu::zapisz(drugie, ArchiwumZip::hasloStrony(), 0, dlugie.oscyloskop()).ok());
    {
        QFile f(uszkodzone);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("PK\x05\x06 not a recording");
    }
    struct Przypadek
    {
        const char* nazwa;
        QString najpierw;
        std::function<void()> potem;
    };
    const Przypadek przypadki[] = {
        {"opened again with the button", pierwsze,
         [&] {
             plikDoOtwarcia = drugie;
             przycisk("SpeedButton7")->click();
         }},
        {"a damaged one, then one dropped", uszkodzone, [&] { upusc({drugie}); }},
        {"three in a row", pierwsze,
         [&] {
             upusc({uszkodzone});
             upusc({drugie});
         }},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        start();
        komendy.clear();
        prompts->shown.clear();
        plikDoOtwarcia = c.najpierw;
        przycisk("SpeedButton7")->click();
        ASSERT_TRUE(Pokoj<PlikiOkna>(*okno).WczytujeNagranie());
        c.potem();
        czekajNaNagranie();
        EXPECT_TRUE(prompts->shown.empty());
        // One recording goes off line once (a drop also brings the oscilloscope page forward).
        EXPECT_EQ(std::count(komendy.begin(), komendy.end(), std::pair<int, int>{47, 0}), 1);
        EXPECT_TRUE(okno->Silnik()->Stan().ZPliku());
        EXPECT_TRUE(okno->windowTitle().contains(QDir::toNativeSeparators(drugie)));
        EXPECT_EQ(Pokoj<TScope>(*okno).Model().LoadedBytes(), static_cast<int>(dlugie.ramki.size()));
        okno.reset();
    }
}

// Closing the window, or the window going away, while a recording is read: nothing of the
// recording appears and nothing is left running.
TEST_F(TFrmGuiPliki, ARecordingStillBeingReadWhenTheWindowClosesIsNotShown)
{
    const QString nagranie = plik("run.orvoScope");
    const probki::Probka p(3000);
    ASSERT_TRUE(PlikOscyloskopu::zapisz(nagranie, ArchiwumZip::hasloStrony(), 0, p.oscyloskop()).ok());

    start();
    okno->show();
    const QString tytul = okno->windowTitle();
    plikDoOtwarcia = nagranie;
    przycisk("SpeedButton7")->click();
    ASSERT_TRUE(Pokoj<PlikiOkna>(*okno).WczytujeNagranie());
    prompts->answers = {Prompts::Answer::Yes};
    ASSERT_TRUE(okno->close());
    czekajNaNagranie();
    EXPECT_FALSE(okno->Silnik()->Stan().ZPliku());
    EXPECT_EQ(okno->windowTitle(), tytul);
    EXPECT_EQ(Pokoj<TScope>(*okno).Model().LoadedBytes(), 0);
    EXPECT_TRUE(std::none_of(komendy.begin(), komendy.end(), [](const auto& k) { return k.first == 47; }));

    // Gone at once: the window waits for the reading, and what it read is not delivered.
    start();
    przycisk("SpeedButton7")->click();
    ASSERT_TRUE(Pokoj<PlikiOkna>(*okno).WczytujeNagranie());
    okno.reset();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

TEST_F(TFrmGuiPliki, CtrlSAndCtrlODependOnThePage)
{
    start();
    okno->show();
    // Keys go where the user's keys go: to the focused control, or to the window without one.
    const auto klawisz = [this](int k, Qt::KeyboardModifiers m) {
        QWidget* cel = QApplication::focusWidget() ? QApplication::focusWidget() : okno.get();
        QTest::keyClick(cel, static_cast<Qt::Key>(k), m);
    };
    plikDoZapisu = plik("k.orvoSet");
    klawisz(Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_FALSE(QFileInfo::exists(plikDoZapisu));
    klawisz(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(QFileInfo::exists(plikDoZapisu));
    EXPECT_EQ(proponowanaNazwa.section('_', 0, 1), "Mark_Model");

    QTabBar* pasek = stronyOkna(*okno)->tabBar();
    QTest::mouseClick(pasek, Qt::LeftButton, {},
                      pasek->tabRect(stronyOkna(*okno)->indexOf(kontrolkaOkna(*okno, "atbsOscyloskop"))).center());
    ASSERT_EQ(stronyOkna(*okno)->currentWidget(), kontrolkaOkna(*okno, "atbsOscyloskop"));
    plikDoZapisu = plik("k.orvoScope");
    klawisz(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(QFileInfo::exists(plikDoZapisu));
    const auto nagranie = PlikOscyloskopu::odczytaj(plikDoZapisu, ArchiwumZip::hasloStrony());
    EXPECT_TRUE(nagranie.ok());

    plikDoOtwarcia = plikDoZapisu;
    klawisz(Qt::Key_O, Qt::ControlModifier);
    czekajNaNagranie();
    EXPECT_TRUE(okno->Silnik()->Stan().ZPliku());
    EXPECT_FALSE(oknoWyboru.pokazane);
}

TEST_F(TFrmGuiPliki, CommandLineFilesOpenOfflineWithoutConnecting)
{
    // A settings file written by a connected window, named on the next one's command line.
    const QString ustawieniaPlik = zapiszUstawienia();
    const QString duze = plik("CAR.ORVOSET");
    ASSERT_TRUE(QFile::copy(ustawieniaPlik, duze));

    start({duze});
    // Shown, the window starts up when its start-up timer falls due and opens the file.
    okno->show();
    zegar.Przesun(OkresRozruchu);
    ASSERT_TRUE(oknoWyboru.pokazane && okno->Silnik()->Stan().ZPliku());
    EXPECT_EQ(oknoWyboru.tryb, TFrmOdczytUstawien::TrybProgram);
    // It disconnects and never connects.
    EXPECT_NE(std::find(komendy.begin(), komendy.end(), std::pair<int, int>{47, 0}), komendy.end());
    EXPECT_TRUE(std::none_of(komendy.begin(), komendy.end(), [](const auto& k) { return k.first == 46; }));
    // The maps page, the file's page, asks for the live data that it shows.
    EXPECT_NE(std::find(komendy.begin(), komendy.end(), std::pair<int, int>{102, 0}), komendy.end());
    EXPECT_TRUE(okno->Silnik()->Stan().ZPliku());
    EXPECT_EQ(obraz()[Nastawy + 5], 42);
}

TEST_F(TFrmGuiPliki, OnlyASingleDroppedFileIsOpened)
{
    const QString f = zapiszUstawienia();
    const QString duze = plik("DROPPED.ORVOSET");
    ASSERT_TRUE(QFile::copy(f, duze));
    start();
    komendy.clear();

    upusc({duze, f});
    EXPECT_FALSE(oknoWyboru.pokazane);
    EXPECT_TRUE(komendy.empty());
    EXPECT_EQ(stronyOkna(*okno)->currentWidget(), kontrolkaOkna(*okno, "atbsNastawy"));

    upusc({plik("notes.txt")});
    EXPECT_FALSE(oknoWyboru.pokazane);

    // A cancelled read-choice window still moves to the maps page.
    potwierdz = false;
    upusc({duze});
    EXPECT_TRUE(oknoWyboru.pokazane);
    EXPECT_EQ(stronyOkna(*okno)->currentWidget(), kontrolkaOkna(*okno, "atbsMapy"));
    EXPECT_FALSE(okno->Silnik()->Stan().ZPliku());
    // Only the maps page's live-data mode goes out; the cancelled file sends nothing.
    EXPECT_EQ(komendy, (Komendy{{KomendaSilnika::DaneKalibracjiWlacz, 0}}));

    // A file whose extension is in capitals opens as a settings file.
    potwierdz = true;
    upusc({duze});
    EXPECT_TRUE(okno->Silnik()->Stan().ZPliku());
    EXPECT_EQ(obraz()[Nastawy + 5], 42);

    // A dropped recording opens on the oscilloscope page.
    const QString nagranie = plik("drop.orvoScope");
    const probki::Probka p;
    ASSERT_TRUE(PlikOscyloskopu::zapisz(nagranie, ArchiwumZip::hasloStrony(), 0, p.oscyloskop()).ok());
    upusc({nagranie});
    EXPECT_EQ(stronyOkna(*okno)->currentWidget(), kontrolkaOkna(*okno, "atbsOscyloskop"));
    czekajNaNagranie();
    EXPECT_GT(Pokoj<TScope>(*okno).Model().LoadedBytes(), 0);
}

TEST_F(TFrmGuiPliki, TheFileDialogsOfferTheExtensionsAsTheyAreSpelled)
{
    start();
    const QString ustawieniaPliku = "Setting file (*.orvoSet)|*.orvoSet";
    const QString nagrania = "Scope file (*.orvoScope)|*.orvoScope";

    plikDoZapisu = plik("car.orvoSet");
    akcja("Zapiszustawieniazpliku1")->trigger();
    akcja("Odczytajzpliku1")->trigger();
    plikDoZapisu = plik("run.orvoScope");
    ASSERT_NE(przycisk("SpeedButton9"), nullptr);
    przycisk("SpeedButton9")->click();
    ASSERT_NE(przycisk("SpeedButton7"), nullptr);
    przycisk("SpeedButton7")->click();
    EXPECT_EQ(dialogi,
              (std::vector<Dialog>{
                  {ustawieniaPliku, "orvoSet"}, {ustawieniaPliku, {}}, {nagrania, "orvoScope"}, {nagrania, {}}}));
    EXPECT_TRUE(QFileInfo::exists(plik("car.orvoSet")));
    EXPECT_TRUE(QFileInfo::exists(plik("run.orvoScope")));
}

namespace {

/// A car whose files carry working times of their own: 300:05:06 on petrol, 1200:07:08 on gas,
/// and a service due at gas hour 1300.
probki::Probka samochodZCzasami()
{
    probki::Probka p;
    p.identyfikacja[UkladArchiwow::Id::LiczbaCylindrow] = 4;
    const std::uint8_t czasy[] = {0x01, 0x2C, 5, 6, 0x04, 0xB0, 7, 8};
    std::copy(std::begin(czasy), std::end(czasy), p.identyfikacja.begin() + UkladArchiwow::Id::CzasPracyBenzyny);
    p.nastawy[120] = 1;
    p.nastawy[121] = 1300 & 0xFF;
    p.nastawy[122] = 1300 >> 8;
    return p;
}

}  // namespace

// A recording shows its car's working times. A settings file brings none: the times stay
// those of the controller identified last (none without one), while the service interval
// follows the file's settings.
TEST_F(TFrmGuiPliki, AFileReadShowsTheWorkingTimesItBringsAndItsServiceInterval)
{
    probki::Probka p = samochodZCzasami();
    const QString nagranie = plik("times.orvoScope");
    ASSERT_TRUE(PlikOscyloskopu::zapisz(nagranie, ArchiwumZip::hasloStrony(), 0, p.oscyloskop()).ok());
    // The settings file's own times (111:05:06 and 222:07:08) would leave 1078 hours to the service.
    const std::uint8_t czasy[] = {0, 111, 5, 6, 0, 222, 7, 8};
    std::copy(std::begin(czasy), std::end(czasy), p.identyfikacja.begin() + UkladArchiwow::Id::CzasPracyBenzyny);
    const QString ustawieniaPliku = plik("times.orvoSet");
    ASSERT_TRUE(PlikUstawien::zapisz(ustawieniaPliku, ArchiwumZip::hasloStrony(), 0, p.ustawienia()).ok());

    const auto otworzUstawienia = [](TFrmGui& o) { o.findChild<QAction*>("Odczytajzpliku1")->trigger(); };
    struct Przypadek
    {
        const char* nazwa;
        QString plik;
        std::function<void(TFrmGui&)> otworz;
        bool zKontrolerem;  // the emulated controller has worked 300:00:00 on petrol, 1200:00:00 on gas
        const char* benzyna;
        const char* gaz;
        const char* doPrzegladu;
        int okres;  // the interval chosen in the list, 0 when the list has none for the hours left
    };
    const Przypadek przypadki[] = {
        {"settings file opened in the program", ustawieniaPliku, otworzUstawienia, false, "0000-00-00", "0000-00-00",
         "1300-59-59", 0},
        {"settings file opened in the program from a connected window", ustawieniaPliku, otworzUstawienia, true,
         "0300-00-00", "1200-00-00", "0100-59-59", 5000},
        {"scope recording", nagranie, [](TFrmGui& o) { o.findChild<QAbstractButton*>("SpeedButton7")->click(); }, false,
         "0300-05-06", "1200-07-08", "0100-52-51", 5000},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        if (c.zKontrolerem)
            startZKontrolerem();
        else
            start();
        tryb = TFrmOdczytUstawien::TrybProgram;
        plikDoOtwarcia = c.plik;
        c.otworz(*okno);
        czekajNaNagranie();
        ASSERT_TRUE(okno->Silnik()->Stan().ZPliku());
        const auto etykieta = [this](const char* nazwa) { return okno->findChild<QLabel*>(nazwa)->text(); };
        EXPECT_EQ(etykieta("lblPracaBenzyna"), c.benzyna);
        EXPECT_EQ(etykieta("lblPracaGaz"), c.gaz);
        // The hours left, the running hour counting down.
        EXPECT_EQ(etykieta("lblCzasDoPrzegldu"), c.doPrzegladu);
        const auto* przeglad =
            kontrolkaOkna(*okno, "atbsParametryAuta")->findChild<QComboBox*>(QStringLiteral("cbxCzasDoPrzegladu"));
        ASSERT_NE(przeglad, nullptr);
        EXPECT_EQ(przeglad->currentData().toInt(), c.okres);
        okno.reset();
        komunikaty.clear();
    }
}

TEST_F(TFrmGuiPliki, AFileOfTheWrongKindIsRefusedWithItsReasonBeforeTheWindowGoesOffline)
{
    const probki::Probka p;
    const QString ustawieniaPliku = plik("car.orvoSet");
    const QString nagranie = plik("run.orvoScope");
    const QString ogromny = plik("huge.orvoScope");
    const QByteArray haslo = ArchiwumZip::hasloStrony();
    ASSERT_TRUE(PlikUstawien::zapisz(ustawieniaPliku, haslo, 0, p.ustawienia()).ok());
    ASSERT_TRUE(PlikOscyloskopu::zapisz(nagranie, haslo, 0, p.oscyloskop()).ok());
    {
        // More frames than the oscilloscope holds.
        auto set = PlikUstawien::zbudujBlok(p.ustawienia());
        set.insert(set.end(), p.bledy.begin(), p.bledy.end());
        const std::vector<std::uint8_t> ramki(UkladArchiwow::LimitRamek + 128, 0);
        const ArchiwumZip::Wpis wpisy[] = {{"set", set}, {"trs.trs", ramki}};
        ASSERT_TRUE(ArchiwumZip::zapisz(ogromny, haslo, wpisy).ok());
    }
    const auto otworzUstawienia = [](TFrmGui& o) { o.findChild<QAction*>("Odczytajzpliku1")->trigger(); };
    const auto otworzNagranie = [](TFrmGui& o) { o.findChild<QAbstractButton*>("SpeedButton7")->click(); };

    struct Przypadek
    {
        const char* nazwa;
        QString plik;
        std::function<void(TFrmGui&)> otworz;
        int komunikat;
    };
    const Przypadek przypadki[] = {
        {"a recording opened as a settings file", nagranie, otworzUstawienia, 62},
        {"a settings file opened as a recording", ustawieniaPliku, otworzNagranie, 63},
        {"a recording larger than the oscilloscope", ogromny, otworzNagranie, 65},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        start();
        const QString tytul = okno->windowTitle();
        const auto obrazPrzed = obraz();
        tryb = TFrmOdczytUstawien::TrybProgram;
        plikDoOtwarcia = c.plik;
        komendy.clear();
        prompts->shown.clear();
        c.otworz(*okno);
        czekajNaNagranie();
        ASSERT_EQ(prompts->shown.size(), 1u);
        EXPECT_EQ(prompts->shown[0].kind, ScriptedPrompts::Kind::Warning);
        EXPECT_EQ(prompts->shown[0].text, okno->Jezyk()->Komunikat(c.komunikat));
        EXPECT_NE(prompts->shown[0].text, QStringLiteral("K0%1").arg(c.komunikat));
        EXPECT_TRUE(komendy.empty());
        EXPECT_FALSE(okno->Silnik()->Stan().ZPliku());
        EXPECT_EQ(okno->windowTitle(), tytul);
        EXPECT_EQ(obraz(), obrazPrzed);
        EXPECT_EQ(Pokoj<TScope>(*okno).Model().LoadedBytes(), 0);
        okno.reset();
    }
}

// A recording of a controller of another parameter list: nothing in the program decodes its
// frames, so it brings what it says of its controller (the injector rows follow its cylinders)
// and its work-state register, and the window goes off line as for any recording; nothing else
// of it is taken (no settings, maps, errors or frames) and nothing is said.
TEST_F(TFrmGuiPliki, ARecordingOfAnotherParameterListBringsItsControllerAndItsRegisterOnly)
{
    probki::Probka p(50, 3);
    p.identyfikacja[UkladArchiwow::Id::LiczbaCylindrow] = 6;
    p.rejestr = QStringLiteral("12:00 Połączono\n12:05 Inna lista parametrów\n");
    const QString obcy = plik("other.orvoScope");
    ASSERT_TRUE(PlikOscyloskopu::zapisz(obcy, ArchiwumZip::hasloStrony(), 0, p.oscyloskop()).ok());

    struct Przypadek
    {
        const char* nazwa;
        bool zKontrolerem;  // the emulated controller has four cylinders and sends live data
    };
    const Przypadek przypadki[] = {
        {"in a window without a controller", false},
        {"in a window connected to a controller", true},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        if (c.zKontrolerem)
            startZKontrolerem();
        else
            start();
        auto* rejestr = okno->findChild<QTextEdit*>(QStringLiteral("memoRejestrStanuPracy"));
        auto* bledy = okno->findChild<QTextEdit*>(QStringLiteral("memBledyZarejestrowane"));
        auto* notatka = okno->findChild<QTextEdit*>(QStringLiteral("Memo1"));
        ASSERT_TRUE(rejestr && bledy && notatka);
        const auto obrazPrzed = obraz();
        const QString bledyPrzed = bledy->toPlainText();
        const QString notatkaPrzed = notatka->toPlainText();
        const ScopeModel& m = Pokoj<TScope>(*okno).Model();
        const int ramkiPrzed = m.Count();
        const std::vector<wykres> kanalyPrzed = Pokoj<TScope>(*okno).Model().Channels();
        komendy.clear();
        prompts->shown.clear();

        otworzNagranieOscyloskopu(obcy);
        EXPECT_TRUE(prompts->shown.empty()) << prompts->shown.front().text.toStdString();
        EXPECT_EQ(komendy, (Komendy{{KomendaSilnika::Rozlacz, 0}}));
        EXPECT_TRUE(okno->Silnik()->Stan().ZPliku());
        EXPECT_TRUE(okno->windowTitle().contains(QDir::toNativeSeparators(obcy)));
        EXPECT_EQ(rejestr->toPlainText(), QStringLiteral("12:00 Połączono\n12:05 Inna lista parametrów\n"));
        std::size_t widoczne = 0;
        for (const LTCzasWtrysku* w : Pokoj<PanelBoczny>(*okno).ListaWtryskow())
            widoczne += !w->isHidden();
        EXPECT_EQ(widoczne, 6u);
        EXPECT_EQ(okno->Silnik()->Informacje().NazwaSterownika, QStringLiteral("ORVO TEST CONTROLLER            "));

        // Nothing else: the image, the editors, the errors, the note, the channels and the
        // frames are as they were.
        EXPECT_EQ(obraz(), obrazPrzed);
        EXPECT_FALSE(edytoryZablokowane());
        EXPECT_EQ(bledy->toPlainText(), bledyPrzed);
        EXPECT_EQ(notatka->toPlainText(), notatkaPrzed);
        EXPECT_EQ(m.LoadedBytes(), 0);
        EXPECT_EQ(m.Count(), ramkiPrzed);
        const std::vector<wykres>& kanaly = Pokoj<TScope>(*okno).Model().Channels();
        ASSERT_EQ(kanaly.size(), kanalyPrzed.size());
        for (std::size_t i = 0; i < kanaly.size(); ++i)
            EXPECT_EQ(kanaly[i].key, kanalyPrzed[i].key);
        okno.reset();
        komunikaty.clear();
    }
}

TEST_F(TFrmGuiPliki, CtrlOAndCtrlSOpenTheirDialogOnceWhileAControlHasTheFocus)
{
    start();
    okno->show();
    QApplication::setActiveWindow(okno.get());
    // The dialogs are modal windows of their own, as the file dialogs are: while one is open
    // the focus leaves the main window, and it comes back when the dialog closes.
    int otwarte = 0;
    const auto modalny = [this, &otwarte] {
        ++otwarte;
        QDialog d(okno.get());
        QTimer::singleShot(0, &d, &QDialog::reject);
        d.exec();
    };
    Pokoj<PlikiOkna>(*okno).Dialogi().otworz = [&](QWidget*, const QString&, const QString&) {
        modalny();
        return QString();
    };
    Pokoj<PlikiOkna>(*okno).Dialogi().zapisz = [&](QWidget*, const QString&, const QString&, const QString&,
                                                   const QString&) {
        modalny();
        return QString();
    };
    // The note on the car-parameters page: a user writes it and saves.
    auto* pole = okno->findChild<QTextEdit*>(QStringLiteral("Memo1"));
    ASSERT_NE(pole, nullptr);
    QTabBar* pasek = stronyOkna(*okno)->tabBar();
    QTest::mouseClick(pasek, Qt::LeftButton, {},
                      pasek->tabRect(stronyOkna(*okno)->indexOf(kontrolkaOkna(*okno, "atbsParametryAuta"))).center());
    struct Przypadek
    {
        Qt::Key klawisz;
        QChar znak;  // what the keyboard gives with Ctrl held
    };
    for (const Przypadek& p : {Przypadek{Qt::Key_O, QChar(0x0F)}, Przypadek{Qt::Key_S, QChar(0x13)}}) {
        QApplication::setActiveWindow(okno.get());
        pole->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), pole);
        otwarte = 0;
        QTest::sendKeyEvent(QTest::Press, pole, p.klawisz, QString(p.znak), Qt::ControlModifier);
        QTest::sendKeyEvent(QTest::Release, pole, p.klawisz, QString(p.znak), Qt::ControlModifier);
        EXPECT_EQ(otwarte, 1) << p.klawisz;
    }
}
