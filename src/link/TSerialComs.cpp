/*
 * Opens one FTDI device through the D2xx library for the OBD link. Open always closes any earlier
 * handle first, then sets framing and speed and resets the device. Close clears the handle and
 * pauses. Read and Write first ask InQueCount, so a closed port gives -1 before the library is
 * touched.
 */
#include "TSerialComs.h"

#include "PortFtdi.h"

#include <QThread>
#include <algorithm>

TSerialComs::TSerialComs(const QString& sciezkaBiblioteki, int pauseAfterCloseMs)
    : m_biblioteka(BibliotekaD2xx::Zestaw::PortObd, sciezkaBiblioteki), m_pauza(pauseAfterCloseMs)
{ }

TSerialComs::~TSerialComs()
{
    Close();
}

bool TSerialComs::Open(int port, int baud, std::uint8_t wordLength, std::uint8_t parity, std::uint8_t stopBits)
{
    port = std::max(port, 1);
    Close();
    if (!portftdi::JestFtdi(port) || !Dostepna() || baud <= 0)
        return false;
    const d2xx::Funkcje& f = m_biblioteka.f();
    d2xx::Handle uchwyt = nullptr;
    if (f.Open(portftdi::Indeks(port), &uchwyt) != d2xx::Ok)
        return false;
    m_uchwyt = uchwyt;
    // The library takes stop bits before parity, the reverse of Open's parameter order.
    f.SetDataCharacteristics(m_uchwyt, wordLength, stopBits, parity);
    f.SetBaudRate(m_uchwyt, static_cast<std::uint32_t>(baud));
    f.ResetDevice(m_uchwyt);
    return true;
}

void TSerialComs::Close()
{
    if (!m_uchwyt)
        return;
    const d2xx::Handle uchwyt = m_uchwyt;
    // Cleared before the library call, so a second Close, the destructor's included, returns at
    // once and skips the pause.
    m_uchwyt = nullptr;
    m_biblioteka.f().Close(uchwyt);
    if (m_pauza > 0)
        QThread::msleep(static_cast<unsigned long>(m_pauza));
}

int TSerialComs::InQueCount()
{
    if (!m_uchwyt)
        return -1;
    return m_biblioteka.Oczekujace(m_uchwyt);
}

int TSerialComs::Read(std::uint8_t* buffer, int count)
{
    if (InQueCount() < 0)
        return -1;
    return m_biblioteka.Czytaj(m_uchwyt, buffer, count);
}

int TSerialComs::Write(const std::uint8_t* buffer, int count)
{
    if (InQueCount() < 0)
        return -1;
    return m_biblioteka.Pisz(m_uchwyt, buffer, count);
}
