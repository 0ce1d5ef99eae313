/*
 * Opens a pseudo-terminal master, unlocks its slave and records the slave's path. If any step
 * fails the master is closed, so valid() reports false. write loops until every byte is out and
 * retries interrupted calls. read polls against one two-second deadline and stops early on a
 * timeout, an error or a hang-up.
 */
#include "PseudoTerminal.h"

#include <QDeadlineTimer>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

PseudoTerminal::PseudoTerminal()
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0)
        return;
    const char* name = nullptr;
    if (::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0 || (name = ::ptsname(m_master)) == nullptr) {
        closeMaster();
        return;
    }
    m_slave = QString::fromLocal8Bit(name);
}

PseudoTerminal::~PseudoTerminal()
{
    closeMaster();
}

void PseudoTerminal::closeMaster()
{
    if (m_master >= 0)
        ::close(m_master);
    // Resetting to -1 keeps the destructor from closing a descriptor already closed by an explicit
    // closeMaster.
    m_master = -1;
}

bool PseudoTerminal::write(const std::vector<std::uint8_t>& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_master, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes counts as failure, so the loop cannot spin without progress.
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::vector<std::uint8_t> PseudoTerminal::read(std::size_t count)
{
    std::vector<std::uint8_t> out;
    const QDeadlineTimer deadline(2000);
    while (out.size() < count && !deadline.hasExpired()) {
        pollfd p{m_master, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(deadline.remainingTime())) <= 0)
            break;
        std::uint8_t buf[256];
        // No more than the bytes still wanted are read, so any extra bytes stay queued for the
        // next read.
        const ssize_t n = ::read(m_master, buf, std::min(sizeof buf, count - out.size()));
        if (n <= 0)
            break;
        out.insert(out.end(), buf, buf + n);
    }
    return out;
}
