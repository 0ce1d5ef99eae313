// The emulator runner on a real pseudo-terminal: the identification request gets a
// well-formed reply, the command line shapes the controller, and the car keeps step with the
// requests.

#include "EmulatorSterownika.h"
#include "ModelSilnika.h"
#include "Ramka.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

#ifndef ORVO_EMULATOR_PATH
#error "ORVO_EMULATOR_PATH must name the controller-emulator runner"
#endif

namespace {

struct Runner
{
    explicit Runner(const QStringList& args)
    {
        process.start(QStringLiteral(ORVO_EMULATOR_PATH), args);
        if (process.waitForStarted(5000) && process.waitForReadyRead(5000))
            slave = QString::fromLocal8Bit(process.readLine()).trimmed();
    }
    ~Runner()
    {
        process.terminate();
        if (!process.waitForFinished(3000))
            process.kill();
    }
    QProcess process;
    QString slave;
};

/// Reads until one whole frame has arrived or the deadline passes.
std::vector<std::uint8_t> readFrame(int fd, int timeoutMs)
{
    std::vector<std::uint8_t> got;
    int waited = 0;
    while (waited < timeoutMs) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) > 0) {
            std::uint8_t buffer[1100];
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0)
                got.insert(got.end(), buffer, buffer + n);
            if (got.size() >= 6 && got.size() >= static_cast<std::size_t>(((got[1] & 3) << 8) + got[3] + 6))
                return got;
        } else {
            waited += 100;
        }
    }
    return got;
}

/// A request frame: start byte, length, type, subtype and payload, with its checksum.
std::vector<std::uint8_t> request(int type, int subtype, std::vector<std::uint8_t> payload)
{
    std::vector<std::uint8_t> f{0x55,
                                0x10,
                                0x00,
                                static_cast<std::uint8_t>(payload.size()),
                                static_cast<std::uint8_t>(type),
                                static_cast<std::uint8_t>(subtype)};
    f.insert(f.end(), payload.begin(), payload.end());
    unsigned sum = 0;
    for (auto b : f)
        sum += b;
    f[2] = static_cast<std::uint8_t>((256 - sum % 256) % 256);
    return f;
}

/// Opens the pseudo-terminal raw; -1 when it cannot.
int openRaw(const QString& path)
{
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    if (fd < 0)
        return -1;
    termios t{};
    ::tcgetattr(fd, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(fd, TCSANOW, &t);
    return fd;
}

/// The processes whose parent is pid (the runner's guard of its link).
std::vector<pid_t> childrenOf(qint64 pid)
{
    std::vector<pid_t> children;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const pid_t child = entry.toInt(&number);
        QFile stat(proc.filePath(entry + QStringLiteral("/stat")));
        if (!number || !stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold blanks and brackets of its own.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> rest = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (rest.size() > 1 && rest[1].toLongLong() == pid)
            children.push_back(child);
    }
    return children;
}

/// Waits until every one of the processes has ended (or is a zombie nobody reaps).
bool allGone(const std::vector<pid_t>& pids)
{
    const auto gone = [](pid_t pid) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return true;
        const QByteArray line = stat.readAll();
        return line.mid(line.lastIndexOf(')') + 2).startsWith('Z');
    };
    const QDeadlineTimer deadline(5000);
    while (!std::all_of(pids.begin(), pids.end(), gone)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(10);
    }
    return true;
}

/// Sends one request and returns the reply frame.
std::vector<std::uint8_t> ask(int fd, const std::vector<std::uint8_t>& frame)
{
    if (::write(fd, frame.data(), frame.size()) != static_cast<ssize_t>(frame.size()))
        return {};
    return readFrame(fd, 5000);
}

/// Opens the pseudo-terminal raw, sends an identification request with session byte 0x42 and
/// returns the reply frame.
std::vector<std::uint8_t> identify(const QString& path)
{
    const int fd = openRaw(path);
    if (fd < 0)
        return {};
    const auto reply = ask(fd, request(0x00, 0x00, {0x42}));
    ::close(fd);
    return reply;
}

}  // namespace

