#include "TCom.h"
#include "BezDostepu.h"
#include "LiniaZabitegoProgramu.h"
#include "ProgramSettings.h"
#include "PseudoTerminal.h"
#include "TestSupport.h"
#include "UstawieniaProgramuTestu.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThread>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

using testsupport::hex;

namespace {

/// Waits until the port reports count bytes in its queue; the pair needs a moment to carry them.
int waitForQueue(TCom& com, int count)
{
    const QDeadlineTimer deadline(2000);
    int n = com.InQueCount();
    while (n < count && !deadline.hasExpired()) {
        QThread::msleep(1);
        n = com.InQueCount();
    }
    return n;
}

std::string exceptionText(const std::function<void()>& action)
{
    try {
        action();
    } catch (const PortException& e) {
        return e.what() + std::string(" / ") + std::to_string(e.code());
    }
    return "no exception";
}

class TComTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(pty.valid()); }

    /// The controller's line: 19200 baud, 8 data bits, odd parity, one stop bit.
    void openControllerLine()
    {
        com.SetDeviceName(pty.slavePath());
        com.SetBaudRate(19200);
        com.SetDataBits(TDataBits::Eight);
        com.SetStopBits(TStopBits::One);
        com.SetParity(TParity::Odd);
        com.Open();
        ASSERT_TRUE(com.Enabled());
    }

    termios line() const
    {
        termios t{};
        tcgetattr(pty.masterFd(), &t);  // a master's termios calls reach its slave
        return t;
    }

    PseudoTerminal pty;
    TCom com;
};

}  // namespace

TEST_F(TComTest, BytesCrossTheLineUnchangedBothWays)
{
    openControllerLine();
    // Bytes a terminal would otherwise interpret: CR, LF, XON, XOFF, Ctrl-C, DEL, NUL.
    const auto in = hex("55 00 0D 0A 11 13 03 7F FF 04 1A 00");
    ASSERT_TRUE(pty.write(in));
    std::vector<std::uint8_t> got(in.size());
    EXPECT_EQ(com.Read(got.data(), static_cast<int>(got.size())), static_cast<int>(in.size()));
    EXPECT_EQ(got, in);
    EXPECT_EQ(com.InQueCount(), 0);

    const auto out = hex("55 0A 01 02 0D 0A 11 13 FF 00");
    EXPECT_EQ(com.Write(out.data(), static_cast<int>(out.size())), static_cast<int>(out.size()));
    EXPECT_EQ(pty.read(out.size()), out);
}

TEST_F(TComTest, AWrittenFrameLeavesTheEventLoopNothingToDo)
{
    // The link writes a frame with every tick of an idle window; a write that hands the event loop
    // a notifier to serve and take off again wakes the window twice for nothing.
    struct Aktywacje : QObject
    {
        int liczba = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::SockAct)
                ++liczba;
            return false;
        }
    } aktywacje;
    openControllerLine();
    QCoreApplication::processEvents();
    qApp->installEventFilter(&aktywacje);
    const auto out = hex("55 0A 01 02 0D 0A");
    for (int ramka = 0; ramka < 3; ++ramka) {
        SCOPED_TRACE(ramka);
        EXPECT_EQ(com.Write(out.data(), static_cast<int>(out.size())), static_cast<int>(out.size()));
        EXPECT_EQ(pty.read(out.size()), out);
        QCoreApplication::processEvents();
    }
    qApp->removeEventFilter(&aktywacje);
    EXPECT_EQ(aktywacje.liczba, 0);
}

TEST_F(TComTest, QueueCountPartialReadAndPurge)
{
    openControllerLine();
    ASSERT_TRUE(pty.write(hex("01 02 03 04 05")));
    EXPECT_EQ(waitForQueue(com, 5), 5);

    std::uint8_t two[2] = {};
    EXPECT_EQ(com.Read(two, 2), 2);
    EXPECT_EQ(two[0], 0x01);
    EXPECT_EQ(two[1], 0x02);
    EXPECT_EQ(com.InQueCount(), 3);
    EXPECT_EQ(com.Read(two, 0), 0);

    EXPECT_EQ(com.PurgeRx(), 1);
    EXPECT_EQ(com.InQueCount(), 0);
    EXPECT_EQ(com.PurgeTx(), 1);

    // After a purge new bytes are read from the start, not behind the dropped ones.
    ASSERT_TRUE(pty.write(hex("AA")));
    std::uint8_t one = 0;
    EXPECT_EQ(com.Read(&one, 1), 1);
    EXPECT_EQ(one, 0xAA);
}

