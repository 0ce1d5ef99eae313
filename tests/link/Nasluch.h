#pragma once

#include "DostepTestowyLacza.h"
#include "EmulatorSterownika.h"
#include "PortEmulatora.h"
#include "TSterownik.h"

#include <QString>
#include <QStringList>
#include <vector>

/// One message TSterownik sent to the engine, with a copy of its data.
struct Komunikat
{
    int sender, code, number, value;
    std::vector<std::uint8_t> data;
};

/// A TSterownik wired to an in-process emulator, recording its messages and log lines.
struct StanowiskoLaczaFixture
{
    explicit StanowiskoLaczaFixture(int generation = 7) : model(generation)
    {
        auto owned = std::make_unique<PortEmulatora>(model);
        port = owned.get();
        ster.UstawPortCom(std::move(owned));
        ster.UstawGenerator([this](int bound) { return bound > 0 ? losowa % bound : 0; });
        ster.OnKomunikat = [this](int s, int c, int n, int v, void*, const std::uint8_t* d, int len) {
            komunikaty.push_back({s, c, n, v, d ? std::vector<std::uint8_t>(d, d + len) : std::vector<std::uint8_t>{}});
        };
        ster.OnTekst = [this](const QString& t, std::uint32_t colour) {
            logi << t;
            kolory.push_back(colour);
        };
    }

    /// Sends a request, lets the emulator's whole answer arrive and receives once.
    bool zapytaj(int type, int subtype, int b0 = -1, int b1 = -1, int b2 = -1)
    {
        DostepTestowyLacza::Wyslij(ster, type, subtype, b0, b1, b2);
        port->DostarczWszystko();
        return DostepTestowyLacza::Odbior(ster);
    }

    /// Identifies the emulator, so that generation, columns and rows are known.
    void identyfikuj(int session = 0x5C)
    {
        DostepTestowyLacza::Wnetrze(ster).BajtSesji = session;
        zapytaj(Ramka::Typy::Informacje, Ramka::Podtypy::Identyfikacja, session);
        komunikaty.clear();
        logi.clear();
        kolory.clear();
    }

    int ile(int code) const
    {
        int n = 0;
        for (const auto& k : komunikaty)
            n += k.code == code;
        return n;
    }
    const Komunikat* ostatni(int code) const
    {
        for (auto it = komunikaty.rbegin(); it != komunikaty.rend(); ++it)
            if (it->code == code)
                return &*it;
        return nullptr;
    }

    EmulatorSterownika model;
    TSterownik ster;
    PortEmulatora* port = nullptr;
    int losowa = 0xA7;
    std::vector<Komunikat> komunikaty;
    QStringList logi;
    std::vector<std::uint32_t> kolory;
};

/// A reply frame built by hand (never scrambled), checksum correct unless told otherwise.
inline std::vector<std::uint8_t> ramkaOdpowiedzi(int type, int subtype, std::vector<std::uint8_t> payload,
                                                 std::uint8_t random = 0x40)
{
    std::vector<std::uint8_t> f{0x55,
                                static_cast<std::uint8_t>((random & 0xFC) | ((payload.size() >> 8) & 3)),
                                0,
                                static_cast<std::uint8_t>(payload.size() & 0xFF),
                                static_cast<std::uint8_t>(type),
                                static_cast<std::uint8_t>(subtype)};
    f.insert(f.end(), payload.begin(), payload.end());
    unsigned sum = 0;
    for (auto b : f)
        sum += b;
    f[2] = static_cast<std::uint8_t>((256 - (sum & 0xFF)) & 0xFF);
    return f;
}
