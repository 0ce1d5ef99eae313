// controller-emulator: serves the in-process controller model on a pseudo-terminal.
// The first line of output is the slave's path, then one line for each change the program makes
// in the controller; it serves until it is stopped. --help lists the knobs.

#include "EmulatorSterownika.h"
#include "ModelSilnika.h"
#include "Ramka.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

std::atomic<bool> g_stop{false};

void onSignal(int)
{
    g_stop = true;
}

/// What the command line chose.
struct Options
{
    EmulatorSterownika model{15};
    std::string link;
    std::string firmwareImage;
    std::string car = "drive";
    OpcjeModelu car_options = [] {
        OpcjeModelu o;
        o.czasNaZadanie = 0.1;
        return o;
    }();
    bool list_writes = false;
    std::vector<std::pair<int, int>> settings;  // address, value: set after the factory contents
    std::optional<std::vector<std::string>> car_info;  // set after the factory contents
    bool help = false;
};

bool number(const char* text, long min, long max, long& out)
{
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (!end || end == text || *end || errno != 0 || v < min || v > max)
        return false;
    out = v;
    return true;
}

/// One knob: its name, what its value is (empty for a switch), what it does, and how it is set.
struct Knob
{
    const char* name;
    const char* value;
    const char* help;
    bool (*set)(Options& o, const char* value);
};

