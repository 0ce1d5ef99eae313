/*
 * Holds the service page's helpers that do not touch widgets. BajtyWpisu turns a typed console
 * line into bytes. CzyKodSerwisowy checks a typed code against two key-block bytes without
 * stopping at the first difference. LiniaZrzutu formats one oscilloscope frame.
 */
#include "KonsolaSerwisowa.h"

namespace KonsolaSerwisowa {

namespace {

// Worked example: bytes 19 and 20 of 0x2D and 0x01 give 45 + 256 = 301, which is 3.01 and earns
// the marker; 300 (3.00) does not.
constexpr std::size_t NapiecieNisko = 19;  // 16-bit value, low byte first, x 0.01
constexpr double ProgZnacznika = 3.0;

int bajt(std::span<const std::uint8_t> b, std::size_t i)
{
    // Reading 0 past the end lets a short frame still fill all 90 columns.
    return i < b.size() ? b[i] : 0;
}

QString kodSerwisowy(const SiteConfig::KeyBlock& klucze)
{
    // Key bytes 0x0A and 0xF3 give "0AF3": two digits each, zero-padded, upper-case.
    return QStringLiteral("%1%2")
        .arg(klucze[BajtKoduWysoki], 2, 16, QLatin1Char('0'))
        .arg(klucze[BajtKoduNiski], 2, 16, QLatin1Char('0'))
        .toUpper();
}

}  // namespace

std::vector<std::uint8_t> BajtyWpisu(const QString& wpis)
{
    std::vector<std::uint8_t> bajty;
    // Without any blank, "1F" gives no bytes. "1F " gives 0x1F then 0, because the empty token
    // after the blank becomes 0.
    if (!wpis.contains(QLatin1Char(' ')))
        return bajty;
    for (const QString& token : wpis.split(QLatin1Char(' '))) {
        if (bajty.size() == NajwiecejBajtow)
            break;
        bool ok = false;
        const uint v = token.toUInt(&ok, 16);
        // A token that does not begin with a hex digit or carries a sign is not a byte.
        const bool cyfra = !token.isEmpty() && QStringLiteral("0123456789abcdefABCDEF").contains(token.front());
        // Only the low byte is kept, so "1FF" gives 0xFF.
        bajty.push_back(ok && cyfra ? static_cast<std::uint8_t>(v & 0xFF) : 0);
    }
    return bajty;
}

bool CzyKodSerwisowy(const QString& wpisany, const SiteConfig::KeyBlock& klucze)
{
    const QString kod = kodSerwisowy(klucze);
    // A different length fails at once, before any character is compared.
    if (wpisany.size() != kod.size())
        return false;
    // Compared in full whatever the first difference, so the time says nothing about the code.
    int rozne = 0;
    for (qsizetype i = 0; i < kod.size(); ++i)
        rozne |= wpisany[i].unicode() ^ kod[i].unicode();
    return rozne == 0;
}

QString LiniaZrzutu(int k, std::span<const std::uint8_t> ramka)
{
    QString linia;
    const int napiecie = bajt(ramka, NapiecieNisko) + 256 * bajt(ramka, NapiecieNisko + 1);
    if (napiecie * 0.01 > ProgZnacznika)
        linia += QStringLiteral("---> ");
    linia += QStringLiteral("%1").arg(k, 7, 10, QLatin1Char('0'));
    linia += QStringLiteral(" = ");
    int suma = 0;
    for (std::size_t i = 0; i < BajtowZrzutu; ++i) {
        const int b = bajt(ramka, i);
        suma += b;
        linia +=
            QStringLiteral("0x") + QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper() + QLatin1Char(' ');
    }
    linia += QStringLiteral("   = ") + QString::number(suma % 256);
    return linia;
}

}  // namespace KonsolaSerwisowa
