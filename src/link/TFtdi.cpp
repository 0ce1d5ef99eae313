/*
 * Drives one FTDI adapter through the D2XX library and holds at most one device handle. Every
 * device call tests m_uchwyt first and answers InvalidHandle, or -1 for the data calls, without
 * reaching the library. Open first closes any device and stores the new handle only on success.
 * Close forgets the handle before the library call.
 */
#include "TFtdi.h"

#include <algorithm>

TFtdi::TFtdi(const QString& sciezkaBiblioteki) : m_biblioteka(BibliotekaD2xx::Zestaw::Adapter, sciezkaBiblioteki) { }

TFtdi::~TFtdi()
{
    // The library goes away with this object; an open device would keep its handle forever.
    Close();
}

d2xx::Status TFtdi::Open(int index)
{
    if (!Dostepna())
        return d2xx::DeviceNotFound;
    // A failed open therefore leaves no device open, not the previous one.
    Close();
    d2xx::Handle uchwyt = nullptr;
    const d2xx::Status status = m_biblioteka.f().Open(index, &uchwyt);
    // On failure the local handle is dropped and m_uchwyt stays null from the Close above.
    if (status == d2xx::Ok)
        m_uchwyt = uchwyt;
    return status;
}

d2xx::Status TFtdi::Close()
{
    if (!m_uchwyt)
        return d2xx::InvalidHandle;
    const d2xx::Handle uchwyt = m_uchwyt;
    // Cleared before the call, so even a failed close leaves the handle forgotten; the library's
    // status is still returned.
    m_uchwyt = nullptr;
    return m_biblioteka.f().Close(uchwyt);
}

d2xx::Status TFtdi::ResetDevice()
{
    if (!m_uchwyt)
        return d2xx::InvalidHandle;
    return m_biblioteka.f().ResetDevice(m_uchwyt);
}

d2xx::Status TFtdi::SetDataCharacteristics(std::uint8_t wordLength, std::uint8_t stopBits, std::uint8_t parity)
{
    if (!m_uchwyt)
        return d2xx::InvalidHandle;
    return m_biblioteka.f().SetDataCharacteristics(m_uchwyt, wordLength, stopBits, parity);
}

d2xx::Status TFtdi::SetNonStandardBaudRate(int baud)
{
    if (!m_uchwyt)
        return d2xx::InvalidHandle;
    // A divisor must fit the call's 16 bits and a zero baud rate must not divide.
    if (baud <= 0 || d2xx::DivisorClock / baud > 0xFFFF)
        return d2xx::InvalidParameter;
    return m_biblioteka.f().SetDivisor(m_uchwyt, static_cast<std::uint16_t>(d2xx::DivisorClock / baud));
}

d2xx::Status TFtdi::SetBaudRate(std::uint32_t baud)
{
    if (!m_uchwyt)
        return d2xx::InvalidHandle;
    return m_biblioteka.f().SetBaudRate(m_uchwyt, baud);
}

d2xx::Status TFtdi::Purge(std::uint32_t mask)
{
    if (!m_uchwyt)
        return d2xx::InvalidHandle;
    return m_biblioteka.f().Purge(m_uchwyt, mask);
}

d2xx::Status TFtdi::CreateDeviceInfoList(std::uint32_t& count)
{
    // Zeroed first so that a caller reading count after a failure sees no devices.
    count = 0;
    if (!Dostepna())
        return d2xx::DeviceNotFound;
    return m_biblioteka.f().CreateDeviceInfoList(&count);
}

std::optional<std::uint32_t> TFtdi::GetWersjaSterownikaFtdi()
{
    if (!m_uchwyt)
        return std::nullopt;
    std::uint32_t wersja = 0;
    if (m_biblioteka.f().GetDriverVersion(m_uchwyt, &wersja) != d2xx::Ok)
        return std::nullopt;
    return wersja;
}

bool TFtdi::Connected()
{
    // A negative count covers both no open handle and an adapter that fails the queue call.
    return InQueCount() >= 0;
}

int TFtdi::Read(std::uint8_t* buffer, int count)
{
    if (!m_uchwyt)
        return -1;
    return m_biblioteka.Czytaj(m_uchwyt, buffer, count);
}

int TFtdi::Write(const std::uint8_t* buffer, int count)
{
    if (!m_uchwyt)
        return -1;
    return m_biblioteka.Pisz(m_uchwyt, buffer, count);
}

int TFtdi::InQueCount()
{
    if (!m_uchwyt)
        return -1;
    return m_biblioteka.Oczekujace(m_uchwyt);
}
