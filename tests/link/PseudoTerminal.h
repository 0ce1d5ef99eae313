#pragma once

#include <QString>
#include <cstdint>
#include <vector>

/// A pseudo-terminal pair for port tests: the test holds the master end, the code under test
/// opens the slave by its path.
class PseudoTerminal
{
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool valid() const { return m_master >= 0; }
    int masterFd() const { return m_master; }
    const QString& slavePath() const { return m_slave; }

    bool write(const std::vector<std::uint8_t>& bytes);
    /// Reads until count bytes came or two seconds passed (the pair carries bytes asynchronously).
    std::vector<std::uint8_t> read(std::size_t count);
    /// Hangs up the line, as when a USB adapter is pulled out.
    void closeMaster();

private:
    int m_master = -1;
    QString m_slave;
};
