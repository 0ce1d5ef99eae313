#pragma once

#include "TSterownik.h"

/// Tests' way into the link, for a scenario that needs a state no command or reply gives at that
/// moment (a session byte, a request flag, a block of the image), and for the tests of the
/// link's own parts: the codec, the primitives, the tick they drive themselves. Everything else
/// reads TSterownik::Stan() and uses the link's operations.
struct DostepTestowyLacza
{
    static StanLacza& Stan(TSterownik& s) { return s; }
    static WnetrzeLacza& Wnetrze(TSterownik& s) { return s; }
    static const WnetrzeLacza& Wnetrze(const TSterownik& s) { return s; }

    /// One tick of the link, as its timer gives it.
    static void Tyknij(TSterownik& s) { s.TimerPolaczenieOnTime(); }

    // --- the codec ---
    static int Nadawanie(TSterownik& s, int type, int subtype, int length)
    {
        return s.Nadawanie(type, subtype, length);
    }
    template <typename... Bajty>
    static int Wyslij(TSterownik& s, int type, int subtype, Bajty... bajty)
    {
        return s.Wyslij(type, subtype, bajty...);
    }
    static int WyslijZapisDanych(TSterownik& s, int type, int subtype, int argument, int count)
    {
        return s.WyslijZapisDanych(type, subtype, argument, count);
    }
    static bool Odbior(TSterownik& s) { return s.Odbior(); }

    // --- the link primitives ---
    static bool SerialOpen(TSterownik& s, int port, int baud, int dataBits, int parity, int stopBits)
    {
        return s.SerialOpen(port, baud, dataBits, parity, stopBits);
    }
    static void SerialClose(TSterownik& s) { s.SerialClose(); }
    static bool SerialConnected(TSterownik& s) { return s.SerialConnected(); }
    static int SerialRead(TSterownik& s, std::uint8_t* buffer, int count) { return s.SerialRead(buffer, count); }
    static int SerialWrite(TSterownik& s, const std::uint8_t* buffer, int count)
    {
        return s.SerialWrite(buffer, count);
    }
    static int SerialInQueCount(TSterownik& s) { return s.SerialInQueCount(); }
    static int SerialPurgeRx(TSterownik& s) { return s.SerialPurgeRx(); }
    static int SerialPurgeTx(TSterownik& s) { return s.SerialPurgeTx(); }
    static PortSzeregowy* PortCom(const TSterownik& s) { return s.PortCom(); }
    static void UstawPrzerwePoZamknieciu(TSterownik& s, int ms) { s.UstawPrzerwePoZamknieciu(ms); }

    // --- requests and reports ---
    static void PodniesZadanie(TSterownik& s, int level) { s.PodniesZadanie(level); }
    static void odbOdczytPidowWspieranych(TSterownik& s) { s.odbOdczytPidowWspieranych(); }
    static void DoOnTekst(TSterownik& s, const QString& text, std::uint32_t colour) { s.DoOnTekst(text, colour); }
    template <typename... Argumenty>
    static void KomunikatDoSilnika(TSterownik& s, int code, Argumenty... argumenty)
    {
        s.KomunikatDoSilnika(code, argumenty...);
    }

    /// The body of a whole firmware image file's bytes, as an upload takes it.
    static std::optional<std::vector<std::uint8_t>> CialoObrazu(std::span<const std::uint8_t> plik)
    {
        return TSterownik::CialoObrazu(plik);
    }
};
