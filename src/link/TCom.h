#pragma once

#include "PortSzeregowy.h"

#include <QSerialPort>
#include <QString>
#include <cstdint>

/// Parity codes of the line settings: 0 none, 1 odd, 2 even, 3 mark, 4 space.
enum class TParity : std::uint8_t { None = 0, Odd = 1, Even = 2, Mark = 3, Space = 4 };
/// Stop-bit codes: 1 one, 2 one and a half, 3 two.
enum class TStopBits : std::uint8_t { One = 1, OneAndHalf = 2, Two = 3 };
/// Data bits per character, 5 to 8.
enum class TDataBits : std::uint8_t { Five = 5, Six = 6, Seven = 7, Eight = 8 };

/// A COM port opened by name ("COM5", "\\.\COM10", or on Linux a device path) that keeps its line
/// settings and applies each change to the open port at once. Failures of the port raise PortException
/// with QSerialPort's error number as the code (-1 for opening a port that is open).
class TCom : public PortSzeregowy
{
public:
    TCom();
    ~TCom() override;
    TCom(const TCom&) = delete;
    TCom& operator=(const TCom&) = delete;

    /// Changes the name only while the port is closed.
    void SetDeviceName(const QString& name);
    const QString& DeviceName() const { return m_deviceName; }

    /// Raises "Port already assigned (open)" when open. An open that fails raises nothing and leaves
    /// the port closed; so does a name that is no serial device. The caller tests Enabled. A device
    /// that refuses a line setting is opened all the same, and the refusal raises as a failed
    /// settings write.
    void Open();
    void Close();
    bool Enabled() const { return m_enabled; }
    /// The last open failed because the system refuses this user the device (on Linux: not a
    /// member of the serial-port group), not because the device is missing or in use.
    bool AccessRefused() const { return m_accessRefused; }

    /// Each stores a new value and writes it into the open port; an impossible value raises and is not stored.
    void SetBaudRate(std::uint32_t baud);
    void SetParity(TParity parity);
    void SetStopBits(TStopBits stopBits);
    void SetDataBits(TDataBits dataBits);
    std::uint32_t BaudRate() const { return m_baudRate; }
    TParity Parity() const { return m_parity; }
    TStopBits StopBits() const { return m_stopBits; }
    TDataBits DataBits() const { return m_dataBits; }

    /// Bytes read, waiting up to a second for count bytes; -1 when closed.
    int Read(std::uint8_t* buffer, int count) override;
    /// Bytes written within the write time-out; what is left is dropped. -1 when closed.
    int Write(const std::uint8_t* buffer, int count) override;
    /// Bytes waiting to be read; -1 when closed.
    int InQueCount() override;
    /// Drop waiting input / pending output; false when closed.
    bool PurgeIn();
    bool PurgeOut();

    bool Connected() override { return Enabled(); }
    int PurgeRx() override;
    int PurgeTx() override;

    /// Write time-out per byte in ms: 19200 / baud, at least 1 so that a fast line still gives up.
    static int WriteTimeoutPerByte(std::uint32_t baud);

    static constexpr std::uint32_t DefaultBaudRate = 9600;
    static constexpr int ReadTimeoutMs = 1000;
    static constexpr int ReadBufferSize = 4096;

private:
    void CreateHandle();
    /// Opens with a framing every device takes and then writes the stored one into the open port.
    void OpenWithPlainFraming();
    void DestroyHandle();
    /// Takes into the port's buffer what the system holds for it, without running the event loop.
    void TakeWaitingInput();
    /// Whether the system has input (or a hang-up) for the port that its buffer has not taken yet.
    bool SystemHoldsInput();
    /// Bytes the device took straight from the caller, 0 when they must go through the port,
    /// -1 when the device refused them.
    int WriteDirect(const std::uint8_t* buffer, int count);
    /// Clears the port's last error, if it has one.
    void ForgetError();
    [[noreturn]] void RaiseDcbError(int code) const;
    /// Raises the port's refusal of a setting; the code is QSerialPort's error number.
    [[noreturn]] void RaisePortError();
    /// Parity, stop bits or data bits: kept for the next open and written into an open port at
    /// once; a value the port has no name for is refused before anything changes.
    template <typename T, typename Q>
    void SetLineSetting(T& field, T value, bool (QSerialPort::*write)(Q));

    QSerialPort m_port;
    QString m_deviceName = QStringLiteral("Com1");
    std::uint32_t m_baudRate = DefaultBaudRate;
    TParity m_parity = TParity::None;
    TStopBits m_stopBits = TStopBits::One;
    TDataBits m_dataBits = TDataBits::Eight;
    bool m_enabled = false;
    bool m_accessRefused = false;
};
