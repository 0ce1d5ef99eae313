// What the main window adds to the link's replies: every report the engine passes on (the
// identification, descriptor blocks and setting values into the generated controls, errors,
// car information, change history, freeze frames, corrections, OBD PIDs, live frames into the
// gauges, the map chart and the oscilloscope) reaches the window's own handlers.
//
// Input: as FuzzWspolne::PodajLinii takes it. One window serves the whole run (creating one
// takes the better part of a second), so a finding is replayed together with the inputs
// before it when one input alone does not repeat it.

#include "FuzzWspolne.h"
#include "OknaProgramu.h"
#include "ProgramSettings.h"
#include "Prompts.h"
#include "ScriptedPrompts.h"
#include "TFrmGui.h"
#include "TSilnikAplikacji.h"

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <memory>

namespace {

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
        okno = std::make_unique<TFrmGui>(o);
        // A window a handler would hold modal closes at once: nobody is there to close it.
        for (QObject* o : okno->findChildren<QObject*>())
            if (auto* okna = dynamic_cast<OknaProgramu*>(o))
                okna->uruchomModalnie = [](QDialog&) {};
        okno->show();
    }

    QTemporaryDir katalog;
    std::shared_ptr<ScriptedPrompts> prompts;
    std::unique_ptr<TFrmGui> okno;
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

    okno->prompts->shown.clear();
    FuzzWspolne::PodajLinii(*okno->okno->Silnik()->Sterownik(), {data, size});
    QCoreApplication::processEvents();
    return 0;
}
