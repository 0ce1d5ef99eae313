// A firmware image file: its header read for the firmware page (as a whole file and from a
// header alone), the choice among images for a controller, and the link's loading of the body
// for an upload.

#include "FuzzWspolne.h"
#include "InformacjePlikOrvoImg.h"
#include "SterownikInformacje.h"
#include "TSterownik.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzWspolne::Przygotuj();
    const std::span<const std::uint8_t> b(data, size);
    SterownikInformacje sterownik;
    sterownik.WersjaCzwarta = 1;
    sterownik.WersjaPierwsza = 2;
    sterownik.LiczbaCylindrow = 4;
    sterownik.SeriaModelu = 1;

    std::vector<InformacjePlikOrvoImg> obrazy;
    // The header as if the file carried a whole body, so the header's fields are always read.
    if (auto o = InformacjePlikOrvoImg::ZNaglowka(b, InformacjePlikOrvoImg::NajmniejszyPlik, QStringLiteral("a.img")))
        obrazy.push_back(*o);
    if (size > 1) {
        if (auto o = InformacjePlikOrvoImg::ZNaglowka(b.subspan(1), InformacjePlikOrvoImg::NajmniejszyPlik,
                                                      QStringLiteral("b.img")))
            obrazy.push_back(*o);
    }
    for (const auto& o : obrazy) {
        (void)o.PasujeDo(sterownik);
        (void)o.NowszyNiz(QStringLiteral("2024-05-01"));
    }
    (void)WybierzObrazy(obrazy, sterownik);

    // The file itself: its real size decides whether it is an image at all.
    const QString plik = FuzzWspolne::Plik(b, ".img");
    (void)InformacjePlikOrvoImg::ZPliku(plik);
    TSterownik ster;
    ster.AktualizujOprogramowanie(plik);
    return 0;
}
