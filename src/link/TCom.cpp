#include "TCom.h"

#include "ProgramSettings.h"
#include "SerialDeviceNames.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <algorithm>
#include <climits>
#include <optional>
#include <string>

#ifndef Q_OS_WIN
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The component's own error texts; the one "%d" takes the error code. Time-outs and queue sizes
// are kept by this class itself, so of these only the first two can occur.
constexpr const char* PortAlreadyOpen = "Port already assigned (open) (Error: %d)";
constexpr const char* DcbFailed = "Error updating DataControlBlock (Error: %d)";
[[maybe_unused]] constexpr const char* TimeoutsFailed = "Error updating CommTimeouts (Error: %d)";
[[maybe_unused]] constexpr const char* BuffersFailed = "Error initializing Read/Write Buffers (Error: %d)";

// An impossible line setting gets the code QSerialPort itself gives an unsupported one.
constexpr int InvalidSetting = QSerialPort::UnsupportedOperationError;

PortException portError(const char* text, int code)
{
    std::string message(text);
    message.replace(message.find("%d"), 2, std::to_string(code));
    return PortException(message, code);
}

std::optional<QSerialPort::Parity> toQt(TParity parity)
{
    switch (parity) {
    case TParity::None:
        return QSerialPort::NoParity;
    case TParity::Odd:
        return QSerialPort::OddParity;
    case TParity::Even:
        return QSerialPort::EvenParity;
    case TParity::Mark:
        return QSerialPort::MarkParity;
    case TParity::Space:
        return QSerialPort::SpaceParity;
    }
    return std::nullopt;
}

std::optional<QSerialPort::StopBits> toQt(TStopBits stopBits)
{
    switch (stopBits) {
    case TStopBits::One:
        return QSerialPort::OneStop;
    case TStopBits::OneAndHalf:
        return QSerialPort::OneAndHalfStop;
    case TStopBits::Two:
        return QSerialPort::TwoStop;
    }
    return std::nullopt;
}

std::optional<QSerialPort::DataBits> toQt(TDataBits dataBits)
{
    switch (dataBits) {
    case TDataBits::Five:
        return QSerialPort::Data5;
    case TDataBits::Six:
        return QSerialPort::Data6;
    case TDataBits::Seven:
        return QSerialPort::Data7;
    case TDataBits::Eight:
        return QSerialPort::Data8;
    }
    return std::nullopt;
}

bool isCharacterDevice([[maybe_unused]] const QString& path)
{
#ifdef Q_OS_WIN
    return true;  // Windows port names are no files; the port open itself refuses anything else
#else
    struct stat st
    { };
    return ::stat(path.toLocal8Bit().constData(), &st) == 0 && S_ISCHR(st.st_mode);
#endif
}

bool accessRefused([[maybe_unused]] const QString& path)
{
#ifdef Q_OS_WIN
    return false;  // a port in use by another program is refused in the same way there
#else
    // The port refuses alike when another program's lock holds it; the system's own answer
    // for this user tells the two apart.
    return ::faccessat(AT_FDCWD, path.toLocal8Bit().constData(), R_OK | W_OK, AT_EACCESS) != 0
        && (errno == EACCES || errno == EPERM);
#endif
}

QString deviceBehind(const QString& path)
{
#ifdef Q_OS_WIN
    return path;
#else
    // The port locks a device by the name it is given. Through a link (an alias, a by-id name)
    // and by its own name two programs would each take a lock of their own and share one line,
    // so the device's own name is what is locked and opened; a link that changes between the
    // two cannot lead the open elsewhere either.
    return QFileInfo(path).canonicalFilePath();
#endif
}

int remainingMs(const QDeadlineTimer& deadline)
{
    return static_cast<int>(std::clamp<qint64>(deadline.remainingTime(), 0, INT_MAX));
}

}  // namespace

TCom::TCom() = default;

TCom::~TCom()
{
    Close();
}

void TCom::SetDeviceName(const QString& name)
{
    if (!m_enabled && name != m_deviceName)
        m_deviceName = name;
}

void TCom::Open()
{
    if (m_enabled)
        throw portError(PortAlreadyOpen, -1);
    CreateHandle();
}

void TCom::Close()
{
    if (m_enabled)
        DestroyHandle();
}

