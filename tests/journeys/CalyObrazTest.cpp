// Journey: with the simulated car connected, every page and every window a user can reach shows
// the truth whole and readable: each setting editor whose setting the controller has is shown
// under its own setting's name, no text is cut by the room its widget gives it, and each status
// light wears its state's colour. It is driven at the size the program takes on fresh settings
// and on a wide screen, with four and eight cylinders, in English and in a language whose texts
// are half again as long; back in English the program is laid out as it was at the start. A
// picture of every page and window is kept.

#include "KontrolkiOkna.h"
#include "Podroz.h"

#include "AdresyNastaw.h"
#include "Czytelnosc.h"
#include "KonsolaSerwisowa.h"
#include "LTCarInfoControl.h"
#include "LTCzasWtrysku.h"
#include "LTKontrolkaNastawy1.h"
#include "LTVisualParamControl.h"
#include "LTVisualStatusControl.h"
#include "PanelBoczny.h"
#include "Prompts.h"
#include "SiteConfig.h"
#include "TModulJezyka.h"
#include "TScope.h"
#include "TSilnikAplikacji.h"
#include "WindowsColour.h"
#include "WygladKontrolek.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>
#include <iostream>
#include <map>
#include <set>
#include <string>

#ifndef ORVO_LONG_LNG
#error "ORVO_LONG_LNG must name the long test language file"
#endif

namespace {

// Texts whose room the window's design fixes, so that a text cut there is the design's own.
const QStringList Wyjatki{
    // The program's version and build in the About window run into its picture by design.
    // These setting editors keep their own font and label width, whatever the language.
    QStringLiteral("LtKontrolkaNastawy38/etykieta"),
    QStringLiteral("LtKontrolkaNastawy178/etykieta"),
    QStringLiteral("LtKontrolkaNastawy180/etykieta"),
    QStringLiteral("LtKontrolkaNastawy181/etykieta"),
    QStringLiteral("LtKontrolkaNastawy187/etykieta"),
    // So does the editor of the injection type detection window.
    QStringLiteral("FrmWykrywanieTypuWtrysku/etykieta"),
    // The freeze frames' first column holds the names in its fixed width.
    QStringLiteral("FrmRamkiZamrozone/advsgridRamki"),
    QStringLiteral("advsgridRamki/QTableView"),
    // A channel row of the charts' window has a fixed width for its captions and fields.
    QStringLiteral("FrmUstawieniaWykresow/lblNazwa"),
    QStringLiteral("FrmUstawieniaWykresow/lblPozycja"),
    QStringLiteral("FrmUstawieniaWykresow/lblWzmocnienie"),
};

// Where a language wordier than English meets room the program's design fixes: at the window's
// own size the page tabs share what the side panel leaves, and scroll.
const QStringList WyjatkiDlugiego{
    QStringLiteral("advPageControl/qt_tabwidget_tabbar"),
};

// The injector corrections: flow, then opening time, one per injector.
constexpr int Wtryskiwaczy = 8;

/// One way the program is seen: the main window's size (empty: the program's own on fresh
/// settings), the car's cylinders and whether the long language is chosen.
struct Widok
{
    const char* nazwa;
    QSize rozmiar;
    int cylindrow;
    bool dlugi;
};

// Each size meets each cylinder count and each language once.
const Widok Widoki[] = {
    {"Default8English", QSize(), 8, false},
    {"Default4Long", QSize(), 4, true},
    {"Wide4English", QSize(1366, 768), 4, false},
    {"Wide8Long", QSize(1366, 768), 8, true},
};

/// A firmware image that fits the emulator's controller of this many cylinders.
QByteArray obrazOprogramowania(int cylindrow)
{
    constexpr int Naglowek = 32;
    constexpr int Strony = 224;
    QByteArray b(Naglowek, '\0');
    b[18] = 2;
    b[19] = static_cast<char>(cylindrow);
    b[20] = 1;  // series
    b[21] = 5;  // version
    b[22] = 24;  // 2024-01-01 08:00
    b[23] = 1;
    b[24] = 1;
    b[25] = 8;
    b.append(QByteArray(Strony * 256, '\x5a'));
    return b;
}

/// Where every named widget of a page lies, to compare a layout with an earlier one.
std::map<std::string, QRect> uklad(QWidget* strona)
{
    std::map<std::string, QRect> wynik;
    for (QWidget* w : strona->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->objectName().isEmpty())
            continue;
        QString sciezka = w->objectName();
        for (QWidget* p = w->parentWidget(); p && p != strona; p = p->parentWidget())
            sciezka = p->objectName() + QLatin1Char('/') + sciezka;
        wynik[sciezka.toStdString()] = QRect(w->mapTo(strona, QPoint(0, 0)), w->size());
    }
    return wynik;
}

