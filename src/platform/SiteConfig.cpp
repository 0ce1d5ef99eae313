#include "SiteConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtGlobal>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr const char* KluczTablicy = "protocol/tablicakluczy";
constexpr const char* KluczBloku = "keys/blokkluczy";

template <std::size_t N>
std::optional<std::array<std::uint8_t, N>> parseHex(const QString& text)
{
    QString digits = text;
    digits.remove(QLatin1Char(' '));
    if (digits.size() != static_cast<qsizetype>(N * 2))
        return std::nullopt;
    std::array<std::uint8_t, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        bool ok = false;
        const uint v = digits.mid(static_cast<qsizetype>(i * 2), 2).toUInt(&ok, 16);
        if (!ok)
            return std::nullopt;
        out[i] = static_cast<std::uint8_t>(v);
    }
    return out;
}

// The INI reader. Site files were read by Qt's settings reader before, so this one reads what
// that reader made of a hand-written file the same way: blanks around names and values do not
// count, ';' starts a remark (also after a value, outside quotes), double quotes keep blanks,
// commas and ';' in a value, C-style backslash escapes, and a value cut at commas comes back
// joined with bare commas. Lines starting with '#' are remarks too. Names and values are UTF-8.

bool odstep(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

/// Appends UTF-8 bytes; plain ASCII, the usual case, without a decoded copy.
void dodajUtf8(QString& out, QByteArrayView b)
{
    if (std::all_of(b.begin(), b.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        out += QLatin1StringView(b.data(), b.size());
    else
        out += QString::fromUtf8(b);
}

/// The next line from pos: its start and length, and where its first '=' outside quotes stands
/// (-1 when none). A quoted part or a backslash before the line end carries the line on.
/// False at the end of the text.
bool czytajLinie(QByteArrayView t, qsizetype& pos, qsizetype& start, qsizetype& dlugosc, qsizetype& rowna)
{
    const char* d = t.data();
    const qsizetype n = t.size();
    rowna = -1;
    start = pos;
    while (start < n && odstep(d[start]))
        ++start;
    while (start < n && (d[start] == ';' || d[start] == '#')) {
        while (start < n && d[start] != '\n' && d[start] != '\r')
            ++start;
        while (start < n && odstep(d[start]))
            ++start;
    }
    bool wCudzyslowie = false;
    qsizetype i = start;
    while (i < n) {
        const char c = d[i++];
        if (c == '=') {
            if (!wCudzyslowie && rowna < 0)
                rowna = i - 1 - start;
        } else if (c == '\n' || c == '\r') {
            if (!wCudzyslowie) {
                --i;
                break;
            }
        } else if (c == '\\') {
            if (i < n) {
                const char e = d[i++];
                if (i < n && ((e == '\n' && d[i] == '\r') || (e == '\r' && d[i] == '\n')))
                    ++i;
            }
        } else if (c == '"') {
            wCudzyslowie = !wCudzyslowie;
        } else if (c == ';' && !wCudzyslowie) {
            --i;  // the remark is the next line's and is skipped there
            break;
        }
    }
    pos = i;
    dlugosc = i - start;
    return dlugosc > 0;
}

/// Appends a section or key name: '\' stands for '/', %XX and %UXXXX for the character with
/// that code.
void dodajNazwe(QString& out, QByteArrayView bajty)
{
    bajty = bajty.trimmed();
    if (!bajty.contains('\\') && !bajty.contains('%')) {
        dodajUtf8(out, bajty);
        return;
    }
    const QString nazwa = QString::fromUtf8(bajty);
    const qsizetype n = nazwa.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = nazwa[i];
        if (c == u'\\') {
            out += u'/';
            ++i;
            continue;
        }
        if (c != u'%' || i == n - 1) {
            out += c;
            ++i;
            continue;
        }
        qsizetype cyfry = i + 1;
        qsizetype ile = 2;
        if (nazwa[i + 1] == u'U') {
            ++cyfry;
            ile = 4;
        }
        bool ok = false;
        const ushort kod = cyfry + ile <= n ? QStringView(nazwa).sliced(cyfry, ile).toUShort(&ok, 16) : 0;
        if (!ok) {
            out += u'%';
            ++i;
            continue;
        }
        out += QChar(kod);
        i = cyfry + ile;
    }
}

int cyfraSzesnastkowa(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

/// Qt's typed forms ("@ByteArray(...)" and the like, "@@" for a leading '@') as the text that
/// reading them as a text gave.
QString bezTypu(const QString& s)
{
    if (s.endsWith(u')')) {
        if (s.startsWith(QLatin1String("@ByteArray(")))
            return s.sliced(11).chopped(1);
        if (s.startsWith(QLatin1String("@String(")))
            return s.sliced(8).chopped(1);
        for (const char* typ : {"@Variant(", "@DateTime(", "@Rect(", "@Size(", "@Point("})
            if (s.startsWith(QLatin1String(typ)))
                return QString();
        if (s == QLatin1String("@Invalid()"))
            return QString();
    }
    if (s.startsWith(QLatin1String("@@")))
        return s.sliced(1);
    return s;
}

/// A value: blanks around it and around each comma-separated part dropped (quoted blanks and
/// escaped characters kept), quotes removed, escapes decoded, the parts joined with bare commas.
QString wartoscIni(QByteArrayView t)
{
    static constexpr std::pair<char, char> kody[] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                                     {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                                     {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    const char* s = t.data();
    const qsizetype n = t.size();
    QString wynik;
    qsizetype czesc = 0;  // where the current comma-separated part starts in wynik
    qsizetype granica = 0;  // trailing blanks from here on may go
    bool wCudzyslowie = false;
    bool cytowana = false;
    bool koniecPoUkosniku = false;  // a lone backslash at the very end keeps the blanks before it
    qsizetype i = 0;
    auto obetnij = [&] {
        qsizetype k = wynik.size();
        while (k > granica && (wynik[k - 1] == u' ' || wynik[k - 1] == u'\t'))
            --k;
        wynik.truncate(k);
    };
    auto zamknijCzesc = [&] {
        if (wynik.size() > czesc && wynik[czesc] == u'@') {
            const QString tekst = bezTypu(wynik.sliced(czesc));
            wynik.truncate(czesc);
            wynik += tekst;
        }
    };
    auto pominOdstepy = [&] {
        while (i < n && (s[i] == ' ' || s[i] == '\t'))
            ++i;
        granica = wynik.size();
    };
    pominOdstepy();
    while (i < n) {
        const char c = s[i];
        if (c == '\\') {
            if (++i >= n) {
                koniecPoUkosniku = true;
                break;
            }
            const char e = s[i++];
            const auto kod =
                std::find_if(std::begin(kody), std::end(kody), [e](const auto& k) { return k.first == e; });
            if (kod != std::end(kody)) {
                wynik += QLatin1Char(kod->second);
            } else if (e == 'x' || (e >= '0' && e <= '7')) {
                const int podstawa = e == 'x' ? 16 : 8;
                char16_t kodZnaku = e == 'x' ? 0 : static_cast<char16_t>(e - '0');
                if (e == 'x' && (i >= n || cyfraSzesnastkowa(s[i]) < 0)) {
                    if (i >= n) {
                        koniecPoUkosniku = true;
                        break;
                    }
                    granica = wynik.size();
                    continue;  // "\x" without digits: dropped
                }
                for (int cyfra; i < n && (cyfra = cyfraSzesnastkowa(s[i])) >= 0 && cyfra < podstawa; ++i)
                    kodZnaku = static_cast<char16_t>(kodZnaku * podstawa + cyfra);
                wynik += QChar(kodZnaku);
            } else if (e == '\n' || e == '\r') {
                if (i < n && (s[i] == '\n' || s[i] == '\r') && s[i] != e)
                    ++i;  // a line carried on: the break itself is no part of the value
            }
            // any other escaped character is dropped
            granica = wynik.size();
        } else if (c == '"') {
            ++i;
            cytowana = true;
            wCudzyslowie = !wCudzyslowie;
            if (!wCudzyslowie)
                pominOdstepy();
        } else if (c == ',' && !wCudzyslowie) {
            if (!cytowana)
                obetnij();
            zamknijCzesc();
            wynik += u',';
            czesc = wynik.size();
            cytowana = false;
            ++i;
            pominOdstepy();
        } else {
            qsizetype j = i + 1;
            while (j < n && s[j] != '\\' && s[j] != '"' && s[j] != ',')
                ++j;
            dodajUtf8(wynik, t.sliced(i, j - i));
            i = j;
        }
    }
    if (!cytowana && !koniecPoUkosniku)
        obetnij();
    zamknijCzesc();
    return wynik;
}

/// The "group/key" names of an INI text with their values, in the file's order; nothing when
/// the text is damaged (a section head without its closing bracket).
std::optional<std::vector<std::pair<QString, QString>>> czytajIni(QByteArrayView bajty)
{
    if (bajty.startsWith("\xEF\xBB\xBF"))
        bajty = bajty.sliced(3);
    std::vector<std::pair<QString, QString>> wpisy;
    QString sekcja;  // "Name/", empty for the general section
    qsizetype pos = 0, start = 0, dlugosc = 0, rowna = -1;
    while (czytajLinie(bajty, pos, start, dlugosc, rowna)) {
        const QByteArrayView linia = bajty.sliced(start, dlugosc);
        if (linia.startsWith('[')) {
            const qsizetype koniec = linia.indexOf(']');
            if (koniec < 0)
                return std::nullopt;
            const QByteArrayView nazwa = linia.sliced(1, koniec - 1).trimmed();
            sekcja.clear();
            if (QLatin1StringView(nazwa).compare(QLatin1String("general"), Qt::CaseInsensitive) != 0) {
                if (QLatin1StringView(nazwa).compare(QLatin1String("%general"), Qt::CaseInsensitive) == 0)
                    sekcja += QLatin1StringView(nazwa.sliced(1));
                else
                    dodajNazwe(sekcja, nazwa);
                sekcja += u'/';
            }
            continue;
        }
        if (rowna < 0)
            continue;  // a line without "=" says nothing
        QString pelna = sekcja;
        dodajNazwe(pelna, linia.first(rowna));
        if (pelna.size() == sekcja.size())
            continue;  // nor does one without a name before it
        wpisy.emplace_back(std::move(pelna), wartoscIni(linia.sliced(rowna + 1)));
    }
    return wpisy;
}

SiteConfig& current()
{
    static SiteConfig config = [] {
        SiteConfig c;
        for (const QString& path : SiteConfig::searchPaths()) {
            if (QFileInfo::exists(path)) {
                c.load(path);
                break;
            }
        }
        return c;
    }();
    return config;
}

}  // namespace

SiteConfig::SiteConfig()
{
    // Placeholders: a fixed permutation, so that scrambling is exercised end to end.
    // A real site puts the controller's own table into site.ini.
    for (int i = 0; i < 256; ++i)
        m_tablicaKluczy[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((i * 167 + 13) & 0xFF);
    for (int i = 0; i < 16; ++i)
        m_blokKluczy[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(0x30 + i * 7);
}

bool SiteConfig::load(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isReadable() || !file.open(QIODevice::ReadOnly)) {
        qWarning("site configuration not readable: %s", qPrintable(path));
        return false;
    }
    // Asking for the file's own size keeps the read cheap; the byte over the limit shows a file
    // that grew past it.
    const QByteArray bytes = file.read(std::min(file.size(), NajwiekszyRozmiar) + 1);
    if (file.error() != QFileDevice::NoError) {
        qWarning("site configuration not readable: %s", qPrintable(path));
        return false;
    }
    if (bytes.size() > NajwiekszyRozmiar) {
        qWarning("site configuration too large: %s", qPrintable(path));
        return false;
    }
    return loadBytes(bytes, path);
}

bool SiteConfig::loadBytes(QByteArrayView ini, const QString& source)
{
    auto wpisy = czytajIni(ini);
    if (!wpisy) {
        qWarning("site configuration damaged: %s", qPrintable(source));
        return false;
    }
    bool ok = true;
    for (auto& [key, text] : *wpisy)
        m_values[std::move(key).toLower()] = std::move(text);
    if (auto it = m_values.find(QString::fromLatin1(KluczTablicy)); it != m_values.end()) {
        if (auto t = parseHex<256>(it->second))
            m_tablicaKluczy = *t;
        else {
            qWarning("site configuration: the scramble table must be 512 hexadecimal digits; default kept");
            ok = false;
        }
    }
    if (auto it = m_values.find(QString::fromLatin1(KluczBloku)); it != m_values.end()) {
        if (auto k = parseHex<16>(it->second))
            m_blokKluczy = *k;
        else {
            qWarning("site configuration: the key block must be 32 hexadecimal digits; default kept");
            ok = false;
        }
    }
    // Secrets stay out of the general value map, so nothing can list or log them by accident.
    m_values.erase(QString::fromLatin1(KluczTablicy));
    m_values.erase(QString::fromLatin1(KluczBloku));
    m_source = source;
    return ok;
}

const SiteConfig& SiteConfig::instance()
{
    return current();
}

void SiteConfig::setInstance(const SiteConfig& config)
{
    current() = config;
}

QStringList SiteConfig::searchPaths()
{
    QStringList paths;
    const QString env = qEnvironmentVariable("ORVO_SITE_INI");
    if (!env.isEmpty())
        paths << env;
    if (QCoreApplication::instance())
        paths << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("site.ini"));
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (!config.isEmpty())
        paths << QDir(config).filePath(QStringLiteral("site.ini"));
    return paths;
}

QString SiteConfig::value(const QString& groupAndKey, const QString& defaultValue) const
{
    auto it = m_values.find(groupAndKey.toLower());
    return it == m_values.end() ? defaultValue : it->second;
}

int SiteConfig::intValue(const QString& groupAndKey, int defaultValue) const
{
    bool ok = false;
    const int v = value(groupAndKey).toInt(&ok, 10);
    return ok ? v : defaultValue;
}

void SiteConfig::setValue(const QString& groupAndKey, const QString& value)
{
    m_values[groupAndKey.toLower()] = value;
}
