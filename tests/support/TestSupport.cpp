#include "TestSupport.h"

#include <QByteArray>

namespace testsupport {

std::vector<std::uint8_t> hex(const char* text)
{
    const QByteArray digits = QByteArray(text).replace(' ', "");
    const QByteArray raw = QByteArray::fromHex(digits);
    return {raw.begin(), raw.end()};
}

}  // namespace testsupport