class CalyObraz : public Podroz, public ::testing::WithParamInterface<Widok>
{
protected:
    /// Every status light's colour against the state its caption names, all through the drive.
    void PilnujSwiatel()
    {
        obserwator = [this] {
            if (!okno || !okno->Jezyk())
                return;
            for (LTVisualStatusControl* s : Pokoj<PanelBoczny>(*okno).ListaStatusow()) {
                const QString napis = s->Napis();
                if (napis.isEmpty())
                    continue;
                for (int i = 0; i < WygladKontrolek::LiczbaStatusow; ++i) {
                    if (okno->Jezyk()->TekstStatusu(i) != napis)
                        continue;
                    const auto wyglad = WygladKontrolek::Status(i);
                    if (s->KolorTla() != windowsColour(wyglad->Tlo)
                        || s->KolorCzcionki() != windowsColour(wyglad->Czcionka))
                        zleSwiatla.insert(QStringLiteral("%1 \"%2\" shows %3 on %4, its state wears %5 on %6")
                                              .arg(s->objectName(), napis, s->KolorCzcionki().name(),
                                                   s->KolorTla().name(), windowsColour(wyglad->Czcionka).name(),
                                                   windowsColour(wyglad->Tlo).name())
                                              .toStdString());
                    widzianeStany.insert(napis.toStdString());
                    break;
                }
            }
        };
    }

    /// The setting editors inside a widget: each one whose setting the controller has is shown,
    /// under the name of its own setting.
    void SprawdzEdytory(QWidget* obszar, const QString& gdzie)
    {
        const int adaptacja = okno->Silnik()->OdczytajNastawe(AdresNastawy::Algorytm).Value;
        for (LTKontrolkaNastawy1* e : obszar->findChildren<LTKontrolkaNastawy1*>()) {
            const int adres = e->Numer();
            if (okno->Silnik()->OdczytajNastawe(adres).Flags == 0)
                continue;
            // Of the adaptation pair only the one the algorithm asks for shows.
            if ((adres == AdresNastawy::Zubozanie && adaptacja != 0)
                || (adres == AdresNastawy::Adaptacja && adaptacja == 0))
                continue;
            // The injector corrections show the rows of the car's cylinders only.
            if (adres >= AdresNastawy::PierwszaKorektaPrzeplywu
                && adres < AdresNastawy::PierwszaKorektaPrzeplywu + 2 * Wtryskiwaczy
                && (adres - AdresNastawy::PierwszaKorektaPrzeplywu) % Wtryskiwaczy
                    >= okno->Silnik()->Informacje().LiczbaCylindrow)
                continue;
            ++edytorow;
            EXPECT_TRUE(e->isVisible()) << gdzie.toStdString() << ": the editor of setting " << adres
                                        << " is hidden though the controller has the setting";
            const QString klucz = QStringLiteral("N%1").arg(adres, 3, 10, QLatin1Char('0')) + QStringLiteral("00");
            const QString nazwa = okno->Jezyk()->TekstSekcji(3, klucz, klucz);
            auto* etykieta = e->findChild<QLabel*>(QStringLiteral("etykieta"));
            ASSERT_NE(etykieta, nullptr);
            EXPECT_EQ(etykieta->text().toStdString(), nazwa.toStdString())
                << gdzie.toStdString() << ": the editor of setting " << adres << " carries another caption";
            // The value box keeps the room of a value, whatever the caption beside it takes.
            for (const char* nazwaPola : {"pole", "lista"}) {
                auto* pole = e->findChild<QWidget*>(QString::fromLatin1(nazwaPola));
                if (!pole || !pole->isVisible())
                    continue;
                const int minimum = QFontMetrics(pole->font()).horizontalAdvance(QStringLiteral("0000.0"));
                EXPECT_GE(pole->width(), minimum) << gdzie.toStdString() << ": the value box of setting " << adres
                                                  << " is " << pole->width() << " px wide";
            }
        }
    }

    /// A picture of the window, then every check on it.
    void Zbadaj(const QString& nazwa, QWidget* oknoTekstow, QWidget* obszarEdytorow)
    {
        EXPECT_GT(LiczbaKolorow(Zdjecie(nazwa, oknoTekstow == okno.get() ? nullptr : oknoTekstow)), 3)
            << nazwa.toStdString();
        zbadane << nazwa;
        const QStringList obciete =
            Czytelnosc::ObcieteTeksty(oknoTekstow, GetParam().dlugi ? Wyjatki + WyjatkiDlugiego : Wyjatki);
        EXPECT_TRUE(obciete.isEmpty()) << nazwa.toStdString() << ", cut:\n  "
                                       << obciete.join(QStringLiteral("\n  ")).toStdString();
        EXPECT_EQ(GoleKlucze(oknoTekstow), QStringList()) << nazwa.toStdString();
        SprawdzEdytory(obszarEdytorow, nazwa);
    }

