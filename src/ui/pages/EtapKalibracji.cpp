#include "EtapKalibracji.h"

#include <algorithm>

namespace {

struct Etap
{
    int od;
    int ile;
    int tytul;
    int flagi;  // bit i: stage step i shows the flags text
    int postep;  // bit i: stage step i shows the mini progress
};

// Settings checking, connection test, calibration during motor idles.
constexpr Etap kEtapy[] = {
    {130, 3, 750, 0b010, 0},
    {140, 5, 751, 0b01010, 0b10100},
    {150, 10, 752, 0b0010101010, 0b0101010100},
};

constexpr int Koniec = 129;
constexpr int SuwakWylaczony = 153;

}  // namespace

EtapKalibracji EtapKalibracji::Opis(int stan, int flagi)
{
    EtapKalibracji e;
    if (stan == Koniec) {
        e.koniec = true;
        return e;
    }
    for (const Etap& etap : kEtapy) {
        if (stan < etap.od || stan >= etap.od + etap.ile)
            continue;
        const int i = stan - etap.od;
        e.tytul = etap.tytul;
        e.krok = QStringLiteral("%1/%2").arg(i + 1).arg(etap.ile);
        e.tekstFlag = (etap.flagi >> i) & 1;
        e.miniPostep = (etap.postep >> i) & 1;
        e.suwakWylaczony = stan == SuwakWylaczony;
        return e;
    }
    e.jestBlad = stan >= 191 && stan <= 199;
    switch (stan) {
    case 191:
        e.blad = 30;
        break;
    case 192:
        e.blad = 29;
        break;
    case 193:
        e.blad = 27;
        break;
    case 194:
        e.blad = 28;
        break;
    case 195:
        e.blad = 20;
        e.bladZNumerem = true;
        break;
    case 196:
        e.blad = 21;
        break;
    case 197:
        // With several bits the highest wins.
        e.blad = (flagi & 0x04) ? 24 : (flagi & 0x02) ? 23 : (flagi & 0x01) ? 22 : 0;
        break;
    case 198:
        e.blad = 25;
        break;
    case 199:
        e.blad = 26;
        break;
    default:
        break;
    }
    return e;
}

int EtapKalibracji::PierwszyWarunek(int flagi)
{
    for (int bit = 1; bit <= 6; ++bit)
        if (flagi & (1 << bit))
            return bit;
    return 0;
}

int EtapKalibracji::TekstWarunku(int flagi)
{
    const int bit = PierwszyWarunek(flagi);
    return bit ? bit + 1 : 0;
}

int EtapKalibracji::PytanieWarunku(int flagi)
{
    const int bit = PierwszyWarunek(flagi);
    return bit ? 58 + bit : 0;
}

int EtapKalibracji::MaskaIgnorowania(int flagi)
{
    // Too high and too low of one quantity share a mask: engine speed, engine load, reducer
    // temperature.
    switch (PierwszyWarunek(flagi)) {
    case 1:
    case 4:
        return 16;
    case 2:
    case 5:
        return 64;
    case 3:
    case 6:
        return 32;
    default:
        return 0;
    }
}

int EtapKalibracji::NastawaSuwaka(int wartoscSuwaka, int podstawa)
{
    return std::clamp(wartoscSuwaka + podstawa, 70, 200);
}
