// controller-emulator: serves the in-process controller model on a pseudo-terminal.
// The first line of output is the slave's path; it serves until it is stopped.

#include "EmulatorSterownika.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

std::atomic<bool> g_stop{false};

void onSignal(int) { g_stop = true; }

void help(std::FILE* out, const char* self)
{
    std::fprintf(out,
                 "usage: %s [--generation N] [--link PATH] [--calibration-error STATE] [--calibration-frames N]\n"
                 "  --generation N            protocol generation of the identification (default 7;\n"
                 "                            15 and above ask the calibration's questions)\n"
                 "  --link PATH               also reach the pseudo-terminal through this symbolic link\n"
                 "  --calibration-error STATE the autocalibration ends in this error state (191-199)\n"
                 "                            instead of finishing\n"
                 "  --calibration-frames N    live frames each calibration state lasts (default 6;\n"
                 "                            states with a stage progress last three times as long)\n"
                 "  --help                    this text\n",
                 self);
}

int usage(const char* self)
{
    help(stderr, self);
    return 2;
}

bool number(const char* text, long min, long max, int& out)
{
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!end || *end || end == text || v < min || v > max)
        return false;
    out = static_cast<int>(v);
    return true;
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t n)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, data, n);
        if (w < 0) {
            if (errno == EINTR || errno == EAGAIN) {
                pollfd p{fd, POLLOUT, 0};
                ::poll(&p, 1, 100);
                continue;
            }
            return false;
        }
        data += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    int generation = 7;
    int calibrationError = 0;
    int calibrationFrames = 0;
    std::string link;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help") {
            help(stdout, argv[0]);
            return 0;
        } else if (a == "--generation" && i + 1 < argc) {
            if (!number(argv[++i], 0, 255, generation))
                return usage(argv[0]);
        } else if (a == "--calibration-error" && i + 1 < argc) {
            if (!number(argv[++i], 191, 199, calibrationError))
                return usage(argv[0]);
        } else if (a == "--calibration-frames" && i + 1 < argc) {
            if (!number(argv[++i], 1, 1000, calibrationFrames))
                return usage(argv[0]);
        } else if (a == "--link" && i + 1 < argc) {
            link = argv[++i];
        } else {
            return usage(argv[0]);
        }
    }

    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        std::perror("pseudo-terminal");
        return 1;
    }
    const char* slavePath = ::ptsname(master);
    if (!slavePath) {
        std::perror("ptsname");
        return 1;
    }
    const std::string slave = slavePath;

    // Raw bytes on the slave side, and one descriptor kept open so the master does not see a
    // hang-up between two clients.
    const int keep = ::open(slave.c_str(), O_RDWR | O_NOCTTY);
    if (keep >= 0) {
        termios t{};
        if (::tcgetattr(keep, &t) == 0) {
            ::cfmakeraw(&t);
            ::tcsetattr(keep, TCSANOW, &t);
        }
    }

    if (!link.empty()) {
        ::unlink(link.c_str());
        if (::symlink(slave.c_str(), link.c_str()) != 0) {
            std::fprintf(stderr, "cannot create link %s: %s\n", link.c_str(), std::strerror(errno));
            return 1;
        }
    }

    std::printf("%s\n", slave.c_str());
    std::fflush(stdout);

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::signal(SIGHUP, onSignal);

    EmulatorSterownika model(generation);
    model.kalibracja.pokretla.blad = calibrationError;
    if (calibrationFrames > 0) {
        model.kalibracja.pokretla.ramekNaStan = calibrationFrames;
        model.kalibracja.pokretla.ramekPostepu = 3 * calibrationFrames;
    }
    std::uint8_t buffer[4096];
    while (!g_stop) {
        pollfd p{master, POLLIN, 0};
        const int r = ::poll(&p, 1, 200);
        if (r <= 0 || !(p.revents & POLLIN))
            continue;
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0)
            continue;
        const auto deliveries = model.Odbierz({buffer, static_cast<std::size_t>(n)});
        for (std::size_t i = 0; i < deliveries.size(); ++i) {
            if (i > 0)
                ::usleep(30000);  // split deliveries reach the reader in separate reads
            if (!writeAll(master, deliveries[i].data(), deliveries[i].size()))
                break;
        }
    }

    if (!link.empty())
        ::unlink(link.c_str());
    if (keep >= 0)
        ::close(keep);
    ::close(master);
    return 0;
}
