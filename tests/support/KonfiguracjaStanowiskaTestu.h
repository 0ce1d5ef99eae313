#pragma once

#include "SiteConfig.h"

#include <cstdint>

namespace testsupport {

/// The site configuration changed for one scope: the configuration before comes back when the
/// scope ends, also when a failed assertion ends the test early.
class ZmianaKonfiguracjiStanowiska
{
public:
    /// Keeps the current configuration to come back to; the test changes it with the setters.
    ZmianaKonfiguracjiStanowiska() = default;
    explicit ZmianaKonfiguracjiStanowiska(const SiteConfig& nowa) { SiteConfig::setInstance(nowa); }
    ~ZmianaKonfiguracjiStanowiska() { SiteConfig::setInstance(m_poprzednia); }
    ZmianaKonfiguracjiStanowiska(const ZmianaKonfiguracjiStanowiska&) = delete;
    ZmianaKonfiguracjiStanowiska& operator=(const ZmianaKonfiguracjiStanowiska&) = delete;

    /// Another configuration in place of the current one.
    void Zastap(const SiteConfig& nowa) { SiteConfig::setInstance(nowa); }

    /// The current configuration with this value.
    void Ustaw(const QString& klucz, const QString& wartosc)
    {
        SiteConfig site = SiteConfig::instance();
        site.setValue(klucz, wartosc);
        SiteConfig::setInstance(site);
    }

    /// The current configuration with these two bytes in its key block.
    void UstawBajtyKluczy(std::size_t pierwszy, std::uint8_t wartoscPierwszego, std::size_t drugi,
                          std::uint8_t wartoscDrugiego)
    {
        SiteConfig site = SiteConfig::instance();
        SiteConfig::KeyBlock klucze = site.blokKluczy();
        klucze.at(pierwszy) = wartoscPierwszego;
        klucze.at(drugi) = wartoscDrugiego;
        site.setBlokKluczy(klucze);
        SiteConfig::setInstance(site);
    }

private:
    const SiteConfig m_poprzednia = SiteConfig::instance();
};

/// A fresh site configuration whose scramble table is easy to work out by hand:
/// table[i] = i XOR maska.
inline SiteConfig konfiguracjaZTablicaXor(std::uint8_t maska)
{
    SiteConfig c;
    SiteConfig::ScrambleTable t{};
    for (int i = 0; i < 256; ++i)
        t[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i ^ maska);
    c.setTablicaKluczy(t);
    return c;
}

}  // namespace testsupport
