#pragma once

#include "BibliotekaD2xx.h"

#include <cstdint>

/// The OBD adapter's own link: FTDI adapters only, opened by port number 1024 + device index.
class TSerialComs
{
public:
    /// pauseAfterCloseMs: the adapter is given this long to settle after a close before it
    /// may be opened again.
    explicit TSerialComs(const QString& sciezkaBiblioteki = BibliotekaD2xx::DomyslnaNazwa(),
                         int pauseAfterCloseMs = 200);
    ~TSerialComs();
    TSerialComs(const TSerialComs&) = delete;
    TSerialComs& operator=(const TSerialComs&) = delete;

    bool Dostepna() const { return m_biblioteka.Dostepna(); }

    /// Closes first; ports below 1 count as 1; only FTDI port numbers with the library open.
    /// Word length, parity and stop bits are the library's codes (d2xx::Bits8, ...).
    bool Open(int port, int baud, std::uint8_t wordLength, std::uint8_t parity, std::uint8_t stopBits);
    void Close();
    /// The three return -1 unless the adapter answers its queue-status call first.
    int Read(std::uint8_t* buffer, int count);
    int Write(const std::uint8_t* buffer, int count);
    int InQueCount();

private:
    BibliotekaD2xx m_biblioteka;
    d2xx::Handle m_uchwyt = nullptr;
    int m_pauza;
};
