#pragma once

#include <QObject>
#include <QPointer>
#include <QProperty>
#include <QTimer>
#include <QtGlobal>

#include <memory>
#include <vector>

/// The time a window and its parts run on: the clock its timers tick by and its reading of the
/// time in milliseconds. The program runs on the wall clock; a test gives the window a manual
/// clock and moves time on itself.
class Zegar
{
public:
    virtual ~Zegar() = default;

    /// Milliseconds since a fixed start of this clock; only differences mean anything.
    virtual qint64 Teraz() const = 0;
    /// Runs the timer on this clock from now on. It keeps its own interval, single shot, start
    /// and stop; its ticks come only from this clock.
    virtual void Przejmij(QTimer& timer) = 0;

    /// The wall clock: timers stay with the event loop.
    static Zegar& Systemowy();
};

/// Time that moves only when told: the timers it took over never fire on the wall clock, only
/// when the clock is moved past their interval, each in the order it falls due and followed by
/// the queued work it caused. A fired timer runs its handlers through Qt's own timer event, as on
/// the wall clock.
class ZegarReczny : public QObject, public Zegar
{
public:
    ZegarReczny() = default;
    ~ZegarReczny() override;

    qint64 Teraz() const override { return m_teraz; }
    void Przejmij(QTimer& timer) override;

    /// Moves time on by this many milliseconds.
    void Przesun(int ms);

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

private:
    struct Wpis
    {
        QPointer<QTimer> timer;
        int uplynelo = 0;  // milliseconds on this clock since its last start
        QPropertyNotifier zmiana;
    };

    static bool aktywny(const Wpis& w) { return w.timer && w.timer->isActive(); }
    void Odpal(QTimer& timer);

    qint64 m_teraz = 0;
    std::vector<std::unique_ptr<Wpis>> m_timery;
    bool m_odpalam = false;
};
