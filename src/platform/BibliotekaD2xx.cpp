/*
 * Loads the D2XX driver library at run time and binds, by exported name, the entry points the
 * chosen user needs into a table of function pointers. The constructor walks Wejscia in order,
 * skipping entries whose mask lacks the user's bit, and publishes the table only when every needed
 * name resolved; otherwise Blad holds the reason. Czytaj, Pisz and Oczekujace wrap the read, write
 * and queue-status calls, turning failures into 0 or -1 and clamping counts to what was asked.
 */
#include "BibliotekaD2xx.h"

#include <algorithm>

namespace {

using Zestaw = BibliotekaD2xx::Zestaw;

// One bit per user, shifted by the enum value: PortObd is 1, so its bit is 0b10, and an entry is
// needed when its mask has that bit.
constexpr unsigned Adapter = 1u << static_cast<int>(Zestaw::Adapter);
constexpr unsigned PortObd = 1u << static_cast<int>(Zestaw::PortObd);
constexpr unsigned Lista = 1u << static_cast<int>(Zestaw::ListaUrzadzen);

/// One entry point: its exported name, which users need it, and where it goes.
struct Wejscie
{
    const char* nazwa;
    unsigned potrzebne;
    void (*przypisz)(d2xx::Funkcje& f, QFunctionPointer p);
};

// Instantiated once per field, so the generic pointer from resolve is cast to that field's exact
// function type.
template <typename Fn, Fn d2xx::Funkcje::*Pole>
void przypisz(d2xx::Funkcje& f, QFunctionPointer p)
{
    f.*Pole = reinterpret_cast<Fn>(p);
}

// The token builds both the exported name and the field: ORVO_WEJSCIE(Read, m) gives "FT_Read"
// bound to Funkcje::Read with type ReadFn.
#define ORVO_WEJSCIE(nazwa, potrzebne)                                             \
    Wejscie                                                                        \
    {                                                                              \
        "FT_" #nazwa, potrzebne, &przypisz<d2xx::nazwa##Fn, &d2xx::Funkcje::nazwa> \
    }

// Looked up in this order; the first missing one makes the whole library unavailable.
constexpr Wejscie Wejscia[] = {
    ORVO_WEJSCIE(ListDevices, Adapter | PortObd | Lista),
    ORVO_WEJSCIE(Open, Adapter | PortObd),
    ORVO_WEJSCIE(OpenEx, Adapter | PortObd),
    ORVO_WEJSCIE(Close, Adapter | PortObd),
    ORVO_WEJSCIE(ResetDevice, Adapter | PortObd),
    ORVO_WEJSCIE(SetDataCharacteristics, Adapter | PortObd),
    ORVO_WEJSCIE(SetBaudRate, Adapter | PortObd),
    ORVO_WEJSCIE(SetDivisor, Adapter | PortObd),
    ORVO_WEJSCIE(Write, Adapter | PortObd),
    ORVO_WEJSCIE(Read, Adapter | PortObd),
    ORVO_WEJSCIE(GetQueueStatus, Adapter | PortObd),
    ORVO_WEJSCIE(Purge, Adapter | PortObd),
    ORVO_WEJSCIE(CreateDeviceInfoList, Adapter | PortObd | Lista),
    ORVO_WEJSCIE(GetDeviceInfoList, Adapter | PortObd | Lista),
    ORVO_WEJSCIE(GetDeviceInfoDetail, Adapter | PortObd | Lista),
    ORVO_WEJSCIE(GetDriverVersion, Adapter),
};

#undef ORVO_WEJSCIE

}  // namespace

QString BibliotekaD2xx::DomyslnaNazwa()
{
#ifdef _WIN32
    return QStringLiteral("ftd2xx");
#else
    return QStringLiteral("libftd2xx.so");
#endif
}

BibliotekaD2xx::BibliotekaD2xx(Zestaw zestaw, const QString& sciezka) : m_biblioteka(sciezka)
{
    if (!m_biblioteka.load()) {
        m_blad = m_biblioteka.errorString();
        return;
    }
    const unsigned maska = 1u << static_cast<int>(zestaw);
    // Filled locally and copied into m_f only after every lookup succeeds, so a missing entry
    // point leaves m_f all null.
    d2xx::Funkcje f;
    for (const Wejscie& w : Wejscia) {
        if (!(w.potrzebne & maska))
            continue;
        const QFunctionPointer p = m_biblioteka.resolve(w.nazwa);
        if (!p) {
            m_blad = QStringLiteral("%1: no entry point %2").arg(sciezka, QLatin1String(w.nazwa));
            return;
        }
        w.przypisz(f, p);
    }
    m_f = f;
    m_dostepna = true;
}

BibliotekaD2xx::~BibliotekaD2xx()
{
    if (m_biblioteka.isLoaded())
        m_biblioteka.unload();
}

int BibliotekaD2xx::Czytaj(d2xx::Handle uchwyt, std::uint8_t* bufor, int ile) const
{
    if (!bufor || ile <= 0)
        return 0;
    std::uint32_t przeczytane = 0;
    if (m_f.Read(uchwyt, bufor, static_cast<std::uint32_t>(ile), &przeczytane) != d2xx::Ok)
        return 0;
    // If the library reports more bytes than asked, the caller still gets at most ile.
    return static_cast<int>(std::min<std::uint32_t>(przeczytane, static_cast<std::uint32_t>(ile)));
}

int BibliotekaD2xx::Pisz(d2xx::Handle uchwyt, const std::uint8_t* bufor, int ile) const
{
    if (!bufor || ile <= 0)
        return 0;
    std::uint32_t zapisane = 0;
    // The library's write takes a non-const buffer but only reads it.
    if (m_f.Write(uchwyt, const_cast<std::uint8_t*>(bufor), static_cast<std::uint32_t>(ile), &zapisane) != d2xx::Ok)
        return 0;
    return static_cast<int>(std::min<std::uint32_t>(zapisane, static_cast<std::uint32_t>(ile)));
}

int BibliotekaD2xx::Oczekujace(d2xx::Handle uchwyt) const
{
    std::uint32_t czeka = 0;
    if (m_f.GetQueueStatus(uchwyt, &czeka) != d2xx::Ok)
        return -1;
    // Clamped to the largest int so the cast never turns negative; -1 stays reserved for a failed
    // call.
    return static_cast<int>(std::min<std::uint32_t>(czeka, 0x7FFFFFFF));
}