const Knob knobs[] = {
    {"--generation", "N",
     "protocol generation in the identification (default 15; 7 and above\n"
     "scramble, 12 and above keep freeze frames, 15 and above ask the\n"
     "calibration's questions)",
     [](Options& o, const char* v) {
         long n;
         return number(v, 0, 255, n) && (o.model.generacja = int(n), true);
     }},
    {"--cylinders", "N", "cylinders and injector rows, 1..8 (default 4)",
     [](Options& o, const char* v) {
         long n;
         return number(v, 1, 8, n) && (o.model.cylindry = int(n), true);
     }},
    {"--parameter-list", "N",
     "parameter-list type in the identification, 0..255 (default 0, the one\n"
     "list the program knows: settings files and recordings are kept\n"
     "and sent only for it)",
     [](Options& o, const char* v) {
         long n;
         return number(v, 0, 255, n) && (o.model.typListy = int(n), true);
     }},
    {"--blocks", "N", "setting-descriptor blocks, 1..4 (default 4)",
     [](Options& o, const char* v) {
         long n;
         return number(v, 1, 4, n) && (o.model.bloki = int(n), true);
     }},
    {"--setting", "ADDRESS=VALUE",
     "a setting's value at the start, 0..255 at address 0..255; may be given\n"
     "more than once (--setting 63=0 --setting 94=255)",
     [](Options& o, const char* v) {
         const std::string t = v;
         const auto eq = t.find('=');
         long a, n;
         if (eq == std::string::npos || !number(t.substr(0, eq).c_str(), 0, 255, a)
             || !number(t.substr(eq + 1).c_str(), 0, 255, n))
             return false;
         o.settings.emplace_back(int(a), int(n));
         return true;
     }},
    {"--car", "KIND",
     "drive: key on, cranking, idle, warm-up, the switch to gas, rev-ups (default);\n"
     "idle: the same without rev-ups; still: every live value fixed",
     [](Options& o, const char* v) {
         o.car = v;
         return o.car == "drive" || o.car == "idle" || o.car == "still";
     }},
    {"--car-info", "FIELDS",
     "the car-information block: its texts separated by '|', in the order\n"
     "VIN|make|model|engine code|capacity|horsepower|year|reducer|mileage,\n"
     "as Windows-1250 bytes; 'unlisted-model' is a Volkswagen Golf IV, a\n"
     "model the program's list lacks",
     [](Options& o, const char* v) {
         const std::string t = v;
         if (t == "unlisted-model") {
             o.car_info = EmulatorSterownika::AutoModelSpozaListy;
             return true;
         }
         std::vector<std::string> pola;
         for (std::size_t od = 0;;) {
             const std::size_t kreska = t.find('|', od);
             pola.push_back(t.substr(od, kreska == std::string::npos ? std::string::npos : kreska - od));
             if (kreska == std::string::npos)
                 break;
             od = kreska + 1;
         }
         o.car_info = std::move(pola);
         return true;
     }},
    {"--calibrated", "",
     "a calibrated car that has been driven: maps with collected points, the gas\n"
     "map lean at idle, an RPM correction and a reducer-temperature curve in\n"
     "use; live frames carry the refresh marker, new map rows every tenth frame",
     [](Options& o, const char*) { return o.model.skalibrowany = true; }},
    {"--warm-up", "SECONDS", "running time until the reducer is warm enough for gas (default 40)",
     [](Options& o, const char* v) {
         long n;
         return number(v, 1, 3600, n) && (o.car_options.rozgrzewanie = double(n), true);
     }},
    {"--tick", "MS",
     "the car's time that passes with every request it serves, 1..10000 ms\n"
     "(default 100, the program's tick); the car keeps step with the program\n"
     "however slowly the machine runs it",
     [](Options& o, const char* v) {
         long n;
         return number(v, 1, 10000, n) && (o.car_options.czasNaZadanie = double(n) / 1000.0, true);
     }},
    {"--seed", "N", "seed of the engine's jitter; the same seed gives the same drive (default 1)",
     [](Options& o, const char* v) {
         long n;
         return number(v, 0, 0x7FFFFFFF, n) && (o.car_options.ziarno = std::uint32_t(n), true);
     }},
    {"--silence", "N", "the next N requests get no reply",
     [](Options& o, const char* v) {
         long n;
         return number(v, 0, 1000000, n) && (o.model.usterki.cisza = int(n), true);
     }},
    {"--split", "", "every reply arrives in two halves",
     [](Options& o, const char*) { return o.model.usterki.dzielRamki = true; }},
    {"--tail", "N", "the last N bytes (1..5) of every reply arrive on their own",
     [](Options& o, const char* v) {
         long n;
         return number(v, 1, 5, n) && (o.model.usterki.ogon = int(n), true);
     }},
    {"--bad-checksum", "", "every reply's checksum is off by one",
     [](Options& o, const char*) { return o.model.usterki.zlaSuma = true; }},
    {"--no-start-byte", "", "every reply lacks its start byte",
     [](Options& o, const char*) { return o.model.usterki.bezStartu = true; }},
    {"--noise", "", "every reply is followed by more than 1024 bytes of noise",
     [](Options& o, const char*) { return o.model.usterki.nadmiar = true; }},
    {"--twice", "", "every reply arrives twice in one delivery",
     [](Options& o, const char*) { return o.model.usterki.dwieRamki = true; }},
    {"--wrong-session", "", "live-data frames echo a wrong session byte",
     [](Options& o, const char*) { return o.model.usterki.zlyBajtSesji = true; }},
    {"--withhold-acks", "", "writes are never acknowledged",
     [](Options& o, const char*) { return o.model.usterki.wstrzymajPotwierdzenia = true; }},
    {"--calibration-error", "STATE",
     "the autocalibration ends in this error state (191..199) instead of\n"
     "finishing; it stays there until the program stops the calibration",
     [](Options& o, const char* v) {
         long n;
         return number(v, 191, 199, n) && (o.model.kalibracja.pokretla.blad = int(n), true);
     }},
    {"--calibration-frames", "N",
     "live frames each autocalibration state lasts, 1..1000 (default 6;\n"
     "states with a stage progress last three times as long, a condition\n"
     "the window reports ten times)",
     [](Options& o, const char* v) {
         long n;
         if (!number(v, 1, 1000, n))
             return false;
         o.model.kalibracja.pokretla.ramekNaStan = int(n);
         o.model.kalibracja.pokretla.ramekPostepu = 3 * int(n);
         o.model.kalibracja.pokretla.ramekWarunku = 10 * int(n);
         return true;
     }},
    {"--list-writes", "",
     "also report every write and command received, changed or not\n"
     "(\"write settings 55..55\", \"write 4/5F, 36 bytes\", \"command 8/4 [0]\";\n"
     "firmware pages excepted)",
     [](Options& o, const char*) { return o.list_writes = true; }},
    {"--firmware-image", "PATH",
     "write to PATH a firmware image this controller takes: a build of its\n"
     "program a year younger than the running one, for the program's\n"
     "firmware folder (FirmWare)",
     [](Options& o, const char* v) {
         o.firmwareImage = v;
         return !o.firmwareImage.empty();
     }},
    {"--link", "PATH",
     "also make PATH a symbolic link to the pseudo-terminal, removed when the\n"
     "runner ends, however it ends (a killed runner's too)",
     [](Options& o, const char* v) {
         o.link = v;
         return !o.link.empty();
     }},
};

