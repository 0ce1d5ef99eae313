#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

/// One language file read whole: a Windows profile (INI) file as the profile reader sees it.
/// Section and key names compare without regard to case, the first occurrence of a key wins,
/// and values are kept literally (no escapes, no inline comments); blanks around key and value
/// do not count and one pair of surrounding double quotes is removed.
class LanguageFile
{
public:
    /// Larger files are refused: no language file comes near this, and a stray huge file
    /// must not take the program's memory.
    static constexpr qint64 NajwiekszyRozmiar = 16 * 1024 * 1024;

    /// Reads and parses a file; nothing when it cannot be read or is too large.
    static std::optional<LanguageFile> load(const QString& path);
    static LanguageFile fromBytes(const QByteArray& bytes);
    /// Text of a file by its byte-order mark: UTF-16LE/BE or UTF-8 with a mark; without one,
    /// UTF-8 when the bytes are valid UTF-8, otherwise the 8-bit Windows-1250 code page.
    static QString decode(const QByteArray& bytes);

    /// The value of a key, or nothing when the section or the key is absent.
    std::optional<QString> value(const QString& section, const QString& key) const;
    QString value(const QString& section, const QString& key, const QString& defaultValue) const;

private:
    void parse(const QString& text);

    // Names are case-folded; a section met twice adds its keys to the first one.
    QHash<QString, QHash<QString, QString>> m_sections;
};
