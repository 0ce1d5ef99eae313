#include "TabelaNastaw.h"

namespace TabelaNastaw {

namespace {

// One row covers addresses od, od + krok, ... up to doAdr. A later row for an address already
// set replaces the whole entry, which is how the exceptions inside a run are written.
struct Wiersz
{
    int od;
    int doAdr;
    int krok;
    int wartosc;
    bool tylkoWartosc;  // only the value: every other field stays as in a fresh entry
    int flagi;
    int min;
    int max;
    double skala;
    int przesuniecie;
    int jednostka;
    const char* format;  // nullptr: plain decimal text
};

constexpr bool P = false;  // a full row
constexpr bool W = true;  // value only

constexpr Wiersz kNastawy[] = {
    // od  do  step value     flags min  max  scale  offset unit format
    {0, 0, 1, 0, P, 1, 0, 1, 1.0, 0, 5, nullptr},  // engine type
    {1, 1, 1, 8, P, 1, 1, 8, 1.0, 0, 5, nullptr},  // number of cylinders
    {2, 2, 1, 1, P, 1, 1, 8, 1.0, 0, 5, nullptr},  // cylinders for coil
    {3, 3, 1, 60, P, 1, 5, 125, 0.06, 0, 4, nullptr},  // RPM signal
    {4, 4, 1, 0, P, 1, 0, 2, 1.0, 0, 5, nullptr},  // petrol injection type
    {5, 6, 1, 0, P, 1, 0, 1, 1.0, 0, 5, nullptr},  // petrol injector controlled, Renix control
    {7, 7, 1, 50, P, 1, 0, 1, 0.01, 0, 1, nullptr},  // boost pressure
    {8, 8, 1, 0, P, 1, 0, 1, 1.0, 0, 5, nullptr},  // fuel type
    {9, 9, 1, 5, P, 1, 3, 23, 1.0, -1, 5, nullptr},  // injector type
    {10, 10, 1, 0, P, 1, 0, 2, 1.0, 0, 5, nullptr},  // full-group control
    {11, 11, 1, 0, P, 1, 0, 31, 0.1, 0, 7, nullptr},  // jet diameter
    {12, 12, 1, 4, P, 1, 1, 5, 1.0, -1, 5, nullptr},  // reducer temperature sensor
    {13, 13, 1, 5, P, 1, 1, 5, 1.0, -1, 5, nullptr},  // gas temperature sensor
    {14, 14, 1, 1, P, 1, 0, 4, 1.0, -1, 5, nullptr},
    {15, 15, 1, 0, P, 1, 0, 6, 1.0, 0, 5, nullptr},  // gas level sensor
    {16, 16, 1, 100, P, 1, 0, 255, 0.02, 0, 4, nullptr},  // level 4
    {17, 17, 1, 75, P, 1, 0, 255, 0.02, 0, 4, nullptr},  // level 3
    {18, 18, 1, 50, P, 1, 0, 255, 0.02, 0, 4, nullptr},  // level 2
    {19, 19, 1, 25, P, 1, 0, 255, 0.02, 0, 4, nullptr},  // level 1
    {20, 20, 1, 0, P, 1, 0, 255, 0.1, 0, 7, nullptr},  // minimum open time
    {21, 21, 1, 40, P, 1, 0, 255, 0.1, 0, 7, nullptr},  // full open time
    {22, 22, 1, 50, P, 1, 10, 90, 1.0, 0, 2, nullptr},  // percentage upholding
    {23, 23, 1, 0, P, 0, 0, 200, 0.3, 0, 2, nullptr},  // pressure correction, hidden until reported
    {25, 25, 1, 0, P, 0, 0, 50, 1.0, 0, 5, nullptr},  // hidden until reported
    {29, 29, 1, 0, P, 1, 0, 25, 0.1, 0, 6, nullptr},  // blocking of extra injections
    // Temperatures are kept as degC + 128.
    {32, 32, 1, 163, P, 1, 138, 218, 1.0, -128, 3, nullptr},  // reducer temperature
    {33, 33, 1, 118, P, 1, 108, 218, 1.0, -128, 3, nullptr},  // gas temperature
    {34, 34, 1, 3, P, 1, 1, 255, 1.0, 0, 8, nullptr},  // switch-over time
    {35, 35, 1, 138, P, 1, 108, 218, 1.0, -128, 3, nullptr},  // heating threshold
    {36, 36, 1, 120, P, 1, 0, 255, 10.0, 0, 0, nullptr},  // RPM switch-over threshold
    {37, 37, 1, 0, P, 1, 0, 1, 1.0, 0, 5, nullptr},  // injectors heating
    {38, 38, 1, 10, P, 1, 5, 50, 1.0, 0, 11, nullptr},  // cylinder switch-over
    {39, 39, 1, 0, P, 1, 0, 1, 0.0, 0, 5, nullptr},  // switch-over sound
    {40, 40, 1, 128, P, 1, 108, 148, 1.0, -128, 3, nullptr},  // min gas temperature
    {41, 41, 1, 60, P, 1, 0, 100, 0.01, 0, 1, nullptr},  // min gas pressure
    {42, 42, 1, 20, P, 1, 0, 255, 10.0, 0, 6, nullptr},  // min gas pressure time
    {43, 43, 1, 1, P, 1, 0, 1, 0.0, 0, 5, nullptr},
    {44, 44, 1, 50, P, 1, 0, 255, 10.0, 0, 0, nullptr},  // min gas RPM
    {45, 45, 1, 120, P, 1, 0, 200, 50.0, 0, 0, nullptr},  // max gas RPM
    {46, 46, 1, 100, P, 1, 50, 100, 1.0, 0, 2, nullptr},  // max engine load
    {47, 47, 1, 0, P, 1, 0, 1, 1.0, 0, 5, nullptr},
    {48, 48, 1, 178, P, 1, 0, 255, 1.0, -128, 3, nullptr},  // calibration temperature
    {49, 49, 1, 120, P, 1, 0, 255, 0.01, 0, 1, nullptr},  // calibration pressure
    {50, 50, 1, 0, P, 1, 0, 255, 0.1, 0, 6, nullptr},  // idle petrol injection time
    {51, 51, 1, 0, P, 1, 0, 255, 0.01, 0, 5, nullptr},  // idle multiplier
    {56, 56, 1, 1, P, 1, 0, 1, 0.0, 0, 5, nullptr},
    {57, 57, 1, 0, P, 1, 0, 1, 0.0, 0, 5, nullptr},  // OBD protocol
    {63, 63, 1, 1, P, 1, 0, 1, 0.0, 0, 5, nullptr},  // control algorithm
    // The 16 points of the multiplier curve: petrol time x (0.1 ms) at even, multiplier y (%) at odd addresses.
    {64, 94, 2, 0, P, 1, 0, 255, 0.1, 0, 6, nullptr},
    {65, 95, 2, 0, P, 1, 1, 255, 0.1, 0, 5, nullptr},
    {64, 64, 1, 0, P, 1, 0, 0, 0.1, 0, 6, nullptr},  // point 0 sits at x = 0
    {65, 65, 1, 100, P, 1, 1, 255, 0.1, 0, 5, nullptr},  // point 0 at 100 %
    {94, 94, 1, 200, P, 1, 0, 255, 0.1, 0, 6, nullptr},  // point 15 at 20.0 ms
    {95, 95, 1, 100, P, 1, 0, 0, 0.1, 0, 5, nullptr},  // point 15 at 100 %, outside its own range
    // Per-injector corrections: raw 128 is no correction.
    {96, 103, 1, 128, P, 1, 102, 154, 1.0, -128, 2, "0"},  // percent, -26..+26
    {104, 111, 1, 128, P, 1, 108, 148, 0.025, -128, 6, "0.000"},  // milliseconds, -0.500..+0.500
    {117, 117, 1, 13, W, 0, 0, 0, 0.0, 0, 0, nullptr},  // level number the map chart tests
    {118, 118, 1, 3, W, 0, 0, 0, 0.0, 0, 0, nullptr},  // switch bits
    {119, 119, 1, 14, W, 0, 0, 0, 0.0, 0, 0, nullptr},  // switch bits
    {120, 120, 1, 0, P, 1, 0, 1, 0.0, 0, 5, nullptr},  // service interval
    {121, 122, 1, 0, P, 1, 0, 0, 0.0, 0, 5, nullptr},  // service target, low and high byte
    {125, 125, 1, 0, P, 1, 0, 2, 1.0, 0, 5, nullptr},  // switch-over mode
    {126, 126, 1, 0, W, 0, 0, 0, 0.0, 0, 0, nullptr},  // emergency starts
    {176, 176, 1, 0, P, 0, 0, 50, 1.0, 0, 5, nullptr},  // leaning, hidden until reported
    {177, 177, 1, 0, P, 1, 0, 1, 1.0, 0, 5, nullptr},  // fast start
    {178, 178, 1, 158, P, 1, 138, 218, 1.0, -128, 3, nullptr},  // fast start temperature
    {179, 179, 1, 0, P, 1, 0, 0, 0.0, 0, 0, nullptr},  // correction switch
    {180, 181, 1, 0, P, 1, 0, 1, 1.0, 0, 5, nullptr},  // beeper type, RPM filter
    {182, 182, 1, 128, P, 1, 0, 255, 0.02, 0, 4, nullptr},
    {183, 183, 1, 200, P, 1, 150, 210, 0.02, 0, 1, nullptr},  // max gas pressure
    {184, 184, 1, 0, P, 1, 0, 255, 0.0, 0, 5, nullptr},  // adaptation
    {185, 186, 1, 128, W, 0, 0, 0, 0.0, 0, 0, nullptr},  // flat multiplier
    {187, 187, 1, 128, P, 1, 118, 138, 0.1, -128, 6, nullptr},  // level of adaptation
};

TJednostka kopiaJednostki(const std::map<int, TJednostka>& jednostki, int id)
{
    const auto it = jednostki.find(id);
    return it == jednostki.end() ? TJednostka{} : it->second;
}

}  // namespace

std::map<int, TNastawa> Zbuduj(const std::map<int, TJednostka>& jednostki)
{
    std::map<int, TNastawa> nastawy;
    for (const Wiersz& w : kNastawy) {
        for (int adres = w.od; adres <= w.doAdr; adres += w.krok) {
            TNastawa n;
            n.Address = adres;
            n.Value = w.wartosc;
            if (!w.tylkoWartosc) {
                n.Flags = static_cast<std::uint8_t>(w.flagi);
                n.Min = w.min;
                n.Max = w.max;
                n.Scale = w.skala;
                n.Offset = w.przesuniecie;
                n.Unit = kopiaJednostki(jednostki, w.jednostka);
                if (w.format) {
                    n.Format = QString::fromLatin1(w.format);
                    n.UseFormat = true;
                }
            }
            nastawy[adres] = n;
        }
    }
    return nastawy;
}

}  // namespace TabelaNastaw
