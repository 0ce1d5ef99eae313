/*
 * Test fixture for the journeys: it starts the controller emulator as a child process, points the
 * program's settings at the emulator's pseudo-terminal, builds the main window and drives it
 * through widgets and actions found by object name. The emulator's output lines form a journal
 * that is kept in `m_dziennik`, and `m_zbadane` marks how far waits have searched it. Modal
 * windows are answered from a queue that a 20 ms timer serves. `UruchomEmulator` must run before
 * `UruchomProgram` (`Polacz` does both in order), and `TearDown` destroys the window before it
 * stops the emulator.
 */
#include "Podroz.h"
#include "KontrolkiOkna.h"

#include "LTKontrolkaNastawy1.h"
#include "LTVisualParamControl.h"
#include "LTVisualStatusControl.h"
#include "PanelBoczny.h"
#include "ProgramSettings.h"
#include "TSilnikAplikacji.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>

#include <fcntl.h>
#include <limits>
#include <unistd.h>

#ifndef ORVO_EMULATOR_PATH
#error "ORVO_EMULATOR_PATH must name the controller-emulator runner"
#endif
#ifndef ORVO_JOURNEY_PICTURES
#error "ORVO_JOURNEY_PICTURES must name the folder of the journeys' pictures"
#endif

namespace {

// The program reaches the emulator's pseudo-terminal through a port alias, as ./run does.
constexpr int PortEmulatora = 900;

}  // namespace

// Prompts answer Yes unless a test scripts otherwise, and each test's picture folder, named after
// the test, is emptied and made again so only this run's pictures remain.
void Podroz::SetUp()
{
    ASSERT_TRUE(m_katalog.isValid());
    prompts = std::make_shared<ScriptedPrompts>();
    prompts->defaultAnswer = Prompts::Answer::Yes;
    Prompts::setInstance(prompts);
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    m_folderZdjec = QStringLiteral(ORVO_JOURNEY_PICTURES "/") + QString::fromLatin1(test->name());
    QDir(m_folderZdjec).removeRecursively();
    QDir().mkpath(m_folderZdjec);
    // A modal window blocks the test's own code; its answer runs from the event loop it spins.
    QObject::connect(&m_straznikOkien, &QTimer::timeout, [this] {
        QWidget* modalne = QApplication::activeModalWidget();
        if (!modalne || !modalne->isVisible()) {
            m_odpowiadane = nullptr;
            return;
        }
        // Each modal window gets one answer: the same window is never answered twice, and a window
        // with no queued answer stays open until the test's own wait fails. `m_odpowiadane` is
        // reset once no modal window is shown, so the next window is answered.
        if (modalne == m_odpowiadane || m_odpowiedzi.empty())
            return;
        m_odpowiadane = modalne;
        auto odpowiedz = std::move(m_odpowiedzi.front());
        m_odpowiedzi.pop_front();
        QPointer<QWidget> cel(modalne);
        // The answer runs 100 ms later, guarded by the `QPointer`, so a window that closed in the
        // meantime is skipped.
        QTimer::singleShot(100, cel, [cel, odpowiedz] {
            if (cel)
                odpowiedz(cel);
        });
    });
    m_straznikOkien.start(20);
    // The program's data folder (firmware images) lies in this run's folder, as under ./run.
    qputenv("XDG_DATA_HOME", m_katalog.filePath(QStringLiteral("data")).toLocal8Bit());
}

void Podroz::GdyOknoModalne(std::function<void(QWidget*)> odpowiedz)
{
    // Answers are used first in, first out, one for each modal window as it appears.
    m_odpowiedzi.push_back(std::move(odpowiedz));
}

std::function<void(QWidget*)> Podroz::WpiszPlik(const QString& sciezka)
{
    // This relies on Qt's own file dialog, whose line edit is named `fileNameEdit`. The old name
    // is selected and deleted, then the path is typed and Return is pressed. A failed ASSERT here
    // only ends this answer.
    return [sciezka](QWidget* okno) {
        auto* nazwa = okno->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(nazwa, nullptr) << "not a file dialog: " << okno->metaObject()->className();
        nazwa->selectAll();
        QTest::keyClick(nazwa, Qt::Key_Delete);
        QTest::keyClicks(nazwa, sciezka);
        QTest::keyClick(nazwa, Qt::Key_Return);
    };
}

