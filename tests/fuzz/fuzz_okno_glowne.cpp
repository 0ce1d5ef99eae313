// What the main window adds to the link's replies: every report the engine passes on (the
// identification, descriptor blocks and setting values into the generated controls, errors,
// car information, change history, freeze frames, corrections, OBD PIDs, live frames into the
// gauges, the map chart and the oscilloscope) reaches the window's own handlers.
//
// Input: as FuzzWspolne::PodajLinii takes it, with two more switches in its first byte: time
// moves on (UplywCzasu: the window's timers fall due, its layout among them) and what the
// program paints itself in the windows open is drawn (Rysowanie).
//
// One window serves the whole run (creating one takes the better part of a second), and at the end
// of every input it is put back where the first input found it, so that an input does alone what it
// does in a run: the line goes (the program's own disconnect), the engine returns to its start
// state, the window frees what an identification built and forgets the controller (a calibration it
// followed ends on its page, the settings page is shown again with every page tab back, the
// oscilloscope holds no channel, no capture and nothing of their labels), the windows the input
// opened close, the work it left queued is done, the timers running at the start begin their period
// afresh and a single shot the input left due is dropped. What an input allocates it therefore
// frees, and libFuzzer's leak check, which runs an input again whenever it ends with more
// allocations than it freed, finds the counts even. A timer a page started since to run on keeps
// running (stopped, it would leave the page waiting for it for good); a finding that needs its tick
// may need the input that started it.
//
// What keeps a run fast and a finding repeatable: Qt hashes with a fixed seed, so hash tables
// lay out and grow alike in every run; the window runs on a clock of its own, so no timer fires
// because the machine was slow; neither it nor a window it opens is shown on the screen, so the
// event loop paints nothing on its own, and the program's own paint handlers run (onto a canvas
// that keeps nothing) only when an input asks for it; the style animates nothing (an animation
// is an object that lives on into the next input, stepped by the wall clock); its settings file
// lies in memory where there is such a folder (every identification writes it).

#include "FuzzWspolne.h"
#include "KomendySilnika.h"
#include "OknaProgramu.h"
#include "ProgramSettings.h"
#include "Prompts.h"
#include "ScriptedPrompts.h"
#include "TFrmGui.h"
#include "TScope.h"
#include "TSilnikAplikacji.h"
#include "TSterownik.h"
#include "Windows1250.h"
#include "Zegar.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QHashSeed>
#include <QImage>
#include <QLayout>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <link.h>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr std::uint8_t UplywCzasu = 0x08;
constexpr std::uint8_t Rysowanie = 0x10;
/// Long enough for every timer the window starts on a report, short of the message panel's
/// clearing.
constexpr int CzasPoWejsciu = 1100;
/// The start-up delay before the window begins connecting.
constexpr int CzasRozruchu = 1000;
/// The oscilloscope's smallest label size, in points.
constexpr qreal NajmniejszaCzcionkaOscyloskopu = 6;

/// The window's folder, removed when the process ends: the window itself is never destroyed.
std::string folderOkna;

void UsunFolderOkna()
{
    std::error_code blad;
    std::filesystem::remove_all(folderOkna, blad);
}

QString FolderUstawien()
{
    const QString pamiec = QStringLiteral("/dev/shm");
    if (QDir(pamiec).exists())
        return pamiec + QStringLiteral("/fuzz_okno_glowne-XXXXXX");
    return QDir::tempPath() + QStringLiteral("/fuzz_okno_glowne-XXXXXX");
}

/// Keeps every window of the program off the screen, the main one and those it opens: none is
/// activated (the application would connect to it, and free that connection only later) and the
/// event loop paints none; they are drawn only when an input asks for it. It also keeps the
/// windows ever shown, since asking the application for its windows walks every widget there is.
class BezEkranu : public QObject
{
public:
    /// The windows shown now.
    std::vector<QWidget*> Otwarte() { return Okna(true); }
    /// Every window polished so far and not yet deleted, hidden ones as well.
    std::vector<QWidget*> Wszystkie() { return Okna(false); }

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override
    {
        if (zdarzenie->type() == QEvent::UpdateRequest)
            return true;
        // A window is polished before it is first shown.
        if (zdarzenie->type() == QEvent::Polish)
            if (auto* w = qobject_cast<QWidget*>(obiekt); w && w->isWindow()) {
                w->setAttribute(Qt::WA_DontShowOnScreen);
                if (std::find(m_okna.begin(), m_okna.end(), w) == m_okna.end())
                    m_okna.emplace_back(w);
            }
        return false;
    }

private:
    std::vector<QWidget*> Okna(bool tylkoOtwarte)
    {
        std::erase_if(m_okna, [](const QPointer<QWidget>& w) { return !w; });
        std::vector<QWidget*> okna;
        for (const QPointer<QWidget>& w : m_okna)
            if (!tylkoOtwarte || w->isVisible())
                okna.push_back(w);
        return okna;
    }

