/*
 * Tests that PobieranieUrl::Pobierz reads at most najwiecejBajtow bytes from a local file or an
 * FTP address, and gives std::nullopt on failure instead of stopping the test. The first test
 * points it at file URLs in a temporary directory and at addresses that cannot succeed. The second
 * starts a SerwerFtp over that directory in a normal or silent mode, and varies the password and
 * the stop flag. Each case fills an Ustawienia with the address, login, limit and, in the second
 * test, a pointer to the stop flag, then compares the returned optional.
 */
#include "PobieranieUrl.h"
#include "SerwerFtp.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Writes dane to a new file called nazwa inside dir and returns that file's URL as text, so a case
// can pass it as u.url. If the file cannot be opened, the test records a failure but the URL is
// still returned.
QString zapisz(const QTemporaryDir& dir, const QString& nazwa, const QByteArray& dane)
{
    const QString sciezka = dir.filePath(nazwa);
    QFile f(sciezka);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dane);
    return QUrl::fromLocalFile(sciezka).toString();
}

}  // namespace

TEST(PobieranieUrl, DownloadsTheStartOfAFileAndFailsQuietly)
{
    QTemporaryDir dir;
    // 10000 bytes against a limit of 199 shows the cut: the expected result is exactly the first
    // 199 bytes.
    const QByteArray duzy(10000, 'a');
    struct Case
    {
        const char* nazwa;
        QString url;
        qsizetype limit;
        // std::nullopt means the download must fail. An empty QByteArray means success with no
        // data, so the "empty file" case is kept apart from a failure.
        std::optional<QByteArray> wynik;
    };
    const Case cases[] = {
        {"small file", zapisz(dir, "dsinfo.txt", "35;T;https://x/"), 199, QByteArray("35;T;https://x/")},
        {"empty file", zapisz(dir, "empty.txt", {}), 199, QByteArray()},
        {"only the start of a big file", zapisz(dir, "big.txt", duzy), 199, duzy.left(199)},
        {"missing file", QUrl::fromLocalFile(dir.filePath("none.txt")).toString(), 199, std::nullopt},
        {"scheme not allowed", QStringLiteral("dict://127.0.0.1/x"), 199, std::nullopt},
        {"no address", QString(), 199, std::nullopt},
        // Nothing listens on port 1 of the loopback address: refused at once.
        {"nobody listening", QStringLiteral("ftp://127.0.0.1:1/dsinfo.txt"), 199, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nazwa);
        PobieranieUrl::Ustawienia u;
        u.url = c.url;
        u.uzytkownik = QStringLiteral("user");
        u.haslo = QStringLiteral("secret");
        u.najwiecejBajtow = c.limit;
        EXPECT_EQ(PobieranieUrl::Pobierz(u), c.wynik);
    }
}

TEST(PobieranieUrl, ReadsOverFtpAndFailsOnARefusedLoginOrWhenStopped)
{
    QTemporaryDir dir;
    // The server serves dir.path(), so this file is the one fetched as /dsinfo.txt.
    zapisz(dir, "dsinfo.txt", "35;T;https://x/");
    struct Case
    {
        const char* nazwa;
        SerwerFtp::Tryb tryb;
        const char* haslo;
        bool przerwany;
        std::optional<QByteArray> wynik;
    };
    const Case cases[] = {
        {"logged in", SerwerFtp::Tryb::Zwykly, "pass", false, QByteArray("35;T;https://x/")},
        {"wrong password", SerwerFtp::Tryb::Zwykly, "wrong", false, std::nullopt},
        // Silent after the login: given up once a reply is a second late.
        {"silent server", SerwerFtp::Tryb::Zawieszony, "pass", false, std::nullopt},
        // Stopped from outside (the program closes): nothing is waited for.
        {"stopped", SerwerFtp::Tryb::Zawieszony, "pass", true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nazwa);
        // A new server is made for each case, so the mode or refused login of one case cannot
        // carry over to the next. It accepts only the user "user" with the password "pass".
        SerwerFtp serwer(dir.path(), QStringLiteral("user"), QStringLiteral("pass"), c.tryb);
        ASSERT_TRUE(serwer.Dziala()) << serwer.Blad().toStdString();
        // The flag is raised before Pobierz is called. The "stopped" case therefore checks that an
        // already raised flag ends the work at once, even against the silent server.
        std::atomic<bool> przerwij{c.przerwany};
        PobieranieUrl::Ustawienia u;
        // Adres() fills the authority part of the URL, so the request goes to this case's own
        // server.
        u.url = QStringLiteral("ftp://%1/dsinfo.txt").arg(serwer.Adres());
        u.uzytkownik = QStringLiteral("user");
        u.haslo = QString::fromLatin1(c.haslo);
        u.najwiecejBajtow = 199;
        u.przerwij = &przerwij;
        EXPECT_EQ(PobieranieUrl::Pobierz(u), c.wynik);
    }
}