QString Podroz::FolderDanych() const
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QStringList Podroz::Dziennik()
{
    // Only complete lines are drained, and a partial line waits for the next call. The returned
    // list is every line since the emulator started, not just the new ones.
    while (emulator.canReadLine())
        m_dziennik << QString::fromLocal8Bit(emulator.readLine()).trimmed();
    return m_dziennik;
}

QString Podroz::CzekajNaWpis(const QString& wzor, int ms)
{
    const QRegularExpression r(wzor);
    QString znaleziony;
    Czekaj(
        [&] {
            const QStringList d = Dziennik();
            // The cursor `m_zbadane` is shared by all waits, so a line matches at most once and is
            // never searched again. After a timeout it still stands past every line read, so a
            // call with a pattern that matches no line and a 0 ms wait skips everything journaled
            // so far.
            for (; m_zbadane < d.size(); ++m_zbadane)
                if (r.match(d[m_zbadane]).hasMatch()) {
                    // Post-increment: the next wait starts after the matched line. On timeout the
                    // function returns an empty string.
                    znaleziony = d[m_zbadane++];
                    return true;
                }
            return false;
        },
        ms);
    return znaleziony;
}

void Podroz::TearDown()
{
    m_obserwacja.stop();
    m_straznikOkien.stop();
    // The window goes first, while the prompt and settings instances it may use still exist. The
    // emulator then gets terminate, 3 s, and kill. The held terminal descriptor is closed last.
    okno.reset();
    Prompts::setInstance(nullptr);
    ProgramSettings::setInstance(nullptr);
    if (emulator.state() != QProcess::NotRunning) {
        emulator.terminate();
        if (!emulator.waitForFinished(3000))
            emulator.kill();
    }
    if (m_trzymanyTerminal >= 0)
        ::close(m_trzymanyTerminal);
}

void Podroz::ZatrzymajEmulator(bool nagle)
{
    ASSERT_EQ(emulator.state(), QProcess::Running);
    // The journal is drained before the process ends, so its last lines are not lost. `nagle`
    // kills it at once, as a pulled cable would.
    Dziennik();  // what it wrote before it stopped
    if (nagle)
        emulator.kill();
    else
        emulator.terminate();
    ASSERT_TRUE(emulator.waitForFinished(5000));
}

void Podroz::UruchomPonownieEmulator()
{
    ASSERT_EQ(emulator.state(), QProcess::NotRunning);
    const QString poprzedni = pseudoterminal;
    // The emulator restarts with the same options as before. Because the old pseudo-terminal is
    // still held open, it must get a new one, which this asserts.
    UruchomEmulator(m_pokretla);
    if (HasFatalFailure())
        return;
    ASSERT_NE(pseudoterminal, poprzedni) << "the restarted emulator serves on the same pseudo-terminal";
}

void Podroz::UruchomEmulator(const QStringList& pokretla)
{
    m_pokretla = pokretla;
    // The emulator's options are followed by `--link` and `Lacze()`.
    emulator.start(QStringLiteral(ORVO_EMULATOR_PATH), pokretla + QStringList{QStringLiteral("--link"), Lacze()});
    ASSERT_TRUE(emulator.waitForStarted(5000));
    ASSERT_TRUE(emulator.waitForReadyRead(5000)) << "the emulator printed no pseudo-terminal";
    // The first line the emulator prints is its pseudo-terminal path. It is consumed here and
    // never joins the journal.
    pseudoterminal = QString::fromLocal8Bit(emulator.readLine()).trimmed();
    ASSERT_TRUE(pseudoterminal.startsWith(QStringLiteral("/dev/"))) << pseudoterminal.toStdString();
    // Held open from before the program opens it until the next runner is up: while a descriptor
    // of a pseudo-terminal is open the system gives its number to no other, so a restarted
    // runner gets another one, as it may on any machine. Nothing is read from it.
    const int poprzedni = m_trzymanyTerminal;
    // On failure `open` gives -1, which `TearDown` treats as nothing held. The previous descriptor
    // is closed only after the new one is open.
    m_trzymanyTerminal = ::open(pseudoterminal.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (poprzedni >= 0)
        ::close(poprzedni);
}

void Podroz::UruchomProgram()
{
    const QString plik = m_katalog.filePath(QStringLiteral("settings.ini"));
    {
        QSettings s(plik, QSettings::IniFormat);
        s.setValue(QStringLiteral("2"), QStringLiteral("COM%1").arg(PortEmulatora));
        s.setValue(QStringLiteral("3"), PortEmulatora);
        s.setValue(QStringLiteral("Ports/COM%1").arg(PortEmulatora), Lacze());
        s.sync();
    }
    ustawienia = std::make_shared<ProgramSettings>(plik);
    // The program's settings of this run, as the real program finds its own.
    ProgramSettings::setInstance(ustawienia);
    OtoczenieOkna o;
    o.ustawienia = ustawienia;
    o.folderyJezykow = {m_katalog.filePath(QStringLiteral("program"))};
    o.folderDanych = m_katalog.filePath(QStringLiteral("Documents/fumarex"));
    o.bibliotekaObd = m_katalog.filePath(QStringLiteral("no-such-ftd2xx.so"));
    o.uspienieSystemu = false;
    okno = std::make_unique<TFrmGui>(o);
    // The observer is hooked up before the window shows, and its 2 ms timer catches brief states
    // such as each connection step's text.
    if (obserwator) {
        QObject::connect(&m_obserwacja, &QTimer::timeout, [this] { obserwator(); });
        m_obserwacja.start(2);
    }
    if (!rozmiarOkna.isEmpty())
        okno->resize(rozmiarOkna);
    okno->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(okno.get(), 10000));
}

