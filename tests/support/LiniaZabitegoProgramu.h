#pragma once

#include <QSerialPort>
#include <QString>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

/// Leaves a serial device as a run of the program leaves it when it is killed while it holds
/// the line: opened with the controller's line (19200 baud, 8 data bits, odd parity, one stop
/// bit) and never put back, since a killed program's descriptor simply goes away. Its exclusive
/// hold goes with it, as a real port drops it with its last descriptor. Whether it worked.
inline bool ZostawLinieZabitegoProgramu(const QString& urzadzenie)
{
    QSerialPort port;
    port.setPortName(urzadzenie);
    port.setBaudRate(19200);
    port.setDataBits(QSerialPort::Data8);
    port.setParity(QSerialPort::OddParity);
    port.setStopBits(QSerialPort::OneStop);
    if (!port.open(QIODevice::ReadWrite))
        return false;
    const int fd = static_cast<int>(port.handle());
    ::ioctl(fd, TIOCNXCL);
    // The port's descriptor is swapped for one of /dev/null under it: its own close then puts
    // nothing back into the device.
    const int pusty = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    const bool podmieniony = pusty >= 0 && ::dup2(pusty, fd) == fd;
    if (pusty >= 0)
        ::close(pusty);
    port.close();
    return podmieniony;
}
