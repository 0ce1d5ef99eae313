#include "TestSupport.h"

#include <QDir>
#include <QtGlobal>

namespace testsupport {

std::vector<std::uint8_t> hex(const char* text)
{
    const QByteArray digits = QByteArray(text).replace(' ', "");
    const QByteArray raw = QByteArray::fromHex(digits);
    return {raw.begin(), raw.end()};
}

QString dataPath(const QString& name)
{
    return QDir(qEnvironmentVariable("ORVO_TEST_DATA")).filePath(name);
}

}  // namespace testsupport
