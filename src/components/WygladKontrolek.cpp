#include "WygladKontrolek.h"

#include "NumberText.h"

namespace WygladKontrolek {

namespace {

struct WierszStatusu
{
    int indeks;
    WygladStatusu wyglad;
};

// Purple backgrounds take white text; the fuel-state colours 3 to 6 match the oscilloscope's
// fuel-state bar.
constexpr std::array<WierszStatusu, LiczbaStatusow> TabelaStatusow{{
    {0, {0x0000FF, Czarny}},  // no connection
    {1, {0xA4A0A0, Czarny}},  // connecting
    {2, {0x00FF00, Czarny}},  // connected
    {3, {0x0079F2, Czarny}},  // petrol
    {4, {0x800080, Bialy}},  // waiting
    {5, {0xFF00FF, Czarny}},  // switching over
    {6, {0xFFFF00, Czarny}},  // gas
    {7, {0xC0C0C0, Czarny}},  // no ignition
    {8, {0x00FF00, Czarny}},  // ignition
    {9, {0x0000FF, Czarny}},
    {10, {0x00FF00, Czarny}},  // interface detected
    {11, {0x0000FF, Czarny}},  // no ECU connection
    {12, {0x800080, Bialy}},  // connecting (ECU)
    {13, {0x00FF00, Czarny}},  // connected with ECU
    {14, {0x800080, Bialy}},  // interface searching
    {15, {0x800080, Bialy}},  // firmware
    {16, {0xFBD2CA, Czarny}},  // readout from file
}};

// Connection lost, petrol, no ignition, red without text, no ECU connection.
constexpr std::array<int, 5> IndeksyStanow{0, 3, 7, 9, 11};

}  // namespace

QString TekstWartosci(const TParametrBiezacy& parametr, double wartosc, bool pokazJednostke, bool trybNapiecia,
                      int styl)
{
    if (!pokazJednostke)
        return NumberText::FormatFloat(parametr.Format, wartosc);
    if (!trybNapiecia || styl == 2)
        return NumberText::FormatFloat(parametr.Format, wartosc) + u' ' + parametr.Unit.Text;
    return NumberText::FormatFloat(QStringLiteral("0.00"), wartosc) + QStringLiteral(" [V]");
}

std::optional<WygladStatusu> Status(int indeks)
{
    for (const auto& w : TabelaStatusow) {
        if (w.indeks == indeks)
            return w.wyglad;
    }
    return std::nullopt;
}

std::optional<int> IndeksStanu(int stan)
{
    if (stan < 0 || stan >= static_cast<int>(IndeksyStanow.size()))
        return std::nullopt;
    return IndeksyStanow[static_cast<std::size_t>(stan)];
}

StylNazwy StylNazwyWtryskiwacza(bool wlaczony, bool wyroznienie)
{
    if (!wlaczony)
        return {true, true, Czerwony};
    if (wyroznienie)
        return {true, false, KolorWyroznienia};
    return {false, false, Czarny};
}

QString TekstIdPidu(int pid)
{
    return QStringLiteral("0x") + QString::number(pid & 0xFF, 16).rightJustified(2, u'0').toUpper();
}

}  // namespace WygladKontrolek