    std::vector<QPointer<QWidget>> m_okna;
};

/// Takes every drawing and keeps nothing: a window's paint handlers run as for the screen, while
/// no pixel is filled and nothing is recorded (a picture would store each pixmap as a PNG).
class PustySilnikRysowania : public QPaintEngine
{
public:
    PustySilnikRysowania() : QPaintEngine(QPaintEngine::AllFeatures) { }
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override { }
    void drawRects(const QRect*, int) override { }
    void drawRects(const QRectF*, int) override { }
    void drawLines(const QLine*, int) override { }
    void drawLines(const QLineF*, int) override { }
    void drawEllipse(const QRectF&) override { }
    void drawEllipse(const QRect&) override { }
    void drawPath(const QPainterPath&) override { }
    void drawPoints(const QPointF*, int) override { }
    void drawPoints(const QPoint*, int) override { }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { }
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override { }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
    void drawTextItem(const QPointF&, const QTextItem&) override { }
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override { }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { }
    Type type() const override { return QPaintEngine::User; }
};

/// A window's size and resolution as the screen has them, drawn by the engine above.
class PustePlotno : public QPaintDevice
{
public:
    explicit PustePlotno(const QWidget& okno) : m_okno(okno) { }
    QPaintEngine* paintEngine() const override { return &m_silnik; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return m_okno.width();
        case PdmHeight:
            return m_okno.height();
        case PdmNumColors:
            return std::numeric_limits<int>::max();
        case PdmDepth:
            return 32;
        case PdmDpiX:
            return m_okno.logicalDpiX();
        case PdmDpiY:
            return m_okno.logicalDpiY();
        case PdmPhysicalDpiX:
            return m_okno.physicalDpiX();
        case PdmPhysicalDpiY:
            return m_okno.physicalDpiY();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(m);
        }
    }

private:
    const QWidget& m_okno;
    mutable PustySilnikRysowania m_silnik;
};

/// Whether a function lies in this program rather than in one of the libraries it loads: within
/// the program's own loaded segments, found once (asking the loader for every widget drawn took
/// a tenth of the run).
bool WProgramie(const void* funkcja)
{
    struct Zakres
    {
        std::uintptr_t od = std::numeric_limits<std::uintptr_t>::max();
        std::uintptr_t doKonca = 0;
    };
    static const Zakres program = [] {
        Zakres z;
        // The loader lists the program itself first.
        dl_iterate_phdr(
            [](dl_phdr_info* info, std::size_t, void* dane) {
                auto& zakres = *static_cast<Zakres*>(dane);
                for (int i = 0; i < info->dlpi_phnum; ++i)
                    if (info->dlpi_phdr[i].p_type == PT_LOAD) {
                        const std::uintptr_t od = info->dlpi_addr + info->dlpi_phdr[i].p_vaddr;
                        zakres.od = std::min(zakres.od, od);
                        zakres.doKonca = std::max(zakres.doKonca, od + info->dlpi_phdr[i].p_memsz);
                    }
                return 1;
            },
            &z);
        return z;
    }();
    const auto adres = reinterpret_cast<std::uintptr_t>(funkcja);
    return adres >= program.od && adres < program.doKonca;
}

/// The function an object's virtual member `metoda` calls. The Itanium ABI, which every compiler
/// building this harness follows, gives a pointer to a virtual member as its offset in the
/// table of virtual functions plus one.
template <typename Klasa, typename Metoda>
const void* Wirtualna(const Klasa& obiekt, Metoda metoda)
{
    struct
    {
        std::uintptr_t wskaznik;
        std::ptrdiff_t przesuniecie;
    } m{};
    static_assert(sizeof(m) == sizeof(metoda));
    std::memcpy(&m, &metoda, sizeof(m));
    const auto* tablica = *reinterpret_cast<void* const* const*>(&obiekt);
    return tablica[(m.wskaznik - 1) / sizeof(void*)];
}

