#include "KontrolkiOkna.h"
#include "OknoZEmulatorem.h"

#include "../engine/ProbkiArchiwow.h"

#include "ArchiwumZip.h"
#include "DostepTestowySilnika.h"
#include "LTCzasWtrysku.h"
#include "LTVisualParamControl.h"
#include "LTVisualStatusControl.h"
#include "PanelBoczny.h"
#include "PlikOscyloskopu.h"
#include "PlikUstawien.h"
#include "TFrmOdczytUstawien.h"
#include "TModulJezyka.h"
#include "TScope.h"
#include "WartosciRamki.h"
#include "WindowsColour.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

// The side panel's three status lights show the colour of the state they show, whatever
// state came before: in live data, after a file read and while a recording is browsed.

namespace {

struct Barwa
{
    std::uint32_t tlo;  // Windows colour value
    bool bialaCzcionka;
};

// The lights' colours by state, as an installer reads them.
Barwa barwa(int stan)
{
    switch (stan) {
    case 0:
        return {0x0000FF, false};  // no connection: red
    case 1:
        return {0xA4A0A0, false};  // connecting: grey
    case 2:
        return {0x00FF00, false};  // connected: lime
    case 3:
        return {0x0079F2, false};  // petrol: orange
    case 4:
        return {0x800080, true};  // waiting: purple
    case 5:
        return {0xFF00FF, false};  // switching over: fuchsia
    case 6:
        return {0xFFFF00, false};  // gas: aqua
    case 7:
        return {0xC0C0C0, false};  // no ignition: silver
    case 8:
        return {0x00FF00, false};  // ignition: lime
    case 16:
        return {0xFBD2CA, false};  // readout from file
    default:
        break;
    }
    ADD_FAILURE() << "no colour written down for state " << stan;
    return {};
}

struct Swiatla
{
    TFrmGui& okno;

    LTVisualStatusControl* swiatlo(const char* nazwa) const
    {
        return okno.findChild<LTVisualStatusControl*>(QString::fromLatin1(nazwa));
    }
    QString tekst(int stan) const { return okno.Jezyk()->TekstStatusu(stan); }
    bool pokazuje(const char* nazwa, int stan) const
    {
        LTVisualStatusControl* s = swiatlo(nazwa);
        return s && s->Napis() == tekst(stan);
    }

    /// The light shows the state's text (with what follows it, as the connection step) on the
    /// state's colours.
    void sprawdz(const char* nazwa, int stan, const QString& dopisek = {}) const
    {
        SCOPED_TRACE(nazwa);
        LTVisualStatusControl* s = swiatlo(nazwa);
        ASSERT_NE(s, nullptr);
        const Barwa b = barwa(stan);
        EXPECT_EQ(s->Napis(), tekst(stan) + dopisek);
        EXPECT_EQ(s->KolorTla(), windowsColour(b.tlo))
            << "state " << stan << " shows " << s->KolorTla().name().toStdString();
        EXPECT_EQ(s->KolorCzcionki(), b.bialaCzcionka ? QColor(Qt::white) : QColor(Qt::black)) << "state " << stan;
    }
};

/// The live displays and the shown injector rows' halves of the side panel that show anything
/// but 0, as "name: text". A display given 0 shows what a fresh one of its parameter and style
/// shows; a row writes its times itself.
QStringList pokazujaWartosc(const PanelBoczny& panel)
{
    QStringList niezerowe;
    for (const LTVisualParamControl* d : panel.ListaParametrow()) {
        LTVisualParamControl zero(nullptr, d->Styl());
        zero.UstawParametr(d->Parametr());
        zero.SetValue(0.0);
        if (d->TekstWartosci() != zero.TekstWartosci())
            niezerowe << d->objectName() + QStringLiteral(": ") + d->TekstWartosci();
    }
    static const QRegularExpression zeroMs(QStringLiteral("^0(\\.0+)?$"));
    for (const LTCzasWtrysku* w : panel.ListaWtryskow()) {
        if (w->isHidden())
            continue;
        for (const LTVisualParamControl* d : {w->Lewy(), w->Prawy()})
            if (!zeroMs.match(d->TekstWartosci().trimmed()).hasMatch())
                niezerowe << d->objectName() + QStringLiteral(": ") + d->TekstWartosci();
    }
    return niezerowe;
}

constexpr const char* Polaczenie = "ltstatPolaczenie";
constexpr const char* TrybPracy = "ltstatTrybPracy";
constexpr const char* Stacyjka = "ltstatStacyjka";

class SwiatlaStatusu : public OknoZEmulatorem
{
protected:
    void SetUp() override
    {
        OknoZEmulatorem::SetUp();
        ASSERT_TRUE(m_pliki.isValid());
    }

