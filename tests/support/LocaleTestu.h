#pragma once

#include <QLocale>

namespace testsupport {

/// The default locale changed for one scope: the locale before comes back when the scope ends,
/// also when a failed assertion ends the test early.
class ZmianaLocale
{
public:
    /// Keeps the current locale to come back to; the test changes it with Ustaw.
    ZmianaLocale() = default;
    explicit ZmianaLocale(const QLocale& nowy) { QLocale::setDefault(nowy); }
    ~ZmianaLocale() { QLocale::setDefault(m_poprzedni); }
    ZmianaLocale(const ZmianaLocale&) = delete;
    ZmianaLocale& operator=(const ZmianaLocale&) = delete;

    void Ustaw(const QLocale& nowy) { QLocale::setDefault(nowy); }

private:
    const QLocale m_poprzedni;
};

}  // namespace testsupport
