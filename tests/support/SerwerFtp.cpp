/*
 * Runs a Python FTP script as a child process, with the folder, the account and a mode name as its
 * arguments. It reads the script's standard output line by line. A line "PORT n" gives the
 * listening port; every other line is kept as a reported event. The waits run the event loop
 * through QTest::qWaitFor. If the server never reports a port, its standard error becomes the
 * message Blad returns.
 */
#include "SerwerFtp.h"

#include <QTest>

namespace {

QString nazwaTrybu(SerwerFtp::Tryb tryb)
{
    switch (tryb) {
    case SerwerFtp::Tryb::Wolny:
        return QStringLiteral("slow");
    case SerwerFtp::Tryb::Zawieszony:
        return QStringLiteral("stall");
    case SerwerFtp::Tryb::Zwykly:
        // Zwykly falls out of the switch to "normal", as any other value would.
        break;
    }
    return QStringLiteral("normal");
}

}  // namespace

SerwerFtp::SerwerFtp(const QString& folder, const QString& uzytkownik, const QString& haslo, Tryb tryb)
{
    m_proces.setProcessChannelMode(QProcess::SeparateChannels);
    // Debian's own interpreter, where python3-pyftpdlib is installed, whatever else is on PATH.
    m_proces.start(QStringLiteral(ORVO_PYTHON),
                   {QStringLiteral(ORVO_SERWER_FTP), folder, uzytkownik, haslo, nazwaTrybu(tryb)});
    if (!m_proces.waitForStarted(10000)) {
        m_blad = m_proces.errorString();
        return;
    }
    // Waits up to 15 seconds for a port line or for the process to end, reading the output on
    // every round.
    const bool jest = QTest::qWaitFor(
        [this] {
            Czytaj();
            return m_port > 0 || m_proces.state() == QProcess::NotRunning;
        },
        15000);
    // A process that exited, or a wait that ran out, leaves the port at 0 and the reason on
    // standard error.
    if (!jest || m_port <= 0)
        m_blad = QString::fromLocal8Bit(m_proces.readAllStandardError());
}

SerwerFtp::~SerwerFtp()
{
    // The process is killed and waited for, so the server does not outlive the test.
    m_proces.kill();
    m_proces.waitForFinished(5000);
}

QString SerwerFtp::Adres() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

void SerwerFtp::Czytaj()
{
    // m_reszta keeps a partial line until its newline arrives: "PORT 2121\nCMD" sets the port to
    // 2121 and keeps "CMD".
    m_reszta += m_proces.readAllStandardOutput();
    qsizetype koniec;
    while ((koniec = m_reszta.indexOf('\n')) >= 0) {
        const QString linia = QString::fromUtf8(m_reszta.left(koniec)).trimmed();
        m_reszta.remove(0, koniec + 1);
        if (linia.startsWith(QLatin1String("PORT ")))
            m_port = linia.mid(5).toInt();
        else
            m_linie << linia;
    }
}

QStringList SerwerFtp::Zdarzenia()
{
    Czytaj();
    return m_linie;
}

bool SerwerFtp::CzekajNa(const QString& linia, int ms)
{
    return QTest::qWaitFor(
        [this, &linia] {
            Czytaj();
            return m_linie.contains(linia);
        },
        ms);
}
