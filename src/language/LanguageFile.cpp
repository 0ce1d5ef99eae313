#include "LanguageFile.h"

#include "Windows1250.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>

namespace {

QString klucz(QStringView name)
{
    return name.trimmed().toString().toCaseFolded();
}

// A looked-up name is mostly folded already: then nothing is copied.
QString klucz(const QString& name)
{
    return name.trimmed().toCaseFolded();
}

QString utf16(const QByteArray& bytes, qsizetype start, QStringConverter::Encoding encoding)
{
    // An odd last byte cannot be half of a character worth keeping.
    const qsizetype length = (bytes.size() - start) & ~qsizetype(1);
    QStringDecoder decoder(encoding);
    return decoder.decode(QByteArrayView(bytes).sliced(start, length));
}

}  // namespace

std::optional<LanguageFile> LanguageFile::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    if (file.size() > NajwiekszyRozmiar)
        return std::nullopt;
    // Qt makes the buffer as large as the read asks for: asking for the file's own size keeps
    // loading a language file cheap. The byte over it shows a file that grew past the limit.
    const QByteArray bytes = file.read(std::min(file.size(), NajwiekszyRozmiar) + 1);
    if (bytes.size() > NajwiekszyRozmiar || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return fromBytes(bytes);
}

LanguageFile LanguageFile::fromBytes(const QByteArray& bytes)
{
    LanguageFile file;
    file.parse(decode(bytes));
    return file;
}

QString LanguageFile::decode(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return utf16(bytes, 2, QStringConverter::Utf16LE);
    if (bytes.startsWith("\xFE\xFF"))
        return utf16(bytes, 2, QStringConverter::Utf16BE);
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        QStringDecoder decoder(QStringConverter::Utf8);
        return decoder.decode(QByteArrayView(bytes).sliced(3));
    }
    QStringDecoder decoder(QStringConverter::Utf8);
    const QString text = decoder.decode(bytes);
    if (!decoder.hasError())
        return text;
    return Windows1250::dekoduj(bytes);
}

void LanguageFile::parse(const QString& text)
{
    // Lines, names and values are views into the text: only what is kept is copied.
    QHash<QString, QString>* section = nullptr;  // keys before the first section head are not reachable
    const char16_t* p = QStringView(text).utf16();
    const char16_t* const koniec = p + text.size();
    while (p < koniec) {
        const char16_t* end = p;
        // Most characters lie above both line-end codes: one comparison tells them apart.
        while (end < koniec && (*end > u'\r' || (*end != u'\r' && *end != u'\n')))
            ++end;
        const QStringView line = QStringView(p, end).trimmed();
        p = end;
        if (p < koniec && *p == u'\r')
            ++p;
        if (p < koniec && *p == u'\n')
            ++p;

        if (line.startsWith(u'[')) {
            const qsizetype close = line.lastIndexOf(u']');
            if (close > 0)  // a head without its bracket is ignored, as the profile reader does
                section = &m_sections[klucz(line.sliced(1, close - 1))];
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0 || section == nullptr)
            continue;  // remark lines such as "// ..." have no "="
        // One look-up both finds an earlier occurrence (which counts) and makes the new entry.
        const qsizetype known = section->size();
        QString& slot = (*section)[klucz(line.first(equals))];
        if (section->size() == known)
            continue;
        QStringView value = line.sliced(equals + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            value = value.sliced(1, value.size() - 2);
        slot = value.toString();
    }
}

std::optional<QString> LanguageFile::value(const QString& section, const QString& key) const
{
    const auto s = m_sections.constFind(klucz(section));
    if (s == m_sections.cend())
        return std::nullopt;
    const auto k = s->constFind(klucz(key));
    if (k == s->cend())
        return std::nullopt;
    return *k;
}

QString LanguageFile::value(const QString& section, const QString& key, const QString& defaultValue) const
{
    return value(section, key).value_or(defaultValue);
}
