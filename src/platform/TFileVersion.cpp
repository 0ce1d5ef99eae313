#include "TFileVersion.h"

#include "ProgramVersion.h"

#include <array>

WersjaPliku TFileVersion::GetVersion() const
{
    WersjaPliku w = fromText(QString::fromLatin1(programversion::Text));
    // The date and time of compiling this file, as the compiler gives them.
    w.buildDate = QString::fromLatin1(__DATE__);
    w.buildTime = QString::fromLatin1(__TIME__);
    return w;
}

WersjaPliku TFileVersion::fromText(const QString& fileVersion)
{
    WersjaPliku w;
    w.fileVersion = fileVersion;
    // Up to four parts: everything behind the third dot belongs to the last one.
    std::array<QString, 4> parts;
    qsizetype start = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const qsizetype dot = i + 1 < parts.size() ? fileVersion.indexOf(QLatin1Char('.'), start) : -1;
        if (dot < 0) {
            parts[i] = fileVersion.mid(start);
            break;
        }
        parts[i] = fileVersion.mid(start, dot - start);
        start = dot + 1;
    }
    std::array<std::int32_t*, 4> numbers{&w.major, &w.minor, &w.release, &w.build};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        bool ok = false;
        const int n = parts[i].toInt(&ok);
        *numbers[i] = ok ? n : 0;
    }
    return w;
}
