// Journeys with files. A settings file saved, the settings changed, the file sent back to the
// controller: the values are back. An oscilloscope recording saved, the plots cleared, the
// recording opened: the same frames. A settings file sent to a controller of another parameter
// list: refused, and nothing written. Every file dialog is the program's own, answered by typing.

#include "Podroz.h"

#include "../engine/ProbkiArchiwow.h"

#include "LTKontrolkaNastawy1.h"
#include "ScopeModel.h"
#include "TScope.h"
#include "TSilnikAplikacji.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <vector>

using Journey = Podroz;

TEST_F(Journey, SettingsFile)
{
    // A settings file of the car as it is.
    PolaczNaStronie({QStringLiteral("--warm-up"), QStringLiteral("5")}, QStringLiteral("atbsNastawy"));
    ASSERT_FALSE(HasFatalFailure());
    LTKontrolkaNastawy1* edytor = EdytorListy(QStringLiteral("atbsNastawy"));
    ASSERT_NE(edytor, nullptr) << "no editor with an option list on the Settings page";
    const int adres = edytor->Numer();
    const int zapisana = edytor->Lista()->currentIndex();
    const QString plikUstawien = FolderTymczasowy() + QStringLiteral("/car.orvoset");
    GdyOknoModalne(WpiszPlik(plikUstawien));
    Wybierz(QStringLiteral("Zapiszustawieniazpliku1"));
    ASSERT_TRUE(Czekaj([&] { return QFileInfo::exists(plikUstawien); }, 5000)) << "no settings file";

    // The setting changes in the controller.
    const int zmieniona = ZmienOpcje(edytor);
    ASSERT_NE(zmieniona, zapisana);
    ASSERT_FALSE(CzekajNaWpis(QStringLiteral("^setting %1 = ").arg(adres), 10000).isEmpty());
    Zdjecie(QStringLiteral("setting-changed"));

    // The file goes back to the controller (its settings only): the controller gets the saved
    // value, and the editor shows it.
    CzekajNaWpis(QStringLiteral("^$"), 0);  // what came so far is not the file's doing
    GdyOknoModalne(WpiszPlik(plikUstawien));
    GdyOknoModalne([this](QWidget* wybor) {
        Zdjecie(QStringLiteral("read-choice"), wybor);
        auto* nastawy = wybor->findChild<QCheckBox*>(QStringLiteral("wNastawy"));
        ASSERT_NE(nastawy, nullptr);
        if (!nastawy->isChecked())
            QTest::mouseClick(nastawy, Qt::LeftButton);
        for (const char* inne : {"wMapaB", "wMapaGaz", "wMnoznik3"})
            if (auto* c = wybor->findChild<QCheckBox*>(QString::fromLatin1(inne)); c && c->isChecked())
                QTest::mouseClick(c, Qt::LeftButton);
        QTest::mouseClick(wybor->findChild<QPushButton*>(QStringLiteral("Button2")), Qt::LeftButton);
    });
    Wybierz(QStringLiteral("Odczytajzpliku1"));
    EXPECT_TRUE(WszystkieOknaOdpowiedziane());
    EXPECT_FALSE(CzekajNaWpis(QStringLiteral("^setting %1 = ").arg(adres), 10000).isEmpty())
        << "the controller never got the file's value; its journal: "
        << Dziennik().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(Czekaj([&] { return edytor->Lista()->currentIndex() == zapisana; }, 10000))
        << "the file's value did not come back: the editor shows " << edytor->Lista()->currentIndex();
    Zdjecie(QStringLiteral("settings-back"));
}