void Podroz::Polacz(const QStringList& pokretla)
{
    UruchomEmulator(pokretla);
    // An ASSERT inside a helper only returns from that helper, so each step checks
    // `HasFatalFailure` before going on.
    if (HasFatalFailure())
        return;
    UruchomProgram();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(CzekajNaPolaczenie()) << "no live data from the emulator";
}

void Podroz::PolaczNaStronie(const QStringList& pokretla, const QString& nazwaStrony)
{
    Polacz(pokretla);
    if (!HasFatalFailure())
        OtworzStrone(nazwaStrony);
}

bool Podroz::Czekaj(const std::function<bool()>& warunek, int ms)
{
    return QTest::qWaitFor(warunek, ms);
}

bool Podroz::CzekajTaktow(const std::function<bool()>& warunek, int takty)
{
    // The window may be replaced while the wait runs (the program started again): the ticks are
    // counted on whichever link the current window has.
    int tykniecia = 0;
    QElapsedTimer bezTaktow;
    bezTaktow.start();
    QPointer<QTimer> liczony;
    std::unique_ptr<QObject> licznik;
    // Link-timer ticks are counted through a fresh context object. Replacing `licznik` drops the
    // old connection, and the `QPointer` becomes null if the timer is deleted, so a new window's
    // timer is picked up. The wait ends on the condition, after `takty` ticks, or after
    // `BezTaktowMs` with no tick. For example, with `takty` 900, 900 ticks without the condition
    // return false.
    const auto licz = [&] {
        QTimer* zegar = okno ? &okno->Silnik()->ZegarLacza() : nullptr;
        if (zegar == liczony && licznik)
            return;
        liczony = zegar;
        licznik = std::make_unique<QObject>();
        if (zegar)
            QObject::connect(zegar, &QTimer::timeout, licznik.get(), [&] {
                ++tykniecia;
                bezTaktow.restart();
            });
    };
    // Whether it ended on the condition or on the ticks is asked again below.
    static_cast<void>(QTest::qWaitFor(
        [&] {
            if (warunek())
                return true;
            licz();
            return tykniecia >= takty || bezTaktow.hasExpired(BezTaktowMs);
        },
        std::numeric_limits<int>::max()));
    return warunek();
}

void Podroz::Jedz(int ms)
{
    QTest::qWait(ms);
}

bool Podroz::Polaczony() const
{
    // Connected means the engine says so and the side panel's `Centralka` exists and is shown.
    return okno && okno->Silnik()->CzyPolaczony() && Pokoj<PanelBoczny>(*okno).Centralka()
        && Pokoj<PanelBoczny>(*okno).Centralka()->isVisible();
}