    QString plik(const char* nazwa) const { return m_pliki.filePath(QString::fromLatin1(nazwa)); }

private:
    QTemporaryDir m_pliki;
};

}  // namespace

TEST_F(SwiatlaStatusu, LiveFramesShowEveryOperatingModeAndIgnitionInItsOwnColour)
{
    polacz(otoczenieNaZegarze(), {}, false);
    Swiatla s{*okno};
    ASSERT_TRUE(tykaj([&] { return s.swiatlo(Polaczenie)->Napis().startsWith(s.tekst(1)); }, 50));
    const int krok = DostepTestowySilnika::Sterownik(*okno->Silnik()).Stan().KrokPolaczenia;
    s.sprawdz(Polaczenie, 1, QStringLiteral(" (%1/10)").arg(krok));
    ASSERT_TRUE(tykaj([&] { return okno->Silnik()->CzyPolaczony() && otrzymano(KomunikatLacza::RamkaBiezaca); }, 500));
    s.sprawdz(Polaczenie, 2);

    struct Przypadek
    {
        int tryb;
        bool stacyjka;
        int stanTrybu;
        int stanStacyjki;
    };
    // Each case changes both lights, so a colour that stays behind shows.
    const Przypadek przypadki[] = {
        {3, true, 6, 8}, {1, false, 4, 7}, {2, true, 5, 8}, {0, false, 3, 7}, {1, true, 4, 8}, {3, false, 6, 7},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(testing::Message() << "mode " << p.tryb << (p.stacyjka ? ", ignition on" : ", ignition off"));
        model.trybPracy = p.tryb;
        model.stacyjka = p.stacyjka;
        ASSERT_TRUE(
            tykaj([&] { return s.pokazuje(TrybPracy, p.stanTrybu) && s.pokazuje(Stacyjka, p.stanStacyjki); }, 30));
        s.sprawdz(TrybPracy, p.stanTrybu);
        s.sprawdz(Stacyjka, p.stanStacyjki);
    }
}

TEST_F(SwiatlaStatusu, ASettingsFileReadIntoTheProgramShowsTheFileAndClearsTheCarsLights)
{
    const probki::Probka p;
    const QString ustawieniaPliku = plik("car.orvoSet");
    ASSERT_TRUE(PlikUstawien::zapisz(ustawieniaPliku, ArchiwumZip::hasloStrony(), 0, p.ustawienia()).ok());

    // On gas with the ignition on: lights that a file read must not leave standing.
    polacz(otoczenieNaZegarze());
    Swiatla s{*okno};
    ASSERT_TRUE(tykaj([&] { return s.pokazuje(TrybPracy, 6) && s.pokazuje(Stacyjka, 8); }, 30));

    Pokoj<PlikiOkna>(*okno).Dialogi().otworz = [&](QWidget*, const QString&, const QString&) {
        return ustawieniaPliku;
    };
    Pokoj<PlikiOkna>(*okno).Dialogi().modalnie = [](QDialog& d) {
        auto& w = static_cast<TFrmOdczytUstawien&>(d);
        d.show();
        // "Controller disconnected": the file opens in the program.
        w.cbxTrybPracy->setFocus();
        QTest::keyClick(w.cbxTrybPracy, Qt::Key_Down);
        ASSERT_EQ(w.mode, TFrmOdczytUstawien::TrybProgram);
        w.Button2->click();
    };
    okno->findChild<QAction*>(QStringLiteral("Odczytajzpliku1"))->trigger();
    ASSERT_TRUE(okno->Silnik()->Stan().ZPliku());
    ASSERT_TRUE(tykaj([&] { return otrzymano(KomunikatLacza::Rozlaczony); }, 50)) << "the link was never closed";
    QCoreApplication::processEvents();

    s.sprawdz(Polaczenie, 16);
    s.sprawdz(TrybPracy, 3);
    s.sprawdz(Stacyjka, 7);
}