/// A widget's paint handler and an item view's cell painter, reached from outside the widget.
struct Malowanie : QWidget
{
    static constexpr auto Widget = &Malowanie::paintEvent;
};
struct MalowanieWidoku : QAbstractScrollArea
{
    static constexpr auto Widok = &MalowanieWidoku::viewportEvent;
};

/// Draws, onto canvases that keep nothing, every part of `okno` shown whose picture the program's
/// own code paints: a widget of its own paint handler, alone, and the cells of an item view that
/// the program paints itself (a view of its own, or its own cell painter). What Qt's own widgets
/// draw, texts and frames around a value, is left out: painting a whole window took several
/// times what the rest of an input takes, and none of that code reads what a controller sent.
void RysujWlasne(QWidget& okno)
{
    QList<QWidget*> czesci = okno.findChildren<QWidget*>();
    czesci.append(&okno);
    for (QWidget* w : czesci) {
        if (!w->isVisible())
            continue;
        QWidget* rysowany = nullptr;
        const bool wlasnaObsluga = WProgramie(Wirtualna(*w, Malowanie::Widget));
        // A scroll area paints what it shows when its viewport is painted.
        if (auto* obszar = qobject_cast<QAbstractScrollArea*>(w)) {
            const auto* widok = qobject_cast<QAbstractItemView*>(w);
            const QAbstractItemDelegate* komorki = widok ? widok->itemDelegate() : nullptr;
            if (wlasnaObsluga || WProgramie(Wirtualna(*obszar, MalowanieWidoku::Widok))
                || (komorki && WProgramie(Wirtualna(*komorki, &QAbstractItemDelegate::paint))))
                rysowany = obszar->viewport();
        } else if (wlasnaObsluga) {
            rysowany = w;
        }
        if (!rysowany)
            continue;
        PustePlotno plotno(*rysowany);
        rysowany->render(&plotno, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    }
}

/// The application's style with no widget animations: the main window's layout would otherwise
/// move its parts through an animation object that the wall clock finishes and deletes later.
class StylBezAnimacji : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint wskazowka, const QStyleOption* opcja, const QWidget* widget,
                  QStyleHintReturn* wynik) const override
    {
        if (wskazowka == SH_Widget_Animation_Duration)
            return 0;
        return QProxyStyle::styleHint(wskazowka, opcja, widget, wynik);
    }
};

/// Loads, once at the start, every character a controller's text can bring (its texts are bytes,
/// read as its code page or as Latin-1) in each font the window's widgets use, and draws them
/// in every size the oscilloscope's labels take. The font caches keep what they have loaded for
/// good, so an input meeting a character first would end with more allocations than it freed,
/// and libFuzzer would run it again and scan the whole heap for a leak that is none. Returns the
/// label fonts: kept, the cache never drops them (it drops a font nobody holds after a while,
/// on a timer of its own, and an input would load it again).
std::vector<QFont> WczytajZnaki(QWidget& okno)
{
    QByteArray bajty;
    for (int b = 0x20; b < 0x100; ++b)
        bajty.append(static_cast<char>(b));
    const QString znaki = Windows1250::dekoduj(bajty) + QString::fromLatin1(bajty);
    std::vector<QFont> czcionki;
    for (QWidget* w : okno.findChildren<QWidget*>())
        if (std::find(czcionki.begin(), czcionki.end(), w->font()) == czcionki.end())
            czcionki.push_back(w->font());
    for (const QFont& f : czcionki) {
        const QFontMetrics miary(f);
        for (QChar z : znaki)
            (void)miary.horizontalAdvance(z);
    }
    // The labels are drawn into the oscilloscope's picture, smaller as they grow longer.
    std::vector<QFont> etykiety;
    for (TScope* oscyloskop : okno.findChildren<TScope*>()) {
        QImage obraz(100, 2 * static_cast<int>(znaki.size()) + 40, QImage::Format_RGB32);
        QPainter malarz(&obraz);
        QFont f = oscyloskop->font();
        for (qreal rozmiar = f.pointSizeF();; rozmiar = std::max(NajmniejszaCzcionkaOscyloskopu, rozmiar - 0.5)) {
            f.setPointSizeF(rozmiar);
            malarz.setFont(f);
            (void)QFontMetrics(f).horizontalAdvance(znaki);
            etykiety.push_back(f);
            // A glyph is kept for each fraction of a pixel it starts at.
            for (qsizetype i = 0; i < znaki.size(); ++i)
                for (int cwierc = 0; cwierc < 4; ++cwierc)
                    malarz.drawText(QPointF(20.0 * cwierc + cwierc / 4.0, 20.0 + 2.0 * static_cast<double>(i)),
                                    QString(znaki[i]));
            if (rozmiar <= NajmniejszaCzcionkaOscyloskopu)
                break;
        }
    }
    return etykiety;
}

