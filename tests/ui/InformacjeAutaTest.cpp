#include "OknoZEmulatorem.h"

#include "LTCarInfoControl.h"

#include "PlikiOkna.h"

#include <QAction>
#include <QComboBox>
#include <QTabWidget>
#include <QTest>
#include <algorithm>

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
        ASSERT_TRUE(tykaj([&] { return zapisy() > przed && otrzymano(70); }, 50)) << "no car-information write";
        zegar.Przesun(2 * OpoznienieZapisu);
        tykaj([] { return false; }, 20);
        EXPECT_EQ(zapisy(), przed + 1);
    }

    /// The car-information writes the controller received.
    std::size_t zapisy() const
    {
        std::size_t n = 0;
        for (const OdebraneZadanie& z : model.zadania)
            if (z.typ == 0x04 && z.podtyp == 0x70)
                ++n;
        return n;
    }

    static constexpr int OpoznienieZapisu = 4000;

    QByteArray blokSterownika() const
    {
        return QByteArray(reinterpret_cast<const char*>(model.informacjeAuta.data()),
                          static_cast<qsizetype>(model.informacjeAuta.size()));
    }
};

}  // namespace

TEST_F(InformacjeAuta, AChosenModelStaysChosenAndIsWrittenWithItsMake)
{
    polacz(otoczenieNaZegarze());
    naStroneAuta();
    marka()->setFocus();
    QTest::keyClicks(marka(), QStringLiteral("Skoda"));
    ASSERT_EQ(pole(2)->GetText(), QStringLiteral("Skoda"));
    ASSERT_EQ(modelAuta()->itemText(0), QStringLiteral("Fabia"));

    // The make offers its models without choosing one for the user.
    EXPECT_EQ(modelAuta()->currentIndex(), -1);

    // The user takes a while over the model: each edit puts the write off again.
    zegar.Przesun(OpoznienieZapisu - 1000);
    wybierzModelNizej(4);
    EXPECT_EQ(pole(3)->GetText(), QStringLiteral("Octavia"));
    EXPECT_EQ(modelAuta()->count(), 8) << "the model list was filled again";

    zapiszInformacje();
    EXPECT_TRUE(blokSterownika().startsWith("\rSkoda\rOctavia\r")) << blokSterownika().left(40).toStdString();
    EXPECT_EQ(pole(3)->GetText(), QStringLiteral("Octavia"));
}

TEST_F(InformacjeAuta, AModelChosenOnItsOwnIsWritten)
{
    // The controller knows the car's make and model already.
    const char blok[] = "\rSkoda\rFabia\r";
    model.informacjeAuta.fill(0);
    std::copy_n(blok, sizeof blok - 1, model.informacjeAuta.begin());
    polacz(otoczenieNaZegarze());
    ASSERT_TRUE(tykaj([&] { return pole(3)->GetText() == QStringLiteral("Fabia"); }, 50));
    naStroneAuta();

    wybierzModelNizej(1);
    EXPECT_EQ(pole(3)->GetText(), QStringLiteral("Favorit"));
    zapiszInformacje();
    EXPECT_TRUE(blokSterownika().startsWith("\rSkoda\rFavorit\r")) << blokSterownika().left(40).toStdString();
}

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
    ASSERT_TRUE(tykaj([&] { return pole(2)->GetText() == QStringLiteral("Audi"); }, 50)) << "the make was not read back";
    EXPECT_EQ(modelAuta()->count(), modeleAudi);
    EXPECT_EQ(modelAuta()->currentIndex(), -1);
    EXPECT_TRUE(pole(3)->GetText().isEmpty());
    QString proponowana;
    okno->Pliki()->Dialogi().zapisz = [&](QWidget*, const QString&, const QString& nazwa, const QString&,
                                          const QString&) {
        proponowana = nazwa;
        return QString();  // the user cancels the dialog
    };
    QAction* zapisz = okno->findChild<QAction*>(QStringLiteral("Zapiszustawieniazpliku1"));
    ASSERT_NE(zapisz, nullptr);
    zapisz->trigger();
    EXPECT_TRUE(proponowana.startsWith(QStringLiteral("Audi_Model_"))) << proponowana.toStdString();
}