void printHelp(const char* self)
{
    std::printf("usage: %s [OPTION]...\n"
                "Serves a simulated gas controller on a pseudo-terminal. The first line of output is the\n"
                "pseudo-terminal's path; it serves until it is stopped (Ctrl+C, SIGTERM).\n"
                "Settings, maps, car information and history written to it are kept during the run, and\n"
                "each change is reported on a line of its own (\"setting 7 = 3\", \"gas map written: ...\",\n"
                "\"boot loader left: 224 firmware pages received\", \"errors erased\").\n\n",
                self);
    for (const Knob& k : knobs) {
        std::string head = std::string("  ") + k.name + (*k.value ? std::string(" ") + k.value : std::string());
        std::printf("%-26s", head.c_str());
        if (head.size() >= 26)
            std::printf("\n%-26s", "");
        for (const char* c = k.help; *c; ++c) {
            std::putchar(*c);
            if (*c == '\n')
                std::printf("%-26s", "");
        }
        std::putchar('\n');
    }
    std::printf("%-26s%s\n", "  --help", "show this text and leave");
}

/// What the program changed in the controller, one line each on the output after the path, so a
/// watcher (a journey, a user of ./run) sees what reached the controller.
class Journal
{
public:
    Journal(EmulatorSterownika& m, bool everyWrite) : m_model(m), m_everyWrite(everyWrite) { Remember(); }

    void Report()
    {
        const auto& m = m_model;
        for (std::size_t a = 0; a < m.nastawy.size(); ++a)
            if (m.nastawy[a] != m_nastawy[a])
                std::printf("setting %zu = %d\n", a, m.nastawy[a]);
        Maps("petrol map", m.mapaBenzyny, m_benzyna);
        Maps("gas map", m.mapaGazu, m_gaz);
        if (m.informacjeAuta != m_informacje) {
            // The texts as written, in the --car-info form, so a watcher sees what the car's
            // make and model became.
            std::string pola;
            const std::vector<std::string> teksty = m.PolaInformacjiAuta();
            for (std::size_t i = 0; i < teksty.size(); ++i)
                pola += (i > 0 ? "|" : "") + teksty[i];
            std::printf("car information written: %s\n", pola.c_str());
        }
        if (m.historia != m_historia)
            std::printf("change history written\n");
        if (m.bootloader != m_bootloader)
            std::printf(m.bootloader ? "boot loader entered\n" : "boot loader left: %zu firmware pages received\n",
                        m.stronyOprogramowania.size());
        if (!m.bootloader && m_bootloader)
            m_model.stronyOprogramowania.clear();  // the next upload counts afresh
        for (const OdebraneZadanie& z : m.zadania) {
            if (m_everyWrite)
                Write(z);
            if (z.typ == Ramka::Typy::Komenda && z.podtyp == Ramka::Komendy::KasujBledy)
                std::printf("errors erased\n");
        }
        // The requests were needed only for this report.
        m_model.zadania.clear();
        std::fflush(stdout);
        Remember();
    }

private:
    /// A write or command as received, whether or not it changed anything.
    static void Write(const OdebraneZadanie& z)
    {
        const auto& p = z.ladunek;
        if (z.typ == Ramka::Typy::Zapis && z.podtyp == Ramka::Podtypy::Nastawy && p.size() >= 4) {
            const int address = p[0] | p[1] << 8;
            const int count = p[2] | p[3] << 8;
            std::printf("write settings %d..%d\n", address, address + count - 1);
        } else if (z.typ == Ramka::Typy::Zapis && z.podtyp != Ramka::Podtypy::StronaSurowa) {
            std::printf("write 4/%02X, %zu bytes\n", static_cast<unsigned>(z.podtyp), p.size());
        } else if (z.typ == Ramka::Typy::Komenda) {
            std::printf("command 8/%d [%d]\n", z.podtyp, p.empty() ? -1 : p[0]);
        }
    }
    void Maps(const char* name, const std::array<std::uint8_t, 1024>& now, const std::array<std::uint8_t, 1024>& before)
    {
        int changed = 0;
        for (std::size_t i = 0; i < now.size(); ++i)
            changed += now[i] != before[i];
        if (changed)
            std::printf("%s written: %d cells changed\n", name, changed);
    }
    void Remember()
    {
        const auto& m = m_model;
        m_nastawy = m.nastawy;
        m_benzyna = m.mapaBenzyny;
        m_gaz = m.mapaGazu;
        m_informacje = m.informacjeAuta;
        m_historia = m.historia;
        m_bootloader = m.bootloader;
    }