/// The manual clock, which also knows every timer it runs, so that an input's end can start the
/// ones running at the start afresh and drop a single shot left due.
class ZegarWejscia : public Zegar
{
public:
    qint64 Teraz() const override { return m_zegar.Teraz(); }
    void Przejmij(QTimer& timer) override
    {
        m_zegar.Przejmij(timer);
        m_timery.emplace_back(&timer);
    }
    void Przesun(int ms) { m_zegar.Przesun(ms); }

    /// The timers as they stand now are the start; a running one starts its period afresh.
    void ZapamietajStart()
    {
        m_start.clear();
        for (const QPointer<QTimer>& t : m_timery)
            if (t) {
                if (t->isActive())
                    t->start();
                m_start.push_back({t, t->isActive(), t->interval(), t->isSingleShot()});
            }
    }

    /// The timers running at the start run again from the start of their period, and a single
    /// shot an input left due is dropped; a timer a page started since to run on keeps running.
    void PrzywrocStart()
    {
        std::erase_if(m_timery, [](const QPointer<QTimer>& t) { return !t; });
        for (const QPointer<QTimer>& t : m_timery)
            if (t->isSingleShot() && t->isActive())
                t->stop();
        for (const Start& s : m_start)
            if (s.timer && s.aktywny) {
                s.timer->setSingleShot(s.jednorazowy);
                s.timer->setInterval(s.okres);
                s.timer->start();
            }
    }

private:
    struct Start
    {
        QPointer<QTimer> timer;
        bool aktywny;
        int okres;
        bool jednorazowy;
    };
    ZegarReczny m_zegar;
    std::vector<QPointer<QTimer>> m_timery;
    std::vector<Start> m_start;
};

struct Okno
{
    Okno()
    {
        QApplication::setStyle(new StylBezAnimacji(QApplication::style()->name()));
        QCoreApplication::instance()->installEventFilter(&bezEkranu);
        folderOkna = katalog.path().toStdString();
        std::atexit(UsunFolderOkna);
        prompts = std::make_shared<ScriptedPrompts>();
        Prompts::setInstance(prompts);
        OtoczenieOkna o;
        o.ustawienia = std::make_shared<ProgramSettings>(katalog.filePath(QStringLiteral("settings.ini")));
        o.folderyJezykow = {katalog.filePath(QStringLiteral("program"))};
        o.folderDanych = katalog.filePath(QStringLiteral("Documents"));
        o.bibliotekaObd = katalog.filePath(QStringLiteral("no-such-ftd2xx.so"));
        o.uspienieSystemu = false;
        o.zegar = &zegar;
        okno = std::make_unique<TFrmGui>(o);
        // The link ticks on the same clock: its requests and its giving up on a silent line
        // come when an input lets time move on, never because the machine was slow.
        TSterownik& ster = FuzzWspolne::LaczeSilnika(Silnik());
        zegar.Przejmij(ster.Zegar());
        ster.UstawZegarLacza([this] { return zegar.Teraz(); });
        // A window a handler would hold modal closes at once: nobody is there to close it.
        for (QObject* obiekt : okno->findChildren<QObject*>())
            if (auto* okna = dynamic_cast<OknaProgramu*>(obiekt))
                okna->uruchomModalnie = [](QDialog&) {};
        // Shown as far as the window can tell (its pages lay out and size themselves as on a
        // screen), but never on the screen.
        okno->setAttribute(Qt::WA_DontShowOnScreen);
        okno->show();
        QCoreApplication::processEvents();
        zegar.Przesun(CzasRozruchu);
        QCoreApplication::processEvents();
        Silnik().ObsluzKomunikat(Nadawca::Okno, KomendaSilnika::RozlaczZOkna, 0, 0, nullptr, nullptr, 0);
        QCoreApplication::processEvents();
        tabele.emplace(Silnik().Tabele());
        czcionki = WczytajZnaki(*okno);
        // The link's next tick a whole period away.
        ster.Zegar().start(TSterownik::OkresZegara);
        zegar.ZapamietajStart();
    }