TEST_F(Journey, ScopeRecording)
{
    PolaczNaStronie({QStringLiteral("--warm-up"), QStringLiteral("5")}, QStringLiteral("atbsOscyloskop"));
    ASSERT_FALSE(HasFatalFailure());

    // A recording of a few seconds of the car, stopped and saved.
    ScopeModel& oscyloskop = Pokoj<TScope>(*okno).Model();
    ASSERT_TRUE(Czekaj([&] { return oscyloskop.Count() >= 30; }, 10000)) << "the oscilloscope records nothing";
    Kliknij(QStringLiteral("SpeedButton14"));  // stop
    const int ramki = oscyloskop.Count();
    const int rozmiar = oscyloskop.FrameSize();
    ASSERT_EQ(rozmiar, 128);
    const std::vector<std::uint8_t> nagrane(oscyloskop.Buffer(), oscyloskop.Buffer() + ramki * rozmiar);
    const QImage zapis = Zdjecie(QStringLiteral("scope-recorded"));
    EXPECT_GT(LiczbaKolorow(zapis), 20);
    const QString plikOscyloskopu = FolderTymczasowy() + QStringLiteral("/drive.orvoscope");
    GdyOknoModalne(WpiszPlik(plikOscyloskopu));
    Kliknij(QStringLiteral("SpeedButton9"));
    ASSERT_TRUE(Czekaj([&] { return QFileInfo::exists(plikOscyloskopu); }, 5000)) << "no recording file";

    // Running again and cleared (the question answered yes): the old frames are gone.
    Kliknij(QStringLiteral("SpeedButton14"));
    Kliknij(QStringLiteral("SpeedButton8"));
    EXPECT_LT(oscyloskop.Count(), ramki);
    Zdjecie(QStringLiteral("scope-cleared"));

    // Opened: the program goes offline and shows exactly the saved frames.
    GdyOknoModalne(WpiszPlik(plikOscyloskopu));
    Kliknij(QStringLiteral("SpeedButton7"));
    ASSERT_TRUE(Czekaj([&] { return oscyloskop.LoadedBytes() == ramki * rozmiar; }, 5000))
        << "the recording holds " << oscyloskop.LoadedBytes() / rozmiar << " frames, not " << ramki;
    EXPECT_TRUE(std::equal(nagrane.begin(), nagrane.end(), oscyloskop.Buffer()));
    EXPECT_FALSE(okno->Silnik()->CzyPolaczony());
    const QImage otwarte = Zdjecie(QStringLiteral("scope-opened"));
    EXPECT_GT(LiczbaKolorow(otwarte), 20);
}

TEST_F(Journey, SettingsFileForAControllerOfAnotherParameterList)
{
    // A settings file of a car whose controller has the known parameter list.
    const QString plikUstawien = FolderTymczasowy() + QStringLiteral("/known-list.orvoset");
    const probki::Probka plik;
    ASSERT_TRUE(PlikUstawien::zapisz(plikUstawien, ArchiwumZip::hasloStrony(), 0, plik.ustawienia()).ok());

    // The controller connected has another list; every write it receives is in its journal.
    PolaczNaStronie({QStringLiteral("--parameter-list"), QStringLiteral("3"), QStringLiteral("--list-writes")},
                    QStringLiteral("atbsNastawy"));
    ASSERT_FALSE(HasFatalFailure());
    const int od = static_cast<int>(Dziennik().size());
    prompts->shown.clear();

    // The user sends the whole file to it.
    GdyOknoModalne(WpiszPlik(plikUstawien));
    GdyOknoModalne([this](QWidget* wybor) {
        Zdjecie(QStringLiteral("read-choice"), wybor);
        auto* tryby = wybor->findChild<QComboBox*>(QStringLiteral("cbxTrybPracy"));
        ASSERT_NE(tryby, nullptr);
        EXPECT_TRUE(tryby->isEnabled());
        EXPECT_EQ(tryby->currentIndex(), 0) << "the window does not offer the connected controller first";
        for (const char* nazwa : {"wNastawy", "wMapaB", "wMapaGaz", "wMnoznik3"})
            if (auto* c = wybor->findChild<QCheckBox*>(QString::fromLatin1(nazwa)); c && !c->isChecked())
                QTest::mouseClick(c, Qt::LeftButton);
        QTest::mouseClick(wybor->findChild<QPushButton*>(QStringLiteral("Button2")), Qt::LeftButton);
    });
    Wybierz(QStringLiteral("Odczytajzpliku1"));
    ASSERT_TRUE(Czekaj([this] { return WszystkieOknaOdpowiedziane() && !QApplication::activeModalWidget(); }, 10000));
    // It is told what saving would tell it, and the program stays with the controller.
    EXPECT_EQ(prompts->shown.size(), 1u);
    EXPECT_TRUE(!prompts->shown.empty()
                && prompts->shown[0].text == QStringLiteral("Function not supported by the controller"));
    EXPECT_TRUE(Polaczony());

    // Then a setting changed by hand is written. The file's writes go before a single setting's,
    // so every write the file caused is in the journal ahead of it.
    LTKontrolkaNastawy1* edytor = EdytorListy(QStringLiteral("atbsNastawy"));
    ASSERT_NE(edytor, nullptr);
    ZmienOpcje(edytor);
    const QString reczny = QStringLiteral("write settings %1..%1").arg(edytor->Numer());
    ASSERT_FALSE(
        CzekajNaWpis(QStringLiteral("^") + QRegularExpression::escape(reczny) + QLatin1Char('$'), 10000).isEmpty())
        << "the setting changed by hand was not written";
    const QStringList dziennik = Dziennik();
    QStringList zapisy;
    for (int i = od; i < dziennik.size() && dziennik[i] != reczny; ++i)
        if (dziennik[i].startsWith(QStringLiteral("write ")))
            zapisy << dziennik[i];
    EXPECT_TRUE(zapisy.isEmpty()) << "the file reached the controller:\n  "
                                  << zapisy.join(QStringLiteral("\n  ")).toStdString();
}
