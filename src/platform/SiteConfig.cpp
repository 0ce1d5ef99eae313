#include "SiteConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QtGlobal>

#include <optional>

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
    if (!QFileInfo(path).isReadable()) {
        qWarning("site configuration not readable: %s", qPrintable(path));
        return false;
    }
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError) {
        qWarning("site configuration damaged: %s", qPrintable(path));
        return false;
    }
    bool ok = true;
    for (const QString& key : ini.allKeys()) {
        const QVariant v = ini.value(key);
        // QSettings splits values at commas; join them back so texts stay whole.
        const QString text = v.typeId() == QMetaType::QStringList ? v.toStringList().join(QLatin1Char(','))
                                                                    : v.toString();
        m_values[key.toLower()] = text;
    }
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
    m_source = path;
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
