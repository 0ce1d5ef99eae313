#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct SterownikInformacje;

/// One firmware image file as its 32-byte header describes it.
struct InformacjePlikOrvoImg
{
    int IndeksModelu = 0;  // the controller's model index, for a listed image
    int Bajt15 = 0;  // kept, not used
    int Bajt17 = 0;  // fourth version number, must equal WersjaCzwarta
    int Bajt18 = 0;  // first version number, must equal WersjaPierwsza
    int Bajt19 = 0;  // second version number, must equal LiczbaCylindrow
    int Bajt20 = 0;  // model series, must equal SeriaModelu
    int Wersja = 0;  // third version number
    QString DataWydania;  // "yyyy-MM-dd"
    QString CzasWydania;  // "hh:mm:ss"
    QDateTime ChwilaWydania;  // invalid for an impossible date or time
    QString Sciezka;

    /// Layout of the header.
    struct Naglowek
    {
        static constexpr std::size_t Rozmiar = 32;
        static constexpr std::size_t Bajt15 = 15;
        static constexpr std::size_t WersjaCzwarta = 17;
        static constexpr std::size_t WersjaPierwsza = 18;
        static constexpr std::size_t LiczbaCylindrow = 19;
        static constexpr std::size_t SeriaModelu = 20;
        static constexpr std::size_t Wersja = 21;
        static constexpr std::size_t Rok = 22;  // year - 2000
        static constexpr std::size_t Miesiac = 23;
        static constexpr std::size_t Dzien = 24;
        static constexpr std::size_t Godzina = 25;
        static constexpr std::size_t Minuta = 26;
        static constexpr std::size_t Sekunda = 27;
    };
    /// A header and at least one byte of body; the upload pads a shorter body with zeros.
    static constexpr qint64 NajmniejszyPlik = 32 + 1;

    /// Fills a record from the header bytes (bytes past the span read as 0). The image's size
    /// decides whether it can be uploaded at all: a file without a body behind its header is
    /// no image (nullopt), so it is never offered.
    static std::optional<InformacjePlikOrvoImg> ZNaglowka(std::span<const std::uint8_t> naglowek, qint64 rozmiarPliku,
                                                          const QString& sciezka);
    /// Reads the header of a file; nullopt when it cannot be read or is no image.
    static std::optional<InformacjePlikOrvoImg> ZPliku(const QString& sciezka);

    /// Whether the image is made for the identified controller (header bytes 17 to 20).
    bool PasujeDo(const SterownikInformacje& sterownik) const;
    /// Release date later than the controller's firmware date ("yyyy-MM-dd"); an unknown date
    /// on either side is not later.
    bool NowszyNiz(const QString& dataOprogramowania) const;
};

/// Whether a was released after b (an impossible release moment counts as the oldest).
bool CzyNowszyObraz(const InformacjePlikOrvoImg& a, const InformacjePlikOrvoImg& b);

/// What the firmware page lists for one controller.
struct WyborObrazow
{
    std::vector<InformacjePlikOrvoImg> obrazy;  // the controller's images, latest first
    int zaznaczony = -1;  // index into obrazy of the image to select, or -1
    bool nowszyIstnieje = false;  // an image is newer than the controller's firmware
};

/// The images of the controller among all images read: the selected one is the one that
/// carries both the highest version and the latest release of all files read, so nothing is
/// selected when the newest file on disk belongs to another model.
WyborObrazow WybierzObrazy(const std::vector<InformacjePlikOrvoImg>& wszystkie, const SterownikInformacje& sterownik);

/// The folders a firmware image is looked for in: "FirmWare" beside the program, then in the
/// user's data folder.
QStringList FolderyOprogramowania();
/// Every readable image of the first of the folders that exists (files only, by name).
std::vector<InformacjePlikOrvoImg> CzytajObrazy(const QStringList& foldery);