TEST(EmulatorRunner, TheCommandLineShapesTheControllerAndHelpListsEveryKnob)
{
    Runner runner({QStringLiteral("--cylinders"), QStringLiteral("6"), QStringLiteral("--blocks"), QStringLiteral("2"),
                   QStringLiteral("--car"), QStringLiteral("idle"), QStringLiteral("--seed"), QStringLiteral("5"),
                   QStringLiteral("--parameter-list"), QStringLiteral("3")});
    ASSERT_TRUE(runner.slave.startsWith(QStringLiteral("/dev/"))) << runner.slave.toStdString();
    const auto reply = identify(runner.slave);
    ASSERT_GE(reply.size(), 90u);
    EXPECT_EQ(reply[10], 6);  // cylinders
    EXPECT_EQ(reply[72], 0x3F);  // every injector active
    EXPECT_EQ(reply[75], 12);  // the family with rows for more than four cylinders
    EXPECT_EQ(reply[78], 2);  // descriptor blocks
    EXPECT_EQ(reply[74], 3);  // parameter-list type

    QProcess help;
    help.start(QStringLiteral(ORVO_EMULATOR_PATH), {QStringLiteral("--help")});
    ASSERT_TRUE(help.waitForFinished(5000));
    EXPECT_EQ(help.exitCode(), 0);
    const QString text = QString::fromLocal8Bit(help.readAllStandardOutput());
    for (const char* knob :
         {"--generation",     "--cylinders",     "--blocks",        "--car",          "--warm-up",       "--seed",
          "--silence",        "--split",         "--tail",          "--bad-checksum", "--no-start-byte", "--noise",
          "--twice",          "--wrong-session", "--withhold-acks", "--list-writes",  "--link",          "--tick",
          "--parameter-list", "--firmware-image"})
        EXPECT_TRUE(text.contains(QLatin1String(knob))) << knob;
    EXPECT_TRUE(text.contains(QLatin1String("--setting ADDRESS=VALUE")));

    struct Case
    {
        QStringList args;
    };
    for (const Case& c :
         {Case{{QStringLiteral("--cylinders"), QStringLiteral("9")}},
          Case{{QStringLiteral("--car"), QStringLiteral("truck")}}, Case{{QStringLiteral("--tail")}},
          Case{{QStringLiteral("--tick"), QStringLiteral("0")}}, Case{{QStringLiteral("--no-such-knob")}},
          Case{{QStringLiteral("--setting"), QStringLiteral("92")}},
          Case{{QStringLiteral("--setting"), QStringLiteral("256=1")}},
          Case{{QStringLiteral("--setting"), QStringLiteral("94=300")}},
          Case{{QStringLiteral("--parameter-list"), QStringLiteral("256")}}}) {
        QProcess bad;
        bad.start(QStringLiteral(ORVO_EMULATOR_PATH), c.args);
        ASSERT_TRUE(bad.waitForFinished(5000));
        EXPECT_EQ(bad.exitCode(), 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(bad.readAllStandardOutput().isEmpty()) << "no path is printed for a refused command line";
    }
}

TEST(EmulatorRunner, AnswersIdentificationOnItsPseudoTerminal)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString link = dir.filePath(QStringLiteral("emulator-tty"));
    Runner runner({QStringLiteral("--generation"), QStringLiteral("9"), QStringLiteral("--link"), link});
    ASSERT_TRUE(runner.slave.startsWith(QStringLiteral("/dev/"))) << runner.slave.toStdString();

    // Through the symbolic link, as the program's port alias would reach it.
    const int fd = ::open(link.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    termios t{};
    ASSERT_EQ(::tcgetattr(fd, &t), 0);
    ::cfmakeraw(&t);
    ::tcsetattr(fd, TCSANOW, &t);

    // Identification request with session byte 0x42.
    std::vector<std::uint8_t> request{0x55, 0x10, 0x00, 0x01, 0x00, 0x00, 0x42};
    unsigned sum = 0;
    for (auto b : request)
        sum += b;
    request[2] = static_cast<std::uint8_t>((256 - sum % 256) % 256);
    ASSERT_EQ(::write(fd, request.data(), request.size()), static_cast<ssize_t>(request.size()));

    const auto reply = readFrame(fd, 5000);
    ::close(fd);
    ASSERT_GE(reply.size(), 90u);
    const std::size_t length = static_cast<std::size_t>(((reply[1] & 3) << 8) + reply[3] + 6);
    ASSERT_EQ(reply.size(), length);
    unsigned replySum = 0;
    for (auto b : reply)
        replySum += b;
    EXPECT_EQ(replySum % 256, 0u);
    EXPECT_EQ(reply[Ramka::Start], Ramka::BajtStartowy);
    EXPECT_EQ(reply[Ramka::Typ], Ramka::Typy::OdpInformacje);
    EXPECT_EQ(reply[Ramka::Podtyp], Ramka::Podtypy::Identyfikacja);
    EXPECT_EQ(reply[Ramka::Ident::Bootloader], 0x00);  // not in the boot loader
    EXPECT_EQ(reply[Ramka::Ident::Seria], 1);  // series 1: the reply counts
    EXPECT_EQ(reply[Ramka::Ident::Generacja], 9);  // generation from the command line
    EXPECT_EQ(reply[Ramka::Ident::Kolumny], 16);
    EXPECT_EQ(reply[Ramka::Ident::Wiersze], 12);
}

// ./run hands the user a firmware image to try an upload with: the one the runner writes is the
// image its own controller, as the command line shapes it, takes.
TEST(EmulatorRunner, WritesTheFirmwareImageItsControllerTakes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("FirmWare/newer.img"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    Runner runner({QStringLiteral("--generation"), QStringLiteral("12"), QStringLiteral("--cylinders"),
                   QStringLiteral("6"), QStringLiteral("--firmware-image"), path});
    ASSERT_TRUE(runner.slave.startsWith(QStringLiteral("/dev/"))) << runner.slave.toStdString();

    EmulatorSterownika same(12);
    same.cylindry = 6;
    const std::vector<std::uint8_t> expected = same.ObrazNowszegoOprogramowania();
    QFile image(path);
    ASSERT_TRUE(image.open(QIODevice::ReadOnly));
    EXPECT_EQ(image.readAll(),
              QByteArray(reinterpret_cast<const char*>(expected.data()), static_cast<qsizetype>(expected.size())));

    QProcess refused;
    refused.start(QStringLiteral(ORVO_EMULATOR_PATH),
                  {QStringLiteral("--firmware-image"), dir.filePath(QStringLiteral("no-such-folder/newer.img"))});
    ASSERT_TRUE(refused.waitForFinished(5000));
    EXPECT_EQ(refused.exitCode(), 1) << "an image it cannot write is no image to offer";
    EXPECT_TRUE(refused.readAllStandardOutput().isEmpty());
}

// The runner's --link is how a program reaches a runner started again: a new runner takes the
// link over, and a runner that ends, however it ends, removes the link while it is still its
// own. A link a killed runner left would lead the program to whatever terminal the system gives
// the vanished pseudo-terminal's number next.
TEST(EmulatorRunner, TheLinkFollowsTheLatestRunnerAndGoesWithIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString link = dir.filePath(QStringLiteral("emulator-tty"));
    const QStringList args{QStringLiteral("--link"), link};
    const auto target = [&] { return QFileInfo(link).symLinkTarget(); };

    {
        Runner killed(args);
        ASSERT_TRUE(killed.slave.startsWith(QStringLiteral("/dev/"))) << killed.slave.toStdString();
        EXPECT_EQ(target(), killed.slave);
        const auto guards = childrenOf(killed.process.processId());
        killed.process.kill();
        ASSERT_TRUE(killed.process.waitForFinished(5000));
        EXPECT_TRUE(allGone(guards));
        EXPECT_FALSE(QFileInfo(link).isSymLink())
            << "a killed runner leaves its link to a pseudo-terminal that is gone";
    }

    struct Case
    {
        const char* name;
        bool killed;
    };
    for (const Case& c : {Case{"stopped", false}, Case{"killed", true}}) {
        SCOPED_TRACE(c.name);
        Runner older(args);
        ASSERT_TRUE(older.slave.startsWith(QStringLiteral("/dev/"))) << older.slave.toStdString();
        EXPECT_EQ(target(), older.slave);
        EXPECT_GE(identify(link).size(), 90u) << "the link reaches the runner";
        {
            Runner newer(args);
            EXPECT_EQ(target(), newer.slave);
            const auto guards = childrenOf(older.process.processId());
            if (c.killed)
                older.process.kill();
            else
                older.process.terminate();
            ASSERT_TRUE(older.process.waitForFinished(5000));
            EXPECT_TRUE(allGone(guards));
            EXPECT_EQ(target(), newer.slave) << "an older runner that ends leaves the newer one's link";
            EXPECT_GE(identify(link).size(), 90u);
        }
        EXPECT_FALSE(QFileInfo(link).isSymLink()) << "the last runner takes its link away";
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).isEmpty())
        << "nothing else is left beside the link";
}

// A program takes its port for itself (exclusive mode) and a killed one never gives it back: the
// runner drops that hold when the program's descriptor closes, as a real port does with its last
// one, so the next program finds the line free.
TEST(EmulatorRunner, AProgramThatGoesAwayLeavesTheLineFree)
{
    Runner runner({});
    ASSERT_TRUE(runner.slave.startsWith(QStringLiteral("/dev/"))) << runner.slave.toStdString();
    const QByteArray path = runner.slave.toLocal8Bit();
    const int watcher = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(watcher, 0);
    const auto exclusive = [&] {
        int on = -1;
        return ::ioctl(watcher, TIOCGEXCL, &on) == 0 ? on : -1;
    };
    for (int program = 1; program <= 2; ++program) {
        SCOPED_TRACE(program);
        const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ioctl(fd, TIOCEXCL), 0);
        EXPECT_EQ(exclusive(), 1);
        ::close(fd);  // as the system closes it for a killed program: the hold is not given back
        const QDeadlineTimer deadline(5000);
        while (exclusive() != 0 && !deadline.hasExpired())
            QThread::msleep(10);
        EXPECT_EQ(exclusive(), 0) << "the line is still held by a program that is gone";
    }
    ::close(watcher);
}

