/*
 * Written bytes go to the emulator, and its reply deliveries wait in a pending queue. Each
 * InQueCount call moves one pending delivery into the readable buffer, and Read drains that buffer
 * from the front. When `rzucaj` is set, every call except Connected and DostarczWszystko throws.
 * Closing empties both queues, so nothing sent before a close can be read after it.
 */
#include "PortEmulatora.h"

#include <algorithm>

void PortEmulatora::Sprawdz() const
{
    if (rzucaj)
        throw PortException("Error reading from the emulator (Error: 5)", 5);
}

bool PortEmulatora::Connected()
{
    return otwarty;
}

int PortEmulatora::Write(const std::uint8_t* buffer, int count)
{
    Sprawdz();
    if (!otwarty)
        return -1;
    wyslane.insert(wyslane.end(), buffer, buffer + count);
    // Replies are only queued here, so nothing written is readable until a later InQueCount or
    // DostarczWszystko.
    for (auto& delivery : m_model.Odbierz({buffer, static_cast<std::size_t>(count)}))
        m_oczekujace.push_back(std::move(delivery));
    return count;
}

int PortEmulatora::InQueCount()
{
    Sprawdz();
    if (!otwarty)
        return -1;
    // At most one delivery per call: with two replies queued, the first call reports one reply's
    // bytes and the next call adds the second.
    if (!m_oczekujace.empty()) {
        m_dostepne.insert(m_dostepne.end(), m_oczekujace.front().begin(), m_oczekujace.front().end());
        m_oczekujace.pop_front();
    }
    return static_cast<int>(m_dostepne.size());
}

int PortEmulatora::Read(std::uint8_t* buffer, int count)
{
    Sprawdz();
    if (!otwarty)
        return -1;
    // A negative count reads nothing, and a count above what is available reads only what is
    // there.
    const auto n = std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)), m_dostepne.size());
    std::copy_n(m_dostepne.begin(), n, buffer);
    m_dostepne.erase(m_dostepne.begin(), m_dostepne.begin() + static_cast<std::ptrdiff_t>(n));
    return static_cast<int>(n);
}

int PortEmulatora::PurgeRx()
{
    Sprawdz();
    ++oczyszczenia;
    m_dostepne.clear();
    return 1;
}

int PortEmulatora::PurgeTx()
{
    Sprawdz();
    return 1;
}

void PortEmulatora::DostarczWszystko()
{
    while (!m_oczekujace.empty()) {
        m_dostepne.insert(m_dostepne.end(), m_oczekujace.front().begin(), m_oczekujace.front().end());
        m_oczekujace.pop_front();
    }
}

bool PortEmulatora::Otworz(int port)
{
    Sprawdz();
    otwarcia.push_back(port);
    // The port number is recorded even when opening fails.
    otwarty = otwieralny;
    return otwarty;
}

void PortEmulatora::Zamknij()
{
    Sprawdz();
    ++zamkniecia;
    otwarty = false;
    m_oczekujace.clear();
    m_dostepne.clear();
}
