#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

/// The byte link under TSterownik: a COM port, an FTDI adapter, or a test's stand-in.
/// Implementations may throw PortException from any call; TSterownik's link primitives
/// catch it and report 0, as the controller protocol expects.
class PortSzeregowy
{
public:
    virtual ~PortSzeregowy() = default;

    /// True while the link is usable (COM: open; FTDI: the queue-status call succeeds).
    virtual bool Connected() = 0;
    /// Bytes read, or -1 when closed.
    virtual int Read(std::uint8_t* buffer, int count) = 0;
    /// Bytes written, or -1 when closed.
    virtual int Write(const std::uint8_t* buffer, int count) = 0;
    /// Bytes waiting to be read, or -1 when closed.
    virtual int InQueCount() = 0;
    /// Drops waiting input; COM returns 1, FTDI the adapter's status.
    virtual int PurgeRx() = 0;
    /// Drops pending output; COM returns 1, FTDI the adapter's status.
    virtual int PurgeTx() = 0;

    /// Opens a stand-in link for a port number; true when it is usable afterwards. TSterownik opens
    /// the real TCom and TFtdi itself (device name, line settings, adapter choice), so only stand-ins
    /// such as the emulator's pipe need this; the default is a link that is always wired.
    virtual bool Otworz(int port)
    {
        (void)port;
        return Connected();
    }
    /// Closes a stand-in link; the default is a link that is always wired.
    virtual void Zamknij() { }
};

/// A failing port operation; the text is the operation's message with the system error code
/// in place of its one "%d", e.g. "Error updating CommTimeouts (Error: 5)".
class PortException : public std::runtime_error
{
public:
    PortException(const std::string& text, int code) : std::runtime_error(text), m_code(code) { }
    int code() const { return m_code; }

private:
    int m_code;
};
