// The program's cold start (process launch to the main window's first paint), the teardown
// after it, and the main window's idle CPU use while it is connected to the controller emulator.
// Goals: first paint within 250 ms, idle under 1 % of one core.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <unistd.h>

namespace {

// How long the idle use is measured; ORVO_IDLE_SECONDS sets a longer window (e.g. 30).
int sekundyBezczynnosci()
{
    bool ok = false;
    const int s = qEnvironmentVariableIntValue("ORVO_IDLE_SECONDS", &ok);
    return ok && s > 0 ? s : 5;
}

// A settings folder of its own, so the user's settings are not touched; the key names COM900
// as the given device when one is given.
QProcessEnvironment srodowisko(const QTemporaryDir& katalog, const QString& urzadzenie = {})
{
    QDir(katalog.path()).mkpath(QStringLiteral("Fumarex"));
    QDir(katalog.path()).mkpath(QStringLiteral("Documents"));
    QFile dirs(katalog.filePath(QStringLiteral("user-dirs.dirs")));
    if (dirs.open(QIODevice::WriteOnly))
        dirs.write(QStringLiteral("XDG_DOCUMENTS_DIR=\"%1/Documents\"\n").arg(katalog.path()).toUtf8());
    if (!urzadzenie.isEmpty()) {
        QFile ini(katalog.filePath(QStringLiteral("Fumarex/Fumarex System.ini")));
        if (ini.open(QIODevice::WriteOnly))
            ini.write(QStringLiteral("[General]\n2=COM900\n3=900\n\n[Ports]\nCOM900=%1\n").arg(urzadzenie).toUtf8());
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), katalog.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), katalog.filePath(QStringLiteral("data")));
    if (!env.contains(QStringLiteral("DISPLAY")) && !env.contains(QStringLiteral("WAYLAND_DISPLAY")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// CPU time (user + system) of a process in seconds, from /proc.
double czasProcesora(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray linia = stat.readAll();
    // Fields after the command name, which is in parentheses and may hold spaces.
    const QList<QByteArray> pola = linia.mid(linia.lastIndexOf(')') + 2).split(' ');
    if (pola.size() < 13)
        return -1;
    const double takty = pola[11].toDouble() + pola[12].toDouble();  // utime, stime
    return takty / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// One start of the program with --quit-after-first-paint: the time from launch to the line it
// prints at its first paint, the time from that line to the end of the process (the windows'
// teardown) and the first paint as the program itself measured it from main().
struct StartDoMalowania
{
    double doMalowania = 0;  // seconds, launch to first paint
    double zamkniecie = 0;  // seconds, first paint to the end of the process
    double wProcesie = 0;  // milliseconds, main() to first paint
    QString blad;
};

StartDoMalowania uruchomDoPierwszegoMalowania()
{
    StartDoMalowania wynik;
    QTemporaryDir katalog;
    QProcess program;
    program.setProcessEnvironment(srodowisko(katalog));
    QElapsedTimer zegar;
    zegar.start();
    program.start(QStringLiteral(ORVO_PROGRAM), {QStringLiteral("--quit-after-first-paint")});
    // The program prints its line at the first paint and only then quits, so the line's
    // arrival ends the start; what follows is the teardown.
    QByteArray wyjscie;
    qint64 malowanie = -1;
    while (malowanie < 0) {
        if (!program.waitForReadyRead(30000)) {
            program.kill();
            program.waitForFinished(5000);
            wynik.blad = QStringLiteral("the program did not paint within 30 s");
            return wynik;
        }
        wyjscie += program.readAllStandardOutput();
        if (wyjscie.contains('\n'))
            malowanie = zegar.nsecsElapsed();
    }
    if (!program.waitForFinished(30000)) {
        program.kill();
        program.waitForFinished(5000);
        wynik.blad = QStringLiteral("the program did not quit within 30 s of its first paint");
        return wynik;
    }
    wynik.doMalowania = static_cast<double>(malowanie) / 1e9;
    wynik.zamkniecie = static_cast<double>(zegar.nsecsElapsed() - malowanie) / 1e9;
    const qsizetype po = wyjscie.indexOf("after ");
    if (po >= 0)
        wynik.wProcesie = wyjscie.mid(po + 6).split(' ').value(0).toDouble();
    return wynik;
}

void BM_ColdStartToFirstPaint(benchmark::State& state)
{
    double wProcesie = 0;
    for (auto _ : state) {
        const StartDoMalowania start = uruchomDoPierwszegoMalowania();
        if (!start.blad.isEmpty()) {
            state.SkipWithError(start.blad.toStdString().c_str());
            return;
        }
        state.SetIterationTime(start.doMalowania);
        wProcesie = start.wProcesie;
    }
    state.counters["ms_in_process"] = wProcesie;
}
BENCHMARK(BM_ColdStartToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The same starts, timed from the first paint to the end of the process.
void BM_TeardownAfterFirstPaint(benchmark::State& state)
{
    for (auto _ : state) {
        const StartDoMalowania start = uruchomDoPierwszegoMalowania();
        if (!start.blad.isEmpty()) {
            state.SkipWithError(start.blad.toStdString().c_str());
            return;
        }
        state.SetIterationTime(start.zamkniecie);
    }
}
BENCHMARK(BM_TeardownAfterFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_IdleCpuConnected(benchmark::State& state)
{
    const int sekundy = sekundyBezczynnosci();
    for (auto _ : state) {
        QTemporaryDir katalog;
        QProcess emulator;
        emulator.start(QStringLiteral(ORVO_EMULATOR), {});
        if (!emulator.waitForReadyRead(5000)) {
            state.SkipWithError("the controller emulator did not start");
            return;
        }
        const QString urzadzenie = QString::fromLocal8Bit(emulator.readLine()).trimmed();

        QProcess program;
        program.setProcessEnvironment(srodowisko(katalog, urzadzenie));
        program.start(QStringLiteral(ORVO_PROGRAM), {});
        if (!program.waitForStarted(10000)) {
            state.SkipWithError("the program did not start");
            return;
        }
        // Start-up and the connection procedure first; then the window only shows live data.
        QThread::sleep(3);
        const double poczatek = czasProcesora(program.processId());
        QElapsedTimer zegar;
        zegar.start();
        QThread::sleep(static_cast<unsigned long>(sekundy));
        const double koniec = czasProcesora(program.processId());
        const double uplynelo = static_cast<double>(zegar.nsecsElapsed()) / 1e9;
        state.SetIterationTime(uplynelo);
        state.counters["cpu_percent"] = poczatek < 0 || koniec < 0 ? -1 : 100.0 * (koniec - poczatek) / uplynelo;
        state.counters["seconds"] = uplynelo;

        program.kill();
        program.waitForFinished(5000);
        emulator.terminate();
        if (!emulator.waitForFinished(3000))
            emulator.kill();
    }
}
BENCHMARK(BM_IdleCpuConnected)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication aplikacja(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