    TSilnikAplikacji& Silnik() { return *okno->Silnik(); }

    /// Back to the state the first input met.
    void Przywroc()
    {
        Silnik().ObsluzKomunikat(Nadawca::Okno, KomendaSilnika::RozlaczZOkna, 0, 0, nullptr, nullptr, 0);
        FuzzWspolne::LaczeSilnika(Silnik()).UstawPortCom(nullptr);
        Silnik().PrzywrocStanPoczatkowy(*tabele);
        FuzzWspolne::LaczeSilnika(Silnik()).UstawZegarLacza([this] { return zegar.Teraz(); });
        okno->WrocDoStanuPoczatkowego();
        // A window the input opened is closed, as the user would: nobody is there to do it.
        for (QWidget* w : bezEkranu.Otwarte())
            if (w != okno.get())
                w->close();
        // The work the input left queued, and the objects it left to be deleted later.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Every window's layout done now, hidden ones too: a layout keeps its arrangement until
        // it is asked again, so one the input left undone would be done, and counted, in the next.
        for (QWidget* w : bezEkranu.Wszystkie())
            if (QLayout* uklad = w->layout())
                uklad->activate();
        QCoreApplication::sendPostedEvents();
        zegar.PrzywrocStart();
        prompts->shown.clear();
    }

    QTemporaryDir katalog{FolderUstawien()};
    BezEkranu bezEkranu;
    ZegarWejscia zegar;
    std::shared_ptr<ScriptedPrompts> prompts;
    std::unique_ptr<TFrmGui> okno;
    std::optional<TabeleSilnika> tabele;
    std::vector<QFont> czcionki;
};

}  // namespace

// libFuzzer's leak check walks every block AddressSanitizer holds, the freed ones waiting in its
// quarantine as well. The window frees about a megabyte an input, so the default quarantine of
// 256 MB made each check take about 0.3 s, the time of some eighty inputs. 32 MB still keeps a
// block freed by an input from reuse for the next thirty or forty, while a check takes under
// 0.1 s. A finding is replayed alone with the default back (ASAN_OPTIONS=quarantine_size_mb=256).
extern "C" const char* OpcjeAsanHarnessu()
{
    return ORVO_FUZZ_OPCJE_ASAN ":quarantine_size_mb=32";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static int argc = 1;
    static char nazwa[] = "fuzz_okno_glowne";
    static char* argv[] = {nazwa, nullptr};
    // Before anything hashes: with a random seed every run would lay its hash tables out, and
    // grow them, differently, so an input would not do alone what it did in the run.
    static const bool ziarno = [] {
        QHashSeed::setDeterministicGlobalSeed();
        return true;
    }();
    (void)ziarno;
    // Kept to the end of the process, like the window: the libraries' statics use both at exit.
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
    FuzzWspolne::Przygotuj();
    static Okno* okno = new Okno;

    const std::uint8_t przelaczniki = size > 0 ? data[0] : 0;
    FuzzWspolne::PodajLinii(FuzzWspolne::LaczeSilnika(okno->Silnik()), {data, size});
    QCoreApplication::processEvents();
    if (przelaczniki & UplywCzasu)
        okno->zegar.Przesun(CzasPoWejsciu);
    if (przelaczniki & Rysowanie) {
        // What the program itself draws in every window open, each part onto a canvas that keeps
        // nothing: its paint handlers run as for the screen, while no pixel is filled. Qt fills a
        // large area on threads of its own, and what they allocate and free would fall into the
        // input's counts as their timing has it.
        for (QWidget* w : okno->bezEkranu.Otwarte())
            RysujWlasne(*w);
    }
    okno->Przywroc();
    return 0;
}
