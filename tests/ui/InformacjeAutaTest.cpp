#include "OknoZEmulatorem.h"

#include "LTCarInfoControl.h"
#include "Windows1250.h"

#include "PlikiOkna.h"
#include "StronaParametrowAuta.h"
#include "TModulJezyka.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// The car's make and model chosen on the car-parameters page reach the controller as chosen.

namespace {

class InformacjeAuta : public OknoZEmulatorem
{
protected:
    LTCarInfoControl* pole(int numer) const
    {
        return okno->findChild<LTCarInfoControl*>(QStringLiteral("LTCarInfo%1").arg(numer));
    }
    QComboBox* marka() const { return pole(2)->ListaRozwijana(); }
    QComboBox* modelAuta() const { return pole(3)->ListaRozwijana(); }

    void naStroneAuta()
    {
        stronyOkna(*okno)->setCurrentWidget(kontrolkaOkna(*okno, "atbsParametryAuta"));
        QCoreApplication::processEvents();
    }

    /// The user moves down the model list with the arrow key, one model at a time.
    void wybierzModelNizej(int ile)
    {
        modelAuta()->setFocus();
        for (int i = 0; i < ile; ++i)
            QTest::keyClick(modelAuta(), Qt::Key_Down);
    }

    /// The write is deferred: it goes out once, when the window's clock reaches four seconds
    /// after the last edit, and the controller takes it; no other follows.
    void zapiszInformacje()
    {
        const std::size_t przed = zapisy();
        zegar.Przesun(OpoznienieZapisu - 1);
        EXPECT_FALSE(tykaj([&] { return zapisy() > przed; }, 20)) << "written before its time";
        zegar.Przesun(1);
        ASSERT_TRUE(tykaj([&] { return zapisy() > przed && otrzymano(KomunikatLacza::InformacjeAutaZapisane); }, 50))
            << "no car-information write";
        zegar.Przesun(2 * OpoznienieZapisu);
        tykaj([] { return false; }, 20);
        EXPECT_EQ(zapisy(), przed + 1);
    }

    /// The car-information writes the controller received.
    std::size_t zapisy() const
    {
        std::size_t n = 0;
        for (const OdebraneZadanie& z : model.zadania)
            if (z.typ == Ramka::Typy::Zapis && z.podtyp == Ramka::Podtypy::InformacjeAuta)
                ++n;
        return n;
    }

    static constexpr int OpoznienieZapisu = 4000;

    /// The file name the save dialog offers for the settings (the user cancels it).
    QString proponowanaNazwa()
    {
        QString nazwa;
        Pokoj<PlikiOkna>(*okno).Dialogi().zapisz = [&](QWidget*, const QString&, const QString& n, const QString&,
                                                       const QString&) {
            nazwa = n;
            return QString();
        };
        kontrolkaOkna<QAction>(*okno, "Zapiszustawieniazpliku1")->trigger();
        return nazwa;
    }

    /// The texts the nine fields show, in field order (UTF-8, so a failure reads well).
    std::vector<std::string> pokazane() const
    {
        std::vector<std::string> teksty;
        for (int numer = 1; numer <= 9; ++numer)
            teksty.push_back(
                (pole(numer)->PoleEdycji()->isHidden() ? pole(numer)->GetText() : pole(numer)->PoleEdycji()->text())
                    .toStdString());
        return teksty;
    }

    /// Texts as the controller keeps them (Windows-1250 bytes), as the fields show them.
    static std::vector<std::string> wPolach(std::vector<std::string> pola)
    {
        pola.resize(9);
        std::vector<std::string> teksty;
        for (const std::string& t : pola)
            teksty.push_back(
                Windows1250::dekoduj(QByteArrayView(t.data(), static_cast<qsizetype>(t.size()))).toStdString());
        return teksty;
    }

    QByteArray blokSterownika() const
    {
        return QByteArray(reinterpret_cast<const char*>(model.informacjeAuta.data()),
                          static_cast<qsizetype>(model.informacjeAuta.size()));
    }
};

}  // namespace