    static QSet<QWidget*> WidoczneOkna()
    {
        QSet<QWidget*> okna;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()
                && (w->windowType() == Qt::Dialog || w->windowType() == Qt::Window || w->windowType() == Qt::Tool))
                okna.insert(w);
        return okna;
    }

    /// Opens a window through a control (the trigger), checks it and closes it as a user does.
    /// False when no window opened.
    bool OtworzOkno(const QString& nazwa, const std::function<void()>& wyzwalacz,
                    const std::function<void(QWidget*)>& ponadto = {})
    {
        bool modalne = false;
        GdyOknoModalne([&](QWidget* w) {
            modalne = true;
            Jedz(200);
            Zbadaj(nazwa, w, w);
            w->close();
        });
        const QSet<QWidget*> przed = WidoczneOkna();
        wyzwalacz();
        if (modalne)
            return true;
        QWidget* nowe = nullptr;
        const bool otwarte = Czekaj(
            [&] {
                if (modalne)
                    return true;
                for (QWidget* w : WidoczneOkna())
                    if (!przed.contains(w) && !QApplication::activeModalWidget())
                        nowe = w;
                return nowe != nullptr;
            },
            8000);
        if (modalne) {
            Czekaj([&] { return !QApplication::activeModalWidget(); }, 3000);
            return true;
        }
        ZapomnijOdpowiedzi();
        if (!otwarte)
            return false;
        Jedz(400);  // the window lays itself out and takes its data
        Zbadaj(nazwa, nowe, nowe);
        if (ponadto)
            ponadto(nowe);
        // Dialogs close on Escape; a gauge is a tool window, closed from its title bar.
        if (nowe->windowType() == Qt::Tool)
            nowe->close();
        else
            QTest::keyClick(nowe, Qt::Key_Escape);
        if (!Czekaj([&] { return !nowe->isVisible(); }, 2000)) {
            ADD_FAILURE() << nazwa.toStdString() << " does not close on Escape";
            nowe->close();
        }
        return true;
    }

    /// Clicks a button that asks a question, with the program's real message boxes: the box
    /// must reach the screen painted (what the X server shows where the box lies is the box's
    /// own picture), and be readable; it is answered No.
    void PytanieNaEkranie(const QString& nazwa, QPushButton* przycisk)
    {
        ASSERT_NE(przycisk, nullptr);
        bool widziane = false;
        GdyOknoModalne([&](QWidget* w) {
            auto* pytanie = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(pytanie, nullptr) << "not a message box: " << w->metaObject()->className();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(pytanie, 5000));
            Zbadaj(nazwa, pytanie, pytanie);
            if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
                const QImage wlasny = pytanie->grab().toImage().convertToFormat(QImage::Format_RGB32);
                QImage ekran;
                const bool pomalowane = Czekaj(
                    [&] {
                        const QPoint lewyGorny = pytanie->mapToGlobal(QPoint(0, 0));
                        ekran = pytanie->screen()
                                    ->grabWindow(0, lewyGorny.x(), lewyGorny.y(), pytanie->width(), pytanie->height())
                                    .toImage()
                                    .convertToFormat(QImage::Format_RGB32);
                        if (ekran.size() != wlasny.size())
                            return false;
                        qint64 rowne = 0;
                        for (int y = 0; y < ekran.height(); ++y)
                            for (int x = 0; x < ekran.width(); ++x)
                                rowne += ekran.pixel(x, y) == wlasny.pixel(x, y);
                        return rowne * 10 >= qint64(ekran.width()) * ekran.height() * 9;
                    },
                    5000);
                // What the screen showed, beside the journey's pictures.
                const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
                ekran.save(QStringLiteral(ORVO_JOURNEY_PICTURES "/%1/%2-screen.png")
                               .arg(QString::fromLatin1(test->name()), nazwa));
                EXPECT_TRUE(pomalowane) << nazwa.toStdString() << " does not reach the screen painted";
            }
            widziane = true;
            QTest::mouseClick(pytanie->button(QMessageBox::No), Qt::LeftButton);
        });
        Prompts::setInstance(nullptr);
        QTest::mouseClick(przycisk, Qt::LeftButton);
        Prompts::setInstance(prompts);
        EXPECT_TRUE(widziane) << nazwa.toStdString() << ": no question came";
        EXPECT_TRUE(przycisk->isVisible()) << nazwa.toStdString() << ": the window closed though the answer was No";
    }

    void Strona(const QString& nazwa)
    {
        OtworzStrone(nazwa);
        if (HasFatalFailure())
            return;
        Jedz(300);
        Zbadaj(nazwa, okno.get(), Znajdz(nazwa));
    }

    std::set<std::string> zleSwiatla;
    std::set<std::string> widzianeStany;
    QStringList zbadane;
    int edytorow = 0;
};

}  // namespace

