// Requests the link gives up on, seen from the main window connected to the emulator: a write
// that cannot go out and a tightness test the controller never answers each end with a message
// to the user, and the live data go on.

#include "OknoTestowe.h"

#include "DostepTestowyLacza.h"
#include "DostepTestowySilnika.h"
#include "EmulatorSterownika.h"
#include "PortEmulatora.h"
#include "TFrmOdczytUstawien.h"
#include "TModulJezyka.h"
#include "TSilnikAplikacji.h"
#include "TSterownik.h"
#include "TykanieLacza.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

constexpr int ObrotySilnika = 1;

/// A main window connected through the real link to the in-process emulator; the test drives
/// the link's ticks and the window's clock itself.
class TFrmGuiLacze : public OknoTestowe
{
protected:
    void SetUp() override
    {
        OknoTestowe::SetUp();
        ASSERT_TRUE(m_pliki.isValid());
        okno = std::make_unique<TFrmGui>(otoczenieNaZegarze());
        auto wlasny = std::make_unique<PortEmulatora>(model);
        port = wlasny.get();
        sterownik().UstawPortCom(std::move(wlasny));
        sterownik().Zegar().stop();
        TOnKomunikat doOkna = okno->Silnik()->OnKomunikat;
        okno->Silnik()->OnKomunikat = [this, doOkna](int s, int c, int n, int v, void* o, const std::uint8_t* d,
                                                     int l) {
            if (c == KomunikatLacza::Identyfikacja)
                ++identyfikacje;
            doOkna(s, c, n, v, o, d, l);
        };
        okno->show();
    }

    void polacz()
    {
        zegar.Przesun(OkresRozruchu);  // the start-up timer starts the link
        ASSERT_TRUE(tykaj([this] { return okno->Silnik()->CzyPolaczony(); }, 500));
        ASSERT_TRUE(tykaj([this] { return ostatnieToRamkaBiezaca(); }, 500));
    }

    TSterownik& sterownik() { return DostepTestowySilnika::Sterownik(*okno->Silnik()); }

    template <typename Warunek>
    bool tykaj(Warunek warunek, int ticks)
    {
        return tykajLacze(sterownik(), *port, warunek, ticks);
    }

    bool ostatnieToRamkaBiezaca() const
    {
        return !model.zadania.empty() && model.zadania.back().typ == Ramka::Typy::Biezace;
    }

    /// A frame of the controller's own, read alone at the tick after the one whose request goes
    /// unanswered; the next request's reply is not delivered yet when this returns.
    void odpowiedz(int typ, int podtyp, const std::vector<std::uint8_t>& ladunek)
    {
        model.usterki.cisza = 1;
        tykaj([] { return false; }, 1);
        port->Wstaw(model.Ramka(typ, podtyp, ladunek));
        DostepTestowyLacza::Tyknij(sterownik());
        QCoreApplication::processEvents();
    }

    QAction* akcja(const char* nazwa) const { return okno->findChild<QAction*>(QString::fromLatin1(nazwa)); }

    QString tekst(int numer) const { return okno->Jezyk()->Komunikat(numer); }

    QString plik(const QString& nazwa) const { return m_pliki.filePath(nazwa); }

    EmulatorSterownika model;
    PortEmulatora* port = nullptr;
    int identyfikacje = 0;

private:
    QTemporaryDir m_pliki;
};

}  // namespace

TEST_F(TFrmGuiLacze, AMapTooLargeForAFrameIsRefusedWithAMessageAndTheLiveDataGoOn)
{
    polacz();
    // The controller says again who it is, now with maps of 24 x 24 cells: more than one
    // request frame holds.
    std::vector<std::uint8_t> id = model.Identyfikacja();
    id.at(83 - 6) = 24;
    id.at(84 - 6) = 24;
    odpowiedz(0x20, 0x00, id);
    ASSERT_TRUE(tykaj([this] { return ostatnieToRamkaBiezaca(); }, 500));

    // A settings file of this car, sent back with its petrol map chosen.
    const QString f = plik(QStringLiteral("car.orvoSet"));
    Pokoj<PlikiOkna>(*okno).Dialogi().zapisz = [f](QWidget*, const QString&, const QString&, const QString&,
                                                   const QString&) { return f; };
    Pokoj<PlikiOkna>(*okno).Dialogi().otworz = [f](QWidget*, const QString&, const QString&) { return f; };
    Pokoj<PlikiOkna>(*okno).Dialogi().modalnie = [](QDialog& d) {
        auto& w = static_cast<TFrmOdczytUstawien&>(d);
        w.FormShow();
        w.wMapaB->setChecked(true);
        w.Button2->click();
    };
    akcja("Zapiszustawieniazpliku1")->trigger();
    ASSERT_TRUE(tykaj([this] { return ostatnieToRamkaBiezaca(); }, 100));
    prompts->shown.clear();
    model.zadania.clear();
    akcja("Odczytajzpliku1")->trigger();

    ASSERT_TRUE(tykaj([this] { return !prompts->shown.empty(); }, 20)) << "the user was never told";
    EXPECT_EQ(prompts->shown[0].kind, ScriptedPrompts::Kind::Warning);
    // The message names the block; the program reads it back from the controller.
    EXPECT_EQ(prompts->shown[0].text, tekst(60) + QStringLiteral("\n\n") + okno->Jezyk()->TekstKomponentu(775));
    EXPECT_NE(prompts->shown[0].text.left(4), QStringLiteral("K060"));
    for (const auto& z : model.zadania)
        EXPECT_NE(z.typ, 0x04) << "a refused write reached the controller";
    EXPECT_EQ(DostepTestowyLacza::Wnetrze(sterownik()).Zadania[Poziom::ZapisBenzyny], 0);

    // The petrol map is read back from the controller, then the live data go on without a
    // reconnection.
    const auto odczytMapy = [this] {
        return std::any_of(model.zadania.begin(), model.zadania.end(), [](const OdebraneZadanie& z) {
            return z.typ == Ramka::Typy::Odczyt && z.podtyp == Ramka::Podtypy::MapaBenzyny;
        });
    };
    EXPECT_TRUE(tykaj(odczytMapy, 20)) << "the refused map was not read back";
    tykaj([this] { return ostatnieToRamkaBiezaca(); }, 20);
    model.zadania.clear();
    tykaj([] { return false; }, 5);
    ASSERT_FALSE(model.zadania.empty());
    for (const auto& z : model.zadania)
        EXPECT_EQ(z.typ, 0x06);
    EXPECT_EQ(prompts->shown.size(), 1u);
    EXPECT_TRUE(okno->Silnik()->CzyPolaczony());
}