TEST_F(TComTest, LineSettingsReachTheDeviceAtOpenAndOnEveryChange)
{
    // A pseudo-terminal keeps 8 data bits and no parity whatever it is told, so of the line
    // settings the speed and the stop bits are what it can show.
    com.SetStopBits(TStopBits::Two);
    openControllerLine();  // stored while closed (two stop bits, then one), written by the open
    termios t = line();
    EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B19200));
    EXPECT_FALSE(t.c_cflag & CSTOPB);

    com.SetBaudRate(9600);  // written at once while open
    com.SetStopBits(TStopBits::Two);
    com.SetParity(TParity::Even);
    t = line();
    EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B9600));
    EXPECT_TRUE(t.c_cflag & CSTOPB);
    EXPECT_EQ(com.Parity(), TParity::Even);

    // A value the device refuses raises; the line keeps working.
    EXPECT_EQ(exceptionText([&] { com.SetDataBits(TDataBits::Seven); }),
              "Error updating DataControlBlock (Error: 7) / 7");
    EXPECT_EQ(line().c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    const auto out = hex("55");
    EXPECT_EQ(com.Write(out.data(), 1), 1);
    EXPECT_EQ(pty.read(1), out);
}

TEST_F(TComTest, ReopeningRaisesAndKeepsTheOpenPortWorking)
{
    openControllerLine();
    EXPECT_EQ(exceptionText([&] { com.Open(); }), "Port already assigned (open) (Error: -1) / -1");
    EXPECT_TRUE(com.Enabled());

    // The name of an open port stays.
    com.SetDeviceName(QStringLiteral("COM3"));
    EXPECT_EQ(com.DeviceName(), pty.slavePath());

    const auto out = hex("55 01");
    EXPECT_EQ(com.Write(out.data(), 2), 2);
    EXPECT_EQ(pty.read(2), out);

    // Closed and opened again, the same port works once more.
    com.Close();
    EXPECT_FALSE(com.Enabled());
    com.Open();
    ASSERT_TRUE(com.Enabled());
    ASSERT_TRUE(pty.write(hex("42")));
    std::uint8_t b = 0;
    EXPECT_EQ(com.Read(&b, 1), 1);
    EXPECT_EQ(b, 0x42);
}

TEST_F(TComTest, ALineLeftByAKilledProgramOpensAgainEveryTime)
{
    // A program killed while it held the line never puts the line's settings back: the device
    // keeps every setting of the controller's line, less the parity bit a pseudo-terminal
    // cannot hold. An open asking for that line again changes nothing the device can show.
    ASSERT_TRUE(ZostawLinieZabitegoProgramu(pty.slavePath()));
    com.SetDeviceName(pty.slavePath());
    com.SetBaudRate(19200);
    com.SetParity(TParity::Odd);
    // Each open is what a reconnection does: close, then open with the stored line.
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(exceptionText([&] { com.Open(); }), "Error updating DataControlBlock (Error: 7) / 7")
            << "the parity the device cannot hold is refused, as a failed settings write";
        ASSERT_TRUE(com.Enabled());
        const termios t = line();
        EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B19200));
        const auto out = hex("55 03");
        EXPECT_EQ(com.Write(out.data(), 2), 2);
        EXPECT_EQ(pty.read(2), out);
        ASSERT_TRUE(pty.write(hex("42")));
        std::uint8_t b = 0;
        EXPECT_EQ(com.Read(&b, 1), 1);
        EXPECT_EQ(b, 0x42);
        EXPECT_EQ(com.Parity(), TParity::Odd) << "the stored line stays for the next open";
        com.Close();
    }
}

