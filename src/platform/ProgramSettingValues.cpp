/*
 * Holds the constant table that describes each numbered program setting, the order in which a
 * first start writes them, and the builders of the per-parameter value names used by the windows.
 * Both tables are constexpr arrays handed out as read-only spans, so nothing here changes at run
 * time.
 */
#include "ProgramSettingValues.h"

#include "KluczeUstawien.h"

#include <array>

namespace {

using K = SettingKind;
using C = SettingCreation;

// Entries are in key order, so entry i has the name "i". writeFirstStartDefaults finds an entry by
// turning its key text into an index, and loadAll reads its results by these positions, for
// example 2 for the port caption and 3 for the port number. loadAll's arrays have the same size,
// 24.
constexpr std::array<ProgramSettingValue, 24> Values{{
    {KluczUstawien::Jezyk, K::Integer, 1, "", C::LanguageModule, "chosen language Id"},
    {KluczUstawien::Zarezerwowany1, K::Text, 0, "", C::FirstStart, "reserved; read at start and not used"},
    {KluczUstawien::PodpisPortu, K::Text, 0, "", C::FirstStart,
     "caption of the chosen port's menu item without its ampersand"},
    {KluczUstawien::NumerPortu, K::Integer, 0, "", C::FirstStart,
     "chosen port: n for COM port n, 1024 + i for the FTDI adapter at list index i"},
    {KluczUstawien::AutoWyszukiwanie, K::Boolean, 1, "", C::WhenMissing, "automatic port search"},
    {KluczUstawien::PamietajPozycje, K::Integer, 0, "", C::FirstStart, "1 = remember the window position"},
    {KluczUstawien::PamietajRozmiar, K::Integer, 0, "", C::FirstStart, "1 = remember the window size"},
    {KluczUstawien::Lewo, K::Integer, 0, "", C::FirstStart, "window left edge"},
    {KluczUstawien::Gora, K::Integer, 0, "", C::FirstStart, "window top edge"},
    {KluczUstawien::Szerokosc, K::Integer, 0, "", C::FirstStart, "window width (screen width when maximised)"},
    {KluczUstawien::Wysokosc, K::Integer, 0, "", C::FirstStart, "window height (screen height when maximised)"},
    {KluczUstawien::DzwiekBledow, K::Boolean, 0, "", C::FirstStart, "beep while the live error flag is set"},
    {KluczUstawien::NumerSeryjnyFtdi, K::Text, 0, "0", C::FirstStart, "serial number of the chosen FTDI adapter"},
    {KluczUstawien::Zarezerwowany13, K::Text, 0, "", C::FirstStart, "reserved; never read"},
    {KluczUstawien::KolorBenzyny, K::Integer, 255, "", C::FirstStart, "colour of the petrol map (0x00BBGGRR)"},
    {KluczUstawien::KolorGazu, K::Integer, 0xFF0000, "", C::FirstStart, "colour of the gas map"},
    {KluczUstawien::KolorRoznicy, K::Integer, 0xA600, "", C::FirstStart, "colour of the petrol-gas difference"},
    {KluczUstawien::UkladOscyloskopu, K::Integer, 1, "", C::FirstStart,
     "oscilloscope arrangement: 0 manual, 1 automatic, 2 all on one line"},
    {KluczUstawien::OsZerowa, K::Integer, 1, "", C::FirstStart, "show the oscilloscope's zero axis"},
    {KluczUstawien::FolderUstawien, K::DataFolder, 0, "", C::FirstStart, "last folder of settings files"},
    {KluczUstawien::FolderNagran, K::DataFolder, 0, "", C::FirstStart,
     "last folder of scope recordings and CSV exports"},
    {KluczUstawien::FolderObrazow, K::DataFolder, 0, "", C::FirstStart, "last folder of oscilloscope pictures"},
    {KluczUstawien::SprawdzanieAktualizacji, K::Integer, 0, "", C::FirstStart,
     "check for a new release after start-up"},
    {KluczUstawien::KomunikatOFirmware, K::Integer, 1, "", C::FirstStart,
     "show the message about newer firmware when a connection completes"},
}};

// Holds the 22 keys whose creation is FirstStart, which is every key except "0" and "4". It
// follows key order, except that the port number "3" comes before its caption "2".
constexpr std::array<const char*, 22> FirstStart{
    KluczUstawien::Zarezerwowany1,
    KluczUstawien::NumerPortu,
    KluczUstawien::PodpisPortu,
    KluczUstawien::PamietajPozycje,
    KluczUstawien::PamietajRozmiar,
    KluczUstawien::Lewo,
    KluczUstawien::Gora,
    KluczUstawien::Szerokosc,
    KluczUstawien::Wysokosc,
    KluczUstawien::DzwiekBledow,
    KluczUstawien::NumerSeryjnyFtdi,
    KluczUstawien::Zarezerwowany13,
    KluczUstawien::KolorBenzyny,
    KluczUstawien::KolorGazu,
    KluczUstawien::KolorRoznicy,
    KluczUstawien::UkladOscyloskopu,
    KluczUstawien::OsZerowa,
    KluczUstawien::FolderUstawien,
    KluczUstawien::FolderNagran,
    KluczUstawien::FolderObrazow,
    KluczUstawien::SprawdzanieAktualizacji,
    KluczUstawien::KomunikatOFirmware,
};

QString numbered(const char* prefix, int parameter)
{
    // The prefixes are plain ASCII literals, so Latin-1 is enough. For example, prefix "WPBW" with
    // parameter 7 gives "WPBW7".
    return QString::fromLatin1(prefix) + QString::number(parameter);
}

}  // namespace

std::span<const ProgramSettingValue> programSettingValues()
{
    return Values;
}

std::span<const char* const> firstStartOrder()
{
    return FirstStart;
}

namespace settingnames {

QString channel(int parameter, int property)
{
    // Both numbers are zero-padded to fixed widths: parameter 5 with property 3 gives "W00503". A
    // parameter above 999, or a property above 99, takes more digits than its width.
    return QString::asprintf("W%03d%02d", parameter, property);
}

QString gaugeWidth(int parameter)
{
    // Unlike channel names, gauge names are not padded: parameter 12 gives "WPBW12".
    return numbered("WPBW", parameter);
}

QString gaugeHeight(int parameter)
{
    return numbered("WPBH", parameter);
}

QString gaugeTop(int parameter)
{
    return numbered("WPBT", parameter);
}

QString gaugeLeft(int parameter)
{
    return numbered("WPBL", parameter);
}

QString gaugeColour(int parameter)
{
    // Colour names use their own prefix, DPB, followed by the same unpadded number.
    return numbered("DPB", parameter);
}

}  // namespace settingnames
