#pragma once

#include "BibliotekaD2xx.h"
#include "PortSzeregowy.h"

#include <optional>

/// The controller link through an FTDI USB adapter and the D2XX library. Each call is one
/// library call on the open device; statuses are the library's (0 = success). The handle is
/// forgotten when the device closes, so nothing ever reaches the library with a stale handle.
class TFtdi : public PortSzeregowy
{
public:
    explicit TFtdi(const QString& sciezkaBiblioteki = BibliotekaD2xx::DomyslnaNazwa());
    ~TFtdi() override;
    TFtdi(const TFtdi&) = delete;
    TFtdi& operator=(const TFtdi&) = delete;

    /// False without the library or with one of its entry points missing: COM ports only.
    bool Dostepna() const { return m_biblioteka.Dostepna(); }
    const BibliotekaD2xx& Biblioteka() const { return m_biblioteka; }
    bool Otwarty() const { return m_uchwyt != nullptr; }

    /// Opens the device at this index of the library's list, closing a device still open.
    d2xx::Status Open(int index);
    /// Closes the open device; without one nothing reaches the library.
    d2xx::Status Close();
    d2xx::Status ResetDevice();
    d2xx::Status SetDataCharacteristics(std::uint8_t wordLength, std::uint8_t stopBits, std::uint8_t parity);
    /// Baud rate through the divisor of the adapter's 3 MHz clock (19200 gives 156).
    d2xx::Status SetNonStandardBaudRate(int baud);
    d2xx::Status SetBaudRate(std::uint32_t baud);
    d2xx::Status Purge(std::uint32_t mask);
    d2xx::Status CreateDeviceInfoList(std::uint32_t& count);
    /// The driver's version number; none without an open device or when the call fails.
    std::optional<std::uint32_t> GetWersjaSterownikaFtdi();

    /// True while a device is open and answers the queue-status call.
    bool Connected() override;
    /// Bytes read (0 when the call fails), or -1 when no device is open.
    int Read(std::uint8_t* buffer, int count) override;
    /// Bytes written (0 when the call fails), or -1 when no device is open.
    int Write(const std::uint8_t* buffer, int count) override;
    /// Bytes waiting, or -1 when no device is open or the adapter does not answer.
    int InQueCount() override;
    int PurgeRx() override { return static_cast<int>(Purge(d2xx::PurgeRx)); }
    int PurgeTx() override { return static_cast<int>(Purge(d2xx::PurgeTx)); }

private:
    BibliotekaD2xx m_biblioteka;
    d2xx::Handle m_uchwyt = nullptr;
};
