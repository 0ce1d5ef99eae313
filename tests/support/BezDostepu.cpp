#include "BezDostepu.h"

#include <cerrno>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The capabilities that let a privileged user open a file whatever its permission bits.
constexpr std::uint32_t PonadUprawnieniami = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

struct Uprawnienia
{
    __user_cap_header_struct naglowek{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct dane[2]{};
};

// The raw calls act on the calling thread alone (the C library's wrappers would act on every
// thread): the test's thread is the one that opens ports.
bool czytaj(Uprawnienia& u)
{
    return ::syscall(SYS_capget, &u.naglowek, u.dane) == 0;
}

bool zapisz(Uprawnienia& u)
{
    return ::syscall(SYS_capset, &u.naglowek, u.dane) == 0;
}

}  // namespace

BezDostepu::BezDostepu(const QString& urzadzenie) : m_sciezka(urzadzenie.toLocal8Bit())
{
    struct stat st
    { };
    if (::stat(m_sciezka.constData(), &st) == 0 && ::chmod(m_sciezka.constData(), 0) == 0) {
        m_tryb = st.st_mode & 07777;
        m_zmienionyTryb = true;
    }
    Uprawnienia u;
    if (czytaj(u) && (u.dane[0].effective & PonadUprawnieniami)) {
        m_skuteczne = {u.dane[0].effective, u.dane[1].effective};
        u.dane[0].effective &= ~PonadUprawnieniami;
        m_odlozoneUprawnienia = zapisz(u);
    }
}

BezDostepu::~BezDostepu()
{
    Przywroc();
}

void BezDostepu::Przywroc()
{
    if (m_odlozoneUprawnienia) {
        Uprawnienia u;
        if (czytaj(u)) {
            u.dane[0].effective = m_skuteczne[0];
            u.dane[1].effective = m_skuteczne[1];
            zapisz(u);
        }
        m_odlozoneUprawnienia = false;
    }
    if (m_zmienionyTryb) {
        ::chmod(m_sciezka.constData(), m_tryb);
        m_zmienionyTryb = false;
    }
}

bool BezDostepu::Odmawia() const
{
    const int fd = ::open(m_sciezka.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd >= 0) {
        ::close(fd);
        return false;
    }
    return errno == EACCES || errno == EPERM;
}