void Podroz::OtworzStrone(const QString& nazwaStrony)
{
    auto* strony = Znajdz<QTabWidget>(QStringLiteral("advPageControl"));
    ASSERT_NE(strony, nullptr);
    QWidget* strona = strony->findChild<QWidget*>(nazwaStrony);
    ASSERT_NE(strona, nullptr) << nazwaStrony.toStdString();
    const int indeks = strony->indexOf(strona);
    ASSERT_GE(indeks, 0) << nazwaStrony.toStdString() << " is not a page";
    // The page must belong to `advPageControl` and have a visible tab. Clicking the tab's centre
    // goes through the program's own tab-change handling rather than setting the index directly.
    ASSERT_TRUE(strony->isTabVisible(indeks)) << nazwaStrony.toStdString() << " has no tab to click";
    QTabBar* zakladki = strony->tabBar();
    QTest::mouseClick(zakladki, Qt::LeftButton, {}, zakladki->tabRect(indeks).center());
    ASSERT_TRUE(Czekaj([&] { return strony->currentWidget() == strona && strona->isVisible(); }, 3000))
        << nazwaStrony.toStdString() << " did not open";
    Jedz(200);  // the page lays itself out
}

void Podroz::Kliknij(const QString& nazwa)
{
    auto* przycisk = Znajdz<QAbstractButton>(nazwa);
    ASSERT_NE(przycisk, nullptr) << nazwa.toStdString();
    ASSERT_TRUE(przycisk->isVisible()) << nazwa.toStdString() << " is not shown";
    ASSERT_TRUE(przycisk->isEnabled()) << nazwa.toStdString() << " is disabled";
    QTest::mouseClick(przycisk, Qt::LeftButton);
}

