// What the main window adds to the link's replies: every report the engine passes on (the
// identification, descriptor blocks and setting values into the generated controls, errors,
// car information, change history, freeze frames, corrections, OBD PIDs, live frames into the
// gauges, the map chart and the oscilloscope) reaches the window's own handlers.
//
// Input: as FuzzWspolne::PodajLinii takes it, with two more switches in its first byte: time
// moves on (UplywCzasu: the window's timers fall due, its layout among them) and the window is
// drawn (Rysowanie).
//
// One window serves the whole run (creating one takes the better part of a second), and after
// every input it is put back towards where the first input found it: the line goes (the
// program's own disconnect, which takes the displays back to no controller), the engine returns
// to its start state and the link's next tick is a whole period away again. What the pages built
// for an identification (generated controls, gauge menu, oscilloscope channels) stays until the
// next identification replaces it, so a finding in an input without one may still need the
// input before it. The reset comes within the input, so that what an input allocates is freed
// within it and libFuzzer's per-input leak check finds the counts even.
//
// What keeps a run fast and a finding repeatable: the window runs on a clock of its own, so no
// timer fires because the machine was slow; it is never shown on the screen, so the event loop
// paints nothing on its own, and it is drawn into an image only when an input asks for it; its
// settings file lies in memory where there is such a folder (every identification writes it).

#include "FuzzWspolne.h"
#include "KomendySilnika.h"
#include "OknaProgramu.h"
#include "ProgramSettings.h"
#include "Prompts.h"
#include "ScriptedPrompts.h"
#include "TFrmGui.h"
#include "TSilnikAplikacji.h"
#include "TSterownik.h"
#include "Zegar.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QImage>
#include <QTemporaryDir>
#include <memory>
#include <optional>

namespace {

constexpr std::uint8_t UplywCzasu = 0x08;
constexpr std::uint8_t Rysowanie = 0x10;
/// Long enough for every timer the window starts on a report, short of the message panel's
/// clearing (a report that starts it has it fall due only in an input that asks twice as long).
constexpr int CzasPoWejsciu = 1100;
/// The start-up delay before the window begins connecting.
constexpr int CzasRozruchu = 1000;

QString FolderUstawien()
{
    const QString pamiec = QStringLiteral("/dev/shm");
    if (QDir(pamiec).exists())
        return pamiec + QStringLiteral("/fuzz_okno_glowne-XXXXXX");
    return QDir::tempPath() + QStringLiteral("/fuzz_okno_glowne-XXXXXX");
}

/// Holds back the requests to paint the window that the event loop would serve.
class BezMalowania : public QObject
{
protected:
    bool eventFilter(QObject*, QEvent* zdarzenie) override { return zdarzenie->type() == QEvent::UpdateRequest; }
};

struct Okno
{
    Okno()
    {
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
        TSterownik& ster = *Silnik().Sterownik();
        zegar.Przejmij(ster.Zegar());
        ster.UstawZegarLacza([this] { return zegar.Teraz(); });
        // A window a handler would hold modal closes at once: nobody is there to close it.
        for (QObject* obiekt : okno->findChildren<QObject*>())
            if (auto* okna = dynamic_cast<OknaProgramu*>(obiekt))
                okna->uruchomModalnie = [](QDialog&) {};
        // Shown as far as the window can tell (its pages lay out and size themselves as on a
        // screen), but the event loop paints nothing: the window is drawn only when asked.
        okno->setAttribute(Qt::WA_DontShowOnScreen);
        okno->installEventFilter(&bezMalowania);
        okno->show();
        QCoreApplication::processEvents();
        zegar.Przesun(CzasRozruchu);
        QCoreApplication::processEvents();
        Silnik().ObsluzKomunikat(Nadawca::Okno, KomendaSilnika::RozlaczZOkna, 0, 0, nullptr, nullptr, 0);
        QCoreApplication::processEvents();
        tabele.emplace(Silnik().Tabele());
    }

    TSilnikAplikacji& Silnik() { return *okno->Silnik(); }

    /// Back to the state the first input met.
    void Przywroc()
    {
        Silnik().ObsluzKomunikat(Nadawca::Okno, KomendaSilnika::RozlaczZOkna, 0, 0, nullptr, nullptr, 0);
        Silnik().Sterownik()->UstawPortCom(nullptr);
        Silnik().PrzywrocStanPoczatkowy(*tabele);
        // The next tick a whole period away, as at the start.
        Silnik().Sterownik()->UstawZegarLacza([this] { return zegar.Teraz(); });
        Silnik().Sterownik()->Zegar().start(TSterownik::OkresZegara);
        QCoreApplication::processEvents();
        prompts->shown.clear();
    }

    QTemporaryDir katalog{FolderUstawien()};
    BezMalowania bezMalowania;
    ZegarReczny zegar;
    std::shared_ptr<ScriptedPrompts> prompts;
    std::unique_ptr<TFrmGui> okno;
    std::optional<TabeleSilnika> tabele;
    QImage obraz;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static int argc = 1;
    static char nazwa[] = "fuzz_okno_glowne";
    static char* argv[] = {nazwa, nullptr};
    // Kept to the end of the process, like the window: the libraries' statics use both at exit.
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
    FuzzWspolne::Przygotuj();
    static Okno* okno = new Okno;

    const std::uint8_t przelaczniki = size > 0 ? data[0] : 0;
    FuzzWspolne::PodajLinii(*okno->Silnik().Sterownik(), {data, size});
    QCoreApplication::processEvents();
    if (przelaczniki & UplywCzasu)
        okno->zegar.Przesun(CzasPoWejsciu);
    if (przelaczniki & Rysowanie) {
        okno->obraz = QImage(okno->okno->size(), QImage::Format_ARGB32_Premultiplied);
        okno->okno->render(&okno->obraz);
        okno->obraz = QImage();
    }
    okno->Przywroc();
    return 0;
}
