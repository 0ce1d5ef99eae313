#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <sys/types.h>

/// Refuses a device to the calling thread as the system refuses it to a user outside the
/// serial-port group: the device loses every permission bit and, for a privileged user, the
/// thread's capabilities that pass over permissions are set aside. Both come back at the end.
class BezDostepu
{
public:
    explicit BezDostepu(const QString& urzadzenie);
    ~BezDostepu();
    BezDostepu(const BezDostepu&) = delete;
    BezDostepu& operator=(const BezDostepu&) = delete;

    /// Whether opening the device is now refused for lack of permission.
    bool Odmawia() const;
    /// Gives the access back before the end (the user has joined the group).
    void Przywroc();

private:
    QByteArray m_sciezka;
    mode_t m_tryb = 0;
    bool m_zmienionyTryb = false;
    bool m_odlozoneUprawnienia = false;
    std::array<std::uint32_t, 2> m_skuteczne{};  // the thread's effective capability words before
};