    EmulatorSterownika& m_model;
    bool m_everyWrite;
    std::array<std::uint8_t, 256> m_nastawy{};
    std::array<std::uint8_t, 1024> m_benzyna{};
    std::array<std::uint8_t, 1024> m_gaz{};
    std::array<std::uint8_t, 256> m_informacje{};
    std::array<std::uint8_t, 512> m_historia{};
    bool m_bootloader = false;
};

int usage(const char* self)
{
    std::fprintf(stderr, "%s: unknown option or bad value; see %s --help\n", self, self);
    return 2;
}

bool parse(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
            return true;
        }
        const Knob* knob = nullptr;
        for (const Knob& k : knobs)
            if (a == k.name)
                knob = &k;
        if (!knob)
            return false;
        const char* value = "";
        if (*knob->value) {
            if (i + 1 >= argc)
                return false;
            value = argv[++i];
        }
        if (!knob->set(o, value))
            return false;
    }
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

/// Removes the link while it still leads to this runner's pseudo-terminal; a runner started
/// since has taken it over otherwise.
void removeOwnLink(const std::string& link, const std::string& slave)
{
    char target[4096];
    const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
    if (n > 0 && std::string(target, static_cast<std::size_t>(n)) == slave)
        ::unlink(link.c_str());
}

/// A runner that is killed (kill -9, a crash) cannot take its link away, and the system gives
/// its pseudo-terminal's number to the next terminal opened: a program following the link would
/// talk to that as to its controller. So a child of the runner waits for the runner's end on a
/// pipe, however it ends, and then removes the link. It holds the slave open until then, which
/// keeps the number from being given out again while the link still names it.
bool guardLink(const std::string& link, const std::string& slave, int master)
{
    int end[2];
    if (::pipe(end) != 0)
        return false;
    const pid_t guard = ::fork();
    if (guard < 0) {
        ::close(end[0]);
        ::close(end[1]);
        return false;
    }
    if (guard > 0) {
        ::close(end[0]);
        return true;  // the write end stays open for the rest of the runner's life
    }
    ::close(end[1]);
    ::close(master);
    // Out of the way of whoever reads the runner's output, and of a Ctrl+C meant for the runner,
    // which then takes the link away itself.
    const int none = ::open("/dev/null", O_RDWR);
    for (int fd = 0; fd <= 2 && none >= 0; ++fd)
        ::dup2(none, fd);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        std::signal(s, SIG_IGN);
    char c;
    while (::read(end[0], &c, 1) < 0 && errno == EINTR) { }
    removeOwnLink(link, slave);
    ::_exit(0);
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, options))
        return usage(argv[0]);
    if (options.help) {
        printHelp(argv[0]);
        return 0;
    }
    EmulatorSterownika& model = options.model;
    const std::string& link = options.link;
    // The factory contents follow the chosen cylinder count, and are a freshly installed car's:
    // what a user of the runner sees should look like a real car.
    model.swiezyMontaz = true;
    model.Domyslne();
    for (const auto& [address, value] : options.settings)
        model.nastawy[static_cast<std::size_t>(address)] = static_cast<std::uint8_t>(value);
    if (options.car_info)
        model.UstawInformacjeAuta(*options.car_info);
    if (options.car != "still") {
        options.car_options.jazda = options.car == "drive";
        model.samochod = std::make_shared<ModelSilnika>(options.car_options, model.cylindry);
    }

    if (!options.firmwareImage.empty()) {
        const std::vector<std::uint8_t> image = model.ObrazNowszegoOprogramowania();
        std::FILE* file = std::fopen(options.firmwareImage.c_str(), "wb");
        const bool written = file && std::fwrite(image.data(), 1, image.size(), file) == image.size();
        if ((file && std::fclose(file) != 0) || !written) {
            std::fprintf(stderr, "cannot write %s: %s\n", options.firmwareImage.c_str(), std::strerror(errno));
            return 1;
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

    if (!link.empty() && !guardLink(link, slave, master)) {
        std::perror("link guard");
        return 1;
    }

    // A program takes its port for itself while it has it open (exclusive mode), and a program
    // that is killed never gives it back. A real port drops that with its last descriptor; this
    // pseudo-terminal stays open here, so it is dropped whenever a program's descriptor closes,
    // or the next program (other than root) would find the line busy until the runner restarts.
    const int closes = keep >= 0 ? ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC) : -1;
    if (closes >= 0)
        ::inotify_add_watch(closes, slave.c_str(), IN_CLOSE_WRITE | IN_CLOSE_NOWRITE);

    // A runner started again on the same path takes the link over, also one left behind (a
    // runner killed together with its guard); the link is replaced in one
    // step, so a program that opens it meanwhile finds the old one or the new one, never none.
    if (!link.empty()) {
        const std::string fresh = link + ".new" + std::to_string(::getpid());
        ::unlink(fresh.c_str());
        if (::symlink(slave.c_str(), fresh.c_str()) != 0 || ::rename(fresh.c_str(), link.c_str()) != 0) {
            std::fprintf(stderr, "cannot create link %s: %s\n", link.c_str(), std::strerror(errno));
            ::unlink(fresh.c_str());
            return 1;
        }
    }

    std::printf("%s\n", slave.c_str());
    std::fflush(stdout);

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::signal(SIGHUP, onSignal);

    Journal journal(model, options.list_writes);
    std::uint8_t buffer[4096];
    while (!g_stop) {
        pollfd p[2]{{master, POLLIN, 0}, {closes, POLLIN, 0}};
        const int r = ::poll(p, closes >= 0 ? 2 : 1, 200);
        if (r > 0 && (p[1].revents & POLLIN)) {
            alignas(inotify_event) char events[4096];
            while (::read(closes, events, sizeof events) > 0) { }
            ::ioctl(keep, TIOCNXCL);
        }
        if (r <= 0 || !(p[0].revents & POLLIN))
            continue;
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0)
            continue;
        const auto deliveries = model.Odbierz({buffer, static_cast<std::size_t>(n)});
        journal.Report();
        for (std::size_t i = 0; i < deliveries.size(); ++i) {
            if (i > 0)
                ::usleep(30000);  // split deliveries reach the reader in separate reads
            if (!writeAll(master, deliveries[i].data(), deliveries[i].size()))
                break;
        }
    }

    // The link goes with this runner, unless a runner started since has taken it over.
    if (!link.empty())
        removeOwnLink(link, slave);
    if (closes >= 0)
        ::close(closes);
    if (keep >= 0)
        ::close(keep);
    ::close(master);
    return 0;
}