TEST_F(SwiatlaStatusu, ABrowsedRecordingShowsTheStatesOfTheFrameUnderTheMouse)
{
    // Five stretches of a drive, each with its own mode and ignition.
    struct Odcinek
    {
        int tryb;
        bool stacyjka;
        int stanTrybu;
        int stanStacyjki;
    };
    const Odcinek odcinki[] = {{0, true, 3, 8}, {1, true, 4, 8}, {2, false, 5, 7}, {3, true, 6, 8}, {0, false, 3, 7}};
    constexpr int RamekOdcinka = 60;
    probki::Probka p;
    p.ramki.clear();
    for (const auto& o : odcinki)
        for (int k = 0; k < RamekOdcinka; ++k) {
            WartosciRamki w;
            w.tryb = o.tryb;
            w.stacyjka = o.stacyjka;
            w.obroty = 80 + k;
            const std::vector<std::uint8_t> r = w.Ramka(EmulatorSterownika::Cylindry);
            ASSERT_EQ(r.size(), 128u);
            p.ramki.insert(p.ramki.end(), r.begin(), r.end());
        }
    const QString nagranie = plik("drive.orvoScope");
    ASSERT_TRUE(PlikOscyloskopu::zapisz(nagranie, ArchiwumZip::hasloStrony(), 0, p.oscyloskop()).ok());

    okno = std::make_unique<TFrmGui>(otoczenieNaZegarze());
    okno->resize(1200, 800);
    okno->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(okno.get()));
    zegar.Przesun(OkresRozruchu);
    stronyOkna(*okno)->setCurrentWidget(kontrolkaOkna(*okno, "atbsOscyloskop"));
    Pokoj<PlikiOkna>(*okno).Dialogi().otworz = [&](QWidget*, const QString&, const QString&) { return nagranie; };
    okno->findChild<QAbstractButton*>(QStringLiteral("SpeedButton7"))->click();
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return okno->Silnik()->Stan().ZPliku() && !Pokoj<PlikiOkna>(*okno).WczytujeNagranie(); }, 30000));
    QCoreApplication::processEvents();

    TScope* scope = &Pokoj<TScope>(*okno);
    ASSERT_GT(scope->width(), 300);
    Swiatla s{*okno};
    const int y = scope->height() / 2;
    for (std::size_t i = 0; i < std::size(odcinki); ++i) {
        SCOPED_TRACE(i);
        // The middle frame of the stretch, at zoom 1: column = frame - start column.
        const int ramka = static_cast<int>(i) * RamekOdcinka + RamekOdcinka / 2;
        const int x = ramka - scope->Model().StartColumn() + 10;
        ASSERT_GT(x, 10);
        ASSERT_LT(x, scope->width() - 100);
        QTest::mouseMove(scope, QPoint(x, y));
        s.sprawdz(TrybPracy, odcinki[i].stanTrybu);
        s.sprawdz(Stacyjka, odcinki[i].stanStacyjki);
    }
}

