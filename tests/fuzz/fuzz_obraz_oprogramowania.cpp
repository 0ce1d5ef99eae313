// A firmware image file: its header read for the firmware page (as a whole file and from a
// header alone), the choice among images for a controller, and the link's loading of the body
// for an upload. (Reading the files themselves is the ordinary tests' part.)
//
// Input: the front of an image file, its header and the start of its body. The body's content
// is copied as it stands and never looked at, but its size decides everything: so each input
// is read as a whole file of its own size (no body, a body padded with zeros) and as the front
// of one whose body runs on in zeros past the program area (a body cut to the program area).

#include "DostepTestowyLacza.h"
#include "FuzzWspolne.h"
#include "InformacjePlikOrvoImg.h"
#include "SterownikInformacje.h"
#include "TSterownik.h"

#include <algorithm>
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

    // The input as a whole file, read as the firmware page reads a file: its header bytes and
    // its real size, which decides whether it is an image at all.
    (void)InformacjePlikOrvoImg::ZNaglowka(b.first(std::min(size, InformacjePlikOrvoImg::Naglowek::Rozmiar)),
                                           static_cast<qint64>(size), QStringLiteral("c.img"));
    (void)DostepTestowyLacza::CialoObrazu(b);
    // The input as the front of a file longer than the program area, in a buffer of exactly that
    // size, so that a read past its end shows.
    std::vector<std::uint8_t> dluzszy(size + TSterownik::RozmiarOprogramowania);
    std::copy(b.begin(), b.end(), dluzszy.begin());
    (void)DostepTestowyLacza::CialoObrazu(dluzszy);
    return 0;
}