void Podroz::OtworzAktualizacje(const QByteArray& obraz, QWidget*& okienko)
{
    // The image is written as `gas4-new.img` in `FirmWare` before connecting, so the update window
    // finds it when it opens. The function returns once that window is shown and its upload button
    // is enabled.
    const QString folder = QDir(FolderDanych()).filePath(QStringLiteral("FirmWare"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile plik(QDir(folder).filePath(QStringLiteral("gas4-new.img")));
    ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
    ASSERT_EQ(plik.write(obraz), obraz.size());
    plik.close();

    Polacz({QStringLiteral("--warm-up"), QStringLiteral("5")});
    ASSERT_FALSE(HasFatalFailure());
    Wybierz(QStringLiteral("Aktulizacjaoprogramowania1"));
    ASSERT_TRUE(Czekaj(
        [&] {
            okienko = Znajdz(QStringLiteral("FrmAktualizacjaOprogramowania"));
            return okienko && okienko->isVisible();
        },
        5000));
    ASSERT_TRUE(Czekaj(
        [&] {
            auto* b = Znajdz<QPushButton>(QStringLiteral("btnWgrajAktualizacje"));
            return b && b->isEnabled();
        },
        5000));
}

void Podroz::Wybierz(const QString& nazwaPozycji)
{
    // `Znajdz` is tried first, then the window's own children. Only an enabled action is
    // triggered.
    QAction* pozycja = Znajdz<QAction>(nazwaPozycji);
    if (!pozycja)
        pozycja = okno->findChild<QAction*>(nazwaPozycji);
    ASSERT_NE(pozycja, nullptr) << nazwaPozycji.toStdString();
    ASSERT_TRUE(pozycja->isEnabled()) << nazwaPozycji.toStdString();
    pozycja->trigger();
}

bool Podroz::WybierzJezyk(const QString& nazwa)
{
    for (QAction* a : kontrolkaOkna<QMenu>(*okno, "menuJezyk")->actions())
        if (a->text().remove(QLatin1Char('&')) == nazwa) {
            a->trigger();
            return true;
        }
    return false;
}

QImage Podroz::Zdjecie(const QString& nazwa, QWidget* co)
{
    QWidget* cel = co ? co : okno.get();
    const QImage obraz = cel->grab().toImage();
    // Pictures are numbered in call order within the test's folder with two digits, for example a
    // first picture named "firmware-window" becomes "01-firmware-window.png". Without a widget,
    // the main window is taken.
    const QString plik =
        QStringLiteral("%1/%2-%3.png").arg(m_folderZdjec).arg(++m_numerZdjecia, 2, 10, QLatin1Char('0')).arg(nazwa);
    EXPECT_TRUE(obraz.save(plik)) << plik.toStdString();
    return obraz;
}

int Podroz::LiczbaKolorow(const QImage& obraz)
{
    QSet<QRgb> kolory;
    // Only every second pixel in each direction is sampled: a 100×100 image checks 2500 pixels.
    // The tests compare the count with 20.
    for (int y = 0; y < obraz.height(); y += 2)
        for (int x = 0; x < obraz.width(); x += 2)
            kolory.insert(obraz.pixel(x, y));
    return static_cast<int>(kolory.size());
}

QStringList Podroz::GoleKlucze(QWidget* okno)
{
    // What the language module shows for a missing text: its key (component texts are six
    // digits, the other families a prefix and digits).
    static const QRegularExpression klucz(
        QStringLiteral("^((STS|PB|N|K|KZ|D|BB|HZ|R|PID)[0-9]{2,6}[0-9A-F]*|[0-9]{6})$"));
    QStringList znalezione;
    // Ampersands and surrounding spaces are removed before matching: "HZ04" or "123456" count as
    // bare keys, while "Gas" does not.
    auto sprawdz = [&](const QObject* o, QString tekst) {
        tekst.remove(QLatin1Char('&'));
        tekst = tekst.trimmed();
        if (klucz.match(tekst).hasMatch())
            znalezione << QStringLiteral("%1: %2").arg(o->objectName(), tekst);
    };
    // Only shown widgets are checked: label text, button text, group titles, every combo item and
    // each visible tab.
    for (QWidget* w : okno->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        if (auto* l = qobject_cast<QLabel*>(w))
            sprawdz(l, l->text());
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            sprawdz(b, b->text());
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            sprawdz(g, g->title());
        else if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i)
                sprawdz(c, c->itemText(i));
        else if (auto* t = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabVisible(i))
                    sprawdz(t, t->tabText(i));
    }
    // When the widget is a main window, menus are walked recursively from the menu bar through
    // visible actions only.
    std::function<void(const QList<QAction*>&)> menu = [&](const QList<QAction*>& pozycje) {
        for (QAction* a : pozycje) {
            if (!a->isVisible())
                continue;
            sprawdz(a, a->text());
            if (a->menu())
                menu(a->menu()->actions());
        }
    };
    if (auto* glowne = qobject_cast<QMainWindow*>(okno))
        menu(glowne->menuBar()->actions());
    return znalezione;
}

LTKontrolkaNastawy1* Podroz::EdytorListy(const QString& nazwaStrony) const
{
    QWidget* strona = okno->findChild<QWidget*>(nazwaStrony);
    if (!strona)
        return nullptr;
    // The function returns the first shown editor whose option list is visible, enabled and holds
    // at least two options. It returns nullptr when there is no such editor or the page does not
    // exist.
    for (LTKontrolkaNastawy1* e : strona->findChildren<LTKontrolkaNastawy1*>())
        if (e->isVisible() && e->height() > 0 && e->Lista() && e->Lista()->isVisible() && e->Lista()->isEnabled()
            && e->Lista()->count() >= 2)
            return e;
    return nullptr;
}

int Podroz::ZmienOpcje(LTKontrolkaNastawy1* edytor)
{
    QComboBox* lista = edytor->Lista();
    const int przed = lista->currentIndex();
    // Down picks the next option, and on the last one Up picks the previous, so with two or more
    // options the index always changes. For example, with 3 options at index 2, Up gives 1.
    QTest::keyClick(lista, przed + 1 < lista->count() ? Qt::Key_Down : Qt::Key_Up);
    return lista->currentIndex();
}

LTVisualParamControl* Podroz::Wyswietlacz(int parametr) const
{
    return okno->findChild<LTVisualParamControl*>(QStringLiteral("LTParametrBiezacy%1").arg(parametr));
}

LTVisualStatusControl* Podroz::Status(const QString& nazwa) const
{
    return okno->findChild<LTVisualStatusControl*>(nazwa);
}

double Podroz::Wartosc(int parametr) const
{
    const LTVisualParamControl* w = Wyswietlacz(parametr);
    // The function returns -1 when there is no display for this parameter.
    if (!w)
        return -1.0;
    QString t = w->TekstWartosci().trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    int koniec = 0;
    // The leading run of digits, dots and minus signs is kept after commas become dots: "14,1 V"
    // gives 14.1. Text that starts with anything else gives 0.
    while (koniec < t.size() && (t[koniec].isDigit() || t[koniec] == QLatin1Char('.') || t[koniec] == QLatin1Char('-')))
        ++koniec;
    return t.left(koniec).toDouble();
}