TEST_F(TFrmGuiLacze, ATightnessTestTheControllerNeverAnswersIsGivenUpWithAMessage)
{
    polacz();
    model.usterki.bezOdpowiedziNaKomende = 20;
    // The engine stands still, as the test requires.
    std::vector<std::uint8_t> ramka = model.RamkaBiezaca();
    ramka.at(12 - 6) = 0;
    ramka.at(13 - 6) = 0;
    odpowiedz(0x26, 0x0A, ramka);
    ASSERT_EQ(okno->Silnik()->OdczytajParametrBiezacy(ObrotySilnika).Value, 0.0);
    prompts->shown.clear();
    model.zadania.clear();

    akcja("estszczelnoci1")->trigger();
    ASSERT_TRUE(prompts->shown.empty()) << prompts->shown[0].text.toStdString();
    ASSERT_TRUE(tykaj([this] { return !prompts->shown.empty(); }, 1000)) << "the test was never given up";
    EXPECT_EQ(prompts->shown[0].kind, ScriptedPrompts::Kind::Warning);
    EXPECT_EQ(prompts->shown[0].text, tekst(61));
    EXPECT_NE(prompts->shown[0].text, QStringLiteral("K061"));
    const auto testy = std::count_if(model.zadania.begin(), model.zadania.end(),
                                     [](const auto& z) { return z.typ == Ramka::Typy::Komenda && z.podtyp == 20; });
    EXPECT_LE(testy, TSterownik::MaksProbTestuSzczelnosci);

    // Live data again, and the test is not sent any more.
    model.zadania.clear();
    ASSERT_TRUE(tykaj([this] { return ostatnieToRamkaBiezaca(); }, 200));
    tykaj([] { return false; }, 5);
    for (const auto& z : model.zadania)
        EXPECT_FALSE(z.typ == Ramka::Typy::Komenda && z.podtyp == 20);
    EXPECT_EQ(prompts->shown.size(), 1u);
}

TEST_F(TFrmGuiLacze, TheFirstIdentificationStoresTheProgramSettingsOnce)
{
    // Every store of the settings file moves a new file into its place.
    const int kolejka = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(kolejka, 0);
    const QFileInfo ini(ustawienia->location());
    ASSERT_GE(inotify_add_watch(kolejka, QFile::encodeName(ini.absolutePath()).constData(), IN_MOVED_TO), 0);
    const auto zapisy = [&] {
        int n = 0;
        alignas(inotify_event) char bufor[8192];
        for (;;) {
            const ssize_t ile = read(kolejka, bufor, sizeof bufor);
            if (ile <= 0)
                return n;
            for (char* p = bufor; p < bufor + ile;) {
                const auto* z = reinterpret_cast<const inotify_event*>(p);
                if (z->len > 0 && QString::fromLocal8Bit(z->name) == ini.fileName())
                    ++n;
                p += sizeof(inotify_event) + z->len;
            }
        }
    };

    zegar.Przesun(OkresRozruchu);  // the start-up timer starts the link
    zapisy();
    int wIdentyfikacji = -1;
    for (int i = 0; i < 500 && identyfikacje == 0; ++i) {
        DostepTestowyLacza::Tyknij(sterownik());
        if (identyfikacje > 0)
            wIdentyfikacji = zapisy();
        port->DostarczWszystko();
        QCoreApplication::processEvents();
        zapisy();
    }
    ASSERT_EQ(identyfikacje, 1);
    // The channels' settings were all missing: stored, and in one write.
    EXPECT_TRUE(ustawienia->contains(QStringLiteral("W00101")));
    EXPECT_EQ(wIdentyfikacji, 1);
    close(kolejka);
}