TEST_P(CalyObraz, EveryWindowWholeTrueAndReadable)
{
    const Widok& widok = GetParam();
    if (widok.dlugi) {
        // The program's language folder holds English and the long language, as installed.
        const QString jezyki = FolderTymczasowy() + QStringLiteral("/program/Lang");
        ASSERT_TRUE(QDir().mkpath(jezyki));
        ASSERT_TRUE(QFile::copy(TModulJezyka::ZasobAngielski, jezyki + QStringLiteral("/English.lng")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ORVO_LONG_LNG), jezyki + QStringLiteral("/Long.lng")));
    }
    UruchomEmulator({QStringLiteral("--warm-up"), QStringLiteral("8"), QStringLiteral("--cylinders"),
                     QString::number(widok.cylindrow)});
    ASSERT_FALSE(HasFatalFailure());
    PilnujSwiatel();
    rozmiarOkna = widok.rozmiar;
    UruchomProgram();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(CzekajNaPolaczenie()) << "no live data from the emulator";
    ASSERT_TRUE(okno->Jezyk()->TekstStatusu(2) == QStringLiteral("Connected")) << "the program does not speak English";
    ASSERT_EQ(okno->Silnik()->Informacje().LiczbaCylindrow, widok.cylindrow);
    if (widok.rozmiar.isEmpty()) {
        EXPECT_EQ(okno->size(), QSize(1024, 720)) << "the window's size on fresh settings";
    }

    // The Settings page as English lays it out at the start, then the long language.
    std::map<std::string, QRect> poczatek;
    if (widok.dlugi) {
        OtworzStrone(QStringLiteral("atbsNastawy"));
        ASSERT_FALSE(HasFatalFailure());
        Jedz(300);
        poczatek = uklad(Znajdz(QStringLiteral("atbsNastawy")));
        ASSERT_TRUE(WybierzJezyk(QStringLiteral("Longer"))) << "the Language menu has no long language";
        ASSERT_NE(okno->Jezyk()->TekstStatusu(2), QStringLiteral("Connected")) << "the long language was not taken";
    }

    // The program's icon, which its windows and its tray icon show.
    EXPECT_FALSE(QApplication::windowIcon().isNull()) << "the program has no icon";
    EXPECT_FALSE(QApplication::windowIcon().pixmap(32, 32).toImage().isNull());

    // Every page.
    for (const QString& nazwa :
         {QStringLiteral("atbsParametryAuta"), QStringLiteral("atbsNastawy"), QStringLiteral("atbsKalibracja"),
          QStringLiteral("atbsOscyloskop"), QStringLiteral("atbsBledy")}) {
        Strona(nazwa);
        ASSERT_FALSE(HasFatalFailure());
    }
    // On a screen with room the Settings page's names are written at a size read without
    // effort, whatever the side panel had to shrink to: capitals at least 8 px high.
    if (!widok.rozmiar.isEmpty()) {
        OtworzStrone(QStringLiteral("atbsNastawy"));
        ASSERT_FALSE(HasFatalFailure());
        Jedz(300);
        for (LTKontrolkaNastawy1* e : Znajdz(QStringLiteral("atbsNastawy"))->findChildren<LTKontrolkaNastawy1*>()) {
            auto* etykieta = e->findChild<QLabel*>(QStringLiteral("etykieta"));
            if (!e->isVisible() || !etykieta || Wyjatki.contains(e->objectName() + QStringLiteral("/etykieta")))
                continue;
            const int wersaliki = QFontMetrics(etykieta->font()).tightBoundingRect(QStringLiteral("X")).height();
            EXPECT_GE(wersaliki, 8) << "the name \"" << etykieta->text().toStdString() << "\" is written " << wersaliki
                                    << " px high";
        }
        // So are the side panel's names and values, each whole in its column.
        const PanelBoczny& boczny = Pokoj<PanelBoczny>(*okno);
        std::vector<LTVisualParamControl*> wyswietlacze(boczny.ListaParametrow().begin(),
                                                        boczny.ListaParametrow().end());
        for (LTCzasWtrysku* w : boczny.ListaWtryskow())
            wyswietlacze.insert(wyswietlacze.end(), {w->Lewy(), w->Prawy()});
        int napisow = 0;
        for (LTVisualParamControl* d : wyswietlacze) {
            if (!d->isVisible())
                continue;
            for (const char* czesc : {"nazwa", "wartosc"}) {
                auto* napis = d->findChild<QLabel*>(QString::fromLatin1(czesc));
                ASSERT_NE(napis, nullptr);
                if (napis->text().isEmpty())
                    continue;
                ++napisow;
                const QFontMetrics miara(napis->font());
                const int wersaliki = miara.tightBoundingRect(QStringLiteral("X")).height();
                EXPECT_GE(wersaliki, 8) << "the side panel's \"" << napis->text().toStdString() << "\" is written "
                                        << wersaliki << " px high";
                const int potrzeba = miara.horizontalAdvance(napis->text());
                const int jest = napis->contentsRect().width();
                EXPECT_LE(potrzeba, jest) << "the side panel's \"" << napis->text().toStdString() << "\" needs "
                                          << potrzeba << " px, has " << jest;
            }
        }
        EXPECT_GT(napisow, 20) << "hardly any name or value of the side panel was checked";
    }
    // Every view of the maps page.
    Strona(QStringLiteral("atbsMapy"));
    ASSERT_FALSE(HasFatalFailure());
    auto* widoki = Znajdz<QTabWidget>(QStringLiteral("pgctrlMapa"));
    ASSERT_NE(widoki, nullptr);
    for (int i = 0; i < widoki->count(); ++i) {
        if (!widoki->isTabVisible(i))
            continue;
        QTest::mouseClick(widoki->tabBar(), Qt::LeftButton, {}, widoki->tabBar()->tabRect(i).center());
        Jedz(400);
        Zbadaj(QStringLiteral("map-") + widoki->widget(i)->objectName(), okno.get(),
               Znajdz(QStringLiteral("atbsMapy")));
    }

    // The car's make list: sorted as a user reads it, whatever the case of a name; it drops
    // down twenty rows, not the screen's height.
    auto* marki = Znajdz<LTCarInfoControl>(QStringLiteral("LTCarInfo2"));
    ASSERT_NE(marki, nullptr);
    QComboBox* lista = marki->ListaRozwijana();
    for (int i = 1; i < lista->count(); ++i)
        if (QString::compare(lista->itemText(i - 1), lista->itemText(i), Qt::CaseInsensitive) > 0) {
            ADD_FAILURE() << "the makes are out of order at " << lista->itemText(i - 1).toStdString() << ", "
                          << lista->itemText(i).toStdString();
            break;
        }
    OtworzStrone(QStringLiteral("atbsParametryAuta"));
    QTest::mouseClick(lista, Qt::LeftButton);
    ASSERT_TRUE(Czekaj([&] { return lista->view()->isVisible(); }, 3000)) << "the make list does not drop down";
    Jedz(300);
    const int wiersz = lista->view()->sizeHintForRow(0);
    ASSERT_GT(wiersz, 0);
    const int wierszy = lista->view()->viewport()->height() / wiersz;
    EXPECT_GE(wierszy, 19) << "the make list drops down " << wierszy << " rows";
    EXPECT_LE(wierszy, 21) << "the make list drops down " << wierszy << " rows";
    Zdjecie(QStringLiteral("make-list"), lista->view()->window());
    QTest::keyClick(lista->view(), Qt::Key_Escape);
    Czekaj([&] { return !lista->view()->isVisible(); }, 2000);

    // Every window behind a "..." button of the Settings page.
    OtworzStrone(QStringLiteral("atbsNastawy"));
    int oknaNastaw = 0;
    for (LTKontrolkaNastawy1* e : Znajdz(QStringLiteral("atbsNastawy"))->findChildren<LTKontrolkaNastawy1*>()) {
        auto* wiecej = e->findChild<QPushButton*>(QStringLiteral("przycisk"));
        if (!e->isVisible() || !wiecej || !wiecej->isVisible() || !wiecej->isEnabled())
            continue;
        if (OtworzOkno(QStringLiteral("settings-%1").arg(e->Numer()),
                       [&] { QTest::mouseClick(wiecej, Qt::LeftButton); }))
            ++oknaNastaw;
        ASSERT_FALSE(HasFatalFailure());
        // The page's editors come back whole after the window handed its setting back.
        SprawdzEdytory(Znajdz(QStringLiteral("atbsNastawy")), QStringLiteral("atbsNastawy after a window"));
    }
    EXPECT_GE(oknaNastaw, 4) << "hardly any window opened from the Settings page";

    // The gas-level lamp of the side panel opens the indicator's window.
    EXPECT_TRUE(OtworzOkno(QStringLiteral("gas-level-lamp"),
                           [&] { QTest::mouseClick(Znajdz<QLabel>(QStringLiteral("Led1")), Qt::LeftButton); }));

    // The menus' windows.
    for (const char* pozycja : {"Ustawienia1", "Aktulizacjaoprogramowania1", "OProgramie1"}) {
        EXPECT_TRUE(OtworzOkno(QString::fromLatin1(pozycja), [&] { Wybierz(QString::fromLatin1(pozycja)); }))
            << pozycja << " opened no window";
        ASSERT_FALSE(HasFatalFailure());
    }
    // The firmware window again, now that images for the controller lie beside the program.
    {
        const QString folder = QDir(FolderDanych()).filePath(QStringLiteral("FirmWare"));
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const char* nazwa : {"gas-a.img", "gas-b.img"}) {
            QFile plik(QDir(folder).filePath(QString::fromLatin1(nazwa)));
            ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
            plik.write(obrazOprogramowania(widok.cylindrow));
        }
        EXPECT_TRUE(OtworzOkno(
            QStringLiteral("firmware-with-images"), [&] { Wybierz(QStringLiteral("Aktulizacjaoprogramowania1")); },
            [](QWidget* w) {
                auto* obrazy = w->findChild<QTableWidget*>(QStringLiteral("advSgridDostepneAkutalizacje"));
                ASSERT_NE(obrazy, nullptr);
                EXPECT_GE(obrazy->rowCount(), 2) << "the images are not listed";
            }));
        ASSERT_FALSE(HasFatalFailure());
    }
    // The read-choice window of a settings file of this car.
    {
        const QString plik = FolderTymczasowy() + QStringLiteral("/car.orvoset");
        GdyOknoModalne(WpiszPlik(plik));
        Wybierz(QStringLiteral("Zapiszustawieniazpliku1"));
        ASSERT_TRUE(Czekaj([&] { return QFileInfo::exists(plik); }, 5000)) << "no settings file";
        GdyOknoModalne(WpiszPlik(plik));
        EXPECT_TRUE(OtworzOkno(QStringLiteral("read-choice"), [&] { Wybierz(QStringLiteral("Odczytajzpliku1")); }));
        ASSERT_FALSE(HasFatalFailure());
    }
    // The controller's information: the change history lists its columns under their headers.
    {
        bool naglowki = false;
        GdyOknoModalne([&](QWidget* w) {
            Jedz(200);
            Zbadaj(QStringLiteral("menuInfoSterownik"), w, w);
            auto* siatka = w->findChild<QTableWidget*>(QStringLiteral("AdvStringGrid1"));
            if (siatka) {
                naglowki = siatka->horizontalHeader()->isVisible();
                for (int k = 0; k < siatka->columnCount(); ++k)
                    naglowki = naglowki && siatka->horizontalHeaderItem(k)
                        && !siatka->horizontalHeaderItem(k)->text().isEmpty();
            }
            w->close();
        });
        Wybierz(QStringLiteral("menuInfoSterownik"));
        EXPECT_TRUE(WszystkieOknaOdpowiedziane()) << "no controller information window";
        EXPECT_TRUE(naglowki) << "the change history has no column headers";
    }
    // The big gauges.
    int wskaznikow = 0;
    for (QAction* a : kontrolkaOkna<QMenu>(*okno, "menuWskazniki")->actions()) {
        if (!a->isVisible() || wskaznikow == 3)
            continue;
        EXPECT_TRUE(OtworzOkno(QStringLiteral("gauge-") + a->text(), [a] { a->trigger(); }));
        ++wskaznikow;
    }
    EXPECT_GT(wskaznikow, 0) << "no big gauge to open";

    // The oscilloscope's value labels fit the room right of the plot, on the screen and in
    // the picture the page exports (the same back buffer).
    OtworzStrone(QStringLiteral("atbsOscyloskop"));
    {
        TScope* oscyloskop = &Pokoj<TScope>(*okno);
        ASSERT_NE(oscyloskop, nullptr);
        Jedz(500);
        const QFontMetrics miara(oscyloskop->LabelFont());
        int etykiet = 0;
        const auto& kanaly = oscyloskop->Model().Channels();
        for (std::size_t i = 0; i < kanaly.size(); ++i) {
            if (!kanaly[i].visible || kanaly[i].key < 0)
                continue;
            ++etykiet;
            const QString etykieta = oscyloskop->Model().LabelText(static_cast<int>(i));
            // The room right of the plot is fixed: English labels fit it, a wordier
            // language's need not.
            if (!widok.dlugi) {
                EXPECT_LE(kanaly[i].labelX + miara.horizontalAdvance(etykieta), oscyloskop->width())
                    << "the label \"" << etykieta.toStdString() << "\" runs off the oscilloscope";
            }
        }
        EXPECT_GT(etykiet, 3);
        EXPECT_EQ(oscyloskop->BackBuffer().size(), oscyloskop->size());
        Zdjecie(QStringLiteral("oscilloscope-picture"), oscyloskop);
        Zdjecie(QStringLiteral("oscilloscope-side-panel"), Pokoj<PanelBoczny>(*okno).Panel());
    }

    // The oscilloscope's windows: every channel, and one channel from its marker.
    // The window of every channel shows all its rows at once on a screen that has the room.
    EXPECT_TRUE(OtworzOkno(
        QStringLiteral("charts-settings"), [&] { Kliknij(QStringLiteral("SpeedButton4")); },
        [this](QWidget* w) {
            auto* przewijanie = w->findChild<QScrollArea*>(QStringLiteral("scrbx"));
            ASSERT_NE(przewijanie, nullptr);
            // Only a screen too low for every row leaves the scroll bar its work.
            const int ekran = w->screen()->availableGeometry().height();
            if (w->frameGeometry().height() < ekran) {
                EXPECT_EQ(przewijanie->verticalScrollBar()->maximum(), 0)
                    << "the channel rows need scrolling in a window " << w->height() << " px high";
            }
            PytanieNaEkranie(QStringLiteral("charts-default-question"),
                             w->findChild<QPushButton*>(QStringLiteral("BitBtn1")));
        }));
    LTVisualParamControl* obroty = Wyswietlacz(1);
    ASSERT_NE(obroty, nullptr);
    QWidget* znacznik = obroty->findChild<QWidget*>(QStringLiteral("znacznik"));
    ASSERT_NE(znacznik, nullptr);
    EXPECT_TRUE(OtworzOkno(QStringLiteral("chart-settings"), [&] { QTest::mouseClick(znacznik, Qt::LeftButton); }));

    // The freeze frames.
    OtworzStrone(QStringLiteral("atbsBledy"));
    EXPECT_TRUE(OtworzOkno(QStringLiteral("freeze-frames"), [&] { Kliknij(QStringLiteral("btnRamkiZamrozone")); }));

    // The service page behind its code.
    const SiteConfig::KeyBlock& klucze = SiteConfig::instance().blokKluczy();
    const QString kod = QStringLiteral("%1%2")
                            .arg(klucze[KonsolaSerwisowa::BajtKoduWysoki], 2, 16, QLatin1Char('0'))
                            .arg(klucze[KonsolaSerwisowa::BajtKoduNiski], 2, 16, QLatin1Char('0'));
    GdyOknoModalne([&](QWidget* w) {
        Zbadaj(QStringLiteral("service-code"), w, w);
        auto* pole = w->findChild<QLineEdit*>(QStringLiteral("Edit1"));
        ASSERT_NE(pole, nullptr);
        QTest::keyClicks(pole, kod);
        QTest::keyClick(pole, Qt::Key_Return);
    });
    okno->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(okno.get(), 3000));
    QTest::keyClick(okno.get(), Qt::Key_F8, Qt::AltModifier);
    ASSERT_TRUE(WszystkieOknaOdpowiedziane()) << "Alt+F8 asked for no code";
    Strona(QStringLiteral("atbsAdminMode"));
    ASSERT_FALSE(HasFatalFailure());
    // The side panel with the eight extra displays the service page adds.
    {
        auto* dodatkowe = Znajdz<QCheckBox>(QStringLiteral("CheckBox1"));
        ASSERT_NE(dodatkowe, nullptr);
        QTest::mouseClick(dodatkowe, Qt::LeftButton);
        ASSERT_TRUE(dodatkowe->isChecked());
        Jedz(400);
        Zbadaj(QStringLiteral("side-panel-extra-displays"), okno.get(), Znajdz(QStringLiteral("atbsAdminMode")));
        // Each display keeps a line of its own inside the panel: the panel fits its rows to the
        // displays shown.
        std::vector<QRect> wiersze;
        ASSERT_NE(Wyswietlacz(1), nullptr);
        QWidget* panelWyswietlaczy = Wyswietlacz(1)->parentWidget();
        for (LTVisualParamControl* d :
             panelWyswietlaczy->findChildren<LTVisualParamControl*>(Qt::FindDirectChildrenOnly))
            if (d->isVisible()) {
                wiersze.push_back(QRect(d->mapTo(okno.get(), QPoint(0, 0)), d->size()));
                EXPECT_TRUE(d->parentWidget()->rect().contains(d->geometry()))
                    << "the display " << d->objectName().toStdString() << " lies outside its panel";
            }
        std::sort(wiersze.begin(), wiersze.end(), [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
        for (std::size_t i = 1; i < wiersze.size(); ++i)
            EXPECT_GE(wiersze[i].top(), wiersze[i - 1].bottom())
                << "two displays of the side panel overlap at y " << wiersze[i].top();
        QTest::mouseClick(dodatkowe, Qt::LeftButton);
        Jedz(400);
    }
    // The console row keeps the room to type a frame.
    auto* konsola = Znajdz<QLineEdit>(QStringLiteral("edtRamkaDanych"));
    ASSERT_NE(konsola, nullptr);
    EXPECT_GE(konsola->width(),
              QFontMetrics(konsola->font()).horizontalAdvance(QStringLiteral("55 aa 03 00 00 00 00 00 00 00 00 00")))
        << "the console's entry is " << konsola->width() << " px wide";

    // Every status light wore its state's colour all along, through the warm-up to gas.
    const std::string gaz = okno->Jezyk()->TekstStatusu(6).toStdString();
    ASSERT_TRUE(Czekaj([&] { return widzianeStany.count(gaz) > 0; }, 40000)) << "the car never ran on gas";
    EXPECT_GE(edytorow, 30) << "hardly any setting editor was checked";
    for (const std::string& s : zleSwiatla)
        ADD_FAILURE() << s;
    std::string stany;
    for (const std::string& s : widzianeStany)
        stany += s + "; ";
    // Back in English, the Settings page is laid out as it was at the start.
    if (widok.dlugi) {
        ASSERT_TRUE(WybierzJezyk(QStringLiteral("English")));
        OtworzStrone(QStringLiteral("atbsNastawy"));
        ASSERT_FALSE(HasFatalFailure());
        Jedz(300);
        Zbadaj(QStringLiteral("english-again"), okno.get(), Znajdz(QStringLiteral("atbsNastawy")));
        const std::map<std::string, QRect> potem = uklad(Znajdz(QStringLiteral("atbsNastawy")));
        for (const auto& [nazwa, r] : poczatek) {
            const auto p = potem.find(nazwa);
            if (p == potem.end())
                ADD_FAILURE() << nazwa << " is no longer shown in English again";
            else if (p->second != r)
                ADD_FAILURE() << nazwa << " lay at " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height()
                              << ", now at " << p->second.x() << "," << p->second.y() << " " << p->second.width() << "x"
                              << p->second.height();
        }
        EXPECT_EQ(potem.size(), poczatek.size());
    }
    // The Settings page with the car's settings file open in the program, in English.
    {
        GdyOknoModalne(WpiszPlik(FolderTymczasowy() + QStringLiteral("/car.orvoset")));
        GdyOknoModalne([](QWidget* wybor) {
            auto* tryby = wybor->findChild<QComboBox*>(QStringLiteral("cbxTrybPracy"));
            ASSERT_NE(tryby, nullptr);
            QTest::keyClick(tryby, Qt::Key_Down);
            ASSERT_EQ(tryby->currentIndex(), 1) << "no mode without the controller";
            if (auto* c = wybor->findChild<QCheckBox*>(QStringLiteral("wNastawy")); c && !c->isChecked())
                QTest::mouseClick(c, Qt::LeftButton);
            QTest::mouseClick(wybor->findChild<QPushButton*>(QStringLiteral("Button2")), Qt::LeftButton);
        });
        Wybierz(QStringLiteral("Odczytajzpliku1"));
        ASSERT_TRUE(
            Czekaj([this] { return WszystkieOknaOdpowiedziane() && !QApplication::activeModalWidget(); }, 10000));
        ASSERT_TRUE(Czekaj([this] { return !Polaczony(); }, 10000)) << "the file did not open into the program";
        OtworzStrone(QStringLiteral("atbsNastawy"));
        ASSERT_FALSE(HasFatalFailure());
        Jedz(300);
        Zbadaj(QStringLiteral("settings-file-open"), okno.get(), Znajdz(QStringLiteral("atbsNastawy")));
    }
    std::cout << "[          ] status texts seen: " << stany
              << "\n[          ] checked: " << zbadane.join(QStringLiteral(", ")).toStdString() << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Widoki, CalyObraz, ::testing::ValuesIn(Widoki),
                         [](const ::testing::TestParamInfo<Widok>& w) { return std::string(w.param.nazwa); });
