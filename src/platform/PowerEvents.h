#pragma once

#include <QObject>

/// The system going to sleep and waking up. On Linux this listens to logind's PrepareForSleep
/// signal on the system bus when there is one; elsewhere (and without a bus) nothing arrives,
/// and the owner may call the two reports itself.
class PowerEvents : public QObject
{
    Q_OBJECT
public:
    explicit PowerEvents(QObject* parent = nullptr);

    /// Whether the system's sleep notifications reach this object.
    bool listening() const { return m_listening; }

    /// Called by the notification (or a test): emits suspending or resumed.
    void report(bool goingToSleep);

signals:
    void suspending();
    void resumed();

private slots:
    void prepareForSleep(bool start);

private:
    bool m_listening = false;
};
