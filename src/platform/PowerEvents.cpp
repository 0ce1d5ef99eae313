/*
 * Turns logind's PrepareForSleep signal into suspending or resumed. Built without D-Bus, or with
 * no system bus, m_listening stays false and only direct calls to report emit anything.
 */
#include "PowerEvents.h"

#ifdef ORVO_HAVE_DBUS
#include <QDBusConnection>
#endif

PowerEvents::PowerEvents(QObject* parent) : QObject(parent)
{
#ifdef ORVO_HAVE_DBUS
    QDBusConnection bus = QDBusConnection::systemBus();
    if (bus.isConnected())
        m_listening = bus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                                  QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"),
                                  this, SLOT(prepareForSleep(bool)));
#endif
}

void PowerEvents::report(bool goingToSleep)
{
    if (goingToSleep)
        emit suspending();
    else
        emit resumed();
}

void PowerEvents::prepareForSleep(bool start)
{
    // logind sends true before sleeping and false after waking.
    report(start);
}