// When the live data stop, the side panel shows no car: the lights, the central unit, the live
// displays and the injector rows are at rest while the connection light counts the steps of the
// search for the controller, until its live data come again. Both ways the live data stop: the
// controller no longer answers, or it starts afresh (its frames carry another session byte).
TEST_F(SwiatlaStatusu, WhenTheLiveDataStopTheSidePanelShowsNoCarUntilTheyComeAgain)
{
    struct Przypadek
    {
        const char* nazwa;
        std::function<void(UsterkiEmulatora&, bool)> usterka;  // on or off
        const char* laczenie;  // the connection light meanwhile
    };
    const Przypadek przypadki[] = {
        {"silent controller", [](UsterkiEmulatora& u, bool wl) { u.cisza = wl ? 1000000 : 0; }, "^%1 \\(1/10\\)$"},
        {"controller started afresh", [](UsterkiEmulatora& u, bool wl) { u.zlyBajtSesji = wl; }, "^%1 \\(\\d+/10\\)$"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        okno.reset();
        komunikaty.clear();
        polacz(otoczenieNaZegarze());
        ASSERT_FALSE(HasFatalFailure());
        Swiatla s{*okno};
        const PanelBoczny& panel = Pokoj<PanelBoczny>(*okno);
        // On gas with the ignition on, the engine's values on every display and row.
        ASSERT_TRUE(tykaj([&] { return s.pokazuje(TrybPracy, 6) && s.pokazuje(Stacyjka, 8); }, 30));
        ASSERT_EQ(panel.IkonaCentralki(), 1) << "the central unit's lamp is not lit on gas";
        const QStringList naZywo = pokazujaWartosc(panel);
        ASSERT_GE(naZywo.size(), 2 * EmulatorSterownika::Cylindry) << naZywo.join(" | ").toStdString();

        const std::size_t zadaniaPrzed = model.zadania.size();
        p.usterka(model.usterki, true);
        LTVisualStatusControl* polaczenie = s.swiatlo(Polaczenie);
        ASSERT_TRUE(tykaj([&] { return !polaczenie->isHidden(); }, 50)) << "the link never lost the live data";
        const QRegularExpression laczenie(QString::fromLatin1(p.laczenie).arg(QRegularExpression::escape(s.tekst(1))));
        // The link goes on looking; the panel stays at rest all the while.
        for (int runda = 0; runda < 3; ++runda) {
            SCOPED_TRACE(runda);
            EXPECT_TRUE(laczenie.match(polaczenie->Napis()).hasMatch()) << polaczenie->Napis().toStdString();
            EXPECT_EQ(polaczenie->Indeks(), 1);
            s.sprawdz(TrybPracy, 3);
            s.sprawdz(Stacyjka, 7);
            const QStringList wartosci = pokazujaWartosc(panel);
            EXPECT_TRUE(wartosci.isEmpty()) << wartosci.join(" | ").toStdString();
            EXPECT_EQ(panel.PoziomCentralki(), 0);
            EXPECT_EQ(panel.IkonaCentralki(), 0);
            EXPECT_TRUE(panel.Centralka()->isHidden());
            EXPECT_EQ(kontrolkaOkna<QAction>(*okno, "menuPolaczRozlacz")->property("Tag").toInt(), 6)
                << "the user can still stop the link";
            tykaj([] { return false; }, 15);
        }
        EXPECT_FALSE(otrzymano(KomunikatLacza::Rozlaczony)) << "the link was never disconnected";
        // Showing no car is the window's own: the controller got no write and no command.
        for (std::size_t i = zadaniaPrzed; i < model.zadania.size(); ++i)
            EXPECT_TRUE(model.zadania[i].typ != 0x04 && model.zadania[i].typ != 0x08)
                << "request " << model.zadania[i].typ << "/" << model.zadania[i].podtyp;

        // The controller answers again: its values come back with its live data.
        p.usterka(model.usterki, false);
        ASSERT_TRUE(tykaj([&] { return !panel.Centralka()->isHidden() && s.pokazuje(TrybPracy, 6); }, 500))
            << "the live data never came again";
        EXPECT_TRUE(polaczenie->isHidden());
        s.sprawdz(Stacyjka, 8);
        EXPECT_EQ(pokazujaWartosc(panel).join(" | ").toStdString(), naZywo.join(" | ").toStdString());
        EXPECT_EQ(panel.IkonaCentralki(), 1);
    }
}