TEST_F(InformacjeAuta, AMakeChosenAloneIsWrittenWithoutAModel)
{
    polacz(otoczenieNaZegarze());
    naStroneAuta();
    marka()->setFocus();
    QTest::keyClicks(marka(), QStringLiteral("Audi"));
    QTest::keyClick(marka(), Qt::Key_Return);
    ASSERT_EQ(pole(2)->GetText(), QStringLiteral("Audi"));
    ASSERT_EQ(modelAuta()->itemText(0), QStringLiteral("80"));
    const int modeleAudi = modelAuta()->count();

    // The model is left alone: the list offers the make's models and shows none as chosen.
    EXPECT_EQ(modelAuta()->currentIndex(), -1);
    EXPECT_TRUE(pole(3)->GetText().isEmpty());
    zapiszInformacje();
    EXPECT_TRUE(blokSterownika().startsWith("\rAudi\r\r")) << blokSterownika().left(40).toStdString();
    EXPECT_EQ(modelAuta()->currentIndex(), -1);

    // The next start reads back the make alone, and the file name says the model is unknown.
    okno.reset();
    polacz(otoczenieNaZegarze());
    ASSERT_TRUE(tykaj([&] { return pole(2)->GetText() == QStringLiteral("Audi"); }, 50))
        << "the make was not read back";
    EXPECT_EQ(modelAuta()->count(), modeleAudi);
    EXPECT_EQ(modelAuta()->currentIndex(), -1);
    EXPECT_TRUE(pole(3)->GetText().isEmpty());
    QString proponowana;
    Pokoj<PlikiOkna>(*okno).Dialogi().zapisz = [&](QWidget*, const QString&, const QString& nazwa, const QString&,
                                                   const QString&) {
        proponowana = nazwa;
        return QString();  // the user cancels the dialog
    };
    QAction* zapisz = okno->findChild<QAction*>(QStringLiteral("Zapiszustawieniazpliku1"));
    ASSERT_NE(zapisz, nullptr);
    zapisz->trigger();
    EXPECT_TRUE(proponowana.startsWith(QStringLiteral("Audi_Model_"))) << proponowana.toStdString();
}

// A make or model the built-in lists lack, read from the controller, is shown in its field and
// offered for the file name; an edit of another field writes it back byte for byte, until the
// user chooses another make or model.
TEST_F(InformacjeAuta, AMakeOrModelTheListsLackIsShownAndWrittenBackUnchanged)
{
    struct Przypadek
    {
        const char* nazwa;
        std::vector<std::string> pola;
        int modeleWLiscie;  // the models offered beside the one read
        std::function<void()> wybor;
        const char* wybranaMarka;
        const char* wybranyModel;
    };
    const auto modelNizej = [this] { wybierzModelNizej(1); };
    const auto innaMarka = [this] {
        marka()->setFocus();
        QTest::keyClicks(marka(), QStringLiteral("Skoda"));
    };
    const std::vector<Przypadek> przypadki = {
        {"a model its make lacks", EmulatorSterownika::AutoModelSpozaListy, 18, modelNizej, "Volkswagen", "Bora"},
        {"a make the list lacks, with its model", {"", "Moskwicz", "412", "UZAM"}, 0, innaMarka, "Skoda", ""},
        {"a make with a Windows-1250 letter",
         {"TMB1",
          "\x8A"
          "koda",
          "Octavia \x8E"},
         0,
         innaMarka,
         "Skoda",
         ""},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        okno.reset();
        komunikaty.clear();
        model.zadania.clear();
        model.UstawInformacjeAuta(p.pola);
        polacz(otoczenieNaZegarze());
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(tykaj([this] { return otrzymano(KomunikatLacza::InformacjeAuta); }, 50));
        naStroneAuta();
        const std::vector<std::string> odczytane = wPolach(p.pola);
        EXPECT_EQ(pokazane(), odczytane);
        EXPECT_EQ(modelAuta()->count(), p.modeleWLiscie + 1);
        // The makes stay in the order a user reads them.
        for (int i = 1; i < marka()->count(); ++i)
            EXPECT_LE(QString::compare(marka()->itemText(i - 1), marka()->itemText(i), Qt::CaseInsensitive), 0)
                << marka()->itemText(i).toStdString();
        EXPECT_EQ(proponowanaNazwa().section(QLatin1Char('_'), 0, 1).toStdString(), odczytane[1] + "_" + odczytane[2]);
        tykaj([] { return false; }, 10);
        EXPECT_EQ(zapisy(), 0u) << "the information read was written back";

        // The engine code edited: the make and model go back as they came.
        QTest::keyClicks(pole(4)->PoleEdycji(), QStringLiteral("X"));
        zapiszInformacje();
        ASSERT_FALSE(HasFatalFailure());
        std::vector<std::string> oczekiwane = p.pola;
        oczekiwane.resize(9);
        oczekiwane[3] += 'X';
        EXPECT_EQ(model.PolaInformacjiAuta(), oczekiwane);

        // Once the user chooses, the choice is written.
        p.wybor();
        EXPECT_EQ(pole(2)->GetText(), QString::fromLatin1(p.wybranaMarka));
        EXPECT_EQ(pole(3)->GetText(), QString::fromLatin1(p.wybranyModel));
        zapiszInformacje();
        ASSERT_FALSE(HasFatalFailure());
        oczekiwane[1] = p.wybranaMarka;
        oczekiwane[2] = p.wybranyModel;
        EXPECT_EQ(model.PolaInformacjiAuta(), oczekiwane);
    }
}