// The runner's car keeps step with the requests, not with the wall clock: however long the
// program takes between two requests (a busy machine), the car has moved on by one tick, so
// its frames are those of the same car served in-process request by request.
TEST(EmulatorRunner, TheCarMovesOnWithTheRequestsItServesNotWithTheWallClock)
{
    Runner runner({QStringLiteral("--tick"), QStringLiteral("300")});
    ASSERT_TRUE(runner.slave.startsWith(QStringLiteral("/dev/"))) << runner.slave.toStdString();
    const int fd = openRaw(runner.slave);
    ASSERT_GE(fd, 0);

    EmulatorSterownika twin(15);
    twin.swiezyMontaz = true;
    twin.Domyslne();
    OpcjeModelu options;
    options.czasNaZadanie = 0.3;
    twin.samochod = std::make_shared<ModelSilnika>(options, twin.cylindry);
    auto twinAnswer = [&twin](const std::vector<std::uint8_t>& frame) {
        std::vector<std::uint8_t> reply;
        for (const auto& d : twin.Odbierz(frame))
            reply.insert(reply.end(), d.begin(), d.end());
        return reply;
    };

    // The live frames run from key-off through cranking into idle (0.3 s a request); a pause
    // longer than the whole drive comes before the first, and the machine's own pace between
    // the others, and none of it shows.
    const auto identification = request(0x00, 0x00, {0x42});
    EXPECT_EQ(ask(fd, identification), twinAnswer(identification));
    QThread::msleep(1500);
    for (int i = 0; i < 8; ++i) {
        const auto live = request(0x06, 0x0A, {});
        const auto reply = ask(fd, live);
        ASSERT_EQ(reply.size(), 128u) << "request " << i;
        EXPECT_EQ(reply, twinAnswer(live)) << "request " << i << ", the car at " << twin.samochod->Czas() << " s";
    }
    ::close(fd);
}