TEST_F(TComTest, ARefusedOpenTellsWhetherTheSystemRefusesThisUser)
{
    struct Case
    {
        const char* name;
        std::function<QString()> setUp;  // the device to open
        bool refused;
    };
    std::unique_ptr<BezDostepu> refusal;
    QSerialPort holder;
    QTemporaryDir dir;
    const Case cases[] = {
        {"the device refuses this user",
         [&] {
             refusal = std::make_unique<BezDostepu>(pty.slavePath());
             return pty.slavePath();
         },
         true},
        {"another program holds the device",
         [&] {
             holder.setPortName(pty.slavePath());
             EXPECT_TRUE(holder.open(QIODevice::ReadWrite));
             return pty.slavePath();
         },
         false},
        {"no such device", [&] { return dir.filePath(QStringLiteral("ttyUSB9")); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        com.SetDeviceName(c.setUp());
        if (refusal) {
            ASSERT_TRUE(refusal->Odmawia()) << "the test cannot take the device away";
        }
        EXPECT_NO_THROW(com.Open());
        EXPECT_FALSE(com.Enabled());
        EXPECT_EQ(com.AccessRefused(), c.refused);
        refusal.reset();
        holder.close();
        // The next open that succeeds forgets the refusal.
        com.SetDeviceName(pty.slavePath());
        EXPECT_NO_THROW(com.Open());
        EXPECT_TRUE(com.Enabled());
        EXPECT_FALSE(com.AccessRefused());
        com.Close();
    }
}

TEST_F(TComTest, ALineOpenUnderOneNameIsBusyUnderEveryOther)
{
    // Links to the line, as a port alias or a by-id name is.
    QTemporaryDir dir;
    const QString alias = dir.filePath(QStringLiteral("emulator-tty"));
    const QString byId = dir.filePath(QStringLiteral("usb-adapter"));
    for (const QString& link : {alias, byId})
        ASSERT_EQ(::symlink(pty.slavePath().toLocal8Bit().constData(), link.toLocal8Bit().constData()), 0);
    // The exclusive hold a program puts on its line is not enough: the system lets root past it,
    // and the emulator drops it whenever any descriptor of its line closes. The test drops it too.
    const int line = ::open(pty.slavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(line, 0);
    struct Case
    {
        const char* name;
        QString first;
        QString second;
    };
    const Case cases[] = {
        {"an alias, then the device", alias, pty.slavePath()},
        {"the device, then an alias", pty.slavePath(), alias},
        {"two links", alias, byId},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TCom first;
        first.SetDeviceName(c.first);
        first.Open();
        ASSERT_TRUE(first.Enabled());
        ASSERT_EQ(::ioctl(line, TIOCNXCL), 0);

        TCom second;
        second.SetDeviceName(c.second);
        EXPECT_NO_THROW(second.Open());
        EXPECT_FALSE(second.Enabled()) << "two programs share one line";
        EXPECT_FALSE(second.AccessRefused()) << "the line is busy, not refused to this user";

        first.Close();
        EXPECT_NO_THROW(second.Open());
        EXPECT_TRUE(second.Enabled()) << "a line given back is free under every name";
    }
    ::close(line);
}

TEST_F(TComTest, ImpossibleSettingsRaiseAndAreNotStored)
{
    struct Case
    {
        const char* name;
        std::function<void()> set;
    };
    const Case cases[] = {
        {"parity 7", [&] { com.SetParity(static_cast<TParity>(7)); }},
        {"stop bits 0", [&] { com.SetStopBits(static_cast<TStopBits>(0)); }},
        {"data bits 9", [&] { com.SetDataBits(static_cast<TDataBits>(9)); }},
        {"baud 0", [&] { com.SetBaudRate(0); }},
    };
    for (bool open : {false, true}) {
        if (open)
            openControllerLine();
        const auto before = std::make_tuple(com.Parity(), com.StopBits(), com.DataBits(), com.BaudRate());
        for (const auto& c : cases) {
            EXPECT_EQ(exceptionText(c.set), "Error updating DataControlBlock (Error: 7) / 7") << c.name;
            EXPECT_EQ(std::make_tuple(com.Parity(), com.StopBits(), com.DataBits(), com.BaudRate()), before) << c.name;
        }
    }
    // The open line still carries bytes with its old settings.
    const auto out = hex("55");
    EXPECT_EQ(com.Write(out.data(), 1), 1);
    EXPECT_EQ(pty.read(1), out);
}

TEST_F(TComTest, WhatIsNoSerialDeviceStaysClosedWithoutRaising)
{
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write("not a port");
    file.flush();
    QTemporaryDir dir;
    const QString names[] = {
        file.fileName(),  // a plain file
        dir.path(),  // a folder
        QStringLiteral("/dev/null"),  // a character device, but no terminal
        dir.filePath(QStringLiteral("missing")),
        QStringLiteral("relative/tty"),
        QStringLiteral("LPT1"),
    };
    for (const QString& name : names) {
        TCom port;
        port.SetDeviceName(name);
        EXPECT_NO_THROW(port.Open()) << qPrintable(name);
        EXPECT_FALSE(port.Enabled()) << qPrintable(name);
        EXPECT_FALSE(port.Connected()) << qPrintable(name);
    }
    EXPECT_EQ(file.readAll(), QByteArray()) << "nothing was written into the file";
}

TEST_F(TComTest, ClosedPortAnswersMinusOneWithoutRaising)
{
    std::uint8_t b[4] = {1, 2, 3, 4};
    auto check = [&](const char* when) {
        EXPECT_EQ(com.Read(b, 4), -1) << when;
        EXPECT_EQ(com.Write(b, 4), -1) << when;
        EXPECT_EQ(com.InQueCount(), -1) << when;
        EXPECT_EQ(com.PurgeRx(), -1) << when;
        EXPECT_EQ(com.PurgeTx(), -1) << when;
        EXPECT_FALSE(com.PurgeIn()) << when;
        EXPECT_FALSE(com.PurgeOut()) << when;
        EXPECT_NO_THROW(com.Close()) << when;
    };
    check("never opened");
    openControllerLine();
    com.Close();
    check("after close");
    // Settings changed while closed are only stored.
    EXPECT_NO_THROW(com.SetBaudRate(4800));
    EXPECT_EQ(com.BaudRate(), 4800u);
}

TEST_F(TComTest, ALineThatHangsUpGivesNoBytesAndNoCrash)
{
    openControllerLine();
    pty.closeMaster();
    std::uint8_t b[4] = {};
    EXPECT_EQ(com.InQueCount(), 0);
    EXPECT_EQ(com.Read(b, 4), 0);
    EXPECT_LE(com.Write(b, 4), 4);
    EXPECT_EQ(com.PurgeRx(), 1);
    com.Close();
    EXPECT_FALSE(com.Enabled());
}

TEST_F(TComTest, AWriteTheLineHoldsBackPastItsTimeOutCountsNothingAndLeavesNoStrayBytes)
{
    openControllerLine();
    // The line stops taking bytes (its output suspended, as a device that holds the line does):
    // nothing can go out, so the write waits its time-out of 1 ms a byte and gives up.
    const int slave = ::open(pty.slavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    ASSERT_EQ(tcflow(slave, TCOOFF), 0);
    std::vector<std::uint8_t> held(20, 0xAA);
    EXPECT_EQ(com.Write(held.data(), static_cast<int>(held.size())), 0);

    // Once the line moves again, the next frame is the first thing on it: the bytes that missed
    // their time-out do not trickle out later as a stray piece in front of it.
    ASSERT_EQ(tcflow(slave, TCOON), 0);
    const auto out = hex("55 02");
    EXPECT_EQ(com.Write(out.data(), 2), 2);
    EXPECT_EQ(pty.read(2), out);
    ::close(slave);
}

TEST_F(TComTest, PortNamesReachAPseudoTerminalThroughAnAlias)
{
    QTemporaryDir dir;
    auto settings = std::make_shared<ProgramSettings>(dir.filePath(QStringLiteral("settings.ini")));
    ASSERT_TRUE(settings->createKey());
    ASSERT_TRUE(settings->writeText(QStringLiteral("Ports/COM900"), pty.slavePath()));
    const testsupport::ZmianaUstawienProgramu ustawieniaPrzebiegu(settings);

    // The link names ports from 9 up as \\.\COMn.
    com.SetDeviceName(QStringLiteral("\\\\.\\COM900"));
    com.Open();
    ASSERT_TRUE(com.Enabled());
    const auto out = hex("55 02");
    EXPECT_EQ(com.Write(out.data(), 2), 2);
    EXPECT_EQ(pty.read(2), out);

    TCom unset;
    unset.SetDeviceName(QStringLiteral("\\\\.\\COM901"));
    unset.Open();
    EXPECT_FALSE(unset.Enabled());
}

TEST(TComWriteTimeout, OneMillisecondPerByteAt19200)
{
    struct Case
    {
        std::uint32_t baud;
        int ms;
    };
    // Faster lines keep 1 ms rather than no limit, so a stuck line cannot hold the program.
    const Case cases[] = {{19200, 1}, {9600, 2}, {4800, 4}, {1200, 16}, {38400, 1}, {115200, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(TCom::WriteTimeoutPerByte(c.baud), c.ms) << c.baud;
}