// A settings file keeps the make and model the lists lack as well: opened while the controller
// holds another car, it shows its own.
TEST_F(InformacjeAuta, AModelTheListLacksComesBackFromASettingsFile)
{
    model.UstawInformacjeAuta(EmulatorSterownika::AutoModelSpozaListy);
    polacz(otoczenieNaZegarze());
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(tykaj([this] { return otrzymano(KomunikatLacza::InformacjeAuta); }, 50));
    QTemporaryDir katalog;
    const QString plik = katalog.filePath(QStringLiteral("golf.orvoSet"));
    Pokoj<PlikiOkna>(*okno).Dialogi().zapisz = [&](QWidget*, const QString&, const QString&, const QString&,
                                                   const QString&) { return plik; };
    kontrolkaOkna<QAction>(*okno, "Zapiszustawieniazpliku1")->trigger();
    ASSERT_TRUE(QFileInfo::exists(plik));

    naStroneAuta();
    marka()->setFocus();
    QTest::keyClicks(marka(), QStringLiteral("Skoda"));
    wybierzModelNizej(1);
    zapiszInformacje();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(pole(3)->GetText(), QStringLiteral("Fabia"));

    Pokoj<PlikiOkna>(*okno).Dialogi().otworz = [&](QWidget*, const QString&, const QString&) { return plik; };
    otwieranieWProgramie();
    // An edit still waiting for its write when the file is opened goes with the fields the
    // file replaces: nothing is written and no notice comes later.
    QTest::keyClicks(pole(4)->PoleEdycji(), QStringLiteral("X"));
    const std::size_t zapisyPrzed = zapisy();
    prompts->shown.clear();
    kontrolkaOkna<QAction>(*okno, "Odczytajzpliku1")->trigger();
    ASSERT_TRUE(okno->windowTitle().endsWith(" [" + QDir::toNativeSeparators(plik) + "]"));
    EXPECT_EQ(pokazane(), wPolach(EmulatorSterownika::AutoModelSpozaListy));
    zegar.Przesun(2 * OpoznienieZapisu);
    tykaj([] { return false; }, 20);
    EXPECT_EQ(pokazane(), wPolach(EmulatorSterownika::AutoModelSpozaListy));
    EXPECT_TRUE(prompts->shown.empty());
    EXPECT_EQ(zapisy(), zapisyPrzed);
}

// The car-parameters page's "no connection" goes through the window: an edit with no controller
// brings the window's notice, and the fields show their texts again.
TEST_F(InformacjeAuta, AnEditWithoutAConnectionBringsTheWindowsNotice)
{
    okno = std::make_unique<TFrmGui>(otoczenieNaZegarze());
    okno->show();
    naStroneAuta();
    prompts->shown.clear();
    QTest::keyClicks(pole(5)->PoleEdycji(), QStringLiteral("1600"));
    QCoreApplication::processEvents();
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_EQ(prompts->shown[0].kind, ScriptedPrompts::Kind::Warning);
    EXPECT_EQ(prompts->shown[0].caption, okno->Jezyk()->Komunikat(0));
    EXPECT_EQ(prompts->shown[0].text, okno->Jezyk()->Komunikat(3));
    EXPECT_EQ(pokazane(), std::vector<std::string>(9));
}
