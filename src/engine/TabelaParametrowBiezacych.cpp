#include "TabelaParametrowBiezacych.h"

namespace TabelaParametrowBiezacych {

namespace {

constexpr int BrakPid = -1;

// One row covers ids od..doId (a single id when equal).
struct Wiersz
{
    int od;
    int doId;
    ZrodloParametru zrodlo;
    const char* format;
    int jednostka;
    double skala;
    int zapas1;
    int zapas2;
    int zapas3;
    bool pokazany;
    int pid;
};

constexpr auto F0 = ZrodloParametru::RamkaPokazany;
constexpr auto F1 = ZrodloParametru::RamkaUkryty;
constexpr auto OBD = ZrodloParametru::Obd;

constexpr Wiersz kParametry[] = {
    // od  do  source fmt     unit scale  sp1 sp2 sp3 shown  pid
    {1, 1, F0, "0", 0, 10.0, 0, 0, -1, true, BrakPid},  // RPM
    {2, 2, F0, "0", 2, 1.0, 0, 0, -1, true, BrakPid},  // engine load
    {3, 3, F0, "0.00", 1, 0.01, -1, -1, -1, true, BrakPid},  // MAP
    {4, 4, F0, "0.00", 1, 0.01, -1, -1, -1, true, BrakPid},  // gas pressure
    {5, 5, F0, "0", 3, 1.0, -1, -1, -1, true, BrakPid},  // reducer temperature
    {6, 6, F0, "0", 3, 1.0, -1, -1, -1, true, BrakPid},  // gas temperature
    {7, 7, F0, "0.00", 4, 0.005, -1, -1, -1, true, BrakPid},  // lambda probe 1
    {8, 8, F0, "0.00", 4, 0.005, -1, -1, -1, true, BrakPid},  // lambda probe 2
    {9, 9, F0, "0.00", 4, 0.02, -1, -1, -1, true, BrakPid},  // gas level
    {10, 10, F0, "0", 5, 1.0, -1, -1, -1, true, BrakPid},  // LED level
    {11, 11, F0, "0.00", 4, 0.005, -1, -1, -1, true, BrakPid},  // battery
    {12, 12, F0, "0.00", 4, 0.005, -1, -1, -1, true, BrakPid},  // rail pressure
    {14, 14, F1, "0", 3, 1.0, -1, -1, -1, false, BrakPid},  // additional temperature
    {16, 16, F1, "0.00", 4, 0.005, -1, -1, -1, false, BrakPid},  // external power supply
    {17, 17, F1, "0.00", 4, 0.005, -1, -1, -1, false, BrakPid},  // valves voltage
    {18, 18, F1, "0.00", 4, 0.005, -1, -1, -1, false, BrakPid},  // injector voltage
    {19, 19, F0, "0", 3, 1.0, -1, -1, -1, true, BrakPid},  // controller temperature
    {20, 27, F0, "0.0", 6, 0.004, 0, 0, 0, true, BrakPid},  // petrol injection time P1..P8
    {28, 35, F0, "0.0", 6, 0.1, 0, 0, 0, true, BrakPid},  // gas injection time G1..G8
    {36, 36, OBD, "0", 2, 0.0, -1, -1, -1, false, 0x04},  // calculated engine load
    {37, 37, OBD, "0", 3, 0.0, -1, -1, -1, false, 0x05},  // engine temperature
    {38, 38, OBD, "0.00", 2, 0.0, -1, -1, -1, false, 0x06},  // short-term correction bank 1
    {39, 39, OBD, "0.00", 2, 0.0, -1, -1, -1, false, 0x07},  // long-term correction bank 1
    {40, 40, OBD, "0.00", 2, 0.0, -1, -1, -1, false, 0x08},  // short-term correction bank 2
    {41, 41, OBD, "0.00", 2, 0.0, -1, -1, -1, false, 0x09},  // long-term correction bank 2
    {42, 42, OBD, "0", 9, 0.0, -1, -1, -1, false, 0x0D},  // car speed
    {43, 43, OBD, "0", 3, 0.0, -1, -1, -1, false, 0x0F},  // intake air temperature
    {44, 44, OBD, "0.00", 10, 0.0, -1, -1, -1, false, 0x10},  // MAF
};

TJednostka kopiaJednostki(const std::map<int, TJednostka>& jednostki, int id)
{
    const auto it = jednostki.find(id);
    return it == jednostki.end() ? TJednostka{} : it->second;
}

}  // namespace

std::map<int, TParametrBiezacy> Zbuduj(const std::map<int, TJednostka>& jednostki, const PobieraczPid& pobierzPid)
{
    std::map<int, TParametrBiezacy> parametry;
    for (const Wiersz& w : kParametry) {
        for (int id = w.od; id <= w.doId; ++id) {
            TParametrBiezacy p;
            p.Source = static_cast<std::int32_t>(w.zrodlo);
            p.Id = id;
            p.Format = QString::fromLatin1(w.format);
            p.Spare1 = w.zapas1;
            p.Spare2 = w.zapas2;
            p.Unit = kopiaJednostki(jednostki, w.jednostka);
            p.Spare3 = w.zapas3;
            p.Shown = w.pokazany;
            p.Scale = w.skala;
            if (w.pid != BrakPid) {
                if (pobierzPid) {
                    p.Pid = pobierzPid(w.pid);
                } else {
                    p.Pid.Pid = w.pid;
                }
            }
            parametry[id] = p;
        }
    }
    return parametry;
}

}  // namespace TabelaParametrowBiezacych