void TCom::CreateHandle()
{
    m_accessRefused = false;
    // Port names map to devices by the fixed rule and the settings' aliases; see SerialDeviceNames.
    const auto path = SerialDeviceNames::resolve(m_deviceName, *ProgramSettings::instance());
    if (!path || !isCharacterDevice(*path))
        return;
    const QString device = deviceBehind(*path);
    if (device.isEmpty())
        return;
    m_port.setPortName(device);
    // While closed the port only stores these; the open writes them all into the device.
    m_port.setBaudRate(static_cast<qint32>(m_baudRate));
    m_port.setParity(*toQt(m_parity));
    m_port.setStopBits(*toQt(m_stopBits));
    m_port.setDataBits(*toQt(m_dataBits));
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    m_port.setReadBufferSize(ReadBufferSize);
    if (m_port.open(QIODevice::ReadWrite)) {
        m_enabled = true;
        return;
    }
    const QSerialPort::SerialPortError error = m_port.error();
    m_port.clearError();
    if (error == QSerialPort::PermissionError)
        m_accessRefused = accessRefused(*path);
    else if (error == QSerialPort::UnsupportedOperationError)
        OpenWithPlainFraming();
}

void TCom::OpenWithPlainFraming()
{
    // The port counts a settings write that changes nothing in the device as refused, and an
    // open with a refused setting closes the device again. A pseudo-terminal holds no parity
    // bit: once a program has left it with every other setting of this line (a program that
    // is killed never puts its line back), every open asking for odd parity would be refused
    // and the link would never come back. Every device takes 8 data bits, no parity and one
    // stop bit; the stored framing is written into the open port after that, and what the
    // device refuses raises as a failed settings write, with the port open.
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setParity(QSerialPort::NoParity);
    m_port.setStopBits(QSerialPort::OneStop);
    if (!m_port.open(QIODevice::ReadWrite)) {
        m_port.clearError();
        return;
    }
    m_enabled = true;
    bool written = m_port.setDataBits(*toQt(m_dataBits));
    written = m_port.setStopBits(*toQt(m_stopBits)) && written;
    written = m_port.setParity(*toQt(m_parity)) && written;
    if (!written)
        RaisePortError();
}

void TCom::DestroyHandle()
{
    m_port.close();
    m_port.clearError();
    m_enabled = false;
}

void TCom::RaiseDcbError(int code) const
{
    throw portError(DcbFailed, code);
}

void TCom::RaisePortError()
{
    // A device may keep its own value without any error (a pseudo-terminal keeps 8 data bits).
    const int code = m_port.error() == QSerialPort::NoError ? InvalidSetting : m_port.error();
    m_port.clearError();
    RaiseDcbError(code);
}

void TCom::SetBaudRate(std::uint32_t baud)
{
    if (baud == m_baudRate)
        return;
    if (baud == 0 || baud > static_cast<std::uint32_t>(INT32_MAX))
        RaiseDcbError(InvalidSetting);
    m_baudRate = baud;
    if (m_enabled && !m_port.setBaudRate(static_cast<qint32>(baud))) {
        RaisePortError();
    }
}

template <typename T, typename Q>
void TCom::SetLineSetting(T& field, T value, bool (QSerialPort::*write)(Q))
{
    if (value == field)
        return;
    const auto qt = toQt(value);
    if (!qt)
        RaiseDcbError(InvalidSetting);
    field = value;
    if (m_enabled && !(m_port.*write)(*qt)) {
        RaisePortError();
    }
}

void TCom::SetParity(TParity parity)
{
    SetLineSetting(m_parity, parity, &QSerialPort::setParity);
}

void TCom::SetStopBits(TStopBits stopBits)
{
    SetLineSetting(m_stopBits, stopBits, &QSerialPort::setStopBits);
}

void TCom::SetDataBits(TDataBits dataBits)
{
    SetLineSetting(m_dataBits, dataBits, &QSerialPort::setDataBits);
}

bool TCom::SystemHoldsInput()
{
#ifdef Q_OS_WIN
    // The port keeps a read pending in the system; only its own wait collects what it brought.
    return true;
#else
    // A zero wait of the port that finds nothing records a translated time-out error and
    // signals it twice (set and clear); on an idle line that is every tick. One poll of the
    // device answers the same question for nothing. Readable also covers a hung-up line, so
    // the port still meets that as before.
    pollfd fd{static_cast<int>(m_port.handle()), POLLIN, 0};
    return ::poll(&fd, 1, 0) != 0;
#endif
}

