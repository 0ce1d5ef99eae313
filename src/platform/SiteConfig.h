#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <map>

/// Site values the program needs but does not define itself (protocol scramble table,
/// archive key block, model numbers, update server, maker's texts), read from "site.ini".
class SiteConfig
{
public:
    using ScrambleTable = std::array<std::uint8_t, 256>;
    using KeyBlock = std::array<std::uint8_t, 16>;

    /// Built-in placeholder values only.
    SiteConfig();

    /// Larger files are refused: a site file holds a few lines, and a stray huge file must not
    /// take the program's memory.
    static constexpr qint64 NajwiekszyRozmiar = 1024 * 1024;

    /// Reads one INI file over the defaults; a missing or unreadable file keeps the defaults.
    /// Returns false when the file could not be read or a value was malformed (that value keeps its default).
    bool load(const QString& path);
    /// The same for the file's bytes; source names the file in messages.
    bool loadBytes(QByteArrayView ini, const QString& source = QString());

    /// The site configuration of this run: the first "site.ini" found in ORVO_SITE_INI,
    /// beside the program, then in the user's config folder; loaded once.
    static const SiteConfig& instance();
    /// Replaces the run's configuration (tests, the emulator runner).
    static void setInstance(const SiteConfig& config);
    static QStringList searchPaths();

    const ScrambleTable& tablicaKluczy() const { return m_tablicaKluczy; }
    const KeyBlock& blokKluczy() const { return m_blokKluczy; }

    /// Any other value, "Group/Key"; defaultValue when absent.
    QString value(const QString& groupAndKey, const QString& defaultValue = {}) const;
    int intValue(const QString& groupAndKey, int defaultValue) const;

    void setTablicaKluczy(const ScrambleTable& t) { m_tablicaKluczy = t; }
    void setBlokKluczy(const KeyBlock& k) { m_blokKluczy = k; }
    void setValue(const QString& groupAndKey, const QString& value);

    QString sourcePath() const { return m_source; }

private:
    ScrambleTable m_tablicaKluczy{};
    KeyBlock m_blokKluczy{};
    std::map<QString, QString> m_values;  // keys in lower case
    QString m_source;
};