void TCom::ForgetError()
{
    // Clearing builds a "No error" text and signals it; most calls have nothing to clear.
    if (m_port.error() != QSerialPort::NoError)
        m_port.clearError();
}

void TCom::TakeWaitingInput()
{
    // The port fills its buffer from the event loop; between two timer ticks this asks the
    // system directly, with no wait and without running other events.
    if (!SystemHoldsInput())
        return;
    m_port.waitForReadyRead(0);
    ForgetError();
}

int TCom::Read(std::uint8_t* buffer, int count)
{
    if (!m_enabled)
        return -1;
    if (count <= 0 || buffer == nullptr)
        return 0;
    char* out = reinterpret_cast<char*>(buffer);
    // The link asks for what the queue count just reported: then the system need not be asked again.
    if (m_port.bytesAvailable() < count)
        TakeWaitingInput();
    qint64 got = std::max<qint64>(m_port.read(out, count), 0);
    const QDeadlineTimer deadline(ReadTimeoutMs);
    while (got < count && !deadline.hasExpired()) {
        if (!m_port.waitForReadyRead(remainingMs(deadline)))
            break;
        got += std::max<qint64>(m_port.read(out + got, count - got), 0);
    }
    ForgetError();
    return static_cast<int>(got);
}

int TCom::Write(const std::uint8_t* buffer, int count)
{
    if (!m_enabled)
        return -1;
    if (count <= 0 || buffer == nullptr)
        return 0;
    const int direct = WriteDirect(buffer, count);
    if (direct < 0)
        return 0;  // the device refused the bytes, as a port write that misses its time-out gives
    if (direct == count)
        return count;
    const qint64 queued = m_port.write(reinterpret_cast<const char*>(buffer) + direct, count - direct);
    if (queued <= 0) {
        ForgetError();
        return direct;
    }
    const QDeadlineTimer deadline(static_cast<qint64>(WriteTimeoutPerByte(m_baudRate)) * queued);
    while (m_port.bytesToWrite() > 0) {
        if (!m_port.waitForBytesWritten(remainingMs(deadline)))
            break;
    }
    const qint64 left = m_port.bytesToWrite();
    // What missed the time-out must not trickle out later as a stray piece of a frame.
    if (left > 0)
        m_port.clear(QSerialPort::Output);
    ForgetError();
    return static_cast<int>(direct + queued - left);
}

int TCom::WriteDirect([[maybe_unused]] const std::uint8_t* buffer, [[maybe_unused]] int count)
{
#ifdef Q_OS_WIN
    return 0;
#else
    // The port's own write queues the bytes, registers a write notifier with the event loop, waits
    // for the device and takes the notifier off again on the loop's next turn: for every frame
    // two wake-ups of an idle window and a turn of its loop with nothing to do. A frame fits the
    // system's output queue whole, so it goes straight to the device; only what the system does
    // not take at once (or anything behind bytes the port still holds) takes the port's way.
    if (m_port.bytesToWrite() > 0)
        return 0;
    const int fd = static_cast<int>(m_port.handle());
    ssize_t n = 0;
    do {
        n = ::write(fd, buffer, static_cast<std::size_t>(count));
    } while (n < 0 && errno == EINTR);
    if (n >= 0)
        return static_cast<int>(n);
    return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
#endif
}

int TCom::InQueCount()
{
    if (!m_enabled)
        return -1;
    TakeWaitingInput();
    return static_cast<int>(std::min<qint64>(m_port.bytesAvailable(), INT_MAX));
}

bool TCom::PurgeIn()
{
    if (!m_enabled)
        return false;
    const bool ok = m_port.clear(QSerialPort::Input);
    ForgetError();
    return ok;
}

bool TCom::PurgeOut()
{
    if (!m_enabled)
        return false;
    const bool ok = m_port.clear(QSerialPort::Output);
    ForgetError();
    return ok;
}

int TCom::PurgeRx()
{
    if (!m_enabled)
        return -1;
    PurgeIn();
    return 1;
}

int TCom::PurgeTx()
{
    if (!m_enabled)
        return -1;
    PurgeOut();
    return 1;
}

int TCom::WriteTimeoutPerByte(std::uint32_t baud)
{
    return baud == 0 ? 1 : std::max<int>(1, static_cast<int>(19200 / baud));
}
